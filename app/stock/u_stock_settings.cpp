/*
 * Reads, checks and writes the stock settings kept as measurement texts in the settings store's
 * "Stock" section. Loading fills each missing or blank value from the defaults of the units shown
 * without writing anything, and saving writes only values that differ from what the store would
 * already give, so an untouched setting keeps following the units. Each text is checked against
 * one SettingRange: UsableStockSettings swaps each unusable text for its default with a note, and
 * CuttingOf turns the texts into steps, raising ConvertError for any it still refuses.
 */
#include "u_stock_settings.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_reg.h"
#include "u_allowances.h"
#include "u_length_text.h"

#include <optional>

namespace {

// What a setting may hold, and how its range is told to the user in inches.
struct SettingRange {
    const char* name;
    Length least;
    Length most;
    // Used as is in inches; in millimetres RangeTold builds the wording from least and most
    // instead, so a changed limit must be changed here too.
    const char* toldInInches;
};

// A sheet side from a small offcut to the longest sheets sold (12 feet); a kerf from none
// to a wide dado blade.
const SettingRange kSheetWidth{"sheet width", Length::Inches(1), Length::Inches(144),
                               "from 1 to 144 inches"};
const SettingRange kSheetLength{"sheet length", Length::Inches(1), Length::Inches(144),
                                "from 1 to 144 inches"};
// SixtyFourths(32) is half an inch, matching the wording.
const SettingRange kKerf{"kerf", Length(), Length::SixtyFourths(32), "from 0 to 1/2 inch"};
const SettingRange kEdgeTrim{"edge trim", Length(), Length::Inches(1), "from 0 to 1 inch"};
// A rip capacity from a bench-top saw's to a panel saw's; offcuts kept from any size.
const SettingRange kRipCapacity{"rip capacity", Length::Inches(1), Length::Inches(144),
                                "from 1 to 144 inches"};
// The least offcuts may be zero, unlike the sheet sides and the rip capacity, which start at one
// inch.
const SettingRange kKeepSheetWidth{"least offcut width", Length(), Length::Inches(144),
                                   "from 0 to 144 inches"};
const SettingRange kKeepSheetLength{"least offcut length", Length(), Length::Inches(144),
                                    "from 0 to 144 inches"};
const SettingRange kKeepBoard{"least board offcut", Length(), Length::Inches(144),
                              "from 0 to 144 inches"};

// "from 1 to 144 inches", "from 25.4 to 3657.6 mm".
std::string RangeTold(const SettingRange& range, Units units) {
    if (units == Units::Inches)
        return range.toldInInches;
    // Only the millimetre wording is derived from the limits; the inch wording comes from
    // toldInInches.
    return "from " + LengthText(range.least, units) + " to " + LengthText(range.most, units) +
           " mm";
}

// The length that `text` gives; nothing, with what is wrong, when it is no measurement in
// the range.
std::optional<Length> LengthIn(const SettingRange& range, const std::string& text, Units units,
                               std::string& problem) {
    Length length;
    try {
        // Read with Units::Inches whatever the units shown, so an unmarked text counts as inches
        // and only a text carrying the millimetre mark as millimetres, as the store writes them.
        length = ReadLength(text, Units::Inches);
    } catch (const std::exception&) {
        problem = "is not a measurement";
        return std::nullopt;
    }
    // Both ends are inclusive: a kerf of exactly 1/2 inch or a side of exactly 144 inches passes.
    // The range is checked on the Length itself, so only its wording depends on `units`.
    if (!(length >= range.least && length <= range.most)) {
        problem = "is outside its range: it must be " + RangeTold(range, units);
        return std::nullopt;
    }
    return length;
}

// Throws instead of substituting a default as KeepUsable does; the message names the setting and
// quotes the text, as in: The kerf "3/4" is outside its range: it must be from 0 to 1/2 inch.
int64_t Steps(const SettingRange& range, const std::string& text, Units units) {
    std::string problem;
    std::optional<Length> length = LengthIn(range, text, units, problem);
    if (!length)
        throw ConvertError("The " + std::string(range.name) + " \"" + text + "\" " + problem);
    // In inches "24" becomes 24 x 64 = 1536 steps.
    return length->InSteps(units);
}

// `stored`, or its default when it cannot be used, with a note of why.
void KeepUsable(const SettingRange& range, std::string& stored, const std::string& fallback,
                Units units, std::vector<std::string>& notes) {
    std::string problem;
    if (LengthIn(range, stored, units, problem))
        return;
    notes.push_back("The stored " + std::string(range.name) + " \"" + stored + "\" " + problem +
                    "; the default, " + fallback + ", is used instead.");
    // The fallback replaces the text without being checked against the range itself.
    stored = fallback;
}

// The stored text of setting `name`, or `fallback` when there is none; nothing is written,
// so that a default follows the units shown until the setting is saved.
std::string StoredOr(const std::string& name, const std::string& fallback) {
    std::string stored = PeekRegS(STOCK_SECTION, name);
    // A value of only blanks counts as missing, so it falls back to the default instead of failing
    // the range check later.
    return TrimBlanks(stored).empty() ? fallback : stored;
}

// Writes setting `name` unless it reads as `value` already, stored or as its default.
void SaveChanged(const std::string& name, const std::string& value, const std::string& fallback) {
    // Texts are compared as written: "48.0" differs from "48" and is written. A value equal to its
    // default with nothing stored is not written, and a stored value is never removed here.
    if (value != StoredOr(name, fallback))
        SetRegS(STOCK_SECTION, name, value);
}

} // namespace

StockSettings DefaultStockSettings(Units units) {
    if (units == Units::Inches)
        return {};
    // Positional aggregate initialisation: the values must follow StockSettings' field order. The
    // edge trim stays an unmarked "0", which reads as zero in either units.
    return {MeasurementText(Length::Millimetres(1220), units),
            MeasurementText(Length::Millimetres(2440), units),
            MeasurementText(AllowancesOf(units).kerf, units),
            true,
            "0",
            MeasurementText(Length::Millimetres(610), units),
            MeasurementText(Length::Millimetres(150), units),
            MeasurementText(Length::Millimetres(300), units),
            MeasurementText(Length::Millimetres(300), units)};
}

StockSettings LoadStockSettings(Units units) {
    StockSettings defaults = DefaultStockSettings(units);
    return {StoredOr("SheetWidth", defaults.sheetWidth),
            StoredOr("SheetLength", defaults.sheetLength),
            StoredOr("Kerf", defaults.kerf),
            PeekRegB(STOCK_SECTION, "Rotate").value_or(defaults.mayRotate),
            StoredOr("EdgeTrim", defaults.edgeTrim),
            StoredOr("RipCapacity", defaults.ripCapacity),
            StoredOr("KeepSheetWidth", defaults.keepSheetWidth),
            StoredOr("KeepSheetLength", defaults.keepSheetLength),
            StoredOr("KeepBoard", defaults.keepBoard)};
}

void SaveStockSettings(const StockSettings& settings, Units units) {
    const StockSettings defaults = DefaultStockSettings(units);
    SaveChanged("SheetWidth", settings.sheetWidth, defaults.sheetWidth);
    SaveChanged("SheetLength", settings.sheetLength, defaults.sheetLength);
    SaveChanged("Kerf", settings.kerf, defaults.kerf);
    // The same rule as SaveChanged, applied to the boolean.
    if (settings.mayRotate != PeekRegB(STOCK_SECTION, "Rotate").value_or(defaults.mayRotate))
        SetRegB(STOCK_SECTION, "Rotate", settings.mayRotate);
    SaveChanged("EdgeTrim", settings.edgeTrim, defaults.edgeTrim);
    SaveChanged("RipCapacity", settings.ripCapacity, defaults.ripCapacity);
    SaveChanged("KeepSheetWidth", settings.keepSheetWidth, defaults.keepSheetWidth);
    SaveChanged("KeepSheetLength", settings.keepSheetLength, defaults.keepSheetLength);
    SaveChanged("KeepBoard", settings.keepBoard, defaults.keepBoard);
}

std::string StoredSettingText(const std::string& typed, Units units) {
    if (units == Units::Inches)
        return typed;
    try {
        // Reading with `units` takes an unmarked "2440" as millimetres, and MeasurementText writes
        // it back with its mark. An unreadable text is returned as typed, so that CuttingOf can
        // name it later.
        return MeasurementText(ReadLength(typed, units), units);
    } catch (const std::exception&) {
        return typed;
    }
}

SheetCutting CuttingOf(const StockSettings& settings, Units units) {
    // The elements of a braced list are evaluated left to right, so when several settings are bad,
    // the first one in this order is the one reported.
    return {{Steps(kSheetWidth, settings.sheetWidth, units),
             Steps(kSheetLength, settings.sheetLength, units)},
            Steps(kKerf, settings.kerf, units),
            settings.mayRotate,
            Steps(kEdgeTrim, settings.edgeTrim, units),
            Steps(kRipCapacity, settings.ripCapacity, units),
            {Steps(kKeepSheetWidth, settings.keepSheetWidth, units),
             Steps(kKeepSheetLength, settings.keepSheetLength, units)},
            Steps(kKeepBoard, settings.keepBoard, units)};
}

UsableStock UsableStockSettings(const StockSettings& stored, Units units) {
    StockSettings defaults = DefaultStockSettings(units);
    // Starts from a copy of `stored`. mayRotate is a bool with nothing to check, so it is never
    // replaced.
    UsableStock usable{stored, {}};
    std::vector<std::string>& notes = usable.notes;
    StockSettings& settings = usable.settings;
    // The notes come in this order, one for each replaced text.
    KeepUsable(kSheetWidth, settings.sheetWidth, defaults.sheetWidth, units, notes);
    KeepUsable(kSheetLength, settings.sheetLength, defaults.sheetLength, units, notes);
    KeepUsable(kKerf, settings.kerf, defaults.kerf, units, notes);
    KeepUsable(kEdgeTrim, settings.edgeTrim, defaults.edgeTrim, units, notes);
    KeepUsable(kRipCapacity, settings.ripCapacity, defaults.ripCapacity, units, notes);
    KeepUsable(kKeepSheetWidth, settings.keepSheetWidth, defaults.keepSheetWidth, units, notes);
    KeepUsable(kKeepSheetLength, settings.keepSheetLength, defaults.keepSheetLength, units, notes);
    KeepUsable(kKeepBoard, settings.keepBoard, defaults.keepBoard, units, notes);
    return usable;
}
