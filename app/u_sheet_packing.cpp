/*
 * Packs rectangular pieces onto equal sheets for cutting. Sorted sets aside the pieces that fit no
 * sheet and computes two lower bounds: the kerf-grown area over the sheet area, and the count of
 * pieces that need a sheet alone. PackSheetsOnShelves lays pieces in rows across each sheet.
 * PackSheets starts from that result and tries a guillotine packer under four piece orders and
 * four split rules, keeping the packing with the fewest sheets and stopping as soon as
 * best.fewest() holds.
 */
#include "u_sheet_packing.h"

#include "u_arithmetic.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

SheetSize Turned(const SheetSize& piece) {
    return {piece.length, piece.width};
}

bool FitsIn(const SheetSize& piece, int64_t width, int64_t length) {
    return piece.width <= width && piece.length <= length;
}

// The ways a piece may lie: as given, and turned when turning is allowed and changes it.
std::vector<SheetSize> Ways(const SheetSize& piece, const SheetCutting& cutting) {
    std::vector<SheetSize> ways{piece};
    // A square piece is not added turned, because turning it gives the same size.
    if (cutting.mayRotate && piece.width != piece.length)
        ways.push_back(Turned(piece));
    return ways;
}

bool FitsOnSheet(const SheetSize& piece, const SheetCutting& cutting) {
    for (const SheetSize& way : Ways(piece, cutting))
        if (FitsIn(way, cutting.sheet.width, cutting.sheet.length))
            return true;
    return false;
}

// A piece that, however it lies, is wider than half of what a cut leaves across the
// sheet and longer than half of it along: no two such pieces share a sheet.
bool NeedsASheetAlone(const SheetSize& piece, const SheetCutting& cutting) {
    // For example, on a 48 x 96 sheet with no kerf, a 30 x 60 piece is 60 wide across and 120 long
    // along when doubled, so it needs a sheet alone. A 20 x 60 piece doubles to only 40 across, so
    // it does not.
    for (const SheetSize& way : Ways(piece, cutting))
        if (FitsIn(way, cutting.sheet.width, cutting.sheet.length) &&
            (way.width * 2 <= cutting.sheet.width - cutting.kerf ||
             way.length * 2 <= cutting.sheet.length - cutting.kerf))
            return false;
    return true;
}

// The pieces that fit go into `fitting`; the others are too large.
SheetPacking Sorted(const std::vector<SheetSize>& pieces, const SheetCutting& cutting,
                    std::vector<size_t>& fitting) {
    SheetPacking packing;
    for (size_t i = 0; i < pieces.size(); ++i)
        (FitsOnSheet(pieces[i], cutting) ? fitting : packing.tooLarge).push_back(i);
    // Each piece with a kerf on two sides takes up at least its area on a sheet with a
    // kerf beyond two of its edges.
    int64_t area = 0;
    int64_t alone = 0;
    for (size_t i : fitting) {
        area += (pieces[i].width + cutting.kerf) * (pieces[i].length + cutting.kerf);
        alone += NeedsASheetAlone(pieces[i], cutting) ? 1 : 0;
    }
    int64_t sheetArea =
        (cutting.sheet.width + cutting.kerf) * (cutting.sheet.length + cutting.kerf);
    packing.areaBound = CeilDiv(area, sheetArea);
    // For example, two 30 x 60 pieces on a 48 x 96 sheet have less area than one sheet, yet each
    // needs a sheet alone, so fewestPossible is 2.
    packing.fewestPossible = std::max(packing.areaBound, alone);
    return packing;
}

// ---- Shelves -----------------------------------------------------------------------

struct Shelf {
    size_t sheet;
    // y is where the shelf starts along the sheet, and length is the shelf's extent along the
    // sheet, set by the piece that opened it. widthUsed counts the pieces across plus a kerf after
    // each one.
    int64_t y, length, widthUsed;
};

// The way a piece lies on a shelf: its shorter side along the sheet, if it then fits
// across.
SheetSize OnShelf(const SheetSize& piece, const SheetCutting& cutting) {
    // The piece as given is kept unless another way both fits and is shorter. For example, a 10 x
    // 40 piece that may turn lies 40 across and 10 along.
    SheetSize best = piece;
    for (const SheetSize& way : Ways(piece, cutting))
        if (FitsIn(way, cutting.sheet.width, cutting.sheet.length) &&
            (!FitsIn(best, cutting.sheet.width, cutting.sheet.length) || way.length < best.length))
            best = way;
    return best;
}

// ---- Free rectangles -----------------------------------------------------------------

struct FreeSpace {
    size_t sheet;
    // x is measured across the sheet and y along it, both from the sheet's origin.
    int64_t x, y, width, length;
};

// This sets how the L-shaped leftover beside and beyond a placed piece is cut in two. The first
// two rules choose by comparing the width left beside with the length left beyond, and the last
// two fix the order.
enum class Split { ShorterLeftover, LongerLeftover, AcrossFirst, AlongFirst };

// Places each piece in the free space of any sheet that it fills best (least area left,
// then the least left on the shorter side), and splits what is left of that space in two
// by a cut straight across it: the space keeps the guillotine form.
class GuillotinePacker {
public:
    GuillotinePacker(const SheetCutting& cutting, Split split) : cutting_(cutting), split_(split) {}

    // The score pair compares the leftover area first and then the smaller leftover side. chosen
    // equal to free_.size() means no space fits yet.
    void Place(size_t piece, const SheetSize& size) {
        size_t chosen = free_.size();
        SheetSize laid = size;
        std::pair<int64_t, int64_t> bestScore{0, 0};
        for (size_t f = 0; f < free_.size(); ++f) {
            for (const SheetSize& way : Ways(size, cutting_)) {
                const FreeSpace& space = free_[f];
                if (!FitsIn(way, space.width, space.length))
                    continue;
                std::pair<int64_t, int64_t> score{
                    space.width * space.length - way.width * way.length,
                    std::min(space.width - way.width, space.length - way.length)};
                // The comparison is strict, so on a tie the earlier space, and the given way
                // before the turned one, wins.
                if (chosen == free_.size() || score < bestScore) {
                    chosen = f;
                    laid = way;
                    bestScore = score;
                }
            }
        }
        // When no free space fits, a whole new sheet is added as one free space. That space lands
        // at index chosen, the old size, so the code below takes it. The piece must fit the bare
        // sheet, which holds for every piece that Sorted lets through.
        if (chosen == free_.size()) {
            free_.push_back({sheets_.size(), 0, 0, cutting_.sheet.width, cutting_.sheet.length});
            sheets_.emplace_back();
            for (const SheetSize& way : Ways(size, cutting_))
                if (FitsIn(way, cutting_.sheet.width, cutting_.sheet.length)) {
                    laid = way;
                    break;
                }
        }
        // The space is copied before erase, because erase moves the elements after it.
        FreeSpace space = free_[chosen];
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(chosen));
        sheets_[space.sheet].push_back({piece, space.x, space.y, laid.width, laid.length});
        SplitLeftover(space, laid);
    }

    std::vector<std::vector<PlacedPiece>> Sheets() { return std::move(sheets_); }

private:
    void SplitLeftover(const FreeSpace& space, const SheetSize& laid) {
        // Both leftovers lose one kerf, and either may come out at zero or below; Keep drops such
        // spaces. For example, a 20 x 30 piece in a 48 x 96 space with no kerf leaves 28 beside
        // and 66 beyond.
        int64_t besideWidth = space.width - laid.width - cutting_.kerf;
        int64_t beyondLength = space.length - laid.length - cutting_.kerf;
        bool acrossFirst = split_ == Split::AcrossFirst ||
                           (split_ == Split::ShorterLeftover && besideWidth < beyondLength) ||
                           (split_ == Split::LongerLeftover && besideWidth >= beyondLength);
        int64_t x = space.x + laid.width + cutting_.kerf;
        int64_t y = space.y + laid.length + cutting_.kerf;
        // Cutting across first gives the strip beyond the whole width and the strip beside only
        // the piece's length. Otherwise the strip beside gets the whole length and the strip
        // beyond only the piece's width. In the example above, ShorterLeftover picks across, since
        // 28 < 66, giving 48 x 66 beyond and 28 x 30 beside.
        if (acrossFirst) {
            Keep({space.sheet, space.x, y, space.width, beyondLength});
            Keep({space.sheet, x, space.y, besideWidth, laid.length});
        } else {
            Keep({space.sheet, x, space.y, besideWidth, space.length});
            Keep({space.sheet, space.x, y, laid.width, beyondLength});
        }
    }

    void Keep(const FreeSpace& space) {
        if (space.width > 0 && space.length > 0)
            free_.push_back(space);
    }

    // This is held by reference, so the SheetCutting must outlive the packer.
    const SheetCutting& cutting_;
    Split split_;
    std::vector<FreeSpace> free_;
    std::vector<std::vector<PlacedPiece>> sheets_;
};

using PieceOrder = std::function<bool(const SheetSize&, const SheetSize&)>;

// Four orders, each putting larger pieces first: by area, by longer side and then shorter, by
// shorter side and then longer, and by width plus length.
std::vector<PieceOrder> PieceOrders() {
    auto longerSide = [](const SheetSize& p) { return std::max(p.width, p.length); };
    auto shorterSide = [](const SheetSize& p) { return std::min(p.width, p.length); };
    return {
        [](const SheetSize& a, const SheetSize& b) {
            return a.width * a.length > b.width * b.length;
        },
        [=](const SheetSize& a, const SheetSize& b) {
            return std::pair(longerSide(a), shorterSide(a)) >
                   std::pair(longerSide(b), shorterSide(b));
        },
        [=](const SheetSize& a, const SheetSize& b) {
            return std::pair(shorterSide(a), longerSide(a)) >
                   std::pair(shorterSide(b), longerSide(b));
        },
        [](const SheetSize& a, const SheetSize& b) {
            return a.width + a.length > b.width + b.length;
        },
    };
}

} // namespace

SheetPacking PackSheetsOnShelves(const std::vector<SheetSize>& pieces,
                                 const SheetCutting& cutting) {
    std::vector<size_t> order;
    SheetPacking packing = Sorted(pieces, cutting, order);
    // The stable sort puts the longest pieces first and keeps their input order on ties.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return OnShelf(pieces[a], cutting).length > OnShelf(pieces[b], cutting).length;
    });
    std::vector<Shelf> shelves;
    std::vector<int64_t> lengthUsed; // of each sheet, by its shelves and the kerfs after them
    for (size_t i : order) {
        SheetSize laid = OnShelf(pieces[i], cutting);
        // First fit: the piece goes on the earliest shelf with room left across. The kerf already
        // counted after the last piece lets a new piece end flush with the sheet's edge.
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) {
            return s.length >= laid.length && s.widthUsed + laid.width <= cutting.sheet.width;
        });
        if (shelf == shelves.end()) {
            size_t sheet = 0;
            // A new shelf goes on the first sheet that has room left along it; otherwise a new
            // sheet is opened.
            while (sheet < lengthUsed.size() &&
                   lengthUsed[sheet] + laid.length > cutting.sheet.length)
                ++sheet;
            if (sheet == lengthUsed.size()) {
                lengthUsed.push_back(0);
                packing.sheets.emplace_back();
            }
            shelves.push_back({sheet, lengthUsed[sheet], laid.length, 0});
            lengthUsed[sheet] += laid.length + cutting.kerf;
            shelf = shelves.end() - 1;
        }
        packing.sheets[shelf->sheet].push_back(
            {i, shelf->widthUsed, shelf->y, laid.width, laid.length});
        shelf->widthUsed += laid.width + cutting.kerf;
    }
    return packing;
}

SheetPacking PackSheets(const std::vector<SheetSize>& pieces, const SheetCutting& cutting) {
    // The shelf packing is both the starting best and the fallback. Its tooLarge list and bounds
    // carry through, because only the sheets are ever replaced.
    SheetPacking best = PackSheetsOnShelves(pieces, cutting);
    std::vector<size_t> fitting;
    Sorted(pieces, cutting, fitting);
    for (const PieceOrder& order : PieceOrders()) {
        std::vector<size_t> sorted = fitting;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](size_t a, size_t b) { return order(pieces[a], pieces[b]); });
        for (Split split : {Split::ShorterLeftover, Split::LongerLeftover, Split::AcrossFirst,
                            Split::AlongFirst}) {
            // This is checked before each of the sixteen runs, so a shelf packing that already
            // meets the bound skips every guillotine run.
            if (best.fewest())
                return best;
            GuillotinePacker packer(cutting, split);
            for (size_t i : sorted)
                packer.Place(i, pieces[i]);
            std::vector<std::vector<PlacedPiece>> sheets = packer.Sheets();
            // Only strictly fewer sheets replace the best, so on a tie the earlier packing is
            // kept.
            if (sheets.size() < best.sheets.size())
                best.sheets = std::move(sheets);
        }
    }
    return best;
}
