#pragma once

#include "u_sheet_packing.h"

#include <cstdint>
#include <optional>

// Stock on sale: a sheet size or a board length, with its price when one is known. Sizes
// are in steps of the plan's units (1/64 inch or 0.1 mm), prices in cents.

struct SheetOffer {
    SheetSize size; // as bought
    std::optional<int64_t> priceCents;
};

struct BoardOffer {
    int64_t steps = 0; // its length, in steps of the plan's units
    std::optional<int64_t> priceCents;
};
