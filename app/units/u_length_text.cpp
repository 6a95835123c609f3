/*
 * Converts between Length and the text the user types and reads, as tape fractions of an inch or
 * tenths of a millimetre. ReadLength picks the unit from a mark or from the plan's units. It reads
 * millimetres itself and inches through FullFractionToFloat. EditLengthText checks and normalises
 * typed text through ReadLength and LengthText, and MeasurementText adds the mark that record
 * fields store. MeasurementShown converts a stored text only when its unit differs from the one
 * shown.
 */
#include "u_length_text.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double MM_PER_INCH = 25.4;

// Only the text's side is lowered, so `letters` must be given in lower case.
bool EndsWithLetters(std::string_view text, std::string_view letters) {
    if (text.size() < letters.size())
        return false;
    std::string_view end = text.substr(text.size() - letters.size());
    for (size_t i = 0; i < letters.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != letters[i])
            return false;
    return true;
}

// The text of `tenths` tenths of a millimetre: "12.5", "300", "-3".
std::string MillimetreText(int64_t tenths) {
    std::string sign = tenths < 0 ? "-" : "";
    // The sign is taken off first because C++ division truncates toward zero: -125 % 10 is -5,
    // which would write a wrong digit. With the sign apart, -125 becomes "-12.5".
    int64_t magnitude = std::llabs(tenths);
    std::string text = sign + WholeText(magnitude / 10);
    if (magnitude % 10 != 0)
        text += "." + WholeText(magnitude % 10);
    return text;
}

// Tape text of `steps` 64ths of an inch in lowest terms: "11 13/16", "-1/2", "0".
std::string TapeText(int64_t steps) {
    if (steps == 0)
        return "0";
    int64_t magnitude = std::llabs(steps);
    int64_t whole = magnitude / 64;
    int64_t numerator = magnitude % 64;
    int64_t denominator = 64;
    // Halving while both stay even gives lowest terms: 756 steps are 11 whole and 52/64, which
    // becomes 26/32 and then 13/16.
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string text = steps < 0 ? "-" : "";
    // No "0" is written for a whole part of 0, so 32 steps read "1/2" and -32 read "-1/2".
    if (whole > 0)
        text += WholeText(whole);
    if (numerator > 0) {
        if (whole > 0)
            text += ' ';
        text += WholeText(numerator) + "/" + WholeText(denominator);
    }
    return text;
}

// The millimetres of a text without its mark; a decimal number (ConvertError otherwise).
// The number of millimetres typed, without their mark. Where millimetres are the custom a
// comma is the usual decimal mark, so one comma is read as the point (12,5 is 12.5).
double MillimetresTyped(std::string_view typed) {
    std::string_view trimmed = TrimBlanks(typed);
    // The mark is two characters, so dropping them and trimming again turns "12.5 mm" into "12.5".
    std::string number(
        HasMillimetreMark(trimmed) ? TrimBlanks(trimmed.substr(0, trimmed.size() - 2)) : trimmed);
    // A comma is read as the point only when it is the sole comma and no point appears anywhere;
    // "1,234.5" keeps its comma.
    if (size_t comma = number.find(',');
        comma != std::string::npos && number.find_first_of(",.", comma + 1) == std::string::npos &&
        number.find('.') == std::string::npos)
        number[comma] = '.';
    if (number.empty() || !IsDecimalText(number))
        throw ConvertError("\"" + std::string(trimmed) + "\" is an invalid float");
    return ReadDecimal(number);
}

Length ReadMillimetres(std::string_view typed) {
    // Each tenth of a millimetre is a whole 32 units, so rounding to the nearest unit absorbs the
    // floating error of dividing by 25.4.
    return Length::NearestTo(MillimetresTyped(typed) / MM_PER_INCH);
}

// Whether the millimetres typed are a whole number of tenths.
bool IsWholeTenths(std::string_view typed) {
    double tenths = MillimetresTyped(typed) * 10;
    // The tolerance absorbs binary error in the product: "12.5" gives 125 and passes, while
    // "12.55" gives 125.5 and fails.
    return std::fabs(tenths - std::nearbyint(tenths)) < 1e-6;
}

bool IsUsableLength(Length length) {
    // Reason in the refusal messages tests these same two limits.
    return length >= Length() && length < Length::Inches(static_cast<int64_t>(LongestTapeLength));
}

} // namespace

std::string LengthText(Length length, Units units) {
    // InSteps rounds halves upward: 300 mm is 96000 units, which is 755.9 steps of 127, so it
    // reads 756 steps, "11 13/16".
    int64_t steps = length.InSteps(units);
    return units == Units::Inches ? TapeText(steps) : MillimetreText(steps);
}

std::string MeasurementText(Length length, Units units) {
    std::string text = LengthText(length, units);
    if (units == Units::Millimetres && text != "0")
        text += " mm";
    return text;
}

std::string LongestMeasurementText(Units units) {
    Length longest =
        Length::Inches(static_cast<int64_t>(LongestTapeLength)) - Length::OfSteps(1, units);
    return MeasurementText(longest, units);
}

std::string UnitsName(Units units) {
    return units == Units::Inches ? "in" : "mm";
}

Units UnitsNamed(std::string_view name) {
    std::string_view trimmed = TrimBlanks(name);
    // The trimmed name must be exactly two letters, so "inch" and "mms" are refused.
    if (EndsWithLetters(trimmed, "in") && trimmed.size() == 2)
        return Units::Inches;
    if (EndsWithLetters(trimmed, "mm") && trimmed.size() == 2)
        return Units::Millimetres;
    throw ConvertError("\"" + std::string(trimmed) + "\" names no units: use in or mm");
}

bool HasMillimetreMark(std::string_view text) {
    return EndsWithLetters(TrimBlanks(text), "mm");
}

bool HasInchMark(std::string_view text) {
    std::string_view trimmed = TrimBlanks(text);
    return trimmed.ends_with('"') || EndsWithLetters(trimmed, "in");
}

Length ReadLength(std::string_view text, Units units) {
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return Length();
    // A millimetre mark wins whatever the units are. Text in a millimetre plan with no inch mark
    // is read as millimetres too; everything else is tape text.
    if (HasMillimetreMark(trimmed))
        return ReadMillimetres(trimmed);
    if (units == Units::Millimetres && !HasInchMark(trimmed))
        return ReadMillimetres(trimmed);
    return Length::NearestTo(FullFractionToFloat(trimmed));
}

TapeResult EditLengthText(std::string_view text, Units units) {
    if (TrimBlanks(text).empty())
        return {"0", false};
    bool typedInMillimetres =
        HasMillimetreMark(text) || (units == Units::Millimetres && !HasInchMark(text));
    if (!typedInMillimetres) {
        // Inch text is checked by EditTapeText first. In an inch plan that result stands. In a
        // millimetre plan the text goes on to be converted, and it is not held to whole tenths.
        TapeResult tape = EditTapeText(text);
        if (tape.refused || units == Units::Inches)
            return tape;
    }
    Length length = ReadLength(text, units);
    // Exceptions from ReadLength pass through to the caller (IsLengthText catches them). A refusal
    // keeps the text exactly as typed, blanks included.
    if (!IsUsableLength(length) || (typedInMillimetres && !IsWholeTenths(text)))
        return {std::string(text), true};
    return {LengthText(length, units), false};
}

bool IsLengthText(std::string_view text, Units units) {
    try {
        return !EditLengthText(text, units).refused;
    } catch (const ConvertError&) {
        return false;
    } catch (const MathError&) {
        return false;
    }
}

TapeResult EditMeasurementText(std::string_view text, Units units) {
    TapeResult result = EditLengthText(text, units);
    // A refused result keeps the typed text, so no mark is added to it.
    if (!result.refused && units == Units::Millimetres && result.text != "0")
        result.text += " mm";
    return result;
}

std::string MeasurementShown(const std::string& stored, Units units) {
    bool storedInMillimetres = HasMillimetreMark(stored);
    if (storedInMillimetres == (units == Units::Millimetres) || TrimBlanks(stored).empty())
        return stored;
    try {
        // Reading as inches makes unmarked stored text inches, while a millimetre mark still
        // selects millimetres: "1/2" becomes 127 tenths, "12.7 mm".
        return MeasurementText(ReadLength(stored, Units::Inches), units);
    } catch (const ConvertError&) {
        return stored;
    } catch (const MathError&) {
        return stored;
    }
}

bool ShowsStored(std::string_view text, const std::string& stored, Units units) {
    return TrimBlanks(text) == TrimBlanks(MeasurementShown(stored, units));
}

std::string WidthText(float inches, Units units) {
    // Written as a negation so that NaN also gives "".
    if (!(inches > 0))
        return "";
    if (units == Units::Inches) {
        std::string tape = FloatToFraction(inches);
        if (tape != "0")
            return tape;
    }
    // Without this check, LengthOfRecord would raise MathError for a width too large or not
    // finite.
    if (!Length::Holds(inches))
        return "0"; // as FloatToFraction writes what no tape holds
    return LengthText(LengthOfRecord(inches), units);
}
