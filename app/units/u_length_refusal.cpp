/*
 * Builds the texts shown when a typed length is refused. LengthRefusalMessage gives, in
 * millimetres only, the reason EditLengthText refused the text, found by reading it again with
 * ReadLength and testing the same limits in the same order. FieldRefusalMessage names the longest
 * length that a record field of a given byte capacity holds.
 */
#include "u_length_refusal.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "u_binutils.h"
#include "u_length_text.h"

#include <algorithm>

namespace {

// Why EditLengthText refuses the text.
std::string Reason(std::string_view typed) {
    std::string quoted = "\"" + std::string(typed) + "\"";
    // Text with an inch mark and no millimetre mark is read as inches below, so its grid refusal
    // speaks of 64ths.
    bool typedInInches = HasInchMark(typed) && !HasMillimetreMark(typed);
    Length length;
    try {
        length = ReadLength(typed, Units::Millimetres);
    } catch (const MathError&) {
        return quoted + " is too long.";
    } catch (const ConvertError&) {
        return quoted + " is not a length.";
    }
    if (length < Length())
        return quoted + " is less than 0.";
    if (length >= Length::Inches(static_cast<int64_t>(LongestTapeLength)))
        return quoted + " is too long.";
    if (typedInInches)
        return quoted + " is not a whole number of 64ths of an inch.";
    return quoted + " is not a whole number of tenths of a millimetre.";
}

} // namespace

std::string LengthRefusalMessage(std::string_view text, Units units) {
    std::string message = "Invalid Tape Measurement!";
    if (units == Units::Inches)
        return message;
    return message + "\n\n" + Reason(TrimBlanks(text));
}

Length LongestFieldLength(size_t capacity, Units units) {
    const Length longestTape =
        Length::Inches(static_cast<int64_t>(LongestTapeLength)) - Length::SixtyFourths(1);
    // For capacities below 5, capacity - 5 would wrap around as a size_t.
    if (units == Units::Inches || capacity <= 5)
        return longestTape;
    int64_t tenths = 1;
    // For 10 bytes the loop runs six times: tenths becomes 1000000, and one less is 99999.9 mm.
    // The cap at 1e9 stops the power of ten from growing for large capacities.
    for (size_t digit = 0; digit < capacity - 5 + 1 && tenths < 1000000000; ++digit)
        tenths *= 10; // the whole digits that leave room for ".9 mm", and the tenth
    return std::min(longestTape, Length::TenthsOfMm(tenths - 1));
}

std::string FieldRefusalMessage(std::string_view text, size_t capacity, Units units) {
    return "\"" + std::string(TrimBlanks(text)) +
           "\" is too long for the project, which holds lengths up to " +
           MeasurementText(LongestFieldLength(capacity, units), units) + ".";
}
