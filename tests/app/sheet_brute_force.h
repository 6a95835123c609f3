#pragma once

// Reference answers for the tests of the sheets to buy, found by trying every way: whether
// a few pieces can be cut from one sheet by guillotine cuts, and the cheapest way to buy
// sheets for them.

#include "u_stock_offers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

inline constexpr int64_t kNoWay = std::numeric_limits<int64_t>::max() / 4;

// Whether pieces fit on a sheet by guillotine cuts with a kerf, tried every way: a piece
// alone fits where one of its ways fits; several fit when they part into two groups that
// fit on the two sides of a straight cut.
class GuillotineByTrying {
public:
    GuillotineByTrying(const std::vector<SheetSize>& pieces, int64_t kerf, bool mayRotate)
        : pieces_(pieces), kerf_(kerf), mayRotate_(mayRotate) {}

    // Whether the pieces of `group` (one bit each) fit on a sheet of `space`.
    bool Fit(uint32_t group, const SheetSize& space) {
        return LeastLength(group, space.width) <= space.length;
    }

private:
    // The shortest length along which the group fits across `width`. A cut across parts
    // it into two groups one beyond the other; a cut along parts it into two side by side,
    // the cut placed where the first group needs one width less, which is a sum of sides of
    // its pieces and the kerfs between them.
    int64_t LeastLength(uint32_t group, int64_t width) {
        if (width <= 0)
            return kNoWay;
        auto known = least_.find({group, width});
        if (known != least_.end())
            return known->second;
        int64_t least = kNoWay;
        if (std::popcount(group) == 1) {
            const SheetSize& piece = pieces_[static_cast<size_t>(std::countr_zero(group))];
            if (piece.width <= width)
                least = piece.length;
            if (mayRotate_ && piece.length <= width)
                least = std::min(least, piece.width);
        }
        uint32_t lowest = group & (~group + 1);
        for (uint32_t first = (group - 1) & group; first > 0; first = (first - 1) & group) {
            if (!(first & lowest))
                continue;
            uint32_t second = group ^ first;
            least = std::min(least, LeastLength(first, width) + kerf_ + LeastLength(second, width));
            for (int64_t across : Widths(first))
                least = std::min(least, std::max(LeastLength(first, across),
                                                 LeastLength(second, width - across - kerf_)));
        }
        least = std::min(least, kNoWay);
        least_[{group, width}] = least;
        return least;
    }

    // Every sum of one side of each of some pieces of the group and the kerfs between them.
    std::vector<int64_t> Widths(uint32_t group) {
        std::vector<int64_t> sums;
        for (uint32_t some = group; some > 0; some = (some - 1) & group) {
            std::vector<int64_t> ofSome{-kerf_};
            for (uint32_t rest = some; rest > 0; rest &= rest - 1) {
                const SheetSize& piece = pieces_[static_cast<size_t>(std::countr_zero(rest))];
                std::vector<int64_t> longer;
                for (int64_t sum : ofSome) {
                    longer.push_back(sum + kerf_ + piece.width);
                    if (mayRotate_)
                        longer.push_back(sum + kerf_ + piece.length);
                }
                ofSome = std::move(longer);
            }
            sums.insert(sums.end(), ofSome.begin(), ofSome.end());
        }
        std::sort(sums.begin(), sums.end());
        sums.erase(std::unique(sums.begin(), sums.end()), sums.end());
        return sums;
    }

    const std::vector<SheetSize>& pieces_;
    int64_t kerf_;
    bool mayRotate_;
    std::map<std::pair<uint32_t, int64_t>, int64_t> least_;
};

// The least cost of sheets of `offers` for the pieces that fit some offer on sale, found by
// trying every way of parting them into groups, each group on the cheapest size on sale
// that holds it or on a sheet on hand that holds it, no more sheets of an offer on hand
// than there are. A plan costs the sum of the prices of the sheets it buys when every offer
// on sale has a price, else the number of sheets it buys; with `bySheets`, its number of
// sheets in any case.
inline int64_t CheapestByTrying(const std::vector<SheetSize>& pieces,
                                const std::vector<SheetOffer>& offers, const SheetCutting& cutting,
                                bool bySheets = false) {
    bool priced = !bySheets && std::all_of(offers.begin(), offers.end(), [](const SheetOffer& o) {
        return o.onHand > 0 || o.priceCents.has_value();
    });
    GuillotineByTrying guillotine(pieces, cutting.kerf, cutting.mayRotate);
    auto holds = [&](const SheetOffer& offer, uint32_t group) {
        return guillotine.Fit(group, UsablePart(offer.size, cutting.edgeTrim));
    };
    auto cheapestSheet = [&](uint32_t group) {
        int64_t cheapest = kNoWay;
        for (const SheetOffer& offer : offers)
            if (offer.onHand == 0 && holds(offer, group))
                cheapest = std::min(cheapest, priced ? *offer.priceCents : 1);
        return cheapest;
    };
    const int64_t onHandCost = bySheets ? 1 : 0;
    std::vector<size_t> fitting;
    for (size_t p = 0; p < pieces.size(); ++p)
        if (cheapestSheet(uint32_t{1} << p) < kNoWay)
            fitting.push_back(p);
    int64_t cheapest = kNoWay;
    std::vector<uint32_t> groups;
    std::vector<int64_t> used(offers.size(), 0);
    std::function<void(size_t, int64_t)> assign = [&](size_t group, int64_t cost) {
        if (cost >= cheapest)
            return;
        if (group == groups.size()) {
            cheapest = cost;
            return;
        }
        assign(group + 1, std::min(kNoWay, cost + cheapestSheet(groups[group])));
        for (size_t o = 0; o < offers.size(); ++o) {
            if (offers[o].onHand == used[o] || !holds(offers[o], groups[group]))
                continue;
            ++used[o];
            assign(group + 1, cost + onHandCost);
            --used[o];
        }
    };
    std::function<void(size_t)> part = [&](size_t next) {
        if (next == fitting.size()) {
            assign(0, 0);
            return;
        }
        uint32_t piece = uint32_t{1} << fitting[next];
        for (size_t g = 0; g < groups.size(); ++g) {
            groups[g] |= piece;
            part(next + 1);
            groups[g] &= ~piece;
        }
        groups.push_back(piece);
        part(next + 1);
        groups.pop_back();
    };
    part(0);
    return cheapest;
}
