#pragma once

#include "_common.h"
#include "u_allowances.h"
#include "u_board_mix.h"
#include "u_plan.h"
#include "u_stock_offers.h"
#include "u_units.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

// The bins tally and the cutting lists of the Cut List window, written in inches or in
// millimetres from the parts of the plan (Parts). The allowances are those of the units
// the plan was read in (AllowancesOf).

// The bins tally as the window shows it: the widths of BinWidthsOf written in `units`.
std::vector<TallyRow> BinsTally(const BinRows& rows, Units units);

// One cutting list: the caption of its label and the lines of its output control. Each
// line reads count @ size x size.
struct CutListing {
    std::string title; // names the list in ImpossibleSizesMessage
    std::string caption;
    std::vector<std::string> lines;
    // Some line that cuts anything (a count above 0) has a size of zero or less.
    bool impossible = false;
};

// The lines of the lists hold the sizes without a unit mark, at the nearest step of the
// grid of `units` (LengthText); in millimetres a field's "150 mm" is 150.
CutListing SidesList(const Plan& plan, Units units);
CutListing FrontsList(const Plan& plan, Units units);
CutListing BacksList(const Plan& plan, Units units);
CutListing BasesList(const Plan& plan, Units units);
CutListing DividersList(const Plan& plan, Units units);

// ---- Battens -------------------------------------------------------------------

// The length of a batten board in inches, in 64ths.
inline constexpr int64_t BATTEN_BOARD_64THS = INCH_ALLOWANCES.board.InUnits() / Length::PER_64TH;
// What the saw takes from the board with each batten piece in inches, in 64ths.
inline constexpr int64_t BATTEN_KERF_64THS = INCH_ALLOWANCES.kerf.InUnits() / Length::PER_64TH;

// One batten piece to cut from the stock: for one bin of the tally row `tallyRow`, the
// bin's width, or a wall batten (`wall`, tallyRow 0), as long as the longest row. Its
// length is the batten's length as the lists write it + the kerf, in steps of the grid of
// the plan's units (1/64 inch or 0.1 mm).
struct BattenPiece {
    size_t tallyRow = 0;
    int64_t steps = 0;
    bool wall = false;
};

// Which batten pieces are cut from which board, of the boards on sale: the mix of BuyBoards
// for the pieces, its boards holding indices into `pieces` and its offers into `offers`.
struct BattenStockPlan : BoardMix {
    std::vector<BattenPiece> pieces; // one per bin, in tally order
    std::vector<BoardOffer> offers;  // the boards on sale
};

// The batten pieces of the battens among `parts`, the bin battens in tally order and the
// wall battens last, on the boards of `offers`, chosen by BuyBoards: the cheapest when
// every offer has a price, otherwise the fewest. The offers' lengths and the pieces' are in
// steps of the grid of `units`, whose kerf the saw takes with each piece. A stop request
// ends the search as in BuyBoards.
BattenStockPlan PlanBattenStock(const std::vector<Part>& parts,
                                const std::vector<BoardOffer>& offers, Units units,
                                std::stop_token stop = {});

struct BattenStockListing {
    CutListing listing;
    BattenStockPlan plan; // empty when there are no battens
};

// The bin battens on the fewest boards of the units' length (96 inches, 2440 mm), from each
// of which each piece that is not longer than a board can be cut whole.
BattenStockListing BattenStockList(const Plan& plan, Units units);
CutListing WallBattensList(const Plan& plan, Units units);
CutListing BinBattensList(const Plan& plan, Units units);

// A line of the lists: "count @ first x second", the sizes written in `units`.
std::string CutLine(const Part& part, Units units);

// The message to show once after a calculation when lists hold sizes of zero or less,
// naming them; empty when none does.
std::string ImpossibleSizesMessage(const std::vector<CutListing>& listings);
