#include "../shared/settings_fixture.h"
#include "buying_example.h"
#include "tal_except.h"
#include "u_stock_settings.h"

#include <gtest/gtest.h>

TEST_F(SettingsTest, StockSettingsStartAtTheirDefaultsAndRoundTrip) {
    StockSettings first = LoadStockSettings(Units::Inches);
    EXPECT_EQ(first.sheetWidth, "48");
    EXPECT_EQ(first.sheetLength, "96");
    EXPECT_EQ(first.kerf, "1/8");
    EXPECT_TRUE(first.mayRotate);

    SaveStockSettings({"60", "60 1/2", "3/32", false}, Units::Inches);
    StockSettings again = LoadStockSettings(Units::Inches);
    EXPECT_EQ(again.sheetWidth, "60");
    EXPECT_EQ(again.sheetLength, "60 1/2");
    EXPECT_EQ(again.kerf, "3/32");
    EXPECT_FALSE(again.mayRotate);
    SheetCutting cutting = CuttingOf(again, Units::Inches);
    EXPECT_EQ(cutting.sheet.width, 60 * 64);
    EXPECT_EQ(cutting.sheet.length, 60 * 64 + 32);
    EXPECT_EQ(cutting.kerf, 6);
    EXPECT_FALSE(cutting.mayRotate);
}

// The stock sizes are tape text, read as the edits of the windows read it: no size is
// read as another one.
TEST(StockSettings, ReadTapeTextAsCommonlyWritten) {
    SheetCutting cutting = CuttingOf({"48\"", "96 in", "1/8\"", true}, Units::Inches);
    EXPECT_EQ(cutting.sheet.width, 48 * 64);
    EXPECT_EQ(cutting.sheet.length, 96 * 64);
    EXPECT_EQ(cutting.kerf, 8);
    EXPECT_EQ(CuttingOf({"48-1/2", "96", "1/8", true}, Units::Inches).sheet.width, 48 * 64 + 32);
    for (const char* kerf : {"3 / 4", "1/8x", "1 8"})
        EXPECT_THROW(CuttingOf({"48", "96", kerf, true}, Units::Inches), ConvertError) << kerf;
}

// The stock settings live in their own section; the project record keeps its 520 bytes,
// byte for byte.
TEST_F(SettingsTest, StockSettingsLeaveTheProjectRecordAlone) {
    COM_BINREC record{};
    BlankRecord(record);
    RecordBytes before = EncodeRecord(record);
    SaveStockSettings({"49", "97", "1/4", false}, Units::Inches);
    EXPECT_EQ(sizeof(RecordBytes), 520u);
    EXPECT_EQ(EncodeRecord(record), before);
    EXPECT_EQ(Stored("Data", "Path").type, tal_regstore::ValueType::Absent);
    EXPECT_EQ(Stored("Stock", "SheetWidth").text, "49");
}

// Each setting has its range, in inches: a sheet side 1 to 144, a kerf 0 to 1/2, an edge
// trim 0 to 1.
struct RangeCase {
    StockSettings settings;
    const char* refusal; // empty when the settings are taken
};

class StockRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(StockRangeTest, TakesSizesInTheirRangeAndTellsTheRangeOfOthers) {
    const RangeCase& range = GetParam();
    std::string refusal;
    try {
        CuttingOf(range.settings, Units::Inches);
    } catch (const ConvertError& error) {
        refusal = error.what();
    }
    EXPECT_EQ(refusal, range.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockRangeTest,
    testing::Values(
        RangeCase{{"48", "96", "1/8", true}, ""}, RangeCase{{"1", "1", "0", true}, ""},
        RangeCase{{"144", "144", "1/2", true}, ""},
        RangeCase{{"144 1/64", "96", "1/8", true},
                  "The sheet width \"144 1/64\" is outside its range: it must be from 1 to 144 "
                  "inches"},
        RangeCase{{"48", "63/64", "1/8", true},
                  "The sheet length \"63/64\" is outside its range: it must be from 1 to 144 "
                  "inches"},
        RangeCase{{"48", "1000000000", "1/8", true},
                  "The sheet length \"1000000000\" is outside its range: it must be from 1 to "
                  "144 inches"},
        RangeCase{{"48", "96", "33/64", true},
                  "The kerf \"33/64\" is outside its range: it must be from 0 to 1/2 inch"},
        RangeCase{{"48", "96", "wide", true}, "The kerf \"wide\" is not a measurement"},
        RangeCase{{"48", "96", "1/8", true, "1"}, ""},
        RangeCase{{"48", "96", "1/8", true, "1 1/64"},
                  "The edge trim \"1 1/64\" is outside its range: it must be from 0 to 1 inch"},
        RangeCase{{"48", "96", "1/8", true, "0", "1", "0", "0", "0"}, ""},
        RangeCase{{"48", "96", "1/8", true, "0", "144", "144", "144", "144"}, ""},
        RangeCase{{"48", "96", "1/8", true, "0", "63/64"},
                  "The rip capacity \"63/64\" is outside its range: it must be from 1 to 144 "
                  "inches"},
        RangeCase{{"48", "96", "1/8", true, "0", "24", "144 1/64"},
                  "The least offcut width \"144 1/64\" is outside its range: it must be from 0 "
                  "to 144 inches"},
        RangeCase{{"48", "96", "1/8", true, "0", "24", "6", "long"},
                  "The least offcut length \"long\" is not a measurement"},
        RangeCase{{"48", "96", "1/8", true, "0", "24", "6", "12", "-1"},
                  "The least board offcut \"-1\" is outside its range: it must be from 0 to "
                  "144 inches"}));

// A settings file edited by hand: what cannot be used is replaced by its default, with a
// note, and never reaches the packing of the sheets.
TEST_F(SettingsTest, AStoredSettingOutsideItsRangeIsReplacedByItsDefault) {
    SaveStockSettings({"60", "1000000000", "wide", false}, Units::Inches);
    UsableStock usable = UsableStockSettings(LoadStockSettings(Units::Inches), Units::Inches);
    EXPECT_EQ(usable.settings.sheetWidth, "60");
    EXPECT_EQ(usable.settings.sheetLength, "96");
    EXPECT_EQ(usable.settings.kerf, "1/8");
    EXPECT_FALSE(usable.settings.mayRotate);
    EXPECT_EQ(usable.notes,
              (std::vector<std::string>{
                  "The stored sheet length \"1000000000\" is outside its range: it must be from 1 "
                  "to 144 inches; the default, 96, is used instead.",
                  "The stored kerf \"wide\" is not a measurement; the default, 1/8, is used "
                  "instead."}));
    BuyingList list =
        MakeBuyingList(ExampleSpec(), Plan({{10}}), CuttingOf(usable.settings, Units::Inches));
    ASSERT_FALSE(list.sheetGoods.empty());
    EXPECT_EQ(list.cutting.sheet.length, 96 * 64);
    EXPECT_EQ(list.sheetGoods[0].packing.sheets.size(), 1u);
    EXPECT_EQ(LoadStockSettings(Units::Inches).sheetLength,
              "1000000000"); // the file is left as it is
}

TEST(StockSettings, RefusesSizesThatCannotBeCut) {
    EXPECT_THROW(CuttingOf({"0", "96", "1/8", true}, Units::Inches), ConvertError);
    EXPECT_THROW(CuttingOf({"48", "abc", "1/8", true}, Units::Inches), ConvertError);
    EXPECT_THROW(CuttingOf({"48", "96", "-1/8", true}, Units::Inches), ConvertError);
    EXPECT_EQ(CuttingOf({"48", "96", "0", true}, Units::Inches).kerf, 0);
}

// At first use in millimetres the settings are those of a metric shop, written with their
// mark so that once stored they read the same in inches.
TEST_F(SettingsTest, MetricStockSettingsStartAtMetricDefaults) {
    StockSettings first = LoadStockSettings(Units::Millimetres);
    EXPECT_EQ(first.sheetWidth, "1220 mm");
    EXPECT_EQ(first.sheetLength, "2440 mm");
    EXPECT_EQ(first.kerf, "3 mm");
    EXPECT_EQ(first.edgeTrim, "0");
    SheetCutting metric = CuttingOf(first, Units::Millimetres);
    EXPECT_EQ(metric.sheet.width, 12200);
    EXPECT_EQ(metric.sheet.length, 24400);
    EXPECT_EQ(metric.kerf, 30);
    EXPECT_EQ(metric.edgeTrim, 0);
    SaveStockSettings(first, Units::Inches);
    EXPECT_EQ(Stored("Stock", "SheetLength").text, "2440 mm");
    SheetCutting inches = CuttingOf(LoadStockSettings(Units::Inches), Units::Inches);
    EXPECT_EQ(inches.sheet.length, 96 * 64 + 4); // 96 1/16
    EXPECT_EQ(inches.kerf, 8);                   // 3 mm is 1/8 to the nearest 64th
}

// A setting stored in inches (without a mark) is the same length in millimetres, to the
// nearest 0.1 mm; a setting typed in millimetres is stored with its mark.
TEST(StockSettings, InchSettingsReadAsTheSameLengthsInMillimetres) {
    SheetCutting cutting = CuttingOf({"48", "96", "1/8", true, "1/2"}, Units::Millimetres);
    EXPECT_EQ(cutting.sheet.width, 12192);
    EXPECT_EQ(cutting.sheet.length, 24384);
    EXPECT_EQ(cutting.kerf, 32); // 3.175 mm
    EXPECT_EQ(cutting.edgeTrim, 127);
    EXPECT_EQ(StoredSettingText("2440", Units::Millimetres), "2440 mm");
    EXPECT_EQ(StoredSettingText("96\"", Units::Millimetres), "2438.4 mm");
    EXPECT_EQ(StoredSettingText(" 12.50 mm", Units::Millimetres), "12.5 mm");
    EXPECT_EQ(StoredSettingText("wide", Units::Millimetres), "wide");
    EXPECT_EQ(StoredSettingText("48", Units::Inches), "48");
}

// The ranges of inches, told in millimetres.
class MetricStockRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(MetricStockRangeTest, TakesSizesInTheirRangeAndTellsItInMillimetres) {
    const RangeCase& range = GetParam();
    std::string refusal;
    try {
        CuttingOf(range.settings, Units::Millimetres);
    } catch (const ConvertError& error) {
        refusal = error.what();
    }
    EXPECT_EQ(refusal, range.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetricStockRangeTest,
    testing::Values(
        RangeCase{{"25.4 mm", "3657.6 mm", "12.7 mm", true, "25.4 mm"}, ""},
        RangeCase{{"25.3 mm", "2440 mm", "3 mm", true},
                  "The sheet width \"25.3 mm\" is outside its range: it must be from 25.4 to "
                  "3657.6 mm"},
        RangeCase{{"1220 mm", "2440", "3 mm", true},
                  "The sheet length \"2440\" is outside its range: it must be from 25.4 to "
                  "3657.6 mm"},
        RangeCase{{"1220 mm", "2440 mm", "12.8 mm", true},
                  "The kerf \"12.8 mm\" is outside its range: it must be from 0 to 12.7 mm"},
        RangeCase{{"1220 mm", "2440 mm", "3 mm", true, "26 mm"},
                  "The edge trim \"26 mm\" is outside its range: it must be from 0 to 25.4 mm"},
        RangeCase{{"1220 mm", "2440 mm", "3 1/2 mm", true},
                  "The kerf \"3 1/2 mm\" is not a measurement"}));

TEST_F(SettingsTest, AStoredSettingOutsideItsRangeGivesWayToTheMetricDefault) {
    UsableStock usable =
        UsableStockSettings({"1220 mm", "4000 mm", "3 mm", true, "0"}, Units::Millimetres);
    EXPECT_EQ(usable.settings.sheetLength, "2440 mm");
    EXPECT_EQ(usable.notes, (std::vector<std::string>{
                                "The stored sheet length \"4000 mm\" is outside its range: it "
                                "must be from 25.4 to 3657.6 mm; the default, 2440 mm, is used "
                                "instead."}));
}

// The rip capacity and the least offcuts kept start at a woodworker's defaults in the units
// shown, and are never written by reading them: until one is set, it follows the units.
TEST_F(SettingsTest, CuttingSettingsFollowTheUnitsUntilSet) {
    StockSettings inches = LoadStockSettings(Units::Inches);
    EXPECT_EQ(std::vector<std::string>({inches.ripCapacity, inches.keepSheetWidth,
                                        inches.keepSheetLength, inches.keepBoard}),
              (std::vector<std::string>{"24", "6", "12", "12"}));
    StockSettings metric = LoadStockSettings(Units::Millimetres);
    EXPECT_EQ(std::vector<std::string>({metric.ripCapacity, metric.keepSheetWidth,
                                        metric.keepSheetLength, metric.keepBoard}),
              (std::vector<std::string>{"610 mm", "150 mm", "300 mm", "300 mm"}));
    SheetCutting cutting = CuttingOf(metric, Units::Millimetres);
    EXPECT_EQ(cutting.ripCapacity, 6100);
    EXPECT_EQ(cutting.keepSheet.width, 1500);
    EXPECT_EQ(cutting.keepSheet.length, 3000);
    EXPECT_EQ(cutting.keepBoard, 3000);
    EXPECT_EQ(CuttingOf(inches, Units::Inches).ripCapacity, 24 * 64);

    // Another setting saved in millimetres leaves them unwritten.
    metric.kerf = "2.5 mm";
    SaveStockSettings(metric, Units::Millimetres);
    for (const char* name : {"RipCapacity", "KeepSheetWidth", "KeepSheetLength", "KeepBoard"})
        EXPECT_EQ(Stored("Stock", name).type, tal_regstore::ValueType::Absent) << name;
    EXPECT_EQ(LoadStockSettings(Units::Inches).ripCapacity, "24");

    // One set is kept in either units.
    metric.ripCapacity = "800 mm";
    SaveStockSettings(metric, Units::Millimetres);
    EXPECT_EQ(Stored("Stock", "RipCapacity").text, "800 mm");
    EXPECT_EQ(LoadStockSettings(Units::Inches).ripCapacity, "800 mm");
    EXPECT_EQ(Stored("Stock", "KeepBoard").type, tal_regstore::ValueType::Absent);
}

// Reading the settings writes nothing: a setting never set follows the units shown, one the
// user set keeps its length in either units, and saving stores only what the user changed.
TEST_F(SettingsTest, ASettingNeverSetIsNeverWrittenAndFollowsTheUnits) {
    for (Units units : {Units::Inches, Units::Millimetres, Units::Inches})
        EXPECT_EQ(LoadStockSettings(units).sheetWidth, DefaultStockSettings(units).sheetWidth);
    EXPECT_FALSE(tal_regstore::OpenKey(KeyPath("Stock"), false));
    EXPECT_EQ(CuttingOf(LoadStockSettings(Units::Millimetres), Units::Millimetres).kerf, 30);

    StockSettings typed = LoadStockSettings(Units::Millimetres);
    typed.kerf = "2.5 mm";
    SaveStockSettings(typed, Units::Millimetres);
    EXPECT_EQ(Stored("Stock", "Kerf").text, "2.5 mm");
    for (const char* name : {"SheetWidth", "SheetLength", "Rotate", "EdgeTrim"})
        EXPECT_EQ(Stored("Stock", name).type, tal_regstore::ValueType::Absent) << name;
    StockSettings inches = LoadStockSettings(Units::Inches);
    EXPECT_EQ(inches.sheetWidth, "48");
    EXPECT_EQ(CuttingOf(inches, Units::Inches).kerf, 6); // 2.5 mm to the nearest 64th
}
