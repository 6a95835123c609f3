#pragma once

// The wall of bins as it will look from the front, in inches: the rows that hold bins,
// from the top down, each bin beside the last from the left, its sizes written in the
// units of the plan.

#include "_common.h"
#include "u_units.h"

#include <string>
#include <vector>

struct ElevationBin {
    double left = 0; // from the left end of its row
    double width = 0;
    std::string widthText; // as the Layout rows write it (WidthText)
};

struct ElevationRow {
    double top = 0; // from the top of the wall
    double width = 0;
    std::string widthText; // the row's total width
    std::vector<ElevationBin> bins;
};

struct WallElevation {
    double width = 0;  // of the widest row
    double height = 0; // of all rows
    double binHeight = 0;
    std::string widthText;
    std::string heightText;
    std::vector<ElevationRow> rows;
};

// The rows of `rows` that hold a bin, each `binHeight` inches high, with their sizes
// written in `units`. Places of 0 or less are left out and take no room.
WallElevation MakeWallElevation(const BinRows& rows, double binHeight, Units units);
