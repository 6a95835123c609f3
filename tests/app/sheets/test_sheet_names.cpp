/*
 * Tests the text that names sheet pieces: SheetPiecesText joins the chosen pieces into one phrase
 * and counts equal ones together, and TooLargeTexts turns a material's packing.tooLarge indices
 * into one sentence per kind of piece. Sizes here are in 64ths of an inch, so 23 * 64 + 16 reads
 * as 23 1/4.
 */
#include "u_sheet_names.h"

#include <gtest/gtest.h>

namespace {

// Pieces 0 and 2 are equal Sides and 3 and 4 are equal Fronts, so equal pieces are grouped even
// with the Base between them.
const std::vector<SheetPiece> kPieces{
    {"Side", {12 * 64, 23 * 64 + 16}}, {"Base", {9 * 64, 23 * 64}},
    {"Side", {12 * 64, 23 * 64 + 16}}, {"Front", {3 * 64, 11 * 64 + 48}},
    {"Front", {3 * 64, 11 * 64 + 48}},
};

} // namespace

// Sizes in the lists' order, equal pieces counted together, numbered pieces apart from
// unnumbered ones.
TEST(SheetPiecesText, CountsEqualPiecesInTheOrderTheyCome) {
    struct Case {
        std::vector<size_t> chosen;
        // One number per piece, written as (#4); a 0 adds no number.
        std::vector<int> keys;
        const char* text;
    };
    const Case cases[] = {
        {{1}, {}, "Base 9 x 23"},
        {{0, 1, 2}, {}, "2 Sides 12 x 23 1/4 and Base 9 x 23"},
        {{3, 4, 0}, {0, 0, 0, 4, 4}, "2 Fronts 3 x 11 3/4 (#4) and Side 12 x 23 1/4"},
        {{3, 4, 1}, {0, 0, 0, 4, 0}, "Front 3 x 11 3/4 (#4), Front 3 x 11 3/4 and Base 9 x 23"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetPiecesText(c.chosen, kPieces, c.keys, Units::Inches), c.text);
}

TEST(TooLargeTexts, NamesEachKindOfPieceNoSheetHolds) {
    MaterialSheets material;
    material.pieces = kPieces;
    // The two Sides make one sentence with "are", and the Base makes its own with "is".
    material.packing.tooLarge = {0, 1, 2};
    EXPECT_EQ(TooLargeTexts(material),
              (std::vector<std::string>{
                  "2 Sides 12 x 23 1/4 are larger than every sheet on sale",
                  "Base 9 x 23 is larger than every sheet on sale",
              }));
}

// Sizes in steps of 0.1 mm are written in millimetres.
TEST(SheetPiecesText, WritesMillimetres) {
    // Sizes are in steps of 0.1 mm, so 2756 reads as 275.6 and 2500 as 250.
    const std::vector<SheetPiece> pieces{
        {"Side", {2500, 2880}}, {"Side", {2500, 2880}}, {"Base", {2756, 4260}}};
    EXPECT_EQ(SheetPiecesText({0, 1, 2}, pieces, {}, Units::Millimetres),
              "2 Sides 250 x 288 and Base 275.6 x 426");
    MaterialSheets material;
    // TooLargeTexts takes its units from the material rather than from an argument.
    material.units = Units::Millimetres;
    material.pieces = pieces;
    material.packing.tooLarge = {2};
    EXPECT_EQ(TooLargeTexts(material),
              (std::vector<std::string>{"Base 275.6 x 426 is larger than every sheet on sale"}));
}
