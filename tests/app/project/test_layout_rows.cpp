/*
 * Tests how a typed row entry becomes at most ten stored bin widths. Items are split at commas,
 * read in either unit and held to that unit's grid. Items off the grid or out of range are refused
 * and leave a zero, an item that is no number throws, and items past the tenth are set aside by
 * name. The stored widths are then written back as an entry, a caption, and bars drawn to scale.
 */
#include "tal_except.h"
#include "u_layout_rows.h"
#include "u_length.h"

#include <gtest/gtest.h>

namespace {

// Fills the row from its first slot, and every slot after the given widths stays zero, so Row({})
// is an empty row.
BinRow Row(std::initializer_list<float> widths) {
    BinRow row{};
    std::copy(widths.begin(), widths.end(), row.begin());
    return row;
}

} // namespace

TEST(LayoutRows, ApplyStoresWidthsAndRewritesTheEntry) {
    struct Case {
        std::string entry;
        BinRow stored;
        size_t refused;
        std::string entryAfter;
        std::string caption;
    };
    // In the first case the empty item after 10 1/2 is dropped. In ",6,6" the leading empty item
    // keeps slot 0 at zero, and the refused 1/128 keeps its slot at zero too. The rewritten entry
    // and the caption skip zeros in every case. The caption is the widths joined by ", ", then two
    // spaces and the row total in parentheses.
    const Case cases[] = {
        {"12, 10 1/2,,8,", Row({12, 10.5f, 8}), 0, "12,10 1/2,8", "12, 10 1/2, 8  (30 1/2)"},
        {"12.5, 25/2, 12 4/8", Row({12.5f, 12.5f, 12.5f}), 0, "12 1/2,12 1/2,12 1/2",
         "12 1/2, 12 1/2, 12 1/2  (37 1/2)"},
        {",6,6", Row({0, 6, 6}), 0, "6,6", "6, 6  (12)"},
        {"1,2,3,4,5,6,7,8,9,10,11", Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0, "1,2,3,4,5,6,7,8,9,10",
         "1, 2, 3, 4, 5, 6, 7, 8, 9, 10  (55)"},
        {"6 1/2\", 1-1/2, 3 in", Row({6.5f, 1.5f, 3}), 0, "6 1/2,1 1/2,3", "6 1/2, 1 1/2, 3  (11)"},
        {"6, 1/128, 6", Row({6, 0, 6}), 1, "6,6", "6, 6  (12)"},
        {"", Row({}), 0, "", ""},
        {" , ,", Row({}), 0, "", ""},
    };
    for (const Case& c : cases) {
        AppliedRow applied = ApplyRowEntry(c.entry, Units::Inches);
        EXPECT_EQ(applied.widths, c.stored) << c.entry;
        EXPECT_EQ(applied.refused.size(), c.refused) << c.entry;
        // RowEntryText writes the stored widths back with no spaces after the commas. Typing its
        // result again gives the same widths.
        EXPECT_EQ(RowEntryText(applied.widths, Units::Inches), c.entryAfter) << c.entry;
        EXPECT_EQ(RowCaption(applied.widths, Units::Inches), c.caption) << c.entry;
    }
}

// Each item of an entry in either unit: the length it stores, in steps of the grid of
// the units typed in, or its refusal.
TEST(LayoutRows, EntriesInBothUnits) {
    struct Case {
        Units units;
        const char* item;
        int64_t storedSteps; // -1: refused
        Units stepsOf;
    };
    constexpr Units IN = Units::Inches;
    constexpr Units MM = Units::Millimetres;
    const Case cases[] = {
        {MM, "300", 3000, MM},       {MM, "12.5", 125, MM},    {MM, "300 mm", 3000, MM},
        {MM, "300mm", 3000, MM},     {MM, "12.50", 125, MM},   {MM, "11 3/4\"", 2985, MM},
        {MM, "11 3/4 in", 2985, MM}, {MM, "12.55", -1, MM},    {MM, "1/128\"", -1, MM},
        {MM, "254000", -1, MM},      {IN, "11 3/4", 752, IN},  {IN, "300 mm", 756, IN},
        {IN, "1/128", -1, IN},       {IN, "12.55 mm", -1, IN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.units == MM ? " in mm" : " in inches"));
        // The "6, " prefix puts the item under test in slot 1.
        AppliedRow applied = ApplyRowEntry(std::string("6, ") + c.item, c.units);
        if (c.storedSteps < 0) {
            EXPECT_EQ(applied.refused, std::vector<std::string>{c.item});
            // A refused item keeps its slot, stored as zero.
            EXPECT_EQ(applied.widths[1], 0.0f);
            continue;
        }
        EXPECT_TRUE(applied.refused.empty());
        EXPECT_EQ(LengthOfRecord(applied.widths[1]).InSteps(c.stepsOf), c.storedSteps);
    }
    // Text that is no length throws instead of being refused.
    EXPECT_THROW(ApplyRowEntry("300, abc", MM), ConvertError);
}

// A row typed in millimetres reads back as typed, and in inches at the nearest 64th.
TEST(LayoutRows, MillimetresReadBackAsTyped) {
    AppliedRow applied = ApplyRowEntry("300, 300, 450, 12.5", Units::Millimetres);
    EXPECT_EQ(RowEntryText(applied.widths, Units::Millimetres), "300,300,450,12.5");
    EXPECT_EQ(RowCaption(applied.widths, Units::Millimetres), "300, 300, 450, 12.5  (1062.5)");
    // 300 mm is 11.811 in, which is 11 13/16 at the nearest 64th. 12.5 mm is 0.492 in, which is
    // 31/64.
    EXPECT_EQ(RowCaption(applied.widths, Units::Inches),
              "11 13/16, 11 13/16, 17 23/32, 31/64  (41 53/64)");
    AppliedRow again =
        ApplyRowEntry(RowEntryText(applied.widths, Units::Millimetres), Units::Millimetres);
    EXPECT_EQ(again.widths, applied.widths);
    // Inch widths shown in millimetres.
    EXPECT_EQ(RowCaption(Row({12, 10.5f}), Units::Millimetres), "304.8, 266.7  (571.5)");
}

TEST(LayoutRows, TheWidthsBeyondTheTenthAreLeftOutAndNamed) {
    // Items after the tenth are only named, never read, so "abc" there throws nothing.
    AppliedRow applied = ApplyRowEntry("1,2,3,4,5,6,7,8,9,10,11, 12 1/2\", ,abc", Units::Inches);
    EXPECT_EQ(applied.widths, Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(applied.leftOut, (std::vector<std::string>{"11", "12 1/2\"", "abc"}));
    EXPECT_EQ(LeftOutMessage(applied),
              "A row holds at most 10 bins. These widths were left out: 11, 12 1/2\", abc");
    // Exactly ten widths leave nothing out, so the message is empty.
    EXPECT_EQ(LeftOutMessage(ApplyRowEntry("1,2,3,4,5,6,7,8,9,10", Units::Inches)), "");
}

TEST(LayoutRows, AnItemThatIsNoNumberStopsTheWholeApply) {
    EXPECT_THROW(ApplyRowEntry("6, abc, 7", Units::Inches), ConvertError);
    // A zero denominator throws a different error from unreadable text.
    EXPECT_THROW(ApplyRowEntry("6, 1/0", Units::Inches), MathError);
    // Once read as nothing or as another width.
    EXPECT_THROW(ApplyRowEntry("6, 12-1/2x", Units::Inches), ConvertError);
    EXPECT_THROW(ApplyRowEntry("6, 1 2", Units::Inches), ConvertError);
}

TEST(LayoutRows, CleaningAndSplitting) {
    EXPECT_EQ(CleanRowEntry("  12,,,8,,  "), "12,8");
    EXPECT_EQ(SplitRowEntry("12 , 10 1/2,8"), (std::vector<std::string>{"12", "10 1/2", "8"}));
    // Splitting keeps empty items and trims spaces, while cleaning drops empty items.
    EXPECT_EQ(SplitRowEntry(",6"), (std::vector<std::string>{"", "6"}));
}

TEST(LayoutRows, ClickingABarGivesBackItsWidths) {
    // Gives back the caption's widths without the total in parentheses.
    EXPECT_EQ(EntryFromCaption("12, 10 1/2, 8  (30 1/2)"), "12, 10 1/2, 8");
    EXPECT_EQ(EntryFromCaption("6, 6  (12)"), "6, 6");
    EXPECT_EQ(EntryFromCaption(""), "");
}

TEST(LayoutRows, BarsAreDrawnToScale) {
    // A window 460 wide leaves 440 pixels for the longest bar.
    BinRows rows{};
    rows[0] = Row({100});
    rows[1] = Row({25, 25});
    rows[2] = Row({4});
    // The longest row total is 100, so the scale is 440 / 100 = 4.4 pixels a unit. Row 0 is 100 ×
    // 4.4 + 0.5 - 20 = 420 after rounding down, and row 1 totals 50, giving 200.5, so 200.
    std::array<int, COM_ROWS> widths = BarWidths(rows, 440);
    EXPECT_EQ(widths[0], 420);
    EXPECT_EQ(widths[1], 200);
    EXPECT_EQ(widths[2], 0); // 4 x 4.4 + 0.5 - 20 is below zero
    EXPECT_EQ(widths[3], 0);
    // With no widths at all, every bar is zero.
    EXPECT_EQ(BarWidths(BinRows{}, 440), (std::array<int, COM_ROWS>{}));
}
