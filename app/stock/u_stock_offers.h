#pragma once

#include "u_sheet_packing.h"

#include <cstdint>
#include <optional>

// Stock on sale: a sheet size or a board length, with its price when one is known. Sizes
// are in steps of the plan's units (1/64 inch or 0.1 mm), prices in cents. Stock on hand is
// an offer too: `onHand` pieces of it at most, at no cost, and no price.

struct SheetOffer {
    SheetSize size; // as bought
    std::optional<int64_t> priceCents;
    int64_t onHand = 0; // above 0: stock on hand, that many sheets
};

struct BoardOffer {
    int64_t steps = 0; // its length, in steps of the plan's units
    std::optional<int64_t> priceCents;
    int64_t onHand = 0; // above 0: stock on hand, that many boards
};
