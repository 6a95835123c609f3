/*
 * Checks EditTapeText, which turns a measurement field into text of whole units and a lowest-terms
 * fraction on a 1/64 grid, or marks the field refused. Each table row pairs a field with its
 * expected text and refusal flag. Text holding no number must throw ConvertError, and a zero
 * denominator must throw MathError.
 */
#include "tal_except.h"
#include "u_binutils.h"

#include <gtest/gtest.h>

namespace {

struct TapeCase {
    std::string field;
    std::string result;
    // True for negative, exponent-form or off-grid values such as 1/128 or 2 1/3; the expected
    // text then keeps the field as written.
    bool refused;
};

} // namespace

TEST(EditTape, NormalisesOrRefusesEachField) {
    const TapeCase cases[] = {
        {"12", "12", false},
        {"  7  ", "7", false},
        {"12 1/2", "12 1/2", false},
        {"12.5", "12 1/2", false},
        {"12 4/8", "12 1/2", false},
        {"25/2", "12 1/2", false},
        {"12  1/2", "12 1/2", false},
        {"0.75", "3/4", false},
        {"3/64", "3/64", false},
        {"12.015625", "12 1/64", false},
        {"1 63/64", "1 63/64", false},
        {"64/64", "1", false},
        {"", "0", false},
        {"0", "0", false},
        {"1 2", "3", false},
        {"12-1/2", "0", false},
        {"1/128", "1/128", true},
        {"12.1", "12.1", true},
        {"0.3", "0.3", true},
        {"2 1/3", "2 1/3", true},
        {"1000 1/3", "1000 1/3", true}, // off the 1/64 grid, whatever its whole digits
        {"5 1 /2", "5 1/2", false},
        {"3 / 4", "3", false},
        {"-3", "-3", true},
        {"-1.5", "-1.5", true},
        {"-0.5", "-0.5", true},
        {"10036/-.6", "10036/-.6", true},
        {"16e10", "16e10", true},
        {"1e-6", "1e-6", true},
    };
    for (const TapeCase& c : cases) {
        TapeResult result = EditTapeText(c.field);
        // Streaming the quoted field into the failure message shows which row of the table failed.
        EXPECT_EQ(result.text, c.result) << '"' << c.field << '"';
        EXPECT_EQ(result.refused, c.refused) << '"' << c.field << '"';
    }
}

TEST(EditTape, TextThatIsNoNumberRaisesAConversionError) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "\"abc\" is an invalid float"},
        {"x 1/2", "\"x\" is an invalid float"},
        {"1/2 3/4", "\"1/2\" is an invalid float"},
    };
    for (const auto& [field, message] : cases) {
        try {
            EditTapeText(field);
            // Reached only when no exception was thrown, so an accepted field fails the test.
            ADD_FAILURE() << field << " was accepted";
        } catch (const ConvertError& error) {
            // The message quotes only the first word that fails to parse, e.g. "x" of "x 1/2".
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(EditTape, AZeroDenominatorRaisesAMathError) {
    EXPECT_THROW(EditTapeText("1/0"), MathError);
    EXPECT_THROW(EditTapeText("0/0"), MathError);
}
