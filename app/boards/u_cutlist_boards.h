#pragma once

#include "u_answer.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

// Cutting pieces from boards of one length, with as few boards as possible.
//
// This is the one-dimensional bin packing problem (pieces are items, boards are bins), or,
// with many pieces of each length, the cutting stock problem. The code's words and the
// standard ones, to look things up by:
//
//   a way to cut one board, a pattern      a cutting pattern; a column of the programme
//   the fractional answer                  the LP relaxation of the pattern formulation
//                                          (Gilmore and Gomory), found by column generation
//   the programme (PatternProgramme)       the restricted master problem, solved by the
//                                          revised simplex method (u_cutlist_simplex)
//   prices of the pieces                   dual prices (shadow prices) of the master
//   the most valuable pattern              the pricing problem: a bounded knapsack
//                                          (u_cutlist_pricing)
//   prices scaled down by the most         the Lagrangian (Farley) bound of column
//     valuable pattern                     generation, valid before the LP is solved
//   pieces cut down to a shorter length    dual-optimal inequalities (Valerio de Carvalho),
//                                          which keep the dual prices in order
//   prices kept near the best so far       dual smoothing (Wentges), a stabilisation
//   the area bound                         L1, the continuous bound
//   the long-piece bound                   L2 of Martello and Toth
//   the rounded-share bound                a bound from dual feasible functions (Fekete
//                                          and Schepers)
//   the least waste of long pieces         a waste bound from subset sums (u_cutlist_totals)
//   the quick packings (u_cutlist_quick)   first fit decreasing, and minimum bin slack
//                                          (Gupta and Ho) by subset sums
//   the search over pieces (BoardSearch)   branch and bound by bin completion (Korf), with
//                                          his dominance rule in part and a memo of failed
//                                          states (u_cutlist_search)
//   the search over fillings               exact cover over the feasible bins of little
//                                          waste, branching on the item with the fewest
//                                          bins left, as Knuth's Algorithm X does
//                                          (u_cutlist_fillings)
//   rounding the fractional answer         a residual rounding heuristic (u_cutlist_rounding)
//
// How the count is proven. Every bound rules out fewer boards without trying them; each
// packing found shows that its number of boards is enough. The count is proven once a
// packing meets the highest bound. The steps run from cheap to dear and stop there: the
// bounds by counting (u_cutlist_bounds) and the quick packings first, then the search over
// fillings, which may rule out the bound's number of boards as well, then the fractional
// answer, whose value rounded up is a bound and whose rounding is a packing, and last the
// search over pieces, which tries each number of boards from the bound up until the pieces
// fit or its steps run out.

// What showed that no packing uses fewer boards than `bound`.
enum class BoardProof {
    AreaBound,         // the pieces' total length in whole boards
    LongPieceBound,    // pieces longer than half a board go one to a board
    RoundedShareBound, // pieces counted as whole shares of a board
    LeastWasteBound,   // the room beside the pieces longer than half a board that no
                       // selection of the shorter ones fills
    FillingSearch,     // every choice among the ways of filling one board failed
    FractionalAnswer,  // the fractional answer over cutting patterns, rounded up
    ExhaustiveSearch,  // the search over pieces tried every way
};

// The cost is the number of boards, and the bound the fewest that any packing needs; it is
// proven when no packing uses fewer boards.
struct BoardPacking : Answer {
    // The pieces cut from each board, as indices into the list of lengths, the longest
    // piece of each board first.
    std::vector<std::vector<size_t>> boards;
    // What proved `bound`: of the proofs that reach it, the first one found.
    BoardProof provenBy = BoardProof::AreaBound;
};

// How long each search for the fewest boards may go on, in steps (one step is one piece
// tried on a board, or one way of filling a board looked at), once the bounds and the
// quick packings leave a gap.
inline constexpr int64_t BOARD_SEARCH_STEPS = 20000;

// Packs every piece onto the fewest boards of `boardLength` from which all of them can
// be cut whole, with no allowance for the saw, and proves the count: lower bounds (the
// fractional answer over cutting patterns the strongest) meet a packing found quickly,
// or a search for a packing on the fewest boards not ruled out settles it. Where those
// boards leave little to waste, the search chooses among the ways of filling one board.
// Lengths are in one whole unit (such as 64ths of an inch), each from 1 to
// `boardLength`; any other length, or a board length below 1, raises
// std::invalid_argument. At a stop request the work ends at once with the best packing
// so far, first fit decreasing at least, and the bounds proven so far.
BoardPacking PackBoards(const std::vector<int64_t>& lengths, int64_t boardLength,
                        int64_t searchSteps = BOARD_SEARCH_STEPS, std::stop_token stop = {});
