#include "u_sheet_packing.h"

#include "u_arithmetic.h"
#include "u_sheet_bounds.h"
#include "u_sheet_cuts.h"
#include "u_sheet_strips.h"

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
    std::vector<SheetSize> fits;
    for (size_t i : fitting)
        fits.push_back(pieces[i]);
    packing.bound = std::max({packing.areaBound, alone, FewestByMeasures(fits, cutting)});
    return packing;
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

// ---- Shelves -----------------------------------------------------------------------

// How a piece lies on a shelf that runs across the sheet: with its shorter side along the
// sheet (the shelf as short as it can be), its longer side along, or as given.
enum class ShelfWay { ShorterAlong, LongerAlong, AsGiven };

// A plain two-stage layout: shelves cut across the sheet (or along it), each crosscut into
// its pieces side by side; the pieces in order of their side along the shelf's height (or
// of their side across), each into the first shelf with room for it (or the one it fills
// best), and a new shelf where none has room.
struct ShelfRule {
    bool alongSheet = false;
    ShelfWay way = ShelfWay::ShorterAlong;
    bool byHeight = true;
    bool bestFit = false;
};

struct Shelf {
    size_t sheet;
    int64_t y, length, widthUsed;
};

// The sheets of `stock` the shelves are cut on: the sheets of `open`, then new ones of the
// first size of `more` that holds a shelf.
class ShelfSheets {
public:
    // The sheets of `open` are taken the largest first.
    explicit ShelfSheets(const Stock& stock) : stock_(stock), open_(stock.open) {
        std::stable_sort(open_.begin(), open_.end(), [&](size_t a, size_t b) {
            return stock.sizes[a].width * stock.sizes[a].length >
                   stock.sizes[b].width * stock.sizes[b].length;
        });
    }

    // The sheet where a new shelf of `laid`'s length goes, first fit; nothing when no sheet
    // holds it.
    std::optional<size_t> ForShelf(const SheetSize& laid) {
        for (size_t sheet = 0; sheet < lengthUsed.size(); ++sheet)
            if (FitsIn(laid, SizeOf(sheet).width, SizeOf(sheet).length - lengthUsed[sheet]))
                return sheet;
        for (auto size = open_.begin(); size != open_.end(); ++size)
            if (FitsIn(laid, stock_.sizes[*size].width, stock_.sizes[*size].length)) {
                size_t opened = *size;
                open_.erase(size);
                return Open(opened);
            }
        for (size_t size : stock_.more)
            if (FitsIn(laid, stock_.sizes[size].width, stock_.sizes[size].length))
                return Open(size);
        return std::nullopt;
    }

    const SheetSize& SizeOf(size_t sheet) const { return stock_.sizes[layout.sizeOf[sheet]]; }

    SheetsOfSizes layout;
    std::vector<int64_t> lengthUsed; // of each sheet, by its shelves and the kerfs after them

private:
    size_t Open(size_t size) {
        layout.sheets.emplace_back();
        layout.sizeOf.push_back(size);
        lengthUsed.push_back(0);
        return lengthUsed.size() - 1;
    }

    const Stock& stock_;
    std::vector<size_t> open_; // the sizes of the sheets of `open` not yet taken
};

// The way a piece lies on shelves across the sheets of `stock` by `way`, of those that fit
// on some sheet; nothing when none fits.
std::optional<SheetSize> ShelfWayOf(const SheetSize& piece, const Stock& stock, ShelfWay way,
                                    const SheetCutting& cutting) {
    std::optional<SheetSize> chosen;
    for (const SheetSize& laid : Ways(piece, cutting)) {
        bool fits = false;
        for (const std::vector<size_t>* sizes : {&stock.open, &stock.more})
            for (size_t size : *sizes)
                fits = fits || FitsIn(laid, stock.sizes[size].width, stock.sizes[size].length);
        if (fits && (!chosen || (way == ShelfWay::ShorterAlong && laid.length < chosen->length) ||
                     (way == ShelfWay::LongerAlong && laid.length > chosen->length)))
            chosen = laid;
    }
    return chosen;
}

// The pieces of `fitting` on shelves across the sheets of `stock` as `rule` says; nothing
// when a piece finds no place.
std::optional<SheetsOfSizes> ShelvesAcross(const std::vector<SheetSize>& pieces,
                                           const std::vector<size_t>& fitting, const Stock& stock,
                                           const SheetCutting& cutting, const ShelfRule& rule) {
    std::vector<std::pair<size_t, SheetSize>> order;
    for (size_t i : fitting) {
        std::optional<SheetSize> laid = ShelfWayOf(pieces[i], stock, rule.way, cutting);
        if (!laid)
            return std::nullopt;
        order.push_back({i, *laid});
    }
    // Pieces as long go in by width, and as wide by length, the larger first.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const SheetSize& x = a.second;
        const SheetSize& y = b.second;
        return rule.byHeight ? std::pair(x.length, x.width) > std::pair(y.length, y.width)
                             : std::pair(x.width, x.length) > std::pair(y.width, y.length);
    });
    ShelfSheets sheets(stock);
    std::vector<Shelf> shelves;
    for (const auto& [i, laid] : order) {
        auto shelf = shelves.end();
        for (auto s = shelves.begin(); s != shelves.end(); ++s)
            if (s->length >= laid.length &&
                s->widthUsed + laid.width <= sheets.SizeOf(s->sheet).width &&
                (shelf == shelves.end() || (rule.bestFit && s->widthUsed > shelf->widthUsed)))
                shelf = s;
        if (shelf == shelves.end()) {
            std::optional<size_t> sheet = sheets.ForShelf(laid);
            if (!sheet)
                return std::nullopt;
            shelves.push_back({*sheet, sheets.lengthUsed[*sheet], laid.length, 0});
            sheets.lengthUsed[*sheet] += laid.length + cutting.kerf;
            shelf = shelves.end() - 1;
        }
        sheets.layout.sheets[shelf->sheet].push_back(
            {i, shelf->widthUsed, shelf->y, laid.width, laid.length});
        shelf->widthUsed += laid.width + cutting.kerf;
    }
    return std::move(sheets.layout);
}

// The pieces of `fitting` on shelves on the sheets of `stock` as `rule` says: shelves that
// run along a sheet are shelves across the sheet turned a quarter turn.
std::optional<SheetsOfSizes> Shelves(const std::vector<SheetSize>& pieces,
                                     const std::vector<size_t>& fitting, const Stock& stock,
                                     const SheetCutting& cutting, const ShelfRule& rule) {
    if (!rule.alongSheet)
        return ShelvesAcross(pieces, fitting, stock, cutting, rule);
    std::vector<SheetSize> turnedPieces;
    for (const SheetSize& piece : pieces)
        turnedPieces.push_back(Turned(piece));
    Stock turned = stock;
    for (SheetSize& size : turned.sizes)
        size = Turned(size);
    std::optional<SheetsOfSizes> layout =
        ShelvesAcross(turnedPieces, fitting, turned, cutting, rule);
    if (layout)
        for (std::vector<PlacedPiece>& sheet : layout->sheets)
            for (PlacedPiece& placed : sheet)
                placed = {placed.piece, placed.y, placed.x, placed.length, placed.width};
    return layout;
}

// Hands `keep` the layout of every shelf rule, or nothing where a piece found no place.
void EachShelfLayout(const std::vector<SheetSize>& pieces, const std::vector<size_t>& fitting,
                     const Stock& stock, const SheetCutting& cutting,
                     const std::function<void(std::optional<SheetsOfSizes>)>& keep) {
    for (bool alongSheet : {false, true})
        for (ShelfWay way : {ShelfWay::ShorterAlong, ShelfWay::LongerAlong, ShelfWay::AsGiven})
            for (bool byHeight : {true, false})
                for (bool bestFit : {false, true})
                    keep(Shelves(pieces, fitting, stock, cutting,
                                 {alongSheet, way, byHeight, bestFit}));
}

// First fit decreasing height on shelves across one size of sheet.
SheetPacking ShelvesInside(const std::vector<SheetSize>& pieces, const SheetCutting& cutting) {
    std::vector<size_t> fitting;
    SheetPacking packing = Sorted(pieces, cutting, fitting);
    packing.sheets =
        std::move(Shelves(pieces, fitting, {{cutting.sheet}, {}, {0}}, cutting, {})->sheets);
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

SheetPacking PackSheets(const std::vector<SheetSize>& pieces, const SheetCutting& cutting,
                        std::stop_token stop) {
    SheetCutting inside = InsideTrim(cutting);
    std::vector<size_t> fitting;
    SheetPacking best = Sorted(pieces, inside, fitting);
    const Stock stock{{inside.sheet}, {}, {0}};
    best.sheets = std::move(Shelves(pieces, fitting, stock, inside, {})->sheets);
    auto work = [&](const std::vector<std::vector<PlacedPiece>>& sheets) {
        return WorkOf(
            sheets, [&](size_t) -> const SheetSize& { return inside.sheet; }, inside);
    };
    std::optional<SawWork> bestWork; // worked out when first needed
    // Every layout is tried: of those on the fewest sheets, the one with the fewest
    // settings at the saw, then the fewest cuts, while no stop is requested.
    auto keep = [&](std::optional<SheetsOfSizes> layout) {
        if (!layout || layout->sheets.size() > best.sheets.size())
            return;
        if (layout->sheets.size() < best.sheets.size()) {
            best.sheets = std::move(layout->sheets);
            bestWork.reset();
            return;
        }
        if (stop.stop_requested())
            return;
        if (!bestWork)
            bestWork = work(best.sheets);
        SawWork laid = work(layout->sheets);
        if (laid < *bestWork) {
            best.sheets = std::move(layout->sheets);
            bestWork = laid;
        }
    };
    EachGuillotineLayout(
        pieces, fitting, stock, inside, 0, [&] { return stop.stop_requested(); }, keep);
    // The plain shelf layouts beside them, kept where they need fewer sheets.
    const size_t fewest = best.sheets.size();
    EachShelfLayout(pieces, fitting, stock, inside, [&](std::optional<SheetsOfSizes> layout) {
        if (layout && layout->sheets.size() < fewest)
            keep(std::move(layout));
    });
    PastTrim(best.sheets, cutting.edgeTrim);
    // Strips as wide as their pieces, or orders near the order by area, hold some pieces on
    // fewer sheets still.
    std::vector<SheetSize> fits;
    for (size_t i : fitting)
        fits.push_back(pieces[i]);
    while (static_cast<int64_t>(best.sheets.size()) > best.bound && !stop.stop_requested()) {
        const std::vector<int64_t> fewerSheets{static_cast<int64_t>(best.sheets.size()) - 1};
        const StripEffort effort =
            fewerSheets.front() == best.bound ? StripEffort::ToProve : StripEffort::Usual;
        std::optional<SheetsOfSizes> fewer =
            PackInStrips(fits, {cutting.sheet}, fewerSheets, cutting, stop, effort);
        if (!fewer)
            fewer =
                PackOnSizes(fits, {cutting.sheet}, fewerSheets, {}, cutting, kShuffledOrders, stop);
        if (!fewer)
            break;
        for (std::vector<PlacedPiece>& sheet : fewer->sheets)
            for (PlacedPiece& placed : sheet)
                placed.piece = fitting[placed.piece];
        best.sheets = std::move(fewer->sheets);
    }
    return best;
}

std::optional<SheetsOfSizes>
PackOnSizes(const std::vector<SheetSize>& pieces, const std::vector<SheetSize>& sizes,
            const std::vector<int64_t>& open, const std::vector<size_t>& more,
            const SheetCutting& cutting, uint32_t shuffledOrders, std::stop_token stop) {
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
    auto keep = [&](std::optional<SheetsOfSizes> layout) {
        if (!layout)
            return;
        if (best && !Smaller(*layout, *best, sizes) && !SameSheets(*layout, *best))
            return;
        SawWork laid = work(*layout);
        if (!best || Smaller(*layout, *best, sizes) || laid < bestWork) {
            best = std::move(layout);
            bestWork = laid;
        }
    };
    EachGuillotineLayout(
        pieces, all, stock, inside, shuffledOrders,
        [&] { return (best && more.empty()) || stop.stop_requested(); }, keep);
    // The plain shelf layouts beside them, kept where they cost less.
    const std::optional<SheetsOfSizes> found = best;
    EachShelfLayout(pieces, all, stock, inside, [&](std::optional<SheetsOfSizes> layout) {
        if (layout && (!found || Smaller(*layout, *found, sizes)))
            keep(std::move(layout));
    });
    if (best)
        PastTrim(best->sheets, cutting.edgeTrim);
    return best;
}
