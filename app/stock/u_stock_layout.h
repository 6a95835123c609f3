#pragma once

#include "u_allowances.h"
#include "u_cutlist_calc.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// What a drawing of the batten boards shows: the pieces cut from each board with the kerf
// between them, the offcut left over, and the notes that go with them. Lengths are in steps
// of the plan's units (1/64 inch or 0.1 mm).

// One piece of a board: its own length (without the kerf), and whether it is a wall batten.
struct BoardPiece {
    int64_t length = 0;
    bool wall = false;
    bool operator==(const BoardPiece&) const = default;
};

// The pieces of one board in the order they are cut from its end, a kerf after each, and
// the offcut left after the last kerf.
struct BoardCut {
    std::vector<BoardPiece> pieces; // in the order the packing placed them
    int64_t kerf = AllowancesOf(Units::Inches).kerf.InSteps(Units::Inches);
    int64_t offcut = 0;
    int64_t boardSteps =
        AllowancesOf(Units::Inches).board.InSteps(Units::Inches); // the board's own length
    Units units = Units::Inches;                                  // of the lengths
    bool offcutKept = false; // the offcut is long enough to keep
    bool fromStock = false;  // the board is stock on hand
};

// Each board of `plan`, a plan in `units`, with its length and the lengths of its pieces and
// of its offcut, kept when it is at least `keepFrom` long.
std::vector<BoardCut> BoardCuts(const BattenStockPlan& plan, Units units,
                                int64_t keepFrom = std::numeric_limits<int64_t>::max());

// A length of `steps` steps of `units` as the lists write it: 6 1/8, 155.6.
std::string LengthText(int64_t steps, Units units);

// The label of a piece on the drawing of its board: its own length, "24", and "(wall)"
// after a wall batten's.
std::string BoardPieceLabel(const BoardPiece& piece, Units units);

// The cuts of one board in order, then its offcut:
// "Cut 1: 24, Cut 2: 24, Cut 3: 16 (wall); offcut 3 5/8", "...; offcut to keep 31 5/8".
std::string BoardCutText(const BoardCut& board);

// The board's length, then its cuts: "96 board: Cut 1: 24, Cut 2: 24; offcut 47 5/8", as the
// drawings and the lists name a board; "52 board from your stock: ..." for stock on hand.
std::string BoardLineText(const BoardCut& board);

// "N boards, the fewest found (N-1 might be enough)" when the search for fewer boards was cut
// short, else "" (and "" for a priced plan, whose cost says whether none cheaper will do, and
// for one with boards on hand, whose cost counts the boards bought).
std::string FewestBoardsNote(const BattenStockPlan& plan);
