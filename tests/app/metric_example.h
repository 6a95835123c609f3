#pragma once

// The metric plan that the tests share: one row of bins 300, 300 and 450 mm wide.

#include "_common.h"
#include "u_cutlist_calc.h"
#include "u_length.h"
#include "u_length_text.h"

// A width typed in millimetres, as the record stores it.
inline float Mm(double millimetres) {
    return RecordInches(Length::NearestTo(millimetres / 25.4));
}

inline BinRows MetricRows() {
    BinRows rows{};
    rows[0] = {Mm(300), Mm(300), Mm(450)};
    return rows;
}

// Bins 250 high and 300 deep of 12 mm Plywood with battens of 18 mm Pine, as the Cut List
// gives them in millimetres: the pieces fill 36% of a sheet of 1220 x 2440; the battens,
// 2112 long with the kerf, take one board of 2440.
inline SpecTexts MetricBuyingSpec() {
    SpecTexts spec;
    spec.binHigh = "250 mm";
    spec.binDeep = "300 mm";
    spec.binMat = "Plywood";
    spec.binThk = "12 mm";
    spec.batMat = "Pine";
    spec.batThk = "18 mm";
    spec.storedBinHigh = "250 mm";
    spec.units = Units::Millimetres;
    return spec;
}

// The materials of the cut list's worked example in millimetres: bins 150 high and 200 deep
// of 12 mm Pine, dividers of 6 mm Hardboard, battens of 18 mm Poplar.
inline SpecTexts MetricExampleSpec() {
    SpecTexts spec;
    spec.binMat = "Pine";
    spec.divMat = "Hardboard";
    spec.batMat = "Poplar";
    spec.binHigh = spec.storedBinHigh = "150 mm";
    spec.binDeep = "200 mm";
    spec.binThk = "12 mm";
    spec.divThk = "6 mm";
    spec.batThk = "18 mm";
    spec.units = Units::Millimetres;
    return spec;
}

// The measurement fields of `spec` as the Cut List window shows them in `units`.
inline SpecTexts ShownIn(SpecTexts spec, Units units) {
    for (std::string* field : {&spec.binHigh, &spec.binDeep, &spec.binThk, &spec.divThk,
                               &spec.batThk, &spec.storedBinHigh})
        *field = MeasurementShown(*field, units);
    spec.units = units;
    return spec;
}
