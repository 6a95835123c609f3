#pragma once

#include "u_answer.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

// Packing pieces onto a given number of boards when those boards leave little to waste:
// every way of filling one board that wastes no more than all the boards may is listed,
// and the boards are chosen from the list, always for the length whose pieces have the
// fewest fillings left.

struct TightPacking {
    // Fits: `boards` holds the packing; OutOfSteps: too many fillings, or the search ran out
    // of steps.
    SearchOutcome outcome = SearchOutcome::OutOfSteps;
    // Each board as the lengths of its pieces, one index into the lengths per piece.
    std::vector<std::vector<size_t>> boards;
};

// `lengths` are distinct, longest first, each from 1 to `board`; `counts` say how many
// pieces have each length; their total is no more than `boards` boards. The work gives
// up after about `steps` steps (one step is one filling looked at), or at a stop request.
TightPacking PackTightly(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                         int64_t board, int64_t boards, int64_t steps, std::stop_token stop = {});
