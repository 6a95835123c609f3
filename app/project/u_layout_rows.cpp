#include "u_layout_rows.h"

#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_binutils.h"
#include "u_length_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether a place holds a bin; a NaN that a damaged file may hold does not.
bool IsBin(float width) {
    return width > 0;
}

// The widths above 0, each as shown in `units`, joined by `separator`.
std::string JoinWidths(const BinRow& row, std::string_view separator, Units units) {
    std::string text;
    for (float width : row) {
        if (!IsBin(width))
            continue;
        if (!text.empty())
            text += separator;
        text += WidthText(width, units);
    }
    return text;
}

} // namespace

std::string CleanRowEntry(std::string_view entry) {
    std::string cleaned(TrimBlanks(entry));
    for (size_t at = cleaned.find(",,"); at != std::string::npos; at = cleaned.find(",,"))
        cleaned.erase(at, 1);
    while (!cleaned.empty() && cleaned.back() == ',')
        cleaned.pop_back();
    return cleaned;
}

std::vector<std::string> SplitRowEntry(const std::string& cleaned) {
    std::vector<std::string> items;
    std::string_view rest = cleaned;
    while (!rest.empty()) {
        size_t comma = rest.find(',');
        items.emplace_back(TrimBlanks(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view()
                                               : TrimBlanks(rest.substr(comma + 1));
    }
    return items;
}

AppliedRow ApplyRowEntry(std::string_view entry, Units units) {
    AppliedRow applied;
    std::vector<std::string> items = SplitRowEntry(CleanRowEntry(entry));
    for (size_t place = 0; place < items.size(); ++place) {
        if (place >= static_cast<size_t>(COM_PLACES)) {
            if (!items[place].empty())
                applied.leftOut.push_back(items[place]);
            continue;
        }
        TapeResult tape = EditLengthText(items[place], units);
        if (tape.refused)
            applied.refused.push_back(items[place]);
        // The item as typed, at the step of the grid that its shown text stands for.
        applied.widths[place] =
            tape.refused ? 0.0f : RecordInches(ReadLength(items[place], units).OnGrid(units));
    }
    return applied;
}

std::string LeftOutMessage(const AppliedRow& applied) {
    if (applied.leftOut.empty())
        return "";
    std::string widths;
    for (const std::string& item : applied.leftOut)
        widths += (widths.empty() ? "" : ", ") + item;
    return "A row holds at most " + std::to_string(COM_PLACES) +
           " bins. These widths were left out: " + widths;
}

float RowTotal(const BinRow& row) {
    double total = 0;
    for (float width : row)
        if (IsBin(width))
            total += width;
    return static_cast<float>(total);
}

std::string RowEntryText(const BinRow& row, Units units) {
    return JoinWidths(row, ",", units);
}

std::string RowCaption(const BinRow& row, Units units) {
    std::string widths = JoinWidths(row, ", ", units);
    if (widths.empty())
        return "";
    return widths + "  (" + WidthText(RowTotal(row), units) + ")";
}

std::string EntryFromCaption(const std::string& caption) {
    size_t open = caption.find(" (");
    if (open == std::string::npos)
        return caption;
    // The caption has two spaces before the total; the entry keeps neither.
    if (open > 0 && caption[open - 1] == ' ')
        --open;
    return caption.substr(0, open);
}

std::array<int, COM_ROWS> BarWidths(const BinRows& rows, float maxBar) {
    // In double precision, so that no total of a damaged file overflows the scale.
    double longest = 0;
    for (const BinRow& row : rows)
        longest = std::max(longest, static_cast<double>(RowTotal(row)));
    double scale = longest > 0 ? maxBar / longest : 1.0;
    std::array<int, COM_ROWS> widths{};
    for (size_t r = 0; r < rows.size(); ++r) {
        double width = RowTotal(rows[r]) * scale + 0.5 - 20.0;
        // Not above the longest bar, and 0 for a width that is not above 0 (or is NaN).
        widths[r] = width > 0 ? static_cast<int>(std::min(width, static_cast<double>(maxBar))) : 0;
    }
    return widths;
}
