/*
 * Checks that EditTapeText turns typed tape measurements into one normal form: whole inches and a
 * reduced fraction on the 1/64 grid. A field can also be refused; a refused field keeps its text
 * as typed. Text that is no number at all raises ConvertError, whose message quotes the part that
 * failed. A zero denominator raises MathError instead.
 */
#include "tal_except.h"
#include "u_binutils.h"

#include <gtest/gtest.h>

namespace {

// One field as typed, the text EditTapeText should give back, and whether the field is refused.
struct TapeCase {
    std::string field;
    std::string result;
    bool refused;
};

} // namespace

TEST(EditTape, NormalisesOrRefusesEachField) {
    // The accepted forms all reach the same text, for example 12.5, 12 4/8 and 25/2 each give 12
    // 1/2, and 12.015625 gives 12 1/64. Negatives, exponents and anything off the 1/64 grid are
    // refused. An empty field is read as 0.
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
        {"1/128", "1/128", true},
        {"12.1", "12.1", true},
        {"0.3", "0.3", true},
        {"2 1/3", "2 1/3", true},
        {"1000 1/3", "1000 1/3", true}, // off the 1/64 grid, whatever its whole digits
        {"5 1 /2", "5 1/2", false},
        {"-3", "-3", true},
        {"-1.5", "-1.5", true},
        {"-0.5", "-0.5", true},
        {"10036/-.6", "10036/-.6", true},
        {"16e10", "16e10", true},
        {"1e-6", "1e-6", true},
    };
    for (const TapeCase& c : cases) {
        TapeResult result = EditTapeText(c.field);
        EXPECT_EQ(result.text, c.result) << '"' << c.field << '"';
        EXPECT_EQ(result.refused, c.refused) << '"' << c.field << '"';
    }
}

// Tape text as it is commonly written: an inch mark or "in" after the number, and a
// hyphen between the whole number and the fraction. Each form gives its length, or is
// refused with what the user is told; none reads as some other length.
TEST(EditTape, InchMarksAndHyphensGiveTheirLengthOrAreRefused) {
    // Folds the three outcomes into one string so that each case can name its result. A refusal
    // becomes the windows' message, and a ConvertError becomes its own text.
    auto outcome = [](const std::string& field) -> std::string {
        try {
            TapeResult result = EditTapeText(field);
            // The windows tell a refusal with this message, and keep the text.
            EXPECT_TRUE(!result.refused || result.text == field) << field;
            return result.refused ? "Invalid Tape Measurement!" : result.text;
        } catch (const ConvertError& error) {
            return error.what();
        }
    };
    // A failing field is quoted whole, or only by its first token when that token alone is no
    // number. For example, 6" 1/2 fails on 6" and 1/2-1/4 fails on 1/2.
    const std::pair<std::string, std::string> cases[] = {
        {"6\"", "6"},
        {"6 1/2\"", "6 1/2"},
        {"6 1/2 \"", "6 1/2"},
        {"1/2\"", "1/2"},
        {"12.5\"", "12 1/2"},
        {"0\"", "0"},
        {"6 in", "6"},
        {"6 1/2 in", "6 1/2"},
        {"6 1/2in", "6 1/2"},
        {"3/4 IN", "3/4"},
        {"1-1/2", "1 1/2"},
        {"12-1/2", "12 1/2"},
        {"6-1/2\"", "6 1/2"},
        {"6 - 1/2 in", "6 1/2"},
        {"12.1\"", "Invalid Tape Measurement!"},
        {"1/128 in", "Invalid Tape Measurement!"},
        {"-1-1/2", "\"-1-1/2\" is an invalid float"},
        {"\"", "\"\"\" is an invalid float"},
        {"in", "\"in\" is an invalid float"},
        {"6\"\"", "\"6\"\"\" is an invalid float"},
        {"12 4-8/16", "\"12 4-8/16\" is an invalid float"},
        {"6\" 1/2", "\"6\"\" is an invalid float"},
        {"6 1/2 ft", "\"6 1/2 ft\" is an invalid float"},
        {"6-7", "\"6-7\" is an invalid float"},
        {"1/2-1/4", "\"1/2\" is an invalid float"},
        {"1 2", "\"1 2\" is an invalid float"},
        {"3 / 4", "\"3 / 4\" is an invalid float"},
        {"/4", "\"/4\" is an invalid float"},
        {"1/2/3", "\"1/2/3\" is an invalid float"},
        {"12-1/2x", "\"12-1/2x\" is an invalid float"},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(outcome(field), expected) << field;
}

// Each message quotes the first piece of the field that could not be read as a number, not the
// whole field.
TEST(EditTape, TextThatIsNoNumberRaisesAConversionError) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "\"abc\" is an invalid float"},
        {"x 1/2", "\"x\" is an invalid float"},
        {"1/2 3/4", "\"1/2\" is an invalid float"},
    };
    for (const auto& [field, message] : cases) {
        try {
            EditTapeText(field);
            ADD_FAILURE() << field << " was accepted";
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// Division by zero is told apart from bad text by raising MathError, not ConvertError.
TEST(EditTape, AZeroDenominatorRaisesAMathError) {
    EXPECT_THROW(EditTapeText("1/0"), MathError);
    EXPECT_THROW(EditTapeText("0/0"), MathError);
}
