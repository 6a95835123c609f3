/*
 * Lays out the stored bin widths as the rows of a front view, stacking only the rows that hold a
 * bin.
 */
#include "u_elevation.h"

#include "u_length_text.h"

#include <algorithm>

WallElevation MakeWallElevation(const BinRows& rows, double binHeight, Units units) {
    WallElevation wall;
    wall.binHeight = binHeight;
    for (const auto& places : rows) {
        ElevationRow row;
        // A row's top is the height stacked so far: with a bin height of 4, the second row that
        // holds a bin starts at 4 even when an empty row lies between them.
        row.top = wall.height;
        for (float width : places) {
            if (!(width > 0))
                continue;
            row.bins.push_back({row.width, width, WidthText(width, units)});
            row.width += width;
        }
        if (row.bins.empty())
            continue;
        row.widthText = LengthText(Length::NearestTo(row.width), units);
        wall.width = std::max(wall.width, row.width);
        wall.height += binHeight;
        wall.rows.push_back(std::move(row));
    }
    wall.widthText = LengthText(Length::NearestTo(wall.width), units);
    wall.heightText = LengthText(Length::NearestTo(wall.height), units);
    return wall;
}
