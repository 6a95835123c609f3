#include "u_board_mix.h"

#include "u_board_mix_fit.h"
#include "u_board_mix_rules.h"
#include "u_cutlist_bounds.h"
#include "u_cutlist_groups.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// How many counts of boards, at most, are tried by filling the boards fullest first: each
// try takes about as long as a search of a few thousand steps.
constexpr size_t QUICK_TRIES = 32;

// A length on sale as the choice sees it: what a board of it costs, one when boards are
// counted.
struct BoardKind {
    int64_t length = 0;
    int64_t cost = 0;
    size_t offer = 0;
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
    int64_t costBound = 0;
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
    }
}

// The lengths on sale, longest first, without those that make no better plan than a length
// at least as long: one no cheaper when priced, the same length when counted.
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
    for (size_t o : order)
        if (kinds.empty() ||
            (kinds.back().length > offers[o].steps && (!priced || kinds.back().cost > cost(o))))
            kinds.push_back({offers[o].steps, cost(o), o});
    return kinds;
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
// with no more boards of a kind than the pieces it holds, in order.
class CountsBefore {
public:
    CountsBefore(const std::vector<BoardKind>& kinds, const BoardCountRules& rules,
                 std::vector<int> most, MixKey ceiling)
        : kinds_(kinds), rules_(rules), most_(std::move(most)), ceiling_(ceiling),
          counts_(kinds.size(), 0) {}

    std::vector<std::vector<int>> InOrder() {
        Choose(0);
        std::stable_sort(found_.begin(), found_.end(), [&](const auto& a, const auto& b) {
            return KeyOf(a, kinds_) < KeyOf(b, kinds_);
        });
        return std::move(found_);
    }

private:
    void Choose(size_t k) {
        if (k + 1 == kinds_.size()) {
            ChooseLast(k);
            return;
        }
        for (int n = 0; n <= most_[k]; ++n) {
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
            if (rules_.Allow(counts_))
                high = counts_[k];
            else
                low = counts_[k] + 1;
        }
        for (counts_[k] = low; counts_[k] <= most_[k]; ++counts_[k]) {
            if (KeyOf(counts_, kinds_) >= ceiling_)
                break;
            found_.push_back(counts_);
        }
        counts_[k] = 0;
    }

    bool AllowedWithMostAfter(size_t k) {
        std::copy(most_.begin() + static_cast<std::ptrdiff_t>(k + 1), most_.end(),
                  counts_.begin() + static_cast<std::ptrdiff_t>(k + 1));
        bool allowed = rules_.Allow(counts_);
        std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(k + 1), counts_.end(), 0);
        return allowed;
    }

    const std::vector<BoardKind>& kinds_;
    const BoardCountRules& rules_;
    std::vector<int> most_;
    MixKey ceiling_;
    std::vector<int> counts_;
    std::vector<std::vector<int>> found_;
};

// How many pieces each kind holds.
std::vector<int> PiecesHeld(const PieceGroups& groups, const std::vector<int64_t>& lengths) {
    std::vector<int> held;
    for (int64_t length : lengths) {
        int pieces = 0;
        for (size_t g = 0; g < groups.lengths.size(); ++g)
            pieces += groups.lengths[g] <= length ? groups.counts[g] : 0;
        held.push_back(pieces);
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

Choice OnOneLength(const std::vector<int64_t>& pieces, const BoardKind& kind, int64_t searchSteps) {
    BoardPacking packing = PackBoards(pieces, kind.length, searchSteps);
    size_t boards = packing.boards.size();
    return {std::move(packing.boards), std::vector<size_t>(boards, 0),
            packing.fewestPossible * kind.cost, packing.fewestPossible};
}

// The first plan, which the counts tried have to beat, and the fewest boards any plan
// needs: when priced, the pieces by best fit on the longest boards alone and the bounds of
// that length; when counted, the fewest boards of the longest length.
std::pair<MixPacking, int64_t> StartingPlan(const std::vector<int64_t>& pieces,
                                            const PieceGroups& groups,
                                            const std::vector<int64_t>& lengths, bool priced,
                                            int64_t searchSteps) {
    if (!priced) {
        BoardPacking packing = PackBoards(pieces, lengths.front(), searchSteps);
        return {AsMix(packing.boards, groups), packing.fewestPossible};
    }
    std::vector<int> alone(lengths.size(), 0);
    alone.front() = static_cast<int>(pieces.size());
    return {*BestFitDecreasing(groups, lengths, alone), LowerBound(groups, lengths.front()).boards};
}

// The first of the counts `open` whose boards, filled fullest first, hold the pieces, tried on
// no more than QUICK_TRIES of them, spread evenly from the first.
std::optional<MixPacking> FirstFullestPacking(const std::vector<std::vector<int>>& open,
                                              const PieceGroups& groups,
                                              const std::vector<int64_t>& lengths) {
    size_t tries = std::min(open.size(), QUICK_TRIES);
    for (size_t t = 0; t < tries; ++t)
        if (auto packed = FullestBoardsFirst(groups, lengths, open[t * open.size() / tries]))
            return packed;
    return std::nullopt;
}

Choice OnSeveralLengths(const std::vector<int64_t>& pieces, const std::vector<BoardKind>& kinds,
                        bool priced, int64_t searchSteps) {
    PieceGroups groups = GroupByLength(pieces);
    std::vector<int64_t> lengths;
    for (const BoardKind& kind : kinds)
        lengths.push_back(kind.length);
    auto [plan, fewestBoards] = StartingPlan(pieces, groups, lengths, priced, searchSteps);
    BoardCountRules rules(groups, lengths);
    rules.AtLeast(fewestBoards);
    const MixKey ceiling = KeyOf(CountsOf(plan, kinds.size()), kinds);

    MixSearch search(groups, lengths, searchSteps);
    std::optional<int64_t> bound;       // the cost of the first count not ruled out
    std::vector<std::vector<int>> open; // counts before the plan, neither ruled out nor packed
    for (std::vector<int>& counts :
         CountsBefore(kinds, rules, PiecesHeld(groups, lengths), ceiling).InOrder()) {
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
    if (std::optional<MixPacking> packed = FirstFullestPacking(open, groups, lengths))
        plan = std::move(*packed);
    Choice choice = AsChoice(std::move(plan), groups);
    choice.costBound = bound.value_or(ceiling.cost);
    choice.boardsBound = priced ? fewestBoards : choice.costBound;
    return choice;
}

} // namespace

BoardMix BuyBoards(const std::vector<int64_t>& lengths, const std::vector<BoardOffer>& offers,
                   int64_t searchSteps) {
    CheckInput(lengths, offers);
    BoardMix mix;
    mix.priced = !offers.empty() && std::all_of(offers.begin(), offers.end(), [](const auto& o) {
        return o.priceCents.has_value();
    });
    std::vector<BoardKind> kinds = KindsOnSale(offers, mix.priced);
    std::vector<int64_t> pieces; // those that some board holds
    std::vector<size_t> pieceIndex;
    for (size_t p = 0; p < lengths.size(); ++p) {
        if (kinds.empty() || lengths[p] > kinds.front().length) {
            mix.tooLong.push_back(p);
            continue;
        }
        pieces.push_back(lengths[p]);
        pieceIndex.push_back(p);
    }
    if (pieces.empty())
        return mix;

    Choice choice = kinds.size() == 1 ? OnOneLength(pieces, kinds.front(), searchSteps)
                                      : OnSeveralLengths(pieces, kinds, mix.priced, searchSteps);
    for (size_t b = 0; b < choice.boards.size(); ++b) {
        std::vector<size_t> board;
        for (size_t piece : choice.boards[b])
            board.push_back(pieceIndex[piece]);
        mix.boards.push_back(std::move(board));
        const BoardKind& kind = kinds[choice.kinds[b]];
        mix.offerOf.push_back(kind.offer);
        mix.cost += kind.cost;
    }
    mix.costBound = choice.costBound;
    mix.boardsBound = choice.boardsBound;
    return mix;
}
