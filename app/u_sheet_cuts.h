#pragma once

// The order in which a sheet is cut up at a table saw, following its guillotine layout:
// the factory edges trimmed first, then the sheet ripped into strips, each strip
// crosscut, and each part ripped and crosscut again until every piece is free. Sizes are
// in steps of the plan's units (1/64 inch or 0.1 mm), in the sheet's own directions: width
// across, length along.

#include "u_buying_list.h"
#include "u_guillotine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One step: a cut through a part, or the same cut made `times` over, each through what the
// one before left beyond the blade; and the same again for each further part in `parts`.
// Between the fence and the blade lies the fence side; beyond the blade, the rest.
struct SheetCutStep {
    // The part cut, "the sheet", "strip A", "the rest of strip A"; or parts alike, cut
    // alike: "block C", "block D", ...
    std::vector<std::string> parts;
    CutDirection direction = CutDirection::Rip;
    int64_t fence = 0;       // the fence setting: the width of the fence side, edge to cut
    bool fenceAtFar = false; // the fence side is the one away from the sheet's origin
    int times = 1;
    int64_t length = 0; // of each cut: the width of the part it crosses
    bool trim = false;  // it trims a factory edge; the rest is waste
    // What the fence side of each cut is: the next part of `made`, named for a later step
    // to cut, else the next piece of `frees`.
    std::vector<std::string> made;
    std::vector<size_t> frees; // the pieces freed, in order, part by part
    // What the rest of each part's last cut is: the part `rest`, else the next piece of
    // `frees`, else an offcut when `offcut`, else nothing (the kerf took it). Parts cut
    // alike leave neither parts made nor a rest to cut.
    std::string rest;
    bool offcut = false;
};

struct SheetCuts {
    std::vector<SheetCutStep> steps;
    int64_t cuts = 0;   // the number of cuts
    int64_t length = 0; // the total length of cut
};

// The steps that cut `placed` (pieces of `sheet`, the sheet as bought, inside its trimmed
// edges, parted by guillotine cuts) free with a saw of `kerf`, after trimming `edgeTrim`
// off each factory edge when it is above 0. Rips come before crosscuts wherever the
// layout allows. Raises std::invalid_argument for pieces that guillotine cuts cannot part
// or that leave the trimmed sheet.
SheetCuts SheetCutSequence(const SheetSize& sheet, const std::vector<PlacedPiece>& placed,
                           int64_t kerf, int64_t edgeTrim);

// Step `number` as it is printed under its sheet, its sizes in `units` and its pieces named
// as `pieces` and `keys` name them (see SheetPiecesText):
// "1. Rip the sheet at 23 1/4: strip A 23 1/4 x 96",
// "4. Crosscut the rest of strip A at 12, 3 times: frees 4 Sides 12 x 23 1/4",
// "9. Rip blocks C to F at 9 1/2, 4 times each: frees 20 Sides 7 x 9 1/2".
std::string SheetCutStepText(size_t number, const SheetCutStep& step,
                             const std::vector<SheetPiece>& pieces, const std::vector<int>& keys,
                             Units units = Units::Inches);

// "8 cuts, 412 1/2 of cut", the length in `units`.
std::string SheetCutTotalsText(int64_t cuts, int64_t length, Units units = Units::Inches);
