#pragma once

#include "u_sheet_packing.h"

#include <cstdint>
#include <optional>
#include <vector>

// Lower bounds on the sheets any layout needs that see the waste that no piece can fill.
//
// Every piece with a kerf beyond two of its edges lies inside a sheet with a kerf beyond two
// of its edges, no two overlapping. Pushed towards the sheet's origin, each piece starts where
// others end, so the room the pieces take across the sheet is a sum of their sides: the sheet
// is as good as one whose sides are the largest such sums that fit (its reduced size). On
// that sheet, each side of a piece may then be measured by a rule that never lets pieces
// that fit side by side add up to more than the side of the sheet (rounding up a piece's side
// to the share of the sheet that no more copies of it leave over, or counting a piece larger
// than most of the sheet as the whole sheet and one smaller than what such a piece leaves as
// nothing). The products of the measures of the pieces on a sheet add up to no more than the
// area of the reduced sheet, whatever the layout, as the area of the pieces does. Where a
// piece may be turned, it counts the least of its two ways.

// Ways of measuring the pieces on one size of sheet, for sheets of the sizes in a list.
class SheetMeasures {
public:
    // The pieces (width x length each, both above 0) on sheets whose usable part is `space`.
    SheetMeasures(const std::vector<SheetSize>& pieces, const SheetSize& space, int64_t kerf,
                  bool mayRotate);

    // How many ways of measuring there are: the same for every size of sheet.
    static size_t Count();

    // What the pieces on one sheet add up to at most.
    int64_t Capacity() const { return capacity_; }

    // The measure of piece `p` by way `m`; nothing when the piece fits no sheet of this size.
    std::optional<int64_t> Of(size_t m, size_t p) const;

private:
    // The sides of the pieces that lie along one side of the sheet, and their measures.
    struct Side {
        std::vector<int64_t> sides;                 // each once, in order
        std::vector<std::vector<int64_t>> measured; // by each rule, of each side
        size_t IndexOf(int64_t side) const;
    };

    // A way a piece fits: the indices of its sides among those of across_ and along_.
    struct Way {
        size_t across = 0, along = 0;
    };

    int64_t capacity_ = 0;
    Side across_, along_;
    std::vector<std::vector<Way>> ways_; // of each piece
};

// The fewest sheets of `cutting.sheet` that the pieces that fit on it need by the measures.
int64_t FewestByMeasures(const std::vector<SheetSize>& pieces, const SheetCutting& cutting);
