#pragma once

// The order in which a sheet is cut up at a table saw, following its guillotine layout:
// the factory edges trimmed first, then the sheet cut into strips, each strip cut across,
// and each part cut again until every piece is free. Sizes are in steps of the plan's
// units (1/64 inch or 0.1 mm), in the sheet's own directions: width across, length along.
//
// Each cut is named as a woodworker names it by the part in hand, whatever way it runs on
// the sheet: a rip runs along the part's longer side and is made at the rip fence; a
// crosscut runs across it and is made with a miter gauge or a sled against a stop block.
// A cut whose setting is beyond the saw's rip capacity, or a crosscut through a part wider
// than that, is made with a track saw or a circular saw against a straightedge.

#include "u_buying_list.h"
#include "u_guillotine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SawOperation { Rip, Crosscut, Guided };

// One step: a cut through a part, or the same cut made `times` over, each through what the
// one before left beyond the blade; and the same again for each further part in `parts`.
// Between the fence and the blade lies the fence side; beyond the blade, the rest.
struct SheetCutStep {
    // The part cut, "the sheet", "strip A", "the rest of strip A"; or parts alike, cut
    // alike: "block C", "block D", ...
    std::vector<std::string> parts;
    CutDirection direction = CutDirection::Rip; // on the sheet
    SawOperation operation = SawOperation::Rip; // by the part in hand
    // The setting: the width of the fence side, edge to cut; the rip fence's setting of a
    // rip, the stop block's of a crosscut, the mark's of a guided cut.
    int64_t fence = 0;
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

// A part of the sheet left over: from (x, y), `width` across and `length` along.
struct SheetOffcut {
    int64_t x = 0, y = 0, width = 0, length = 0;
};

struct SheetCuts {
    std::vector<SheetCutStep> steps;
    int64_t cuts = 0;     // the number of cuts
    int64_t length = 0;   // the total length of cut
    int64_t settings = 0; // the distinct settings: of the fence, the stop block, the marks
    // Every part left over once each piece is free, the trimmed edges aside, in the order
    // the steps leave them.
    std::vector<SheetOffcut> offcuts;
};

// The steps that cut `placed` (pieces of `sheet`, the sheet as bought, inside its trimmed
// edges, parted by guillotine cuts) free with a saw of `kerf`, after trimming `edgeTrim`
// off each factory edge when it is above 0, on a saw that rips up to `ripCapacity` (0: any
// width). Cuts along the sheet come before cuts across it wherever the layout allows; then
// steps at one setting are brought together wherever each part they cut is already there.
// Raises std::invalid_argument for pieces that guillotine cuts cannot part or that leave
// the trimmed sheet.
SheetCuts SheetCutSequence(const SheetSize& sheet, const std::vector<PlacedPiece>& placed,
                           int64_t kerf, int64_t edgeTrim, int64_t ripCapacity = 0);

// The same for the cutting's kerf, edge trim and rip capacity.
SheetCuts SheetCutSequence(const SheetSize& sheet, const std::vector<PlacedPiece>& placed,
                           const SheetCutting& cutting);

// The offcuts of `cuts` worth keeping: at least `least` in each direction, its width the
// shorter side ("6 x 12" keeps 7 x 12 and 12 x 7, not 5 x 40).
std::vector<SheetOffcut> OffcutsKept(const SheetCuts& cuts, const SheetSize& least);

// "keep: 830 x 1250, 150 x 300", their sizes in `units`; "" for none.
std::string OffcutsKeptText(const std::vector<SheetOffcut>& kept, Units units);

// Step `number` as it is printed under its sheet, its sizes in `units` and its pieces named
// as `pieces` and `keys` name them (see SheetPiecesText):
// "1. Rip the sheet, fence at 23 1/4: strip A 23 1/4 x 96",
// "4. Crosscut the rest of strip A, stop block at 12, 3 times: frees 4 Sides 12 x 23 1/4",
// "9. Rip blocks C to F, fence at 9 1/2, 4 times each: frees 20 Sides 7 x 9 1/2",
// "1. Cut the sheet at 47 1/2 with a track saw or guided circular saw: trims a factory
// edge". A step under a setting's heading leaves the setting out:
// "5. Rip strip A, 2 times: ...".
std::string SheetCutStepText(size_t number, const SheetCutStep& step,
                             const std::vector<SheetPiece>& pieces, const std::vector<int>& keys,
                             Units units, bool underHeading = false);

// A line printed under a sheet: a step with its number, or the heading of the steps after
// it that share a setting (number 0).
struct SheetCutLine {
    size_t number = 0;
    std::string text;
    SawOperation operation = SawOperation::Rip;
};

// The lines of `cuts`, steps numbered from 1: before each run of two steps or more at one
// fence or stop block setting, its heading, "Set the fence to 6 5/8: rip strips A, C and D,
// 7 times in all".
std::vector<SheetCutLine> SheetCutLines(const SheetCuts& cuts,
                                        const std::vector<SheetPiece>& pieces,
                                        const std::vector<int>& keys, Units units);

// "8 cuts, 412 1/2 in of cut", the length in `units`; with `settings`, ", 5 settings" after.
std::string SheetCutTotalsText(int64_t cuts, int64_t length, Units units, int64_t settings = -1);

// "Rip", "Crosscut", "Guided cut".
std::string SawOperationName(SawOperation operation);
