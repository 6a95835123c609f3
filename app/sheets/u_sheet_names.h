#pragma once

// How the pieces cut from sheets are named wherever a person reads of them: by their part
// and their own size in the lists' order, "Side 12 x 23 1/4", never as they lie turned.

#include "u_buying_list.h"

#include <cstddef>
#include <string>
#include <vector>

// "Side 12 x 23 1/4", its sizes in `units`.
std::string SheetPieceText(const SheetPiece& piece, Units units);

// The pieces `chosen` (indices into `pieces`), equal ones counted together in the order
// they first come: "3 Sides 12 x 23 1/4 and Base 9 x 23". A piece that `keys` (by piece
// index; empty, or 0, for none) gives a number carries it: "Front 3 x 11 3/4 (#2)". Sizes
// are written in `units`.
std::string SheetPiecesText(const std::vector<size_t>& chosen,
                            const std::vector<SheetPiece>& pieces, const std::vector<int>& keys,
                            Units units);

// Each kind of piece of `material` that no sheet on sale holds, counted, its sizes in the
// units of `material`, named "Base 50 x 100 is larger than every sheet on sale",
// "2 Bases 50 x 100 are larger than every sheet on sale".
std::vector<OversizePieces> TooLargePieces(const MaterialSheets& material);

// The names of TooLargePieces, one line each.
std::vector<std::string> TooLargeTexts(const MaterialSheets& material);
