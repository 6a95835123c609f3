#pragma once

#include "u_cutlist_groups.h"
#include "u_cutlist_patterns.h"

#include <cstdint>
#include <stop_token>
#include <vector>

// Rounding the fractional answer over cutting patterns to whole boards: the patterns it
// cuts on whole boards are cut, and the pieces they leave are packed by search.

// The boards as patterns: how many pieces of each group each board gives.
std::vector<std::vector<int>> AsPatterns(const GroupPacking& boards, const PieceGroups& groups);

// A packing on `least` boards from the fractional answer `uses`, or, failing that, the
// fewest boards that filling the boards its rounded patterns leave fullest takes. Each
// search for the pieces left may take `searchSteps` steps, and ends at a stop request.
GroupPacking PackFromPatterns(const std::vector<PatternUse>& uses, const PieceGroups& groups,
                              int64_t board, int64_t least, int64_t searchSteps,
                              std::stop_token stop = {});
