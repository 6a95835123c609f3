#include "../shared/settings_fixture.h"
#include "tal_except.h"
#include "tal_reg.h"
#include "u_length_text.h"
#include "u_units_setting.h"

#include <gtest/gtest.h>

namespace {

// What an entry gives: its normalised text, "refused" (the text is kept), or the error
// that reaches the trap.
std::string Outcome(const std::string& typed, Units units) {
    try {
        TapeResult result = EditMeasurementText(typed, units);
        if (result.refused) {
            EXPECT_EQ(result.text, typed);
            return "refused";
        }
        return result.text;
    } catch (const ConvertError&) {
        return "ConvertError";
    } catch (const MathError&) {
        return "MathError";
    }
}

struct EntryCase {
    const char* typed;
    const char* inches;
    const char* millimetres;
};

} // namespace

// Each entry in both units: what the field shows and the record stores, or its refusal.
TEST(LengthText, EntriesInBothUnits) {
    const EntryCase cases[] = {
        {"300", "300", "300 mm"},
        {"12.5", "12 1/2", "12.5 mm"},
        {"12.50", "12 1/2", "12.5 mm"},
        {"300 mm", "11 13/16", "300 mm"},
        {"300mm", "11 13/16", "300 mm"},
        {"12.5 MM", "31/64", "12.5 mm"},
        {"12.7 mm", "1/2", "12.7 mm"},
        {"11 3/4\"", "11 3/4", "298.5 mm"},
        {"11 3/4 in", "11 3/4", "298.5 mm"},
        {"1/2\"", "1/2", "12.7 mm"},
        {"11 3/4", "11 3/4", "ConvertError"}, // a tape fraction is no number of millimetres
        {"0", "0", "0"},
        {"", "0", "0"},
        {"0 mm", "0", "0"},
        {"12.55", "refused", "refused"}, // finer than 0.1 mm, and no 1/64 inch
        {"12.55 mm", "refused", "refused"},
        {"0.05", "refused", "refused"},
        {"1/128\"", "refused", "refused"},
        {"-3", "refused", "refused"},
        {"-3 mm", "refused", "refused"},
        {"254000 mm", "refused", "refused"}, // 10000 inches, beyond the tape
        {"253999.9", "refused", "253999.9 mm"},
        {"mm", "ConvertError", "ConvertError"},
        {"abc mm", "ConvertError", "ConvertError"},
        {"12,5", "ConvertError", "12.5 mm"}, // the decimal comma of metric countries
        {"12,5 mm", "31/64", "12.5 mm"},
        {"1,200.5", "ConvertError", "ConvertError"},
        {"1,2,5", "ConvertError", "ConvertError"},
        {"1/0\"", "MathError", "MathError"},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(Outcome(c.typed, Units::Inches), c.inches) << '"' << c.typed << "\" in inches";
        EXPECT_EQ(Outcome(c.typed, Units::Millimetres), c.millimetres)
            << '"' << c.typed << "\" in millimetres";
    }
}

// What a field stores reads back as the same length in either unit, exactly in its own
// and within half a step of the other's grid.
TEST(LengthText, StoredTextsReadBackInBothUnits) {
    for (int64_t tenths : {1, 5, 30, 127, 1200, 3000, 4500, 24400}) {
        Length typed = Length::TenthsOfMm(tenths);
        std::string stored = MeasurementText(typed, Units::Millimetres);
        EXPECT_EQ(ReadLength(stored, Units::Millimetres), typed) << stored;
        EXPECT_EQ(ReadLength(stored, Units::Inches), typed) << stored;
        Length shown = ReadLength(LengthText(typed, Units::Inches), Units::Inches);
        EXPECT_LE((shown - typed).InUnits() * 2, Length::PER_64TH) << stored;
    }
    for (int64_t steps : {1, 8, 32, 48, 64 * 12 + 48, 64 * 96}) {
        Length typed = Length::SixtyFourths(steps);
        std::string stored = MeasurementText(typed, Units::Inches);
        EXPECT_EQ(ReadLength(stored, Units::Inches), typed) << stored;
        EXPECT_EQ(ReadLength(stored + "\"", Units::Millimetres), typed) << stored;
        Length shown = ReadLength(MeasurementText(typed, Units::Millimetres), Units::Millimetres);
        EXPECT_LE((shown - typed).InUnits() * 2, Length::PER_TENTH_MM) << stored;
    }
}

TEST(LengthText, WritesEachUnitsGrid) {
    EXPECT_EQ(LengthText(Length::TenthsOfMm(3000), Units::Millimetres), "300");
    EXPECT_EQ(LengthText(Length::TenthsOfMm(125), Units::Millimetres), "12.5");
    EXPECT_EQ(LengthText(Length::TenthsOfMm(-30), Units::Millimetres), "-3");
    EXPECT_EQ(LengthText(Length::TenthsOfMm(-5), Units::Millimetres), "-0.5");
    EXPECT_EQ(LengthText(Length(), Units::Millimetres), "0");
    EXPECT_EQ(LengthText(Length::SixtyFourths(-32), Units::Inches), "-1/2");
    EXPECT_EQ(LengthText(Length::SixtyFourths(64 * 6 + 8), Units::Inches), "6 1/8");
    EXPECT_EQ(MeasurementText(Length::Millimetres(12), Units::Millimetres), "12 mm");
    EXPECT_EQ(MeasurementText(Length::SixtyFourths(32), Units::Inches), "1/2");
}

// The longest measurement a field shows is accepted, and the next step is not: what a field
// must have room for.
TEST(LengthText, LongestMeasurementInEachUnit) {
    struct Case {
        Units units;
        const char* longest;
        const char* tooLong;
    };
    for (const Case& c : {Case{Units::Inches, "9999 63/64", "10000"},
                          Case{Units::Millimetres, "253999.9 mm", "254000 mm"}}) {
        EXPECT_EQ(LongestMeasurementText(c.units), c.longest);
        TapeResult accepted = EditMeasurementText(c.longest, c.units);
        EXPECT_FALSE(accepted.refused) << c.longest;
        EXPECT_EQ(accepted.text, c.longest);
        EXPECT_TRUE(EditMeasurementText(c.tooLong, c.units).refused) << c.tooLong;
    }
}

// Widths of the record: an inch width as the Layout always wrote it; one typed in
// millimetres as typed, and at the nearest 1/64 in inches rather than the tape's "0".
TEST(LengthText, WidthsOfTheRecord) {
    EXPECT_EQ(WidthText(12.5f, Units::Inches), "12 1/2");
    EXPECT_EQ(WidthText(12.5f, Units::Millimetres), "317.5");
    float typed = RecordInches(Length::Millimetres(300));
    EXPECT_EQ(WidthText(typed, Units::Millimetres), "300");
    EXPECT_EQ(WidthText(typed, Units::Inches), "11 13/16");
    EXPECT_EQ(WidthText(0, Units::Millimetres), "");
    EXPECT_EQ(WidthText(-2, Units::Inches), "");
    EXPECT_EQ(WidthText(3e38f, Units::Millimetres), "0");
}

// A measurement stored in one unit shows in the other; as stored in its own.
TEST(LengthText, StoredMeasurementsShowInEitherUnit) {
    struct Case {
        const char* stored;
        const char* inches;
        const char* millimetres;
    };
    const Case cases[] = {
        {"1/2", "1/2", "12.7 mm"},
        {"0.5", "0.5", "12.7 mm"},
        {"12 mm", "15/32", "12 mm"},
        {"300 mm", "11 13/16", "300 mm"},
        {"0", "0", "0"},
        {"", "", ""},
        {"abc", "abc", "abc"},
        {"1/0", "1/0", "1/0"},
        {"x mm", "x mm", "x mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasurementShown(c.stored, Units::Inches), c.inches) << c.stored;
        EXPECT_EQ(MeasurementShown(c.stored, Units::Millimetres), c.millimetres) << c.stored;
    }
}

// What a field may hold before a calculation, and whether it still shows what is stored.
TEST(LengthText, FieldsThatReadAndFieldsLeftAsShown) {
    EXPECT_TRUE(IsLengthText("12.5", Units::Millimetres));
    EXPECT_TRUE(IsLengthText("1/2", Units::Inches));
    EXPECT_FALSE(IsLengthText("12.55", Units::Millimetres)); // refused
    EXPECT_FALSE(IsLengthText("abc", Units::Inches));        // no number
    EXPECT_FALSE(IsLengthText("1/0\"", Units::Millimetres)); // no length
    EXPECT_TRUE(ShowsStored(" 12.7 mm ", "1/2", Units::Millimetres));
    EXPECT_TRUE(ShowsStored("15/32", "12 mm", Units::Inches));
    EXPECT_FALSE(ShowsStored("12.7 mm", "1/2", Units::Inches));
}

TEST(LengthText, UnitsNames) {
    EXPECT_EQ(UnitsNamed("in"), Units::Inches);
    EXPECT_EQ(UnitsNamed(" MM "), Units::Millimetres);
    EXPECT_EQ(UnitsName(Units::Millimetres), "mm");
    EXPECT_THROW(UnitsNamed("cm"), ConvertError);
    EXPECT_THROW(UnitsNamed("inch"), ConvertError);
}

// The first start takes the locale's units and keeps them; later starts keep the stored.
TEST_F(SettingsTest, UnitsFollowTheLocaleOnlyAtTheFirstStart) {
    EXPECT_EQ(StoredUnits(), Units::Inches);
    EXPECT_EQ(LoadUnits(Units::Millimetres), Units::Millimetres);
    EXPECT_EQ(GetRegS("Application", "Units", ""), "mm");
    EXPECT_EQ(LoadUnits(Units::Inches), Units::Millimetres);
    SaveUnits(Units::Inches);
    EXPECT_EQ(LoadUnits(Units::Millimetres), Units::Inches);
    SetRegS("Application", "Units", "furlongs");
    EXPECT_EQ(LoadUnits(Units::Millimetres), Units::Inches);
}
