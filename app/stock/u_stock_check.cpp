/*
 * Checks a cutting layout against the pieces it should hold and reports each broken rule as text.
 * For every placed piece it checks the index, the size (rotated where allowed), the room left to
 * the trimmed edges and the kerf gap to every other piece on the same stock. It also checks that
 * each stock can be parted by guillotine cuts, and that every piece is placed or listed as
 * unplaced exactly once. An empty result means no fault was found. BoardLayout lays board plans
 * out as placed pieces in the form LayoutFaults reads.
 */
#include "u_stock_check.h"

#include "u_guillotine.h"

namespace {

bool SameSize(const PlacedPiece& placed, const SheetSize& piece, bool mayRotate) {
    return (placed.width == piece.width && placed.length == piece.length) ||
           (mayRotate && placed.width == piece.length && placed.length == piece.width);
}

// Two pieces are apart when a gap of at least a kerf separates them along x or along y. With kerf
// 1, a piece at x 0 of width 10 and one at x 11 are apart; at x 10 they are not.
bool Apart(const PlacedPiece& a, const PlacedPiece& b, int64_t kerf) {
    return a.x + a.width + kerf <= b.x || b.x + b.width + kerf <= a.x ||
           a.y + a.length + kerf <= b.y || b.y + b.length + kerf <= a.y;
}

} // namespace

std::vector<std::string> LayoutFaults(const std::vector<SheetSize>& pieces,
                                      const std::vector<std::vector<PlacedPiece>>& layout,
                                      const SheetCutting& cutting,
                                      const std::vector<size_t>& unplaced) {
    // Takes every piece of stock to be the full sheet of `cutting`.
    return LayoutFaults(pieces, layout, std::vector<SheetSize>(layout.size(), cutting.sheet),
                        cutting, unplaced);
}

std::vector<std::string> LayoutFaults(const std::vector<SheetSize>& pieces,
                                      const std::vector<std::vector<PlacedPiece>>& layout,
                                      const std::vector<SheetSize>& stockSizes,
                                      const SheetCutting& cutting,
                                      const std::vector<size_t>& unplaced) {
    std::vector<std::string> faults;
    // A count mismatch is reported and checking goes on, with stocks past the last size given a
    // default-built SheetSize.
    if (stockSizes.size() != layout.size())
        faults.push_back("the layout has " + std::to_string(layout.size()) +
                         " pieces of stock and " + std::to_string(stockSizes.size()) + " sizes");
    // Counts each piece's appearances, unplaced ones included, so a piece both placed and unplaced
    // is reported as placed twice.
    std::vector<int> times(pieces.size(), 0);
    for (size_t i : unplaced)
        ++times[i];
    for (size_t s = 0; s < layout.size(); ++s) {
        std::string where = "stock " + std::to_string(s + 1) + ": ";
        const std::vector<PlacedPiece>& onStock = layout[s];
        const SheetSize stock = s < stockSizes.size() ? stockSizes[s] : SheetSize{};
        const int64_t trim = cutting.edgeTrim;
        for (size_t a = 0; a < onStock.size(); ++a) {
            const PlacedPiece& placed = onStock[a];
            std::string piece = "piece " + std::to_string(placed.piece);
            // An index past the pieces is reported and skipped, which keeps `times` in range.
            if (placed.piece >= pieces.size()) {
                faults.push_back(where + piece + " does not exist");
                continue;
            }
            ++times[placed.piece];
            if (!SameSize(placed, pieces[placed.piece], cutting.mayRotate))
                faults.push_back(where + piece + " has the wrong size");
            // A piece must stay at least `trim` from each edge: on a sheet 48 wide with trim 1, x
            // + width may reach 47.
            if (placed.x < trim || placed.y < trim ||
                placed.x + placed.width > stock.width - trim ||
                placed.y + placed.length > stock.length - trim)
                faults.push_back(where + piece + " leaves the stock inside its trimmed edges");
            // Checks each pair on a stock once, with b always after a.
            for (size_t b = a + 1; b < onStock.size(); ++b)
                if (!Apart(placed, onStock[b], cutting.kerf))
                    faults.push_back(where + piece + " is closer than a kerf to piece " +
                                     std::to_string(onStock[b].piece));
        }
        if (!CutByGuillotine(onStock, cutting.kerf))
            faults.push_back(where + "no guillotine cuts part its pieces");
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        if (times[i] != 1)
            faults.push_back("piece " + std::to_string(i) + " is placed " +
                             std::to_string(times[i]) + " times");
    return faults;
}

std::vector<std::vector<PlacedPiece>> BoardLayout(const std::vector<std::vector<size_t>>& boards,
                                                  const std::vector<int64_t>& lengths,
                                                  int64_t boardWidth) {
    std::vector<std::vector<PlacedPiece>> layout;
    for (const std::vector<size_t>& board : boards) {
        std::vector<PlacedPiece> onBoard;
        int64_t along = 0;
        for (size_t piece : board) {
            // Stacks the pieces end to end along y from 0, at x 0 and the full board width, with
            // no gap added between them.
            onBoard.push_back({piece, 0, along, boardWidth, lengths[piece]});
            along += lengths[piece];
        }
        layout.push_back(std::move(onBoard));
    }
    return layout;
}
