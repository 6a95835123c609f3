#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Laying rectangular pieces out on stock sheets, so that a table saw or a panel saw can cut
// them: every cut goes straight across the part of the sheet it divides (guillotine cuts),
// and a kerf lies between the pieces. Pieces lie inside the trimmed edges of a sheet, and
// their places are on the sheet as bought. Sizes are whole steps of the plan's units: 1/64
// inch or 0.1 mm.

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
    // The widest rip the saw makes at its fence, 0 for no limit: a setting beyond it is
    // a cut with a track saw or a circular saw against a straightedge.
    int64_t ripCapacity = 0;
    // The least offcut worth keeping: of a sheet, its shorter side and its longer side;
    // of a board, its length.
    SheetSize keepSheet{};
    int64_t keepBoard = 0;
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
    // pieces no two of which fit on one sheet (for sheets of several sizes, see
    // BuySheets).
    int64_t bound = 0;
    int64_t areaBound = 0;
    bool proven() const { return static_cast<int64_t>(sheets.size()) == bound; }
};

// The part of a sheet that pieces may take: the sheet less its trimmed edges, nothing where
// the trims meet.
SheetSize UsablePart(const SheetSize& sheet, int64_t edgeTrim);

// The pieces (width x length each, both above 0) on as few sheets as the packings tried
// find: every order and way of splitting the leftover tried keeps the best, and the
// shelf packing by first fit decreasing height is one of them.
SheetPacking PackSheets(const std::vector<SheetSize>& pieces, const SheetCutting& cutting);

// First fit decreasing height into shelves across the sheet: the plain packing that
// PackSheets never does worse than.
SheetPacking PackSheetsOnShelves(const std::vector<SheetSize>& pieces, const SheetCutting& cutting);

// Sheets of several sizes with their pieces: the index of the size of each sheet.
struct SheetsOfSizes {
    std::vector<std::vector<PlacedPiece>> sheets;
    std::vector<size_t> sizeOf;
};

// The pieces on sheets of `sizes` (as bought; the kerf, turning and edge trim of `cutting`
// apply, its sheet does not): `open[i]` sheets of sizes[i] from the start, and a new sheet
// of the first size of `more` that holds a piece that fits in none of the space left.
// Every order and way of splitting that PackSheets tries is tried, and then each way of
// splitting in `shuffledOrders` orders near the order by area (the same ones on every
// call): with no `more`, the first that lays every piece is kept, else the one with the
// fewest sheets, then the least area of sheets. Sheets left empty are dropped. Nothing
// when no way tried lays every piece.
std::optional<SheetsOfSizes> PackOnSizes(const std::vector<SheetSize>& pieces,
                                         const std::vector<SheetSize>& sizes,
                                         const std::vector<int64_t>& open,
                                         const std::vector<size_t>& more,
                                         const SheetCutting& cutting, uint32_t shuffledOrders = 0);
