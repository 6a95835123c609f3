/*
 * Checks that LayoutFaults returns one fault text per problem in a layout of pieces on stock, and
 * nothing for a sound one. A layout holds one list of placements per piece of stock, and each
 * placement is a piece index, x, y, width and height. Hand-built tables count faults for each
 * kind, with sheets of one size or of several sizes with trimmed edges, and some cases check the
 * exact messages. The last test packs 40 seeded random plans and requires every sheet packing and
 * batten board layout to pass.
 */
#include "buying_example.h"
#include "u_cutlist_boards.h"
#include "u_stock_check.h"

#include <gtest/gtest.h>

TEST(LayoutFaults, FindsEachKindOfFault) {
    const std::vector<SheetSize> pieces{{10, 20}, {10, 20}, {30, 5}};
    // A 100 by 100 sheet with a kerf of 2 and rotation not allowed.
    const SheetCutting sheet{{100, 100}, 2, false};
    struct Case {
        const char* what;
        Layout layout;
        size_t faults;
    };
    // In "sound", piece 0 ends at x=10 and piece 1 starts at 12, leaving exactly one kerf; piece 2
    // starts at y=22 for the same reason. Pieces on two separate sheets raise no fault.
    const Case cases[] = {
        {"sound", {{{0, 0, 0, 10, 20}, {1, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 0},
        // Pieces closer than a kerf cannot be parted by a cut either.
        {"a kerf too close", {{{0, 0, 0, 10, 20}, {1, 11, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 2},
        {"overlapping", {{{0, 0, 0, 10, 20}, {1, 5, 5, 10, 20}, {2, 0, 30, 30, 5}}}, 2},
        {"leaving the sheet", {{{0, 95, 0, 10, 20}, {1, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 1},
        {"turned without leave", {{{0, 0, 0, 20, 10}, {1, 30, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 1},
        {"placed twice", {{{0, 0, 0, 10, 20}, {0, 12, 0, 10, 20}, {2, 0, 22, 30, 5}}}, 2},
        {"on two sheets", {{{0, 0, 0, 10, 20}, {1, 12, 0, 10, 20}}, {{2, 0, 0, 30, 5}}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFaults(pieces, c.layout, sheet).size(), c.faults) << c.what;
}

// Sheets of two sizes with a trim of 2 along their edges: each piece is checked against
// the part of its own sheet inside the trims.
TEST(LayoutFaults, ChecksEachSheetInsideItsTrimmedEdges) {
    const std::vector<SheetSize> pieces{{10, 20}, {10, 20}};
    const std::vector<SheetSize> sheets{{14, 24}, {30, 30}};
    // No single sheet size is given, since each sheet takes its size from the list. The kerf is 1
    // and the trim is 2.
    const SheetCutting cutting{{}, 1, false, 2};
    struct Case {
        const char* what;
        Layout layout;
        size_t faults;
    };
    // On the 14 by 24 sheet the usable area runs from 2 to 12 across and 2 to 22 up. A 10 by 20
    // piece at (2,2) fits exactly, while at (3,3) it reaches (13,23) and is faulted.
    const Case cases[] = {
        {"inside the trims", {{{0, 2, 2, 10, 20}}, {{1, 18, 8, 10, 20}}}, 0},
        {"on the trim of the small sheet", {{{0, 3, 3, 10, 20}}, {{1, 18, 8, 10, 20}}}, 1},
        {"on the trim along an edge", {{{0, 1, 2, 10, 20}}, {{1, 2, 8, 10, 20}}}, 1},
        {"where only the large sheet has room", {{{0, 2, 2, 10, 20}}, {{1, 2, 2, 10, 20}}}, 0},
        {"on the small sheet where the large one has room",
         {{{1, 4, 2, 10, 20}}, {{0, 2, 2, 10, 20}}},
         1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFaults(pieces, c.layout, sheets, cutting).size(), c.faults) << c.what;
    // Giving one placement list for two sheet sizes is itself a fault. Both pieces at (2,2) on
    // that stock also give the kerf fault and the guillotine fault, with stock numbered from 1.
    EXPECT_EQ(LayoutFaults(pieces, {{{0, 2, 2, 10, 20}, {1, 2, 2, 10, 20}}}, sheets, cutting),
              (Faults{"the layout has 1 pieces of stock and 2 sizes",
                      "stock 1: piece 0 is closer than a kerf to piece 1",
                      "stock 1: no guillotine cuts part its pieces"}));
}

// Four pieces turning like a pinwheel round a fifth: no cut goes straight across.
TEST(LayoutFaults, RefusesAPinwheelThatNoGuillotineCutsParts) {
    const std::vector<SheetSize> pieces{{20, 10}, {10, 20}, {20, 10}, {10, 20}, {10, 10}};
    const Layout pinwheel{{{0, 0, 0, 20, 10},
                           {1, 20, 0, 10, 20},
                           {2, 10, 20, 20, 10},
                           {3, 0, 10, 10, 20},
                           {4, 10, 10, 10, 10}}};
    // The five pieces tile the 30 by 30 sheet with no kerf, so the only fault raised is the
    // missing guillotine cut.
    EXPECT_EQ(LayoutFaults(pieces, pinwheel, {{30, 30}, 0, false}),
              Faults{"stock 1: no guillotine cuts part its pieces"});
}

// Batten boards and sheets of realistic plans: one check for both.
TEST(LayoutFaults, EveryPackingPassesTheCheck) {
    // The fixed seed makes the 40 plans the same on every run.
    std::mt19937 random(15);
    for (int trial = 0; trial < 40; ++trial) {
        BinRows plan = RandomPlan(random);
        SheetCutting cutting = kPlywood;
        // Even trials allow turning pieces and odd ones do not.
        cutting.mayRotate = trial % 2 == 0;
        BuyingList list = MakeBuyingList(ExampleSpec(), plan, cutting);
        for (const MaterialSheets& group : list.sheetGoods) {
            EXPECT_EQ(
                LayoutFaults(Sizes(group), group.packing.sheets, cutting, group.packing.tooLarge),
                Faults{})
                << "trial " << trial << " " << group.material;
            // A packing never uses fewer sheets than the bound it reports.
            EXPECT_GE(static_cast<int64_t>(group.packing.sheets.size()), group.packing.bound);
        }
        std::vector<int64_t> lengths;
        for (const BattenPiece& piece : list.battens.pieces)
            lengths.push_back(piece.steps);
        // Boards are checked as sheets one step wide and one board length long, so one checker
        // serves both kinds.
        SheetCutting boards{{1, BATTEN_BOARD_64THS}, 0, false};
        EXPECT_EQ(LayoutFaults(BoardPieces(lengths), BoardLayout(list.battens.boards, lengths, 1),
                               boards, list.battens.tooLong),
                  Faults{})
            << "trial " << trial;
    }
}
