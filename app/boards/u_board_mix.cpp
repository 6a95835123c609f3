#include "u_board_mix.h"

#include "u_arithmetic.h"
#include "u_board_mix_fit.h"
#include "u_board_mix_rules.h"
#include "u_cutlist_bounds.h"
#include "u_cutlist_groups.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// How many counts of boards, at most, are tried by filling the boards fullest first: each
// try takes about as long as a search of a few thousand steps.
constexpr size_t QUICK_TRIES = 32;
// How long, at most, going through the counts of boards before the first plan may take, in
// lengths on sale looked at by the rules: with many lengths on sale there are too many counts
// to go through them all.
constexpr int64_t MOST_RULE_STEPS = 2000000;
// How many of the counts gone through are tried, at most, by packing their boards.
constexpr size_t MOST_COUNTS_TRIED = 20000;
// How many counts of the boards on hand, at most, the counts of boards go through; beyond
// it (many lengths on hand) the first plan stands, with the bound of the length of the
// pieces alone.
constexpr int64_t MOST_COUNTS_ON_HAND = 4096;

// A length on sale or on hand as the choice sees it: what a board of it costs, one when
// boards are counted, none on hand; and how many there are on hand (0 on sale).
struct BoardKind {
    int64_t length = 0;
    int64_t cost = 0;
    size_t offer = 0;
    int onHand = 0;
};

// What orders the counts of boards: their cost, then how many boards, then their length.
struct MixKey {
    int64_t cost = 0, boards = 0, length = 0;
    auto operator<=>(const MixKey&) const = default;
};

// The boards chosen, as indices into the pieces that some board holds, with the kind of
// each, and the bounds that no plan beats.
struct Choice {
    std::vector<std::vector<size_t>> boards;
    std::vector<size_t> kinds;
    int64_t bound = 0;
    int64_t boardsBound = 0;
};

void CheckInput(const std::vector<int64_t>& lengths, const std::vector<BoardOffer>& offers) {
    for (int64_t length : lengths)
        if (length < 1)
            throw std::invalid_argument("A piece of " + std::to_string(length) + " has no length");
    for (const BoardOffer& offer : offers) {
        if (offer.steps < 1)
            throw std::invalid_argument("A board of " + std::to_string(offer.steps) +
                                        " has no length");
        if (offer.priceCents && *offer.priceCents < 0)
            throw std::invalid_argument("A board cannot cost " + std::to_string(*offer.priceCents) +
                                        " cents");
        if (offer.onHand < 0)
            throw std::invalid_argument("Boards on hand cannot number below zero");
    }
}

// The lengths on sale, longest first, without those that make no better plan than a length
// at least as long: one no cheaper when priced, the same length when counted. Then the
// boards on hand, each a kind of its own, go in among them, before those of their length.
std::vector<BoardKind> KindsOnSale(const std::vector<BoardOffer>& offers, bool priced) {
    auto cost = [&](size_t o) { return priced ? *offers[o].priceCents : 1; };
    std::vector<size_t> order(offers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (offers[a].steps != offers[b].steps)
            return offers[a].steps > offers[b].steps;
        return cost(a) < cost(b);
    });
    std::vector<BoardKind> kinds;
    for (size_t o : order) {
        if (offers[o].onHand > 0)
            continue;
        if (kinds.empty() ||
            (kinds.back().length > offers[o].steps && (!priced || kinds.back().cost > cost(o))))
            kinds.push_back({offers[o].steps, cost(o), o});
    }
    for (size_t o : order)
        if (offers[o].onHand > 0) {
            BoardKind onHand{offers[o].steps, 0, o,
                             static_cast<int>(std::min<int64_t>(offers[o].onHand, 1 << 20))};
            kinds.insert(std::find_if(kinds.begin(), kinds.end(),
                                      [&](const BoardKind& kind) {
                                          return kind.onHand == 0 && kind.length <= onHand.length;
                                      }),
                         onHand);
        }
    return kinds;
}

bool AnyOnHand(const std::vector<BoardKind>& kinds) {
    return std::any_of(kinds.begin(), kinds.end(),
                       [](const BoardKind& kind) { return kind.onHand > 0; });
}

// The longest length on sale.
int64_t LongestOnSale(const std::vector<BoardKind>& kinds) {
    for (const BoardKind& kind : kinds)
        if (kind.onHand == 0)
            return kind.length;
    return 0;
}

MixKey KeyOf(const std::vector<int>& counts, const std::vector<BoardKind>& kinds) {
    MixKey key;
    for (size_t k = 0; k < kinds.size(); ++k) {
        key.cost += counts[k] * kinds[k].cost;
        key.boards += counts[k];
        key.length += counts[k] * kinds[k].length;
    }
    return key;
}

std::vector<int> CountsOf(const MixPacking& packing, size_t kinds) {
    std::vector<int> counts(kinds, 0);
    for (const MixBoard& board : packing)
        ++counts[board.kind];
    return counts;
}

// Every count of boards of each kind that the rules allow and that comes before `ceiling`,
// with no more boards of a kind than the pieces it holds, in order; or, where there are too
// many to go through or a stop is requested, some of them.
class CountsBefore {
public:
    CountsBefore(const std::vector<BoardKind>& kinds, const BoardCountRules& rules,
                 std::vector<int> most, MixKey ceiling, const std::stop_token& stop)
        : kinds_(kinds), rules_(rules), most_(std::move(most)), ceiling_(ceiling), stop_(stop),
          counts_(kinds.size(), 0) {}

    std::vector<std::vector<int>> InOrder() {
        Choose(0);
        std::stable_sort(found_.begin(), found_.end(), [&](const auto& a, const auto& b) {
            return KeyOf(a, kinds_) < KeyOf(b, kinds_);
        });
        return std::move(found_);
    }

    // Whether InOrder gave every count.
    bool Complete() const { return complete_; }

private:
    // Whether the rules allow the counts, and the going through may go on.
    bool Allowed() {
        ruleSteps_ += static_cast<int64_t>(kinds_.size());
        if (ruleSteps_ > MOST_RULE_STEPS || (++looks_ % 64 == 0 && stop_.stop_requested()))
            complete_ = false;
        return complete_ && rules_.Allow(counts_);
    }

    void Choose(size_t k) {
        if (k + 1 == kinds_.size()) {
            ChooseLast(k);
            return;
        }
        for (int n = 0; n <= most_[k] && complete_; ++n) {
            counts_[k] = n;
            if (KeyOf(counts_, kinds_) >= ceiling_)
                break;
            if (AllowedWithMostAfter(k))
                Choose(k + 1);
        }
        counts_[k] = 0;
    }

    // The rules hold for more boards whenever they hold for fewer: the fewest boards of the
    // last kind that they allow are found by halving.
    void ChooseLast(size_t k) {
        int low = 0, high = most_[k] + 1;
        while (low < high) {
            counts_[k] = (low + high) / 2;
            if (Allowed())
                high = counts_[k];
            else
                low = counts_[k] + 1;
        }
        for (counts_[k] = low; complete_ && counts_[k] <= most_[k]; ++counts_[k]) {
            if (KeyOf(counts_, kinds_) >= ceiling_)
                break;
            found_.push_back(counts_);
        }
        counts_[k] = 0;
    }

    bool AllowedWithMostAfter(size_t k) {
        std::copy(most_.begin() + static_cast<std::ptrdiff_t>(k + 1), most_.end(),
                  counts_.begin() + static_cast<std::ptrdiff_t>(k + 1));
        bool allowed = Allowed();
        std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(k + 1), counts_.end(), 0);
        return allowed;
    }

    const std::vector<BoardKind>& kinds_;
    const BoardCountRules& rules_;
    std::vector<int> most_;
    MixKey ceiling_;
    const std::stop_token& stop_;
    std::vector<int> counts_;
    std::vector<std::vector<int>> found_;
    int64_t ruleSteps_ = 0;
    int64_t looks_ = 0;
    bool complete_ = true;
};

// How many pieces each kind holds, and no more than there are on hand.
std::vector<int> PiecesHeld(const PieceGroups& groups, const std::vector<BoardKind>& kinds) {
    std::vector<int> held;
    for (const BoardKind& kind : kinds) {
        int pieces = 0;
        for (size_t g = 0; g < groups.lengths.size(); ++g)
            pieces += groups.lengths[g] <= kind.length ? groups.counts[g] : 0;
        held.push_back(kind.onHand > 0 ? std::min(pieces, kind.onHand) : pieces);
    }
    return held;
}

MixPacking AsMix(const std::vector<std::vector<size_t>>& boards, const PieceGroups& groups) {
    std::vector<size_t> groupOf(std::accumulate(groups.counts.begin(), groups.counts.end(), 0));
    for (size_t g = 0; g < groups.members.size(); ++g)
        for (size_t piece : groups.members[g])
            groupOf[piece] = g;
    MixPacking packing;
    for (const std::vector<size_t>& board : boards) {
        packing.push_back({0, {}});
        for (size_t piece : board)
            packing.back().groups.push_back(groupOf[piece]);
    }
    return packing;
}

Choice AsChoice(MixPacking packing, const PieceGroups& groups) {
    std::stable_sort(packing.begin(), packing.end(),
                     [](const MixBoard& a, const MixBoard& b) { return a.kind < b.kind; });
    std::vector<size_t> nextMember(groups.lengths.size(), 0);
    Choice choice;
    for (const MixBoard& board : packing) {
        std::vector<size_t> pieces;
        for (size_t g : board.groups)
            pieces.push_back(groups.members[g][nextMember[g]++]);
        choice.boards.push_back(std::move(pieces));
        choice.kinds.push_back(board.kind);
    }
    return choice;
}

Choice OnOneLength(const std::vector<int64_t>& pieces, const BoardKind& kind, int64_t searchSteps,
                   const std::stop_token& stop) {
    BoardPacking packing = PackBoards(pieces, kind.length, searchSteps, stop);
    size_t boards = packing.boards.size();
    return {std::move(packing.boards), std::vector<size_t>(boards, 0), packing.bound * kind.cost,
            packing.bound};
}

// The first plan, which the counts tried have to beat, and the fewest boards any plan
// needs: when priced or with boards on hand, the pieces by best fit on the boards on hand
// and the longest boards on sale, and the bounds of the longest length; when counted, the
// fewest boards of the longest length.
std::pair<MixPacking, int64_t> StartingPlan(const std::vector<int64_t>& pieces,
                                            const PieceGroups& groups,
                                            const std::vector<BoardKind>& kinds,
                                            const std::vector<int64_t>& lengths, bool priced,
                                            int64_t searchSteps, const std::stop_token& stop) {
    if (!priced && !AnyOnHand(kinds)) {
        BoardPacking packing = PackBoards(pieces, lengths.front(), searchSteps, stop);
        return {AsMix(packing.boards, groups), packing.bound};
    }
    std::vector<int> alone(lengths.size(), 0);
    for (size_t k = 0; k < kinds.size(); ++k)
        alone[k] = kinds[k].onHand;
    auto longestOnSale = std::find_if(kinds.begin(), kinds.end(),
                                      [](const BoardKind& kind) { return kind.onHand == 0; });
    alone[static_cast<size_t>(longestOnSale - kinds.begin())] = static_cast<int>(pieces.size());
    return {*BestFitDecreasing(groups, lengths, alone), LowerBound(groups, lengths.front()).boards};
}

// The first of the counts `open` whose boards, filled fullest first, hold the pieces, tried on
// no more than QUICK_TRIES of them, spread evenly from the first.
std::optional<MixPacking> FirstFullestPacking(const std::vector<std::vector<int>>& open,
                                              const PieceGroups& groups,
                                              const std::vector<int64_t>& lengths,
                                              const std::stop_token& stop) {
    size_t tries = std::min(open.size(), QUICK_TRIES);
    for (size_t t = 0; t < tries && !stop.stop_requested(); ++t)
        if (auto packed = FullestBoardsFirst(groups, lengths, open[t * open.size() / tries]))
            return packed;
    return std::nullopt;
}

// No plan costs less, by counting alone: the boards need at least `fewestBoards` boards, each
// costing no less than the cheapest; and the pieces that only the longest few kinds hold need
// boards of those kinds as long as they are in all, at no less than the lowest price per
// length among those kinds.
int64_t BoundByCounting(const PieceGroups& groups, const std::vector<BoardKind>& kinds,
                        int64_t fewestBoards) {
    int64_t cheapest = kinds.front().cost;
    for (const BoardKind& kind : kinds)
        cheapest = std::min(cheapest, kind.cost);
    int64_t bound = fewestBoards * cheapest;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const int64_t shorter = k + 1 < kinds.size() ? kinds[k + 1].length : 0;
        int64_t need = 0;
        for (size_t g = 0; g < groups.lengths.size() && groups.lengths[g] > shorter; ++g)
            need += groups.lengths[g] * groups.counts[g];
        int64_t least = std::numeric_limits<int64_t>::max();
        for (size_t j = 0; j <= k; ++j)
            least = std::min(least, CeilDiv(need * kinds[j].cost, kinds[j].length));
        bound = std::max(bound, least);
    }
    return bound;
}

// Whether the counts of the boards on hand, no more than `most` of each kind, are more
// than MOST_COUNTS_ON_HAND.
bool TooManyCountsOnHand(const std::vector<BoardKind>& kinds, const std::vector<int>& most) {
    int64_t counts = 1;
    for (size_t k = 0; k < kinds.size() && counts <= MOST_COUNTS_ON_HAND; ++k)
        if (kinds[k].onHand > 0)
            counts *= most[k] + 1;
    return counts > MOST_COUNTS_ON_HAND;
}

// No plan costs less than the boards on sale that the length of the pieces beyond that of
// the boards on hand needs, each at the least cost per length.
int64_t LengthBound(const std::vector<int64_t>& pieces, const std::vector<BoardKind>& kinds) {
    int64_t need = std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
    for (const BoardKind& kind : kinds)
        need -= kind.length * kind.onHand;
    int64_t least = 0;
    if (need <= 0)
        return least;
    least = std::numeric_limits<int64_t>::max();
    for (const BoardKind& kind : kinds)
        if (kind.onHand == 0)
            least = std::min(least, (need * kind.cost + kind.length - 1) / kind.length);
    return least;
}

Choice OnSeveralLengths(const std::vector<int64_t>& pieces, const std::vector<BoardKind>& kinds,
                        bool priced, int64_t searchSteps, const std::stop_token& stop) {
    PieceGroups groups = GroupByLength(pieces);
    std::vector<int64_t> lengths;
    for (const BoardKind& kind : kinds)
        lengths.push_back(kind.length);
    auto [plan, fewestBoards] =
        StartingPlan(pieces, groups, kinds, lengths, priced, searchSteps, stop);
    BoardCountRules rules(groups, lengths);
    rules.AtLeast(fewestBoards);
    const MixKey ceiling = KeyOf(CountsOf(plan, kinds.size()), kinds);
    const std::vector<int> most = PiecesHeld(groups, kinds);
    if (TooManyCountsOnHand(kinds, most)) {
        Choice choice = AsChoice(std::move(plan), groups);
        choice.bound = LengthBound(pieces, kinds);
        choice.boardsBound = fewestBoards;
        return choice;
    }

    MixSearch search(groups, lengths, searchSteps, stop);
    CountsBefore before(kinds, rules, most, ceiling, stop);
    std::vector<std::vector<int>> inOrder = before.InOrder();
    // The cost of the first count not ruled out; where the counts are cut short, no plan
    // costs less than the count where they stop.
    std::optional<int64_t> bound;
    std::vector<std::vector<int>> open; // counts before the plan, neither ruled out nor packed
    for (size_t c = 0; c < inOrder.size(); ++c) {
        std::vector<int>& counts = inOrder[c];
        if (c == MOST_COUNTS_TRIED || stop.stop_requested()) {
            bound = bound.value_or(KeyOf(counts, kinds).cost);
            break;
        }
        std::optional<MixPacking> packed = BestFitDecreasing(groups, lengths, counts);
        SearchOutcome outcome = packed ? SearchOutcome::Fits : search.Fits(counts);
        if (outcome == SearchOutcome::DoesNotFit)
            continue;
        if (!bound)
            bound = KeyOf(counts, kinds).cost;
        if (outcome == SearchOutcome::Fits) {
            plan = packed ? std::move(*packed) : search.Packing();
            break;
        }
        open.push_back(std::move(counts));
    }
    if (std::optional<MixPacking> packed = FirstFullestPacking(open, groups, lengths, stop))
        plan = std::move(*packed);
    Choice choice = AsChoice(std::move(plan), groups);
    // Where the counts were not all gone through, one left out may cost less than any that was.
    choice.bound = before.Complete() ? bound.value_or(ceiling.cost)
                                     : BoundByCounting(groups, kinds, fewestBoards);
    // Without prices the cost counts the boards bought, which leaves the boards on hand out.
    choice.boardsBound = priced || AnyOnHand(kinds) ? fewestBoards : choice.bound;
    return choice;
}

} // namespace

BoardMix BuyBoards(const std::vector<int64_t>& lengths, const std::vector<BoardOffer>& offers,
                   int64_t searchSteps, std::stop_token stop) {
    CheckInput(lengths, offers);
    BoardMix mix;
    mix.priced = !offers.empty() && std::all_of(offers.begin(), offers.end(), [](const auto& o) {
        return o.onHand > 0 || o.priceCents.has_value();
    });
    std::vector<BoardKind> kinds = KindsOnSale(offers, mix.priced);
    std::vector<int64_t> pieces; // those that some board holds
    std::vector<size_t> pieceIndex;
    for (size_t p = 0; p < lengths.size(); ++p) {
        if (kinds.empty() || lengths[p] > LongestOnSale(kinds)) {
            mix.tooLong.push_back(p);
            continue;
        }
        pieces.push_back(lengths[p]);
        pieceIndex.push_back(p);
    }
    if (pieces.empty())
        return mix;

    Choice choice = kinds.size() == 1
                        ? OnOneLength(pieces, kinds.front(), searchSteps, stop)
                        : OnSeveralLengths(pieces, kinds, mix.priced, searchSteps, stop);
    for (size_t b = 0; b < choice.boards.size(); ++b) {
        std::vector<size_t> board;
        for (size_t piece : choice.boards[b])
            board.push_back(pieceIndex[piece]);
        mix.boards.push_back(std::move(board));
        const BoardKind& kind = kinds[choice.kinds[b]];
        mix.offerOf.push_back(kind.offer);
        mix.cost += kind.cost;
    }
    mix.bound = choice.bound;
    mix.boardsBound = choice.boardsBound;
    mix.stopped = stop.stop_requested();
    return mix;
}
