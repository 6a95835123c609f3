#pragma once

#include "_common.h"
#include "u_allowances.h"
#include "u_board_mix.h"
#include "u_stock_offers.h"
#include "u_units.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

// The bins tally and the cutting lists of the Cut List window, worked out from the plan
// and from the texts of the Detailed Specifications edits exactly as the window holds
// them, in inches or in millimetres. Each function gives what one of the window's
// routines shows; measurement texts that cannot be read raise the errors of
// FullFractionToFloat in inches and of ReadLength in millimetres (ConvertError,
// MathError). The allowances are those of the units (AllowancesOf).

// One row of the bins tally: how many bins have the width, and the width as the plan
// shows it (WidthText).
struct TallyRow {
    int count = 0;
    std::string width;
};

// How many bins of each width the plan holds. Places of 0 or less are empty. In inches
// the rows are ordered by the text of width + 1000 (so 12 1/16, 12 1/2, 12 3/16, 12, and
// 4 1/2 before 4), in millimetres by width.
std::vector<TallyRow> BinsTally(const BinRows& rows, Units units = Units::Inches);

// The texts of the eight Detailed Specifications edits, and the bin height stored in the
// record (COM_BINHIGH) as a field shows it in `units` (MeasurementShown), which the wall
// battens use.
struct SpecTexts {
    std::string binHigh, binDeep, binMat, binThk;
    std::string divMat, divThk;
    std::string batMat, batThk;
    std::string storedBinHigh;
    // The units the texts are shown in, and the lists written in.
    Units units = Units::Inches;
};

// One cutting list: the caption of its label and the lines of its output control. Each
// line reads count @ size x size.
struct CutListing {
    std::string title; // names the list in ImpossibleSizesMessage
    std::string caption;
    std::vector<std::string> lines;
    // Some line that cuts anything (a count above 0) has a size of zero or less.
    bool impossible = false;
};

// The lines of the lists hold the sizes without a unit mark; in millimetres a field's
// "150 mm" is 150, and a size worked out from the inputs is at the nearest 0.1 mm.

// A size worked out from the inputs, to the nearest 1/64 inch (halves upward), as tape
// text: 3 33/64 for 3 65/128. A size of zero or less keeps its sign ("-1/2") or is "0".
// An infinite size (or one that is not a number) raises MathError.
std::string CutSizeText(double inches);

CutListing SidesList(const SpecTexts& spec, const std::vector<TallyRow>& tally);
CutListing FrontsList(const SpecTexts& spec, const std::vector<TallyRow>& tally);
CutListing BacksList(const SpecTexts& spec, const std::vector<TallyRow>& tally);
CutListing BasesList(const SpecTexts& spec, const std::vector<TallyRow>& tally);
CutListing DividersList(const SpecTexts& spec, const std::vector<TallyRow>& tally);

// ---- Battens -------------------------------------------------------------------

// The length of a batten board in inches, in 64ths.
inline constexpr int64_t BATTEN_BOARD_64THS = INCH_ALLOWANCES.board.InUnits() / Length::PER_64TH;
// What the saw takes from the board with each batten piece in inches, in 64ths.
inline constexpr int64_t BATTEN_KERF_64THS = INCH_ALLOWANCES.kerf.InUnits() / Length::PER_64TH;

// One batten piece to cut from the stock: for one bin of the tally row `tallyRow`, the
// bin's width, or a wall batten (`wall`, tallyRow 0), as long as the longest row. Its
// length is that + the kerf, in whole steps of the grid of the plan's units (1/64 inch
// or 0.1 mm), rounded up.
struct BattenPiece {
    size_t tallyRow = 0;
    int64_t length64ths = 0;
    bool wall = false;
};

// Which batten pieces are cut from which board, of the boards on sale: the mix of BuyBoards
// for the pieces, its boards holding indices into `pieces` and its offers into `offers`.
struct BattenStockPlan : BoardMix {
    std::vector<BattenPiece> pieces; // one per bin, in tally order
    std::vector<BoardOffer> offers;  // the boards on sale
};

// The wall battens of a plan: one for each row that holds bins, each as long as the
// longest row (the sum of its widths).
struct WallBattens {
    int64_t count = 0;
    double length = 0; // in inches
};

WallBattens WallBattensOf(const BinRows& rows);

// The batten pieces of every bin of an inch plan, on the fewest 96-inch boards from which
// each piece that is not longer than a board can be cut whole. No allowance is made for
// the saw.
BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally);
// The same for the bin battens and the wall battens `wall` together, the wall battens last.
BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally, const WallBattens& wall);
// The same on the boards of `offers`, chosen by BuyBoards: the cheapest when every offer
// has a price, otherwise the fewest. The tally's widths are in `units`, and the offers'
// lengths and the pieces' in steps of their grid. A stop request ends the search as in
// BuyBoards.
BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally, const WallBattens& wall,
                                const std::vector<BoardOffer>& offers, Units units = Units::Inches,
                                std::stop_token stop = {});

struct BattenStockListing {
    CutListing listing;
    BattenStockPlan plan; // empty when there are no battens
};

BattenStockListing BattenStockList(const SpecTexts& spec, const std::vector<TallyRow>& tally);
CutListing WallBattensList(const SpecTexts& spec, const BinRows& rows);
CutListing BinBattensList(const SpecTexts& spec, const std::vector<TallyRow>& tally);

// The message to show once after a calculation when lists hold sizes of zero or less,
// naming them; empty when none does.
std::string ImpossibleSizesMessage(const std::vector<CutListing>& listings);
