#include "u_sheet_bounds.h"

#include "u_arithmetic.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// The rounding-up rules tried: to one share of the sheet in up to this many.
constexpr int64_t kMostShares = 10;
// The rules that count large pieces as the whole sheet.
constexpr size_t kLargeRules = 3;

// The largest sum of `sides` (each as often as wanted) that is no more than `room`.
int64_t LargestSum(std::vector<int64_t> sides, int64_t room) {
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    // Bit a of word a / 64 says whether a is a sum.
    const size_t words = static_cast<size_t>(room) / 64 + 1;
    std::vector<uint64_t> reached(words, 0);
    reached[0] = 1;
    // Adds `shift` to every sum reached so far, keeping those reached too.
    auto addToAll = [&](int64_t shift) {
        const size_t whole = static_cast<size_t>(shift) / 64;
        const unsigned bits = static_cast<unsigned>(shift % 64);
        for (size_t w = words; w-- > whole;) {
            uint64_t moved = reached[w - whole] << bits;
            if (bits > 0 && w > whole)
                moved |= reached[w - whole - 1] >> (64 - bits);
            reached[w] |= moved;
        }
    };
    // Each side as often as wanted: adding it once, twice, four times... to every sum
    // reaches every multiple of it on top of the sums before.
    for (int64_t side : sides)
        for (int64_t times = side; times <= room; times *= 2)
            addToAll(times);
    int64_t largest = room;
    while (!(reached[static_cast<size_t>(largest) / 64] >> (largest % 64) & 1))
        --largest;
    return largest;
}

using Rule = std::function<int64_t(int64_t side)>;

// The rules of measuring a side of a piece along a side of the sheet of `room`, where
// the pieces' sides are `sides`: as it is, rounded up to one share of the room in k + 1, k
// from 1 to kMostShares, and, for the largest sides above half the room, those sides and
// larger as the whole room and sides smaller than what they leave as nothing. Always
// 1 + kMostShares + kLargeRules rules.
std::vector<Rule> Rules(std::vector<int64_t> sides, int64_t room) {
    std::vector<Rule> rules{[](int64_t side) { return side; }};
    for (int64_t k = 1; k <= kMostShares; ++k)
        rules.push_back([k, room](int64_t side) {
            if ((k + 1) * side % room == 0)
                return side;
            return (k + 1) * side / room * room / k;
        });
    std::sort(sides.begin(), sides.end(), std::greater<>());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    for (size_t r = 0; r < kLargeRules; ++r) {
        if (r < sides.size() && sides[r] * 2 > room && sides[r] <= room) {
            const int64_t small = room - sides[r] + 1;
            rules.push_back([small, room](int64_t side) {
                return side > room - small ? room : side < small ? 0 : side;
            });
        } else {
            rules.push_back(rules.front());
        }
    }
    return rules;
}

} // namespace

size_t SheetMeasures::Count() {
    const size_t perSide = 1 + kMostShares + kLargeRules;
    return perSide * perSide;
}

SheetMeasures::SheetMeasures(const std::vector<SheetSize>& pieces, const SheetSize& space,
                             int64_t kerf, bool mayRotate)
    : ways_(pieces.size()) {
    // Sizes with a kerf beyond two edges, of the ways each piece fits.
    const int64_t width = space.width + kerf, length = space.length + kerf;
    std::vector<int64_t> across, along;
    std::vector<std::vector<SheetSize>> grown(pieces.size());
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::vector<SheetSize> turns{pieces[p]};
        if (mayRotate && pieces[p].width != pieces[p].length)
            turns.push_back({pieces[p].length, pieces[p].width});
        for (const SheetSize& way : turns)
            if (way.width + kerf <= width && way.length + kerf <= length) {
                grown[p].push_back({way.width + kerf, way.length + kerf});
                across.push_back(way.width + kerf);
                along.push_back(way.length + kerf);
            }
    }
    const int64_t reducedWidth = across.empty() ? width : LargestSum(across, width);
    const int64_t reducedLength = along.empty() ? length : LargestSum(along, length);
    capacity_ = reducedWidth * reducedLength;
    // Each side measured by each rule, once for each side that occurs.
    auto measureSides = [](const std::vector<int64_t>& sides, int64_t room, Side& side) {
        side.sides = sides;
        std::sort(side.sides.begin(), side.sides.end());
        side.sides.erase(std::unique(side.sides.begin(), side.sides.end()), side.sides.end());
        for (const Rule& rule : Rules(sides, room)) {
            std::vector<int64_t>& measured = side.measured.emplace_back();
            for (int64_t length : side.sides)
                measured.push_back(rule(length));
        }
    };
    measureSides(across, reducedWidth, across_);
    measureSides(along, reducedLength, along_);
    for (size_t p = 0; p < pieces.size(); ++p)
        for (const SheetSize& way : grown[p])
            ways_[p].push_back({across_.IndexOf(way.width), along_.IndexOf(way.length)});
}

size_t SheetMeasures::Side::IndexOf(int64_t side) const {
    return static_cast<size_t>(std::lower_bound(sides.begin(), sides.end(), side) - sides.begin());
}

std::optional<int64_t> SheetMeasures::Of(size_t m, size_t p) const {
    const size_t perSide = 1 + kMostShares + kLargeRules;
    const std::vector<int64_t>& across = across_.measured[m / perSide];
    const std::vector<int64_t>& along = along_.measured[m % perSide];
    std::optional<int64_t> least;
    for (const Way& way : ways_[p]) {
        const int64_t measure = across[way.across] * along[way.along];
        least = std::min(least.value_or(measure), measure);
    }
    return least;
}

int64_t FewestByMeasures(const std::vector<SheetSize>& pieces, const SheetCutting& cutting) {
    const SheetMeasures measures(pieces, cutting.sheet, cutting.kerf, cutting.mayRotate);
    if (measures.Capacity() <= 0)
        return 0;
    int64_t fewest = 0;
    for (size_t m = 0; m < SheetMeasures::Count(); ++m) {
        int64_t need = 0;
        for (size_t p = 0; p < pieces.size(); ++p)
            need += measures.Of(m, p).value_or(0);
        fewest = std::max(fewest, CeilDiv(need, measures.Capacity()));
    }
    return fewest;
}
