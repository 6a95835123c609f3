/*
 * Checks how on-sale stock text is read, written back and stored. Sheet and board offers are
 * parsed from "width x length @ price" entries in inches or millimetres, priced in whole cents,
 * and refused with exact messages. Offers are saved per material or for every material, and loaded
 * with fallbacks. The last test runs one bin record through spec, settings, on-sale stock and
 * buying list in both units, and compares the counts and costs. The settings-store tests rely on
 * the SettingsTest fixture for a store that starts empty.
 */
#include "../shared/settings_fixture.h"
#include "tal_except.h"
#include "u_buying_list.h"
#include "u_packet.h"
#include "u_sheet_mix.h"
#include "u_stock_on_sale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An on-sale text and what it reads as: the offers written back, or the refusal.
struct OnSaleCase {
    // Raw text as a person would type it, spacing and case included.
    const char* text;
    const char* read; // the offers as written back; empty when refused
    // The exact ConvertError message; empty when the text is accepted.
    const char* refusal;
};

// Read and Write are passed in, so one helper covers both sheet offers and board offers.
template <typename Read, typename Write>
void ExpectReadAs(const OnSaleCase& sample, Units units, Read read, Write write) {
    // Both strings start empty and only one is filled. An accepted case must therefore expect an
    // empty refusal, and a refused case an empty read, because the throw skips the assignment.
    std::string written, refusal;
    try {
        // The text is parsed, then written back in canonical form. Comparing that text checks
        // spacing, separators, the decimal comma and price padding together.
        written = write(read(sample.text, units, MoneyFormat{}), units, MoneyFormat{});
    } catch (const ConvertError& error) {
        refusal = error.what();
    }
    // Streaming the input text names the failing case, since all cases share one loop.
    EXPECT_EQ(written, sample.read) << sample.text;
    EXPECT_EQ(refusal, sample.refusal) << sample.text;
}

// Materials are built from a thickness text, a name and the units it was typed in. Their stored
// keys, such as "1/2 Pine", pick the per-material value.
StockMaterial Pine() {
    return StockMaterialOf("1/2", "Pine", Units::Inches);
}
StockMaterial Hardboard() {
    return StockMaterialOf("1/4", "Hardboard", Units::Inches);
}
StockMaterial Poplar() {
    return StockMaterialOf("3/4", "Poplar", Units::Inches);
}
StockMaterial Ply() {
    // The "12 mm" thickness keeps its mark, so this material is stored as "12 mm Ply".
    return StockMaterialOf("12 mm", "Ply", Units::Millimetres);
}
StockMaterial Batten() {
    // A bare "18" in millimetres stores as "18 mm Pine", which is the key used later for boards.
    return StockMaterialOf("18", "Pine", Units::Millimetres);
}

} // namespace

TEST(StockOnSale, ReadsSheetsAsAPersonWritesThem) {
    // Cases cover canonical spacing, a decimal comma ("41,5" becomes 41.50), mixed fractions and a
    // zero price. They also cover a repeated size, which is refused even when only one copy is
    // priced, non-numbers, a missing length, the 1 to 144 inch range, a currency sign, a third
    // decimal, a negative price and a text with no entries.
    const OnSaleCase cases[] = {
        {"24 x 48 @ 9.50; 48 x 96 @ 16.00", "24 x 48 @ 9.50; 48 x 96 @ 16.00", ""},
        {" 48X96@16 ;  60 x 60 @ 41,5 ; ", "48 x 96 @ 16.00; 60 x 60 @ 41.50", ""},
        {"48 1/2\" x 96-1/4", "48 1/2 x 96 1/4", ""},
        {"48 x 96 @ 0", "48 x 96 @ 0.00", ""},
        {"48 x 96; 48 x 96 @ 12", "",
         "The entry \"48 x 96 @ 12\" cannot be read: 48 x 96 is written twice"},
        {"four x 8", "",
         "The entry \"four x 8\" cannot be read: \"four\" is not a tape measurement"},
        {"48", "",
         "The entry \"48\" cannot be read: a sheet is written as its width x its length, such "
         "as 48 x 96"},
        {"48 x 145", "",
         "The entry \"48 x 145\" cannot be read: a sheet side must be from 1 to 144 inches"},
        {"48 x 96 @ $16", "",
         "The entry \"48 x 96 @ $16\" cannot be read: \"$16\" is a price in $; prices here are "
         "written without a currency sign"},
        {"48 x 96 @ 16.005", "",
         "The entry \"48 x 96 @ 16.005\" cannot be read: \"16.005\" is not a price such as 16.00"},
        {"48 x 96 @ -1", "",
         "The entry \"48 x 96 @ -1\" cannot be read: \"-1\" is not a price such as 16.00"},
        {" ; ", "", "\" ; \" names nothing on sale"},
    };
    // Inches is the unit for every case here, so a bare number is a length in inches.
    for (const OnSaleCase& sample : cases)
        ExpectReadAs(sample, Units::Inches, ReadSheetOffers, SheetOffersText);
}

// The sheet mix tells its sizes apart by one bit each: a text of more sizes than that is
// refused as it is read, and one of just that many is read whole.
TEST(StockOnSale, ReadsAtMostTheSheetSizesTheMixCanTellApart) {
    // The built text is "1 x 144; 2 x 144; ... 64 x 144". Every size differs, so only the count
    // can cause a refusal.
    std::string most;
    for (size_t length = 1; length <= kMostSheetSizes; ++length)
        most += (most.empty() ? "" : "; ") + std::to_string(length) + " x 144";
    // Exactly kMostSheetSizes entries read in full, with nothing dropped.
    EXPECT_EQ(ReadSheetOffers(most, Units::Inches).size(), kMostSheetSizes);
    // The inner catch checks the message, then rethrows so that EXPECT_THROW also checks the
    // exception type.
    EXPECT_THROW(
        {
            try {
                ReadSheetOffers(most + "; 48 x 96", Units::Inches);
            } catch (const ConvertError& error) {
                // The 65th size is the extra "48 x 96"; the message gives the limit as 64.
                EXPECT_STREQ(error.what(), "65 sheet sizes are on sale: at most 64 can be");
                throw;
            }
        },
        ConvertError);
}

// In millimetres a size is a number of millimetres, or a length with either unit's mark,
// held to 0.1 mm; the ranges are those of inches, told in millimetres.
TEST(StockOnSale, ReadsSheetsInMillimetres) {
    // Lengths are held in tenths of a millimetre. "1220.25" therefore writes back as 1220.3.
    // Inch-marked input converts, so 48" becomes 1219.2. Fractions such as "1 1/2" are refused in
    // millimetres. The bounds 25.4 and 3657.6 are both accepted.
    const OnSaleCase cases[] = {
        {"2440 x 1220 @ 45.00; 1220 x 2440", "2440 x 1220 @ 45.00; 1220 x 2440", ""},
        {"2500mm X 1250 mm@52,5", "2500 x 1250 @ 52.50", ""},
        {"48\" x 96 in", "1219.2 x 2438.4", ""},
        {"610.5 x 1220.25", "610.5 x 1220.3", ""},
        {"25.4 x 3657.6", "25.4 x 3657.6", ""},
        {"2440 x 1220; 2440 mm x 1220", "",
         "The entry \"2440 mm x 1220\" cannot be read: 2440 x 1220 is written twice"},
        {"2440 x 3658", "",
         "The entry \"2440 x 3658\" cannot be read: a sheet side must be from 25.4 to 3657.6 mm"},
        {"25 x 1220", "",
         "The entry \"25 x 1220\" cannot be read: a sheet side must be from 25.4 to 3657.6 mm"},
        {"2440 x 1 1/2", "",
         "The entry \"2440 x 1 1/2\" cannot be read: \"1 1/2\" is not a measurement"},
        {"2440", "",
         "The entry \"2440\" cannot be read: a sheet is written as its width x its length, "
         "such as 1220 x 2440"},
    };
    // Each case is parsed in millimetres, so a bare number is millimetres.
    for (const OnSaleCase& sample : cases)
        ExpectReadAs(sample, Units::Millimetres, ReadSheetOffers, SheetOffersText);
    // 2440 mm is held as 24400 tenths.
    EXPECT_EQ(ReadSheetOffers("2440 x 1220", Units::Millimetres).front().size.width, 24400);
}

TEST(StockOnSale, ReadsBoardsAsAPersonWritesThem) {
    // Entries without a price stay unpriced when written back. 100000.00 is the highest price
    // taken, and 100000.01 is refused. Boards run to 240 inches.
    const OnSaleCase cases[] = {
        {"96 @ 8.20; 120 @ 10.90; 144 @ 13.40", "96 @ 8.20; 120 @ 10.90; 144 @ 13.40", ""},
        {"96; 120 @ 10.9", "96; 120 @ 10.90", ""},
        {"240 @ 100000", "240 @ 100000.00", ""},
        {"241", "", "The entry \"241\" cannot be read: a board must be from 1 to 240 inches"},
        {"96; 1/0 @ 10", "",
         "The entry \"1/0 @ 10\" cannot be read: \"1/0\" is not a tape measurement"},
        {"96 @ 100000.01", "",
         "The entry \"96 @ 100000.01\" cannot be read: \"100000.01\" is more than any price"},
    };
    // Board offers use their own reader and writer but share the case layout.
    for (const OnSaleCase& sample : cases)
        ExpectReadAs(sample, Units::Inches, ReadBoardOffers, BoardOffersText);
}

TEST(StockOnSale, ReadsBoardsInMillimetres) {
    // 96" converts to 2438.4 mm. 6096 mm (240 inches) is the top of the board range.
    const OnSaleCase cases[] = {
        {"2440 @ 6.50; 3050 @ 8.20", "2440 @ 6.50; 3050 @ 8.20", ""},
        {"96\"; 6096 mm", "2438.4; 6096", ""},
        {"6097", "", "The entry \"6097\" cannot be read: a board must be from 25.4 to 6096 mm"},
        {"2440 @ 6.505", "",
         "The entry \"2440 @ 6.505\" cannot be read: \"6.505\" is not a price such as 16.00"},
    };
    for (const OnSaleCase& sample : cases)
        ExpectReadAs(sample, Units::Millimetres, ReadBoardOffers, BoardOffersText);
    // A board length is held as steps in tenths of a millimetre: 2440 mm gives 24400.
    EXPECT_EQ(ReadBoardOffers("2440", Units::Millimetres).front().steps, 24400);
}

// Every length a board may have in millimetres, each once, and a text that repeats the
// first of them at its end: all are read, and the repeat is found among them.
TEST(StockOnSale, EveryBoardLengthIsReadAndARepeatAmongThemIsFound) {
    // Each tenth from 25.4 to 6096.0 mm is written as "whole.tenth; ", so 254 becomes "25.4" and
    // 60960 becomes "6096.0". The trailing "; " leaves an empty last entry, which is accepted.
    std::string text;
    for (int tenths = 254; tenths <= 60960; ++tenths)
        text += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "; ";
    std::vector<BoardOffer> offers = ReadBoardOffers(text, Units::Millimetres);
    // 60707 distinct lengths, one offer each.
    ASSERT_EQ(offers.size(), 60960u - 254u + 1u);
    EXPECT_EQ(offers.front().steps, 254);
    EXPECT_EQ(offers.back().steps, 60960);
    // The repeat carries a unit mark and a price, yet it matches 25.4 by length alone, and the
    // message names the length without the mark. The repeat comes after 60707 other entries.
    try {
        ReadBoardOffers(text + "25.4 mm @ 3", Units::Millimetres);
        ADD_FAILURE() << "the repeat was not found";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(),
                     "The entry \"25.4 mm @ 3\" cannot be read: 25.4 is written twice");
    }
}

// A price becomes an integer count of cents. A comma counts as the decimal point, and text is
// written with two decimals and a dot.
TEST(StockOnSale, PricesAreWholeCents) {
    EXPECT_EQ(ReadPrice("9.50"), 950);
    EXPECT_EQ(ReadPrice("0.07"), 7);
    EXPECT_EQ(ReadPrice("1234,5"), 123450);
    EXPECT_EQ(PriceText(7), "0.07");
    EXPECT_EQ(PriceText(123450), "1234.50");
}

// A material is sold as its own value says, else as every material is, else as the sheet
// size settings and the 96" board say; a value edited by hand into nonsense is passed over
// with a note, and reading never writes.
TEST_F(SettingsTest, EachMaterialIsSoldAsItsOwnValueOrEveryMaterialsSays) {
    // With nothing stored, the sheet size settings (here 60 x 60) supply the one sheet offer, and
    // boards default to 96.
    StockSettings stock;
    stock.sheetWidth = "60";
    stock.sheetLength = "60";
    StockOnSale plain = LoadStockOnSale(stock, {Pine()}, {Poplar()}, Units::Inches);
    ASSERT_EQ(plain.sheetsOf["1/2 Pine"].size(), 1u);
    EXPECT_EQ(SheetOffersText(plain.sheetsOf["1/2 Pine"], Units::Inches), "60 x 60");
    EXPECT_EQ(BoardOffersText(plain.boardsOf["3/4 Poplar"], Units::Inches), "96");
    // Loading left the "Sheets" value absent, so reading wrote nothing.
    EXPECT_EQ(Stored("Stock", "Sheets").type, tal_regstore::ValueType::Absent);

    // An empty material saves the value shared by every material, under "Sheets"; a named material
    // saves under "Sheets:" plus its stored name.
    SaveSheetsText({}, "48x96@16", Units::Inches);
    SaveSheetsText(Hardboard(), "24 x 48 @ 9.50; 48 x 96 @ 16.00", Units::Inches);
    SaveBoardsText(Poplar(), "96 @ 8.20; 120 @ 10.90; 144 @ 13.40", Units::Inches);
    EXPECT_EQ(Stored("Stock", "Sheets").text, "48 x 96 @ 16.00");
    EXPECT_EQ(Stored("Stock", "Sheets:1/4 Hardboard").text, "24 x 48 @ 9.50; 48 x 96 @ 16.00");
    // Pine has no value of its own, so it takes the shared one. Hardboard and Poplar use their
    // own.
    StockOnSale priced = LoadStockOnSale(stock, {Pine(), Hardboard()}, {Poplar()}, Units::Inches);
    EXPECT_EQ(SheetOffersText(priced.sheetsOf["1/2 Pine"], Units::Inches), "48 x 96 @ 16.00");
    EXPECT_EQ(SheetOffersText(priced.sheetsOf["1/4 Hardboard"], Units::Inches),
              "24 x 48 @ 9.50; 48 x 96 @ 16.00");
    EXPECT_EQ(BoardOffersText(priced.boardsOf["3/4 Poplar"], Units::Inches),
              "96 @ 8.20; 120 @ 10.90; 144 @ 13.40");
    EXPECT_TRUE(priced.notes.empty());

    // The Hardboard value is damaged by hand, and the shared value is cleared with empty text.
    // Loading then falls back to the 60 x 60 settings and records one note instead of throwing.
    SetRegS("Stock", "Sheets:1/4 Hardboard", "24 x forty-eight");
    SaveSheetsText({}, "", Units::Inches);
    StockOnSale damaged = LoadStockOnSale(stock, {Hardboard()}, {}, Units::Inches);
    EXPECT_EQ(SheetOffersText(damaged.sheetsOf["1/4 Hardboard"], Units::Inches), "60 x 60");
    EXPECT_EQ(damaged.notes,
              (std::vector<std::string>{"The stored value \"Sheets:1/4 Hardboard\" cannot be used "
                                        "(The entry \"24 x forty-eight\" cannot be read: "
                                        "\"forty-eight\" is not a tape measurement); it is passed "
                                        "over."}));
    // Unreadable text is refused when saved, and no value is written for Pine.
    EXPECT_THROW(SaveSheetsText(Pine(), "48 x", Units::Inches), ConvertError);
    EXPECT_EQ(Stored("Stock", "Sheets:1/2 Pine").type, tal_regstore::ValueType::Absent);
}

// Text typed in millimetres is stored with its mark, so that it reads the same in either
// units; text stored in inches reads as the same lengths in millimetres.
TEST_F(SettingsTest, OnSaleTextsKeepTheirLengthsAcrossUnits) {
    // Millimetre input is stored with "mm" on each length, so a later read in inches converts it
    // rather than taking 2440 as inches.
    SaveSheetsText({}, "2440 x 1220 @ 45", Units::Millimetres);
    SaveBoardsText({}, "2440 @ 6.5", Units::Millimetres);
    EXPECT_EQ(Stored("Stock", "Sheets").text, "2440 mm x 1220 mm @ 45.00");
    EXPECT_EQ(Stored("Stock", "Boards").text, "2440 mm @ 6.50");
    EXPECT_EQ(SheetsTextShown({}, Units::Millimetres), "2440 x 1220 @ 45.00");
    EXPECT_EQ(BoardsTextShown({}, Units::Millimetres), "2440 @ 6.50");
    // 2440 mm is 96.063 inches, shown to the nearest 64th as 96 1/16. 1220 mm gives 48 1/32.
    EXPECT_EQ(SheetsTextShown({}, Units::Inches), "96 1/16 x 48 1/32 @ 45.00");
    StockOnSale metric = LoadStockOnSale(DefaultStockSettings(Units::Millimetres), {Ply()},
                                         {Batten()}, Units::Millimetres);
    EXPECT_EQ(metric.sheetsOf["12 mm Ply"].front().size.width, 24400);
    EXPECT_EQ(metric.boardsOf["18 mm Pine"].front().steps, 24400);
    // Read in inches, the stored 2440 mm width is 96*64+4 64ths, which is 96 1/16.
    EXPECT_EQ(
        LoadStockOnSale({}, {Ply()}, {}, Units::Inches).sheetsOf["12 mm Ply"].front().size.width,
        96 * 64 + 4);

    // Text saved in inches is stored without marks, and empty board text clears the shared board
    // value.
    SaveSheetsText({}, "48 x 96 @ 16", Units::Inches);
    SaveBoardsText({}, "", Units::Inches);
    EXPECT_EQ(Stored("Stock", "Sheets").text, "48 x 96 @ 16.00");
    EXPECT_EQ(SheetsTextShown({}, Units::Inches), "48 x 96 @ 16.00");
    // 48 and 96 inches read as 1219.2 and 2438.4 mm, held as 12192 and 24384 tenths.
    EXPECT_EQ(SheetsTextShown({}, Units::Millimetres), "1219.2 x 2438.4 @ 16.00");
    StockOnSale inches = LoadStockOnSale(DefaultStockSettings(Units::Millimetres), {Ply()},
                                         {Batten()}, Units::Millimetres);
    EXPECT_EQ(inches.sheetsOf["12 mm Ply"].front().size.width, 12192);
    EXPECT_EQ(inches.sheetsOf["12 mm Ply"].front().size.length, 24384);
    // Nothing stored: the board of the units, 2440 mm.
    EXPECT_EQ(BoardOffersText(inches.boardsOf["18 mm Pine"], Units::Millimetres), "2440");
    EXPECT_TRUE(inches.notes.empty());
}

// A material is what it is however its thickness is written: a value stored while the plan
// showed "1/2", "12.7 mm" or the record's "0.5" is found in either units, and storing it again
// writes one name and clears the others.
TEST_F(SettingsTest, AMaterialIsFoundByItsThicknessHoweverItWasWritten) {
    // The inch thickness " 0.5 " is trimmed and shown as 1/2. The millimetre "12.7 mm" is shown as
    // typed but stored under the inch name "1/2 Pine", so both units share one key.
    const StockMaterial inches = StockMaterialOf(" 0.5 ", "Pine", Units::Inches);
    const StockMaterial millimetres = StockMaterialOf("12.7 mm", " Pine", Units::Millimetres);
    EXPECT_EQ(inches.shown, "1/2 Pine");
    EXPECT_EQ(millimetres.shown, "12.7 mm Pine");
    EXPECT_EQ(inches.stored, "1/2 Pine");
    EXPECT_EQ(millimetres.stored, "1/2 Pine");
    EXPECT_EQ(StockMaterialOf("12", "Ply", Units::Millimetres).stored, "12 mm Ply");
    // A thickness that is not a length is kept as written in the stored name.
    EXPECT_EQ(StockMaterialOf("thick", "Ply", Units::Inches).stored, "thick Ply");
    // "12.7 Pine" names a thickness of 12.7 inches in the store, not this one.
    const std::vector<std::string>& formers = millimetres.formerNames;
    // Former names only hold spellings of this same thickness, so "12.7 Pine" (12.7 inches) is not
    // among them.
    EXPECT_EQ(std::count(formers.begin(), formers.end(), "12.7 Pine"), 0);

    // The canonical key is cleared on each pass, so the value can only be found under the spelling
    // being tried.
    for (const char* name : {"Sheets:1/2 Pine", "Sheets:12.7 mm Pine", "Sheets:0.5 Pine"}) {
        SetRegS("Stock", "Sheets:1/2 Pine", "");
        SetRegS("Stock", name, "48 x 96 @ 16.00");
        for (const StockMaterial& pine : {inches, millimetres}) {
            StockOnSale onSale = LoadStockOnSale({}, {pine}, {}, Units::Inches);
            EXPECT_EQ(SheetOffersText(onSale.sheetsOf[pine.stored], Units::Inches),
                      "48 x 96 @ 16.00")
                << name;
        }
        EXPECT_EQ(SheetsTextShown(millimetres, Units::Millimetres), "1219.2 x 2438.4 @ 16.00");
        // Saving writes the canonical "Sheets:1/2 Pine" with mm marks, and clears the former
        // spelling it was found under.
        SaveSheetsText(millimetres, "1219.2 x 2438.4 @ 17,50", Units::Millimetres);
        EXPECT_EQ(Stored("Stock", "Sheets:1/2 Pine").text, "1219.2 mm x 2438.4 mm @ 17.50");
        if (std::string(name) != "Sheets:1/2 Pine") {
            EXPECT_EQ(Stored("Stock", name).text, "") << name;
        }
        EXPECT_EQ(SheetsTextShown(inches, Units::Inches), "48 x 96 @ 17.50");
        // The alternate key is cleared so the next pass starts from only its own spelling.
        SetRegS("Stock", name, "");
    }
}

// The same plan in inches and in millimetres buys the same stock at the same cost, with the
// prices as stored.
TEST_F(SettingsTest, ThePlanBuysTheSameStockInEitherUnits) {
    // A bin record holds thickness and material as text. The Pine thickness "0.5" must match the
    // "1/2 Pine" offers saved below.
    COM_BINREC record{};
    record.COM_BINHIGH.assign("6");
    record.COM_BINDEEP.assign("8");
    record.COM_BINMAT.assign("Pine");
    record.COM_BINTHK.assign("0.5");
    record.COM_DIVMAT.assign("Hardboard");
    record.COM_DIVTHK.assign("1/4");
    record.COM_BATMAT.assign("Poplar");
    record.COM_BATTHK.assign("3/4");
    // Each row lists bin widths. The second row has three, so the fourth entry stays
    // zero-initialised.
    BinRows rows{};
    rows[0] = {12, 12, 10, 8};
    rows[1] = {16, 14, 12};
    SaveSheetsText(StockMaterialOf("1/2", "Pine", Units::Inches), "24 x 48 @ 9.50; 48 x 96 @ 16",
                   Units::Inches);
    // Hardboard is saved by its millimetre thickness and lengths, yet it is stored under the inch
    // name and must price the same as in inches.
    SaveSheetsText(StockMaterialOf("6.35 mm", "Hardboard", Units::Millimetres),
                   "609.6 x 1219.2 @ 6,20", Units::Millimetres);
    SaveBoardsText({}, "96 @ 8.20; 120 @ 10.90; 144 @ 13.40", Units::Inches);
    StockSettings stock;
    stock.kerf = "1/8";
    // The kerf is saved once and then read back in each unit, so both runs cut with the same
    // stored setting.
    SaveStockSettings(stock, Units::Millimetres);

    // Spec, settings, materials and on-sale stock are each rebuilt in the given units, so every
    // conversion is exercised on both paths.
    auto buy = [&](Units units) {
        SpecTexts spec = RecordSpecTexts(record, units);
        StockSettings settings = LoadStockSettings(units);
        BuyingMaterials materials = MaterialsToBuy(spec);
        StockOnSale onSale = LoadStockOnSale(settings, materials.sheets, materials.boards, units);
        // Every material must find its saved offers, so no note is expected.
        EXPECT_TRUE(onSale.notes.empty());
        return MakeBuyingList(spec, rows, CuttingOf(settings, units), onSale);
    };
    BuyingList inches = buy(Units::Inches), millimetres = buy(Units::Millimetres);
    ASSERT_EQ(inches.sheetGoods.size(), 2u);
    ASSERT_EQ(millimetres.sheetGoods.size(), 2u);
    EXPECT_EQ(inches.sheetGoods[0].material, "1/2 Pine");
    EXPECT_EQ(millimetres.sheetGoods[0].material, "12.7 mm Pine");
    // Only counts and cents are compared, because size and material texts differ between the
    // units.
    auto counts = [](const MaterialCost& cost) {
        std::vector<std::pair<int64_t, std::optional<int64_t>>> counts;
        for (const StockToBuy& stock : cost.stock)
            counts.emplace_back(stock.count, stock.priceCents);
        return counts;
    };
    for (size_t m = 0; m < 2; ++m) {
        EXPECT_TRUE(inches.sheetGoods[m].cost.priced);
        EXPECT_EQ(counts(inches.sheetGoods[m].cost), counts(millimetres.sheetGoods[m].cost));
    }
    EXPECT_EQ(counts(inches.battenCost), counts(millimetres.battenCost));
    // The size texts differ by unit, while the counts above are equal.
    EXPECT_EQ(inches.battenCost.stock.front().size, "6 1/8 x 96");
    EXPECT_EQ(millimetres.battenCost.stock.front().size, "155.4 x 2438.4");
    TotalCost total = ListCost(inches);
    EXPECT_TRUE(total.complete);
    // Both lists are fully priced and total the same number of cents.
    EXPECT_EQ(total.cents, ListCost(millimetres).cents);
}
