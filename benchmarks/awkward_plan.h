#pragma once

#include "_common.h"

#include <random>

// A full plan (ten rows of ten bins) with widths from 2 to 24 inches in any 64th: nearly
// every width is a tally row of its own.
inline BinRows AwkwardFullPlan() {
    std::mt19937_64 random(1);
    std::uniform_int_distribution<int> sixtyFourths(2 * 64, 24 * 64);
    BinRows plan{};
    for (auto& row : plan)
        for (float& width : row)
            width = static_cast<float>(sixtyFourths(random)) / 64;
    return plan;
}
