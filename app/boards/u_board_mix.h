#pragma once

#include "u_answer.h"
#include "u_cutlist_boards.h"
#include "u_stock_offers.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

// Which boards to buy, of the lengths on sale, to cut pieces from, and a proof of how good
// the choice is.
//
// When every length on sale has a price, the boards cost the least in all; otherwise they
// are the fewest, and of the fewest the shortest in all. With a single length on sale the
// boards are those of PackBoards. With several, the counts of boards of each length are
// taken from the cheapest up (on a tie, the fewest boards, then the shortest), up to those
// of a first plan: when priced, best fit on the longest boards alone; when counted, the
// fewest boards of the longest length, from PackBoards. A count is skipped when a rule by
// counting rules it out (u_board_mix_rules); otherwise its boards are packed by best fit,
// or by a search that tries every way (u_board_mix_fit) while its steps last. The first
// count whose boards hold the pieces is the one to buy, unless filling the boards fullest
// first packs one of the counts before it that neither settled.
//
// How the bound is proven. No plan costs less than the cheapest count that is not ruled
// out, since the boards of every plan are one of the counts: a count that breaks a rule
// holds no plan, and neither does one whose search tried every way. A count whose search
// was cut short proves nothing and stops the bound there, as does the count where the tries
// stop: after a set number of counts, or at a stop request.
//
// With many lengths on sale the counts before the first plan are too many to go through: the
// going through stops after a set number of counts, or at a stop request, and the bound is
// then one by counting alone, which holds for every count: the fewest boards at the lowest
// price, and for the pieces that only the longest few lengths hold, as much length of those
// boards at the lowest price per length among them. Without prices, the fewest
// boards of the longest length bound the number of boards of any plan, since a longer
// board holds whatever a shorter one does.

struct BoardMix : Answer {
    std::vector<std::vector<size_t>> boards; // indices into the lengths, for each board
    std::vector<size_t> offerOf;             // the offer of each board
    std::vector<size_t> tooLong;             // pieces longer than every offer
    // Every offer has a price: cost and bound are cents; otherwise they count boards.
    bool priced = false;
    // No plan uses fewer boards (the same as bound without prices).
    int64_t boardsBound = 0;
    // No plan uses fewer boards than these.
    bool fewestBoards() const { return static_cast<int64_t>(boards.size()) <= boardsBound; }
};

// The boards of `offers` to buy for pieces of `lengths`, in one whole unit (the steps of the
// plan's units) that includes the saw's allowance of each piece, as PackBoards takes them. A piece
// longer than every offer is left out and named in `tooLong`. A length or an offer's length
// below 1, or a price below 0, raises std::invalid_argument. `searchSteps` limits each
// search as in PackBoards. At a stop request the work ends at once with the best plan so far
// (the first plan at least) and a bound valid for every plan.
BoardMix BuyBoards(const std::vector<int64_t>& lengths, const std::vector<BoardOffer>& offers,
                   int64_t searchSteps = BOARD_SEARCH_STEPS, std::stop_token stop = {});
