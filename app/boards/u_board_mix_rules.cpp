#include "u_board_mix_rules.h"

#include "u_cutlist_bounds.h"
#include "u_cutlist_totals.h"

#include <algorithm>
#include <optional>

BoardCountRules::BoardCountRules(const PieceGroups& groups, const std::vector<int64_t>& lengths)
    : kinds_(lengths.size()) {
    size_t only = 0; // the groups that only the kinds so far hold
    for (size_t k = 0; k < lengths.size(); ++k) {
        int64_t shorter = k + 1 < lengths.size() ? lengths[k + 1] : 0;
        size_t before = only;
        while (only < groups.lengths.size() && groups.lengths[only] > shorter)
            ++only;
        if (only == before)
            continue; // the rules of the kinds before say more
        auto end = static_cast<std::ptrdiff_t>(only);
        PieceGroups pieces{{groups.lengths.begin(), groups.lengths.begin() + end},
                           {groups.counts.begin(), groups.counts.begin() + end},
                           {}};
        std::vector<int64_t> kinds(lengths.begin(),
                                   lengths.begin() + static_cast<std::ptrdiff_t>(k + 1));
        AddLengthRule(pieces, kinds);
        AddNumberRules(pieces, kinds);
        rules_.push_back(
            {LowerBound(pieces, lengths.front()).boards, std::vector<int64_t>(k + 1, 1)});
    }
    AddBesideLongPieceRules(groups, lengths);
}

void BoardCountRules::AtLeast(int64_t boards) {
    rules_.push_back({boards, std::vector<int64_t>(kinds_, 1)});
}

bool BoardCountRules::Allow(const std::vector<int>& boards) const {
    for (const Rule& rule : rules_) {
        int64_t taken = 0;
        for (size_t k = 0; k < rule.perBoard.size(); ++k)
            taken += boards[k] * rule.perBoard[k];
        if (taken < rule.need)
            return false;
    }
    for (const BesideLongPieceRule& rule : besideLongPieces_)
        if (!Holds(rule, boards))
            return false;
    return true;
}

void BoardCountRules::AddLengthRule(const PieceGroups& pieces,
                                    const std::vector<int64_t>& lengths) {
    ReachableTotals totals = TotalsOfPieces(pieces.lengths, pieces.counts, lengths.front());
    Rule rule{TotalLength(pieces.lengths, pieces.counts), {}};
    for (int64_t length : lengths)
        rule.perBoard.push_back(totals.LargestUpTo(length));
    rules_.push_back(std::move(rule));
}

// For each length, the pieces of that length and longer; a rule is left out where the next
// shorter length gives one that needs more of the same.
void BoardCountRules::AddNumberRules(const PieceGroups& pieces,
                                     const std::vector<int64_t>& lengths) {
    std::vector<Rule> rules;
    int64_t pieceCount = 0;
    for (size_t shortest = 0; shortest < pieces.lengths.size(); ++shortest) {
        pieceCount += pieces.counts[shortest];
        Rule rule{pieceCount, {}};
        for (int64_t length : lengths) {
            int64_t held = 0, room = length;
            for (size_t g = shortest + 1; g-- > 0;) {
                int64_t fit = std::min<int64_t>(pieces.counts[g], room / pieces.lengths[g]);
                held += fit;
                room -= fit * pieces.lengths[g];
                if (fit < pieces.counts[g])
                    break;
            }
            rule.perBoard.push_back(held);
        }
        if (!rules.empty() && rules.back().perBoard == rule.perBoard)
            rules.back() = std::move(rule);
        else
            rules.push_back(std::move(rule));
    }
    rules_.insert(rules_.end(), rules.begin(), rules.end());
}

// Places the long pieces one at a time where they take away least from the others: what
// the boards beside them take grows ever more slowly, so no other way of placing them
// leaves more.
bool BoardCountRules::Holds(const BesideLongPieceRule& rule, const std::vector<int>& boards) const {
    int64_t taken = 0;
    for (size_t k = 0; k < kinds_; ++k)
        taken += boards[k] * rule.alone[k];
    std::vector<int> holding(kinds_, 0);
    for (int64_t piece = 0; piece < rule.longPieces; ++piece) {
        std::optional<size_t> best;
        int64_t leastLoss = 0;
        for (size_t k = 0; k < kinds_; ++k) {
            const std::vector<int64_t>& beside = rule.besideFirst[k];
            if (holding[k] == boards[k] || beside.empty())
                continue;
            auto m = static_cast<size_t>(holding[k]);
            int64_t loss = rule.alone[k] - (beside[m + 1] - beside[m]);
            if (!best || loss < leastLoss) {
                best = k;
                leastLoss = loss;
            }
        }
        if (!best)
            return false;
        ++holding[*best];
        taken -= leastLoss;
    }
    return taken >= rule.need;
}

// The other pieces longer than each length that leaves room for them beside the shortest
// long piece on some kind (and than nothing), and what the boards of each kind can take of
// them: alone, the longest total that fits; beside the long pieces, no more than that on
// each, nor more than the longest of those pieces that fit there, as many as fit there of
// the shortest.
void BoardCountRules::AddBesideLongPieceRules(const PieceGroups& groups,
                                              const std::vector<int64_t>& lengths) {
    size_t others = 0; // the first group of pieces no longer than half the longest board
    int64_t longPieces = 0;
    for (; others < groups.lengths.size() && groups.lengths[others] * 2 > lengths.front(); ++others)
        longPieces += groups.counts[others];
    if (longPieces == 0)
        return;
    const int64_t shortestLong = groups.lengths[others - 1];
    std::vector<int64_t> shortest{0}; // the others that count are longer than this
    for (int64_t length : lengths)
        if (length >= shortestLong)
            shortest.push_back(length - shortestLong);
    std::sort(shortest.begin(), shortest.end());
    shortest.erase(std::unique(shortest.begin(), shortest.end()), shortest.end());

    for (int64_t below : shortest) {
        size_t end = others;
        while (end < groups.lengths.size() && groups.lengths[end] > below)
            ++end;
        PieceGroups counted{{groups.lengths.begin() + static_cast<std::ptrdiff_t>(others),
                             groups.lengths.begin() + static_cast<std::ptrdiff_t>(end)},
                            {groups.counts.begin() + static_cast<std::ptrdiff_t>(others),
                             groups.counts.begin() + static_cast<std::ptrdiff_t>(end)},
                            {}};
        if (counted.lengths.empty())
            continue;
        ReachableTotals totals = TotalsOfPieces(counted.lengths, counted.counts, lengths.front());
        BesideLongPieceRule rule{TotalLength(counted.lengths, counted.counts), longPieces, {}, {}};
        for (int64_t length : lengths) {
            rule.alone.push_back(totals.LargestUpTo(length));
            rule.besideFirst.push_back(
                length >= shortestLong
                    ? TakenBeside(counted, length - shortestLong, longPieces, totals)
                    : std::vector<int64_t>{});
        }
        besideLongPieces_.push_back(std::move(rule));
    }
}

// What the first m boards of room `room` beside long pieces can take of the pieces, for m
// from 0 to `boards`.
std::vector<int64_t> BoardCountRules::TakenBeside(const PieceGroups& pieces, int64_t room,
                                                  int64_t boards, const ReachableTotals& totals) {
    std::vector<int64_t> fitting; // the pieces no longer than the room, longest first
    for (size_t g = 0; g < pieces.lengths.size(); ++g)
        if (pieces.lengths[g] <= room)
            fitting.insert(fitting.end(), static_cast<size_t>(pieces.counts[g]), pieces.lengths[g]);
    int64_t perBoard = 0; // as many as fit of the shortest
    for (int64_t left = room; perBoard < static_cast<int64_t>(fitting.size()); ++perBoard) {
        left -= fitting[fitting.size() - 1 - static_cast<size_t>(perBoard)];
        if (left < 0)
            break;
    }
    const int64_t fullest = totals.LargestUpTo(room);
    std::vector<int64_t> taken{0};
    int64_t longest = 0;
    size_t used = 0;
    for (int64_t m = 1; m <= boards; ++m) {
        for (; used < fitting.size() && static_cast<int64_t>(used) < m * perBoard; ++used)
            longest += fitting[used];
        taken.push_back(std::min(m * fullest, longest));
    }
    return taken;
}
