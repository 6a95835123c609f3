#include "u_sheet_bounds.h"

#include "u_arithmetic.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// The rounding-up rules tried: to one share of the sheet in up to this many.
constexpr int64_t kMostShares = 10;
// The rules that count large pieces as the whole sheet.
constexpr size_t kLargeRules = 3;

// The largest sum of `sides` (each as often as wanted) that is no more than `room`.
int64_t LargestSum(const std::vector<int64_t>& sides, int64_t room) {
    std::vector<bool> reached(static_cast<size_t>(room) + 1, false);
    reached[0] = true;
    for (int64_t side : sides)
        for (int64_t at = side; at <= room; ++at)
            if (reached[static_cast<size_t>(at - side)])
                reached[static_cast<size_t>(at)] = true;
    int64_t largest = room;
    while (!reached[static_cast<size_t>(largest)])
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
                             int64_t kerf, bool mayRotate) {
    // Sizes with a kerf beyond two edges, of the ways each piece fits.
    const int64_t width = space.width + kerf, length = space.length + kerf;
    std::vector<std::vector<SheetSize>> ways(pieces.size());
    std::vector<int64_t> across, along;
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::vector<SheetSize> turns{pieces[p]};
        if (mayRotate && pieces[p].width != pieces[p].length)
            turns.push_back({pieces[p].length, pieces[p].width});
        for (const SheetSize& way : turns) {
            const SheetSize grown{way.width + kerf, way.length + kerf};
            if (grown.width <= width && grown.length <= length) {
                ways[p].push_back(grown);
                across.push_back(grown.width);
                along.push_back(grown.length);
            }
        }
    }
    const int64_t reducedWidth = across.empty() ? width : LargestSum(across, width);
    const int64_t reducedLength = along.empty() ? length : LargestSum(along, length);
    capacity_ = reducedWidth * reducedLength;
    const std::vector<Rule> acrossRules = Rules(across, reducedWidth);
    const std::vector<Rule> alongRules = Rules(along, reducedLength);
    for (const Rule& acrossRule : acrossRules)
        for (const Rule& alongRule : alongRules) {
            std::vector<int64_t>& measure = measures_.emplace_back();
            for (const std::vector<SheetSize>& fits : ways) {
                int64_t least = -1;
                for (const SheetSize& way : fits) {
                    const int64_t m = acrossRule(way.width) * alongRule(way.length);
                    least = least < 0 ? m : std::min(least, m);
                }
                measure.push_back(least);
            }
        }
}

std::optional<int64_t> SheetMeasures::Of(size_t m, size_t p) const {
    const int64_t measure = measures_[m][p];
    return measure < 0 ? std::nullopt : std::optional(measure);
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
