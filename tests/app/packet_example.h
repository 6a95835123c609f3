#pragma once

// The shop packet of the cut list's worked example, for the tests of the packet and of
// its CSV.

#include "cutlist_example.h"
#include "u_packet.h"
#include "u_stock_settings.h"

// Sheets as the settings give them when none are stored: 48 x 96, a kerf of 1/8.
inline const SheetCutting kStockSheets = CuttingOf(StockSettings{}, Units::Inches);

inline ShopPacket ExamplePacket(const SpecTexts& spec = ExampleSpec()) {
    return MakeShopPacket("Garage", "2026-03-01", spec, ExamplePlan(), kStockSheets);
}
