#pragma once

// The worked example of the cut list: its plan and its Detailed Specifications.

#include "_common.h"
#include "u_cutlist_calc.h"

#include <algorithm>
#include <vector>

// A plan with the widths of each row from its first place on.
inline BinRows Plan(const std::vector<std::vector<float>>& rows) {
    BinRows plan{};
    for (size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r].begin(), rows[r].end(), plan[r].begin());
    return plan;
}

// Rows 6, 4 1/2, 4 and 4, 6, 6: three bins of 6, one of 4 1/2, two of 4.
inline BinRows ExamplePlan() {
    return Plan({{6, 4.5f, 4}, {4, 6, 6}});
}

// Bins 6 high and 8 deep of 1/2 Pine, dividers of 1/4 Hardboard, battens of 3/4 Poplar.
inline SpecTexts ExampleSpec() {
    SpecTexts spec;
    spec.binHigh = "6";
    spec.binDeep = "8";
    spec.binThk = "1/2";
    spec.binMat = "Pine";
    spec.divMat = "Hardboard";
    spec.divThk = "1/4";
    spec.batMat = "Poplar";
    spec.batThk = "3/4";
    spec.storedBinHigh = "6";
    return spec;
}
