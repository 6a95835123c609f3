#include "u_sheet_packing.h"

#include "u_arithmetic.h"
#include "u_sheet_cuts.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>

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
    packing.areaBound = area > 0 ? CeilDiv(area, sheetArea) : 0;
    packing.bound = std::max(packing.areaBound, alone);
    return packing;
}

// ---- Shelves -----------------------------------------------------------------------

struct Shelf {
    size_t sheet;
    int64_t y, length, widthUsed;
};

// The way a piece lies on a shelf: its shorter side along the sheet, if it then fits
// across.
SheetSize OnShelf(const SheetSize& piece, const SheetCutting& cutting) {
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
    int64_t x, y, width, length;
};

enum class Split { ShorterLeftover, LongerLeftover, AcrossFirst, AlongFirst };

// The sheets a packer lays pieces on: one of each size of `open` from the start, and a new
// one of the first size of `more` that holds a piece that fits in none of the space left.
// Both hold indices into `sizes`.
struct Stock {
    std::vector<SheetSize> sizes;
    std::vector<size_t> open, more;
};

// Places each piece in the free space of any sheet that it fills best (least area left,
// then the least left on the shorter side), and splits what is left of that space in two
// by a cut straight across it: the space keeps the guillotine form. Space narrower or
// shorter than `smallest` holds no piece and is let go.
class GuillotinePacker {
public:
    GuillotinePacker(const Stock& stock, const SheetCutting& cutting, Split split,
                     const SheetSize& smallest)
        : stock_(stock), cutting_(cutting), split_(split), smallest_(smallest) {
        for (size_t size : stock.open)
            Open(size);
    }

    // Whether the piece found a place.
    bool Place(size_t piece, const SheetSize& size) {
        size_t chosen = free_.size();
        SheetSize laid = size;
        std::pair<int64_t, int64_t> bestScore{0, 0};
        const std::vector<SheetSize> ways = Ways(size, cutting_);
        for (size_t f = 0; f < free_.size(); ++f) {
            for (const SheetSize& way : ways) {
                const FreeSpace& space = free_[f];
                if (!FitsIn(way, space.width, space.length))
                    continue;
                std::pair<int64_t, int64_t> score{
                    space.width * space.length - way.width * way.length,
                    std::min(space.width - way.width, space.length - way.length)};
                if (chosen == free_.size() || score < bestScore) {
                    chosen = f;
                    laid = way;
                    bestScore = score;
                }
            }
        }
        if (chosen == free_.size() && !OpenFor(size, laid))
            return false;
        FreeSpace space = free_[chosen];
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(chosen));
        freeArea_ -= AreaWithKerf(space.width, space.length);
        layout_.sheets[space.sheet].push_back({piece, space.x, space.y, laid.width, laid.length});
        SplitLeftover(space, laid);
        return true;
    }

    // The area of the free space, each part with a kerf beyond two edges: a piece takes up
    // as much of it as its own area with a kerf beyond two edges, or more.
    int64_t FreeArea() const { return freeArea_; }

    // The sheets that hold pieces.
    SheetsOfSizes Layout() {
        SheetsOfSizes used;
        for (size_t s = 0; s < layout_.sheets.size(); ++s)
            if (!layout_.sheets[s].empty()) {
                used.sheets.push_back(std::move(layout_.sheets[s]));
                used.sizeOf.push_back(layout_.sizeOf[s]);
            }
        return used;
    }

private:
    void Open(size_t size) {
        const SheetSize& sheet = stock_.sizes[size];
        free_.push_back({layout_.sheets.size(), 0, 0, sheet.width, sheet.length});
        freeArea_ += AreaWithKerf(sheet.width, sheet.length);
        layout_.sheets.emplace_back();
        layout_.sizeOf.push_back(size);
    }

    // Opens a new sheet of the first size of `more` that holds the piece, and lays it the
    // first way that fits.
    bool OpenFor(const SheetSize& piece, SheetSize& laid) {
        for (size_t size : stock_.more)
            for (const SheetSize& way : Ways(piece, cutting_))
                if (FitsIn(way, stock_.sizes[size].width, stock_.sizes[size].length)) {
                    Open(size);
                    laid = way;
                    return true;
                }
        return false;
    }

    void SplitLeftover(const FreeSpace& space, const SheetSize& laid) {
        int64_t besideWidth = space.width - laid.width - cutting_.kerf;
        int64_t beyondLength = space.length - laid.length - cutting_.kerf;
        bool acrossFirst = split_ == Split::AcrossFirst ||
                           (split_ == Split::ShorterLeftover && besideWidth < beyondLength) ||
                           (split_ == Split::LongerLeftover && besideWidth >= beyondLength);
        int64_t x = space.x + laid.width + cutting_.kerf;
        int64_t y = space.y + laid.length + cutting_.kerf;
        if (acrossFirst) {
            Keep({space.sheet, space.x, y, space.width, beyondLength});
            Keep({space.sheet, x, space.y, besideWidth, laid.length});
        } else {
            Keep({space.sheet, x, space.y, besideWidth, space.length});
            Keep({space.sheet, space.x, y, laid.width, beyondLength});
        }
    }

    void Keep(const FreeSpace& space) {
        if (space.width >= smallest_.width && space.length >= smallest_.length) {
            free_.push_back(space);
            freeArea_ += AreaWithKerf(space.width, space.length);
        }
    }

    int64_t AreaWithKerf(int64_t width, int64_t length) const {
        return (width + cutting_.kerf) * (length + cutting_.kerf);
    }

    const Stock& stock_;
    const SheetCutting& cutting_;
    Split split_;
    SheetSize smallest_;
    std::vector<FreeSpace> free_;
    int64_t freeArea_ = 0;
    SheetsOfSizes layout_;
};

using PieceOrder = std::function<bool(const SheetSize&, const SheetSize&)>;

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

// The least width and the least length of a space that holds one of the pieces.
SheetSize SmallestSpace(const std::vector<SheetSize>& pieces, const std::vector<size_t>& which,
                        bool mayRotate) {
    SheetSize smallest{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()};
    for (size_t i : which) {
        SheetSize least = pieces[i];
        if (mayRotate)
            least.width = least.length = std::min(least.width, least.length);
        smallest.width = std::min(smallest.width, least.width);
        smallest.length = std::min(smallest.length, least.length);
    }
    return smallest;
}

// The pieces of `fitting` by area, largest first, each area scaled by a factor from 7/10 to
// 13/10 drawn from `seed`: orders near the order by area, in which pieces of about the
// same size change places.
std::vector<size_t> ShuffledByArea(const std::vector<SheetSize>& pieces,
                                   const std::vector<size_t>& fitting, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::pair<int64_t, size_t>> keyed;
    for (size_t i : fitting)
        keyed.push_back(
            {-pieces[i].width * pieces[i].length * (700 + static_cast<int64_t>(random() % 601)),
             i});
    std::sort(keyed.begin(), keyed.end());
    std::vector<size_t> sorted;
    for (const auto& [key, i] : keyed)
        sorted.push_back(i);
    return sorted;
}

// Lays the pieces of `fitting` in each piece order, and then in `shuffled` orders near the
// order by area, and by each split in turn on the sheets of `stock`, and hands `keep` each
// layout, or nothing where a piece found no place, until `enough` says that it has what it
// needs. With no new sheets to open, a layout stops as soon as the free space is smaller
// than the pieces left.
void EachGuillotineLayout(const std::vector<SheetSize>& pieces, const std::vector<size_t>& fitting,
                          const Stock& stock, const SheetCutting& cutting, uint32_t shuffled,
                          const std::function<bool()>& enough,
                          const std::function<void(std::optional<SheetsOfSizes>)>& keep) {
    const SheetSize smallest = SmallestSpace(pieces, fitting, cutting.mayRotate);
    int64_t area = 0;
    for (size_t i : fitting)
        area += (pieces[i].width + cutting.kerf) * (pieces[i].length + cutting.kerf);
    // Whether `enough` said so.
    auto layEach = [&](const std::vector<size_t>& sorted) {
        for (Split split : {Split::ShorterLeftover, Split::LongerLeftover, Split::AcrossFirst,
                            Split::AlongFirst}) {
            if (enough())
                return true;
            GuillotinePacker packer(stock, cutting, split, smallest);
            int64_t left = area;
            bool placed = std::all_of(sorted.begin(), sorted.end(), [&](size_t i) {
                if (stock.more.empty() && left > packer.FreeArea())
                    return false;
                left -= (pieces[i].width + cutting.kerf) * (pieces[i].length + cutting.kerf);
                return packer.Place(i, pieces[i]);
            });
            keep(placed ? std::optional(packer.Layout()) : std::nullopt);
        }
        return false;
    };
    for (const PieceOrder& order : PieceOrders()) {
        std::vector<size_t> sorted = fitting;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](size_t a, size_t b) { return order(pieces[a], pieces[b]); });
        if (layEach(sorted))
            return;
    }
    for (uint32_t seed = 1; seed <= shuffled; ++seed)
        if (layEach(ShuffledByArea(pieces, fitting, seed)))
            return;
}

SheetPacking ShelvesInside(const std::vector<SheetSize>& pieces, const SheetCutting& cutting) {
    std::vector<size_t> order;
    SheetPacking packing = Sorted(pieces, cutting, order);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return OnShelf(pieces[a], cutting).length > OnShelf(pieces[b], cutting).length;
    });
    std::vector<Shelf> shelves;
    std::vector<int64_t> lengthUsed; // of each sheet, by its shelves and the kerfs after them
    for (size_t i : order) {
        SheetSize laid = OnShelf(pieces[i], cutting);
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) {
            return s.length >= laid.length && s.widthUsed + laid.width <= cutting.sheet.width;
        });
        if (shelf == shelves.end()) {
            size_t sheet = 0;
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

// The cutting of the part of the sheet inside its trimmed edges.
SheetCutting InsideTrim(const SheetCutting& cutting) {
    SheetCutting inside = cutting;
    inside.sheet = UsablePart(cutting.sheet, cutting.edgeTrim);
    inside.edgeTrim = 0;
    return inside;
}

// Moves pieces laid inside the trimmed edges to their places on the sheets as bought.
void PastTrim(std::vector<std::vector<PlacedPiece>>& sheets, int64_t trim) {
    for (std::vector<PlacedPiece>& sheet : sheets)
        for (PlacedPiece& placed : sheet) {
            placed.x += trim;
            placed.y += trim;
        }
}

// Fewer sheets, then less area of sheets.
bool Smaller(const SheetsOfSizes& a, const SheetsOfSizes& b, const std::vector<SheetSize>& sizes) {
    auto area = [&](const SheetsOfSizes& layout) {
        int64_t total = 0;
        for (size_t size : layout.sizeOf)
            total += sizes[size].width * sizes[size].length;
        return total;
    };
    return std::pair(a.sheets.size(), area(a)) < std::pair(b.sheets.size(), area(b));
}

// Whether two layouts take the same sheets, and so cost the same.
bool SameSheets(const SheetsOfSizes& a, const SheetsOfSizes& b) {
    std::vector<size_t> first = a.sizeOf, second = b.sizeOf;
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return first == second;
}

// The work at the saw of cutting up sheets laid out inside their trimmed edges: the
// distinct settings of each sheet added up, then the cuts.
struct SawWork {
    int64_t settings = 0, cuts = 0;
    auto operator<=>(const SawWork&) const = default;
};

// The work of `sheets`, sheet s of size sizes[sizeOf(s)], cut as `inside` says.
SawWork WorkOf(const std::vector<std::vector<PlacedPiece>>& sheets,
               const std::function<const SheetSize&(size_t)>& sizeOf, const SheetCutting& inside) {
    SawWork work;
    for (size_t s = 0; s < sheets.size(); ++s) {
        SheetCuts cuts = SheetCutSequence(sizeOf(s), sheets[s], inside);
        work.settings += cuts.settings;
        work.cuts += cuts.cuts;
    }
    return work;
}

} // namespace

SheetSize UsablePart(const SheetSize& sheet, int64_t edgeTrim) {
    return {std::max<int64_t>(sheet.width - 2 * edgeTrim, 0),
            std::max<int64_t>(sheet.length - 2 * edgeTrim, 0)};
}

SheetPacking PackSheetsOnShelves(const std::vector<SheetSize>& pieces,
                                 const SheetCutting& cutting) {
    SheetPacking packing = ShelvesInside(pieces, InsideTrim(cutting));
    PastTrim(packing.sheets, cutting.edgeTrim);
    return packing;
}

SheetPacking PackSheets(const std::vector<SheetSize>& pieces, const SheetCutting& cutting) {
    SheetCutting inside = InsideTrim(cutting);
    SheetPacking best = ShelvesInside(pieces, inside);
    std::vector<size_t> fitting;
    Sorted(pieces, inside, fitting);
    auto work = [&](const std::vector<std::vector<PlacedPiece>>& sheets) {
        return WorkOf(
            sheets, [&](size_t) -> const SheetSize& { return inside.sheet; }, inside);
    };
    SawWork bestWork = work(best.sheets);
    // Every layout is tried: of those on the fewest sheets, the one with the fewest
    // settings at the saw, then the fewest cuts.
    EachGuillotineLayout(
        pieces, fitting, {{inside.sheet}, {}, {0}}, inside, 0, [] { return false; },
        [&](std::optional<SheetsOfSizes> layout) {
            if (!layout || layout->sheets.size() > best.sheets.size())
                return;
            SawWork laid = work(layout->sheets);
            if (layout->sheets.size() < best.sheets.size() || laid < bestWork) {
                best.sheets = std::move(layout->sheets);
                bestWork = laid;
            }
        });
    PastTrim(best.sheets, cutting.edgeTrim);
    return best;
}

std::optional<SheetsOfSizes> PackOnSizes(const std::vector<SheetSize>& pieces,
                                         const std::vector<SheetSize>& sizes,
                                         const std::vector<int64_t>& open,
                                         const std::vector<size_t>& more,
                                         const SheetCutting& cutting, uint32_t shuffledOrders) {
    SheetCutting inside = InsideTrim(cutting);
    Stock stock{{}, {}, more};
    for (size_t size = 0; size < sizes.size(); ++size) {
        stock.sizes.push_back(UsablePart(sizes[size], cutting.edgeTrim));
        stock.open.insert(stock.open.end(), static_cast<size_t>(open[size]), size);
    }
    std::vector<size_t> all(pieces.size());
    std::iota(all.begin(), all.end(), size_t{0});
    std::optional<SheetsOfSizes> best;
    SawWork bestWork;
    auto work = [&](const SheetsOfSizes& layout) {
        return WorkOf(
            layout.sheets,
            [&](size_t s) -> const SheetSize& { return stock.sizes[layout.sizeOf[s]]; }, inside);
    };
    // With sheets to open, of the layouts that cost the least, the one with the fewest
    // settings at the saw, then the fewest cuts.
    EachGuillotineLayout(
        pieces, all, stock, inside, shuffledOrders, [&] { return best && more.empty(); },
        [&](std::optional<SheetsOfSizes> layout) {
            if (!layout)
                return;
            if (best && !Smaller(*layout, *best, sizes) && !SameSheets(*layout, *best))
                return;
            SawWork laid = work(*layout);
            if (!best || Smaller(*layout, *best, sizes) || laid < bestWork) {
                best = std::move(layout);
                bestWork = laid;
            }
        });
    if (best)
        PastTrim(best->sheets, cutting.edgeTrim);
    return best;
}
