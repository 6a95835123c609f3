#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_binutils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>

TEST(NumberText, TenAndFifteenDigitTexts) {
    EXPECT_EQ(TenDigitText(12.5f), "12.5");
    EXPECT_EQ(TenDigitText(12.0f), "12");
    EXPECT_EQ(TenDigitText(0.0f), "0");
    EXPECT_EQ(TenDigitText(0.3f), "0.3000000119");
    EXPECT_EQ(TenDigitText(12.1f), "12.10000038");
    EXPECT_EQ(TenDigitText(-1.5f), "-1.5");
    EXPECT_EQ(TenDigitText(0.0000095367431640625f), "9.536743164E-6");
    EXPECT_EQ(TenDigitText(17179869184.0f), "1.717986918E+10");
    EXPECT_EQ(SignificantText(0.000001, 10), "1E-6");
    EXPECT_EQ(FifteenDigitText(0.333313 / 0.015625), "21.332032");
    EXPECT_EQ(TenDigitText(1000.0f + 1.0f / 3.0f), "1000.333313");
}

TEST(NumberText, DecimalTextGrammar) {
    for (const char* good : {"1", "-1", "+1", ".5", "5.", "1.5e3", "1E-3", "0.015625"})
        EXPECT_TRUE(IsDecimalText(good)) << good;
    for (const char* bad : {"", ".", "-", "1e", "1.2.3", "1,5", " 1", "inf", "nan", "0x10"})
        EXPECT_FALSE(IsDecimalText(bad)) << bad;
}

// Reading and writing measurements must not follow the user's decimal comma.
TEST(NumberText, IgnoresTheUsersLocale) {
    const char* name = "de_DE.UTF-8";
    if (std::setlocale(LC_ALL, name) == nullptr)
        GTEST_SKIP() << name
                     << " is not installed on this machine, so a comma locale cannot be set";
    std::locale::global(std::locale(name));

    EXPECT_EQ(FullFractionToFloat("12.5"), 12.5f);
    EXPECT_EQ(TenDigitText(12.5f), "12.5");
    EXPECT_EQ(FloatToFraction(12.75f), "12 3/4");
    EXPECT_EQ(EditTapeText("0.75").text, "3/4");

    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}
