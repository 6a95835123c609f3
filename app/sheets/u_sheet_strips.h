#pragma once

#include "u_sheet_packing.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

// Laying pieces out the way a woodworker cuts many small parts that share a few sides: a
// sheet is cut into strips, each as wide as the pieces it holds, and each strip is
// crosscut into its pieces one after the other along it (a two-stage layout).
//
// The strips of a sheet run along it (ripped) or across it (crosscut first). A strip holds
// the pieces as wide as it first, in the selection that fills its length most, and then
// narrower pieces in what they leave; such a piece is trimmed to width by a cut of its own.
// The widths of the strips of a sheet are chosen to cover the most area of pieces; the room
// they leave beside them takes more strips the same way, or strips that run the other way
// when one strip fewer leaves room for them. Sheets are laid out one at a time, the largest
// first, each with the strips that cover the most area; when pieces are left over, the
// pieces like them weigh more and the layout starts again, a few times. Where a layout would
// prove that no plan costs less, it starts again more times, and when every time leaves
// pieces over, the sheets are laid out again the smallest first, so that the large sheets
// take what the small ones leave. Every cut goes straight across the part it divides, so the
// layouts are guillotine layouts. Sizes are in steps of the plan's units (1/64 inch or
// 0.1 mm).

// How hard the strips try: as usual, or harder where a layout would prove that no plan
// costs less.
enum class StripEffort { Usual, ToProve };

// The pieces (width x length each, both above 0) in strips on `counts[i]` sheets of each
// size `sizes[i]` (as bought; the kerf, turning and edge trim of `cutting` apply, its sheet
// does not). Sheets left empty are dropped. Nothing when some piece finds no place, or when
// a stop request comes before a layout holds every piece.
std::optional<SheetsOfSizes> PackInStrips(const std::vector<SheetSize>& pieces,
                                          const std::vector<SheetSize>& sizes,
                                          const std::vector<int64_t>& counts,
                                          const SheetCutting& cutting, std::stop_token stop = {},
                                          StripEffort effort = StripEffort::Usual);
