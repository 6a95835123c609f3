/*
 * Keeps the plan's units in the settings store as the text UnitsName gives. LoadUnits writes
 * `firstStart` only when the stored value is empty, and then reads it back through StoredUnits.
 */
#include "u_units_setting.h"

#include "tal_reg.h"
#include "u_length_text.h"

namespace {

constexpr const char* SECTION = "Application";
constexpr const char* NAME = "Units";

} // namespace

Units StoredUnits() {
    return PeekRegS(SECTION, NAME) == UnitsName(Units::Millimetres) ? Units::Millimetres
                                                                    : Units::Inches;
}

Units LoadUnits(Units firstStart) {
    if (PeekRegS(SECTION, NAME).empty())
        SaveUnits(firstStart);
    return StoredUnits();
}

void SaveUnits(Units units) {
    SetRegS(SECTION, NAME, UnitsName(units));
}
