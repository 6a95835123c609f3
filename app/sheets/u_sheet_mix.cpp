#include "u_sheet_mix.h"

#include "u_arithmetic.h"
#include "u_sheet_bounds.h"
#include "u_sheet_strips.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>
#include <stdexcept>
#include <string>

namespace {

// The mixes tried beyond the plans on one size.
constexpr int kMostMixesTried = 12;
// The numbers of sheets of the offers but the last gone through for the bound.
constexpr int64_t kMostCountsVisited = 50000;
// The sets of offers that conditions are drawn up for.
constexpr size_t kMostSets = 256;
// The most sizes on sale whose pieces are measured for conditions beside their area.
constexpr size_t kMostSizesMeasured = 8;

using Counts = std::vector<int64_t>; // sheets of each offer
using OfferSet = uint64_t;           // offers, one bit each

// What a plan is judged by, least first.
struct Objective {
    int64_t cost = 0;
    int64_t sheets = 0;
    int64_t area = 0; // of the sheets as bought
    auto operator<=>(const Objective&) const = default;
};

// A condition that the numbers of sheets of every plan meet: the sum over the offers of
// weight[i] * n_i is at least `need`.
struct Condition {
    std::vector<int64_t> weight;
    int64_t need = 0;
};

// The offers as the search sees them.
struct Market {
    std::vector<SheetSize> sizes; // as bought
    std::vector<SheetSize> usable;
    // The price, or 1 when some offer on sale has no price; 0 for stock on hand.
    std::vector<int64_t> unitCost;
    Counts onHand;       // the sheets of each offer on hand; 0 for one on sale
    OfferSet onSale = 0; // the offers on sale, without a limit
    bool priced = false;

    explicit Market(const std::vector<SheetOffer>& offers, int64_t edgeTrim) {
        priced = std::all_of(offers.begin(), offers.end(), [](const SheetOffer& offer) {
            return offer.onHand > 0 || offer.priceCents.has_value();
        });
        for (size_t i = 0; i < offers.size(); ++i) {
            const SheetOffer& offer = offers[i];
            sizes.push_back(offer.size);
            usable.push_back(UsablePart(offer.size, edgeTrim));
            unitCost.push_back(offer.onHand > 0 ? 0 : priced ? *offer.priceCents : 1);
            onHand.push_back(offer.onHand);
            if (offer.onHand == 0)
                onSale |= OfferSet{1} << i;
        }
    }

    bool AnyOnHand() const {
        return std::any_of(onHand.begin(), onHand.end(), [](int64_t n) { return n > 0; });
    }

    Objective Of(const Counts& counts) const {
        Objective objective;
        for (size_t i = 0; i < counts.size(); ++i) {
            objective.cost += unitCost[i] * counts[i];
            objective.sheets += counts[i];
            objective.area += sizes[i].width * sizes[i].length * counts[i];
        }
        return objective;
    }
};

// The ways a piece may lie that fit in `space`.
std::vector<SheetSize> WaysIn(const SheetSize& piece, const SheetSize& space, bool mayRotate) {
    std::vector<SheetSize> ways;
    for (const SheetSize& way : {piece, SheetSize{piece.length, piece.width}}) {
        if (way.width <= space.width && way.length <= space.length)
            ways.push_back(way);
        if (!mayRotate)
            break;
    }
    return ways;
}

OfferSet OffersThatHold(const SheetSize& piece, const Market& market, bool mayRotate) {
    OfferSet held = 0;
    for (size_t i = 0; i < market.usable.size(); ++i)
        if (!WaysIn(piece, market.usable[i], mayRotate).empty())
            held |= OfferSet{1} << i;
    return held;
}

// Whether no two pieces that are like this one on every size that holds it share a sheet:
// wider than half of what a cut leaves across and longer than half of it along.
bool NeedsASheetAlone(const SheetSize& piece, OfferSet held, const Market& market,
                      const SheetCutting& cutting) {
    for (size_t i = 0; i < market.usable.size(); ++i) {
        if (!(held >> i & 1))
            continue;
        const SheetSize& space = market.usable[i];
        for (const SheetSize& way : WaysIn(piece, space, cutting.mayRotate))
            if (way.width * 2 <= space.width - cutting.kerf ||
                way.length * 2 <= space.length - cutting.kerf)
                return false;
    }
    return true;
}

// The sets of offers worth a condition: the unions of the sets of offers that hold a piece.
std::vector<OfferSet> ConditionedSets(const std::vector<OfferSet>& held) {
    std::vector<OfferSet> sets;
    for (OfferSet set : held)
        if (std::find(sets.begin(), sets.end(), set) == sets.end())
            sets.push_back(set);
    for (size_t a = 0; a < sets.size() && sets.size() < kMostSets; ++a)
        for (size_t b = 0; b < a && sets.size() < kMostSets; ++b) {
            OfferSet both = sets[a] | sets[b];
            if (std::find(sets.begin(), sets.end(), both) == sets.end())
                sets.push_back(both);
        }
    return sets;
}

// What the pieces on sheets of `set` measure, each on the size of `set` that measures it
// least, against what each sheet holds: by each way of measuring on every size, and by the
// way that asks for most on each size alone.
Condition MeasureCondition(const std::vector<OfferSet>& held,
                           const std::vector<SheetMeasures>& measures, OfferSet set) {
    Condition condition{std::vector<int64_t>(measures.size(), 0), 0};
    std::vector<size_t> offers;
    for (size_t i = 0; i < measures.size(); ++i)
        if (set >> i & 1) {
            condition.weight[i] = measures[i].Capacity();
            offers.push_back(i);
        }
    // What the pieces need with way ways[i] of measuring on size i.
    auto need = [&](const std::vector<size_t>& ways) {
        int64_t total = 0;
        for (size_t p = 0; p < held.size(); ++p) {
            if ((held[p] & ~set) != 0)
                continue;
            std::optional<int64_t> least;
            for (size_t i : offers)
                if (std::optional<int64_t> measure = measures[i].Of(ways[i], p))
                    least = std::min(least.value_or(*measure), *measure);
            total += least.value_or(0);
        }
        return total;
    };
    std::vector<size_t> ways(measures.size(), 0), mostOnEach(measures.size(), 0);
    std::vector<int64_t> most(measures.size(), -1);
    for (size_t m = 0; m < SheetMeasures::Count(); ++m) {
        std::fill(ways.begin(), ways.end(), m);
        condition.need = std::max(condition.need, need(ways));
        for (size_t i : offers) {
            int64_t alone = 0;
            for (size_t p = 0; p < held.size(); ++p)
                if ((held[p] & ~set) == 0)
                    alone += measures[i].Of(m, p).value_or(0);
            if (alone > most[i]) {
                most[i] = alone;
                mostOnEach[i] = m;
            }
        }
    }
    condition.need = std::max(condition.need, need(mostOnEach));
    return condition;
}

// The area conditions and the count conditions, in that order, and how many are of area;
// then, for a few sizes on sale, the conditions on the measures of the pieces.
std::vector<Condition> Conditions(const std::vector<SheetSize>& pieces,
                                  const std::vector<OfferSet>& held, const Market& market,
                                  const SheetCutting& cutting, size_t& areaConditions) {
    const int64_t kerf = cutting.kerf;
    std::vector<OfferSet> sets = ConditionedSets(held);
    std::vector<Condition> area, count;
    for (OfferSet set : sets) {
        Condition byArea{std::vector<int64_t>(market.sizes.size(), 0), 0};
        Condition byCount = byArea;
        for (size_t i = 0; i < market.sizes.size(); ++i)
            if (set >> i & 1) {
                const SheetSize& space = market.usable[i];
                byArea.weight[i] = (space.width + kerf) * (space.length + kerf);
                byCount.weight[i] = 1;
            }
        for (size_t p = 0; p < pieces.size(); ++p)
            if ((held[p] & ~set) == 0) {
                byArea.need += (pieces[p].width + kerf) * (pieces[p].length + kerf);
                byCount.need += NeedsASheetAlone(pieces[p], held[p], market, cutting) ? 1 : 0;
            }
        area.push_back(std::move(byArea));
        count.push_back(std::move(byCount));
    }
    areaConditions = area.size();
    area.insert(area.end(), count.begin(), count.end());
    if (market.sizes.size() <= kMostSizesMeasured) {
        std::vector<SheetMeasures> measures;
        for (const SheetSize& space : market.usable)
            measures.emplace_back(pieces, space, kerf, cutting.mayRotate);
        for (OfferSet set : sets)
            area.push_back(MeasureCondition(held, measures, set));
    }
    return area;
}

// What each condition alone asks for at the unit cost per weight of the cheapest offer it
// counts, the most of them, once the sheets on hand (`onHand[i]` of offer i, 0 for no
// limit) have done all they can: no numbers that meet the conditions cost less.
int64_t LeastCost(const std::vector<Condition>& conditions, const std::vector<int64_t>& unitCost,
                  const Counts& onHand) {
    int64_t least = 0;
    for (const Condition& condition : conditions) {
        int64_t need = condition.need;
        for (size_t i = 0; i < onHand.size(); ++i)
            need -= condition.weight[i] * onHand[i];
        if (need <= 0)
            continue;
        int64_t cheapest = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < unitCost.size(); ++i)
            if (condition.weight[i] > 0 && onHand[i] == 0)
                cheapest = std::min(cheapest, CeilDiv(need * unitCost[i], condition.weight[i]));
        if (cheapest < std::numeric_limits<int64_t>::max())
            least = std::max(least, cheapest);
    }
    return least;
}

// Numbers of sheets with their objective, the least first out of a priority queue.
struct Mix {
    Objective objective;
    Counts counts;
    bool operator>(const Mix& other) const { return objective > other.objective; }
};

// Goes through the numbers of sheets of every offer but the last, up to `most` of each,
// and gives each the fewest of the last that meet the conditions, if any do and the mix
// costs no more than `costLimit`.
class CountSearch {
public:
    CountSearch(const std::vector<Condition>& conditions, const Market& market, const Counts& most,
                size_t last, int64_t costLimit, const std::stop_token& stop)
        : conditions_(conditions), market_(market), most_(most), last_(last), costLimit_(costLimit),
          stop_(stop), counts_(most.size(), 0) {
        Visit(0, 0);
    }

    std::vector<Mix> mixes;
    bool finished = true; // every number was gone through

private:
    void Visit(size_t offer, int64_t cost) {
        if (++visited_ > kMostCountsVisited || stop_.stop_requested()) {
            finished = false;
            return;
        }
        if (offer == most_.size()) {
            Complete();
            return;
        }
        if (offer == last_) {
            Visit(offer + 1, cost);
            return;
        }
        for (int64_t n = 0; n <= most_[offer] && finished; ++n) {
            int64_t withThese = cost + market_.unitCost[offer] * n;
            if (withThese > costLimit_)
                break;
            counts_[offer] = n;
            Visit(offer + 1, withThese);
        }
        counts_[offer] = 0;
    }

    void Complete() {
        int64_t fewest = 0;
        for (const Condition& condition : conditions_) {
            int64_t have = 0;
            for (size_t i = 0; i < counts_.size(); ++i)
                if (i != last_)
                    have += condition.weight[i] * counts_[i];
            if (have >= condition.need)
                continue;
            if (condition.weight[last_] == 0)
                return;
            fewest = std::max(fewest, CeilDiv(condition.need - have, condition.weight[last_]));
        }
        if (fewest > most_[last_])
            return;
        Counts counts = counts_;
        counts[last_] = fewest;
        Objective objective = market_.Of(counts);
        if (objective.cost <= costLimit_)
            mixes.push_back({objective, std::move(counts)});
    }

    const std::vector<Condition>& conditions_;
    const Market& market_;
    const Counts& most_;
    size_t last_;
    int64_t costLimit_;
    std::stop_token stop_;
    Counts counts_;
    int64_t visited_ = 0;
};

// A plan for the pieces that fit some offer, with their indices among those pieces.
struct Plan {
    SheetsOfSizes layout;
    Objective objective;
};

Plan PlanOf(SheetsOfSizes layout, const Market& market) {
    Counts counts(market.sizes.size(), 0);
    for (size_t offer : layout.sizeOf)
        ++counts[offer];
    return {std::move(layout), market.Of(counts)};
}

// The best of the plans on one size, each size on sale that holds every piece, and of the
// plan that lays pieces on the sheets on hand first; where none of these is, pieces go on
// new sheets of the size on sale that gives the most usable area for its cost.
Plan PlanOnOneSize(const std::vector<SheetSize>& pieces, const std::vector<OfferSet>& held,
                   const Market& market, const SheetCutting& cutting, std::stop_token stop) {
    std::optional<Plan> best;
    for (size_t offer = 0; offer < market.sizes.size(); ++offer) {
        if (!(market.onSale >> offer & 1) ||
            !std::all_of(held.begin(), held.end(), [&](OfferSet set) { return set >> offer & 1; }))
            continue;
        SheetCutting one = cutting;
        one.sheet = market.sizes[offer];
        SheetPacking packing = PackSheets(pieces, one, stop);
        Plan plan =
            PlanOf({packing.sheets, std::vector<size_t>(packing.sheets.size(), offer)}, market);
        if (!best || plan.objective < best->objective)
            best = std::move(plan);
    }
    std::vector<size_t> preferred;
    for (size_t offer = 0; offer < market.sizes.size(); ++offer)
        if (market.onSale >> offer & 1)
            preferred.push_back(offer);
    if (market.AnyOnHand())
        if (std::optional<SheetsOfSizes> layout =
                PackOnSizes(pieces, market.sizes, market.onHand, preferred, cutting)) {
            Plan plan = PlanOf(std::move(*layout), market);
            if (!best || plan.objective < best->objective)
                best = std::move(plan);
        }
    if (best)
        return *best;
    auto area = [&](size_t offer) {
        return market.usable[offer].width * market.usable[offer].length;
    };
    std::stable_sort(preferred.begin(), preferred.end(), [&](size_t a, size_t b) {
        return std::pair(market.unitCost[a] * area(b), -area(a)) <
               std::pair(market.unitCost[b] * area(a), -area(b));
    });
    Counts none(market.sizes.size(), 0);
    return PlanOf(*PackOnSizes(pieces, market.sizes, none, preferred, cutting, 0, stop), market);
}

// The most sheets of each offer worth trying: no more than the pieces that it holds, no
// more than cost `costLimit` alone, and no more than there are on hand.
Counts MostOfEach(const std::vector<OfferSet>& held, const Market& market, int64_t costLimit) {
    Counts most(market.sizes.size(), 0);
    for (size_t offer = 0; offer < most.size(); ++offer) {
        most[offer] =
            std::count_if(held.begin(), held.end(), [&](OfferSet set) { return set >> offer & 1; });
        if (market.unitCost[offer] > 0)
            most[offer] = std::min(most[offer], costLimit / market.unitCost[offer]);
        if (market.onHand[offer] > 0)
            most[offer] = std::min(most[offer], market.onHand[offer]);
    }
    return most;
}

SheetMix OnOneSize(const std::vector<SheetSize>& pieces, const SheetOffer& offer,
                   const SheetCutting& cutting, std::stop_token stop) {
    SheetCutting one = cutting;
    one.sheet = offer.size;
    SheetMix mix;
    mix.packing = PackSheets(pieces, one, stop);
    mix.offerOf.assign(mix.packing.sheets.size(), 0);
    mix.priced = offer.priceCents.has_value();
    int64_t unitCost = offer.priceCents.value_or(1);
    mix.cost = static_cast<int64_t>(mix.packing.sheets.size()) * unitCost;
    mix.bound = mix.packing.bound * unitCost;
    mix.stopped = stop.stop_requested();
    return mix;
}

// The pieces that fit some offer on sale, and with which offers.
struct FittingPieces {
    std::vector<size_t> index; // among all the pieces
    std::vector<SheetSize> sizes;
    std::vector<OfferSet> held;
};

FittingPieces Fitting(const std::vector<SheetSize>& pieces, const Market& market, bool mayRotate,
                      std::vector<size_t>& tooLarge) {
    FittingPieces fitting;
    for (size_t p = 0; p < pieces.size(); ++p) {
        OfferSet held = OffersThatHold(pieces[p], market, mayRotate);
        if ((held & market.onSale) == 0) {
            tooLarge.push_back(p);
            continue;
        }
        fitting.index.push_back(p);
        fitting.sizes.push_back(pieces[p]);
        fitting.held.push_back(held);
    }
    return fitting;
}

// Tries the mixes from the cheapest up, a few of them, while they cost less than `best`;
// each mix that fails gives way to the same with one more sheet of the last offer. A mix
// that costs `bound` is tried hardest, as its layout proves that no plan costs less.
void TryMixes(std::priority_queue<Mix, std::vector<Mix>, std::greater<>>& mixes,
              const FittingPieces& pieces, const Market& market, const SheetCutting& cutting,
              const Counts& most, size_t last, int64_t bound, Plan& best, std::stop_token stop) {
    for (int tried = 0; tried < kMostMixesTried && !mixes.empty() && !stop.stop_requested();
         ++tried) {
        Mix next = mixes.top();
        mixes.pop();
        if (!(next.objective < best.objective))
            return;
        const StripEffort effort =
            next.objective.cost == bound ? StripEffort::ToProve : StripEffort::Usual;
        std::optional<SheetsOfSizes> layout =
            PackInStrips(pieces.sizes, market.sizes, next.counts, cutting, stop, effort);
        if (!layout)
            layout = PackOnSizes(pieces.sizes, market.sizes, next.counts, {}, cutting,
                                 kShuffledOrders, stop);
        if (layout) {
            best = PlanOf(std::move(*layout), market);
            return;
        }
        if (next.counts[last] < most[last]) {
            ++next.counts[last];
            next.objective = market.Of(next.counts);
            mixes.push(std::move(next));
        }
    }
}

// Lays the pieces of the emptiest sheets of `best` (the one with the least area of pieces,
// then the two) out again on the size that costs least for them alone, where the plan then
// costs less.
// Whether `layout` takes no more sheets of each size on hand than there are: the sheets
// kept and the sheets relaid are each within it, but not always together.
bool WithinStockOnHand(const SheetsOfSizes& layout, const Market& market) {
    for (size_t offer = 0; offer < market.onHand.size(); ++offer)
        if (market.onHand[offer] > 0 &&
            std::count(layout.sizeOf.begin(), layout.sizeOf.end(), offer) > market.onHand[offer])
            return false;
    return true;
}

void RelayEmptiest(Plan& best, const FittingPieces& pieces, const Market& market,
                   const SheetCutting& cutting, std::stop_token stop) {
    for (size_t emptiest = 1; emptiest <= std::min<size_t>(2, best.layout.sheets.size());
         ++emptiest) {
        if (stop.stop_requested())
            return;
        const std::vector<std::vector<PlacedPiece>>& sheets = best.layout.sheets;
        std::vector<std::pair<int64_t, size_t>> byArea; // of the pieces on each sheet
        for (size_t s = 0; s < sheets.size(); ++s) {
            int64_t area = 0;
            for (const PlacedPiece& placed : sheets[s])
                area += placed.width * placed.length;
            byArea.push_back({area, s});
        }
        std::sort(byArea.begin(), byArea.end());
        std::vector<SheetSize> relaid;
        std::vector<OfferSet> held;
        std::vector<size_t> index; // of each piece relaid among the pieces
        SheetsOfSizes layout;
        for (size_t n = 0; n < byArea.size(); ++n) {
            const size_t s = byArea[n].second;
            if (n >= emptiest) {
                layout.sheets.push_back(sheets[s]);
                layout.sizeOf.push_back(best.layout.sizeOf[s]);
                continue;
            }
            for (const PlacedPiece& placed : sheets[s]) {
                relaid.push_back(pieces.sizes[placed.piece]);
                held.push_back(pieces.held[placed.piece]);
                index.push_back(placed.piece);
            }
        }
        Plan part = PlanOnOneSize(relaid, held, market, cutting, stop);
        for (size_t s = 0; s < part.layout.sheets.size(); ++s) {
            for (PlacedPiece& placed : part.layout.sheets[s])
                placed.piece = index[placed.piece];
            layout.sheets.push_back(std::move(part.layout.sheets[s]));
            layout.sizeOf.push_back(part.layout.sizeOf[s]);
        }
        Plan candidate = PlanOf(std::move(layout), market);
        if (candidate.objective < best.objective && WithinStockOnHand(candidate.layout, market))
            best = std::move(candidate);
    }
}

void CheckOffers(const std::vector<SheetOffer>& offers) {
    if (std::none_of(offers.begin(), offers.end(),
                     [](const SheetOffer& offer) { return offer.onHand == 0; }))
        throw std::invalid_argument("No sheet size is on sale");
    if (offers.size() > kMostSheetSizes)
        throw std::invalid_argument("More than " + std::to_string(kMostSheetSizes) +
                                    " sheet sizes are on sale");
    for (const SheetOffer& offer : offers) {
        if (offer.priceCents.value_or(0) < 0)
            throw std::invalid_argument("A sheet size is on sale at a price below zero");
        if (offer.onHand < 0)
            throw std::invalid_argument("Sheets on hand cannot number below zero");
    }
}

} // namespace

SheetMix BuySheets(const std::vector<SheetSize>& pieces, const std::vector<SheetOffer>& offers,
                   const SheetCutting& cutting, std::stop_token stop) {
    CheckOffers(offers);
    if (offers.size() == 1)
        return OnOneSize(pieces, offers.front(), cutting, stop);
    const Market market(offers, cutting.edgeTrim);
    SheetMix mix;
    mix.priced = market.priced;
    const FittingPieces fitting = Fitting(pieces, market, cutting.mayRotate, mix.packing.tooLarge);
    size_t areaConditions = 0;
    const std::vector<Condition> conditions =
        Conditions(fitting.sizes, fitting.held, market, cutting, areaConditions);

    Plan best = PlanOnOneSize(fitting.sizes, fitting.held, market, cutting, stop);
    const Counts most = MostOfEach(fitting.held, market, best.objective.cost);
    // Of the offers on sale, the one with the most sheets worth trying.
    size_t last = static_cast<size_t>(std::countr_zero(market.onSale));
    for (size_t offer = 0; offer < most.size(); ++offer)
        if ((market.onSale >> offer & 1) && most[offer] > most[last])
            last = offer;
    CountSearch search(conditions, market, most, last, best.objective.cost, stop);
    std::priority_queue<Mix, std::vector<Mix>, std::greater<>> mixes(std::greater<>{},
                                                                     std::move(search.mixes));
    mix.bound = search.finished && !mixes.empty()
                    ? mixes.top().objective.cost
                    : LeastCost(conditions, market.unitCost, market.onHand);
    TryMixes(mixes, fitting, market, cutting, most, last, mix.bound, best, stop);
    if (best.objective.cost > mix.bound)
        RelayEmptiest(best, fitting, market, cutting, stop);

    for (std::vector<PlacedPiece>& sheet : best.layout.sheets)
        for (PlacedPiece& placed : sheet)
            placed.piece = fitting.index[placed.piece];
    mix.packing.sheets = std::move(best.layout.sheets);
    mix.offerOf = std::move(best.layout.sizeOf);
    mix.cost = best.objective.cost;
    const std::vector<int64_t> ones(offers.size(), 1);
    const Counts noLimits(offers.size(), 0);
    mix.packing.areaBound = LeastCost(
        {conditions.begin(), conditions.begin() + static_cast<std::ptrdiff_t>(areaConditions)},
        ones, noLimits);
    // Without prices the cost counts the sheets bought, which leaves the sheets on hand out.
    mix.packing.bound =
        market.priced || market.AnyOnHand() ? LeastCost(conditions, ones, noLimits) : mix.bound;
    mix.stopped = stop.stop_requested();
    return mix;
}
