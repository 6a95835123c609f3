#include "_common.h"
#include "u_length_refusal.h"
#include "u_length_text.h"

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

// A measurement field of the record holds ten bytes: the longest length is written there in
// full, and a longer one is refused with a message that names the longest.
TEST(LengthRefusal, ALengthLongerThanItsFieldHoldsIsRefusedNamingTheLongest) {
    EXPECT_EQ(MeasurementText(LongestFieldLength(10, Units::Millimetres), Units::Millimetres),
              "99999.9 mm");
    EXPECT_EQ(MeasurementText(LongestFieldLength(10, Units::Inches), Units::Inches), "9999 63/64");
    for (Units units : {Units::Inches, Units::Millimetres}) {
        COM_BINREC record{};
        std::string longest = MeasurementText(LongestFieldLength(10, units), units);
        record.COM_BINHIGH.assign(longest);
        EXPECT_EQ(DecodeRecord(EncodeRecord(record)).COM_BINHIGH.text(), longest);
        EXPECT_EQ(ReadLength(record.COM_BINHIGH.text(), units), LongestFieldLength(10, units));
    }
    EXPECT_GT(ReadLength("123456.7 mm", Units::Millimetres),
              LongestFieldLength(10, Units::Millimetres));
    EXPECT_EQ(FieldRefusalMessage(" 123456.7 mm", 10, Units::Millimetres),
              "\"123456.7 mm\" is too long for the project, which holds lengths up to 99999.9 mm.");
}
