/*
 * Checks conversion between numbers and tape-measure text. FloatToFraction writes a whole part and
 * a fraction in 64ths in lowest terms, gives "" for zero, and gives "0" when no 64th fits.
 * FullFractionToFloat adds a whole part and a fraction.
 */
#include "tal_sys.h"

#include <gtest/gtest.h>

TEST(FloatToFraction, WritesTapeTextInLowestTerms) {
    const std::pair<float, std::string> cases[] = {
        {12.5f, "12 1/2"},   {12.75f, "12 3/4"},      {12.0f, "12"}, {0.5f, "1/2"},
        {0.046875f, "3/64"}, {12.015625f, "12 1/64"}, {0.0f, ""},    {0.3f, "0"},
        {2.0078125f, "0"},   {0.0156249f, "1/64"},    {12.3f, "0"},  {1000.333313f, "0"},
        {30.5f, "30 1/2"},   {1.984375f, "1 63/64"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToFraction(value), text) << value;
}

// "-1 1/2" gives -0.5 because the parts are added, and "1e-1/2" reads 1e-1 before dividing by 2.
TEST(FullFractionToFloat, ReadsWholePartsAndFractions) {
    const std::pair<std::string, float> cases[] = {
        {"12 1/2", 12.5f}, {"12  1/2", 12.5f}, {"5 1 /2", 5.5f},  {"12.5", 12.5f},
        {"25/2", 12.5f},   {"", 0.0f},         {" \t ", 0.0f},    {".5", 0.5f},
        {"1e1", 10.0f},    {"12-1/2", 12.5f},  {"-1 1/2", -0.5f}, {"1e-1/2", 0.05f},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(FullFractionToFloat(text), value) << '"' << text << '"';
}
