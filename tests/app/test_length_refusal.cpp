#include "u_length_refusal.h"

#include <gtest/gtest.h>

// In inches the message is as it always was; in millimetres a second line names the text
// and what is wrong with it.
TEST(LengthRefusal, TheMessageNamesTheTextInMillimetres) {
    EXPECT_EQ(LengthRefusalMessage("1/128", Units::Inches), "Invalid Tape Measurement!");
    EXPECT_EQ(LengthRefusalMessage("12.55 mm", Units::Inches), "Invalid Tape Measurement!");
    const std::pair<const char*, const char*> cases[] = {
        {" 12.55 ", "\"12.55\" is not a whole number of tenths of a millimetre."},
        {"12.55 mm", "\"12.55 mm\" is not a whole number of tenths of a millimetre."},
        {"1/128\"", "\"1/128\"\" is not a whole number of 64ths of an inch."},
        {"-3", "\"-3\" is less than 0."},
        {"254000", "\"254000\" is too long."},
    };
    for (const auto& [typed, reason] : cases)
        EXPECT_EQ(LengthRefusalMessage(typed, Units::Millimetres),
                  std::string("Invalid Tape Measurement!\n\n") + reason)
            << typed;
}
