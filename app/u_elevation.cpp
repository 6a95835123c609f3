/*
 * Builds a wall elevation from rows of bin widths. Each kept row is stacked one bin height below
 * the rows before it, and its bins are laid left to right at running offsets. The widest row sets
 * the wall's width.
 */
#include "u_elevation.h"

#include "tal_sys.h"
#include "u_cutlist_calc.h"

#include <algorithm>

WallElevation MakeWallElevation(const BinRows& rows, double binHeight) {
    WallElevation wall;
    wall.binHeight = binHeight;
    for (const auto& places : rows) {
        ElevationRow row;
        row.top = wall.height;
        for (float width : places) {
            // The negated test skips zero, negative and NaN widths alike, because every comparison
            // with NaN is false.
            if (!(width > 0))
                continue;
            row.bins.push_back({row.width, width, FloatToFraction(width)});
            row.width += width;
        }
        // A row with no usable width is dropped and adds no height, so the next row takes its
        // place.
        if (row.bins.empty())
            continue;
        row.widthText = CutSizeText(row.width);
        wall.width = std::max(wall.width, row.width);
        wall.height += binHeight;
        wall.rows.push_back(std::move(row));
    }
    wall.widthText = CutSizeText(wall.width);
    wall.heightText = CutSizeText(wall.height);
    return wall;
}
