#pragma once

// The units the program measures in, kept in the settings store as "Application"/"Units":
// "in" or "mm".

#include "u_length.h"

// The stored units. At the first start, when none are stored, `firstStart` (the units of
// the user's locale) are stored and given. A value edited by hand into something else is
// taken as inches.
Units LoadUnits(Units firstStart);

// The stored units, or inches when none are stored; never writes.
Units StoredUnits();

void SaveUnits(Units units);
