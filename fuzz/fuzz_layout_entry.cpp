// The entry of a row of bins: any entry is applied whole or not at all, and a row's
// entry text and bar caption both give the same row back.

#include "fuzz_input.h"
#include "tal_except.h"
#include "u_layout_rows.h"
#include "u_length_text.h"

#include <optional>

namespace {

std::optional<AppliedRow> Apply(std::string_view entry) {
    try {
        return ApplyRowEntry(entry, Units::Inches);
    } catch (const ConvertError&) {
        return std::nullopt;
    } catch (const MathError&) {
        return std::nullopt;
    }
}

// The widths above 0 in place order as the texts of a row show them. A width that no
// tape fraction writes (an entry of four or more whole digits with a fraction that is no
// multiple of 1/64 passes as such) is shown at its nearest 1/64, and reads back as shown.
std::vector<std::string> Bins(const BinRow& row) {
    std::vector<std::string> bins;
    for (float width : row)
        if (width > 0)
            bins.push_back(WidthText(width, Units::Inches));
    return bins;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view entry = InputText(data, size);
    std::optional<AppliedRow> applied = Apply(entry);
    if (!applied)
        return 0;
    const BinRow& row = applied->widths;
    // Every item beyond the last place is named; none of the places is.
    size_t items = SplitRowEntry(CleanRowEntry(entry)).size();
    constexpr size_t places = COM_PLACES;
    FUZZ_CHECK(applied->leftOut.size() <= (items > places ? items - places : 0));

    std::optional<AppliedRow> fromEntry = Apply(RowEntryText(row, Units::Inches));
    FUZZ_CHECK(fromEntry && Bins(fromEntry->widths) == Bins(row));
    std::optional<AppliedRow> fromCaption = Apply(EntryFromCaption(RowCaption(row, Units::Inches)));
    FUZZ_CHECK(fromCaption && Bins(fromCaption->widths) == Bins(row));

    BinRows rows{};
    rows[0] = row;
    for (int width : BarWidths(rows, 420))
        FUZZ_CHECK(width >= 0 && width <= 420);
    return 0;
}
