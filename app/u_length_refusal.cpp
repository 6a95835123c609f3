/*
 * Builds the message shown when a typed length is refused. In millimetres, Reason reads the text
 * again to find which rule it broke: it cannot be read, it is out of range, or it is not a whole
 * number of the smallest step.
 */
#include "u_length_refusal.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "u_binutils.h"
#include "u_length_text.h"

namespace {

// Why EditLengthText refuses the text.
std::string Reason(std::string_view typed) {
    std::string quoted = "\"" + std::string(typed) + "\"";
    // This is decided from the marks before reading, so text marked only in inches gets the 64ths
    // message even though it is read with millimetres as the default unit.
    bool typedInInches = HasInchMark(typed) && !HasMillimetreMark(typed);
    Length length;
    try {
        // MathError and ConvertError are caught separately because overflow is reported as "too
        // long", not as unreadable text.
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
    // The checks run from the gravest down, so the text reaches the step message only after it has
    // read as a length in range.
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
