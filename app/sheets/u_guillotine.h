#pragma once

#include "u_sheet_packing.h"

#include <cstdint>
#include <vector>

// Guillotine cuts: each goes straight across the part of the sheet it divides, its kerf
// passing between the pieces, and parts it in two.

// A rip runs along the sheet's length and parts pieces across it; a crosscut runs across
// the sheet and parts them along it.
enum class CutDirection { Rip, Crosscut };

// Where a piece lies in the direction a cut parts it: from `start` to `end`.
struct Span {
    int64_t start = 0, end = 0;
};

Span SpanParted(const PlacedPiece& piece, CutDirection direction);

// `pieces` in the groups that cuts in `direction` part, one cut through each gap of at
// least `kerf` that runs straight across them; in order from the sheet's origin. One group
// when no such gap runs across.
std::vector<std::vector<PlacedPiece>> GuillotineGroups(std::vector<PlacedPiece> pieces,
                                                       int64_t kerf, CutDirection direction);

// Whether guillotine cuts, one after another, part every piece from the others.
bool CutByGuillotine(const std::vector<PlacedPiece>& pieces, int64_t kerf);
