#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Laying rectangular pieces out on stock sheets of one size, so that a table saw or a panel
// saw can cut them: every cut goes straight across the part of the sheet it divides
// (guillotine cuts), and a kerf lies between the pieces. Sizes are in 64ths of an inch.

struct SheetSize {
    int64_t width = 0;  // across the sheet
    int64_t length = 0; // along the sheet
};

struct SheetCutting {
    SheetSize sheet;
    int64_t kerf = 0;
    bool mayRotate = true; // pieces may be turned a quarter turn
    // The strip along each factory edge of a sheet that is trimmed off and not used, the
    // saw's kerf included.
    int64_t edgeTrim = 0;
};

// Where a piece lies on its sheet: its corner nearest the sheet's origin and its size as
// laid (width across, length along the sheet).
struct PlacedPiece {
    size_t piece = 0;
    int64_t x = 0, y = 0;
    int64_t width = 0, length = 0;
};

struct SheetPacking {
    std::vector<std::vector<PlacedPiece>> sheets;
    std::vector<size_t> tooLarge; // pieces that no sheet holds
    // No layout needs fewer sheets: the largest of the area bound and the count of the
    // pieces no two of which fit on one sheet.
    int64_t fewestPossible = 0;
    int64_t areaBound = 0;
    bool fewest() const { return static_cast<int64_t>(sheets.size()) == fewestPossible; }
};

// The pieces (width x length each, both above 0) on as few sheets as the packings tried
// find: every order and way of splitting the leftover tried keeps the best, and the
// shelf packing by first fit decreasing height is one of them.
SheetPacking PackSheets(const std::vector<SheetSize>& pieces, const SheetCutting& cutting);

// First fit decreasing height into shelves across the sheet: the plain packing that
// PackSheets never does worse than.
SheetPacking PackSheetsOnShelves(const std::vector<SheetSize>& pieces, const SheetCutting& cutting);
