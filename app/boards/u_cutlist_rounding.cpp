#include "u_cutlist_rounding.h"

#include "u_cutlist_pricing.h"
#include "u_cutlist_quick.h"
#include "u_cutlist_search.h"

#include <algorithm>
#include <cmath>

namespace {

// Boards that each cut a pattern of the fractional answer, and the pieces they leave.
struct WholePatterns {
    GroupPacking boards;
    PieceGroups left;
};

// Cuts `pieces` on one more board if every one of them is left, or, with `partly`, each
// of them that is left or else the next shorter piece left in its place (the fractional
// answer may cut a piece down to a shorter one).
void CutPattern(const std::vector<int>& pieces, bool partly, WholePatterns& cut) {
    std::vector<int>& left = cut.left.counts;
    for (size_t g = 0; g < pieces.size() && !partly; ++g)
        if (pieces[g] > left[g])
            return;
    std::vector<size_t> onBoard;
    for (size_t g = 0; g < pieces.size(); ++g)
        for (int piece = 0; piece < pieces[g]; ++piece) {
            size_t taken = g;
            while (taken < left.size() && left[taken] == 0)
                ++taken;
            if (taken == left.size())
                break;
            --left[taken];
            onBoard.push_back(taken);
        }
    if (!onBoard.empty())
        cut.boards.push_back(std::move(onBoard));
}

// Each pattern of the fractional answer cuts as many boards as it has whole boards in the
// answer, the most used first; then, the largest fractions first, one board more of each
// pattern whose pieces are all still left.
WholePatterns RoundPatterns(std::vector<PatternUse> uses, const PieceGroups& groups) {
    std::sort(uses.begin(), uses.end(),
              [](const PatternUse& a, const PatternUse& b) { return a.boards > b.boards; });
    WholePatterns cut{{}, {groups.lengths, groups.counts, {}}};
    for (const PatternUse& use : uses)
        for (double copy = 1; copy <= use.boards + PRICE_TOLERANCE; ++copy)
            CutPattern(use.pieces, true, cut);
    auto fraction = [](const PatternUse& use) { return use.boards - std::floor(use.boards); };
    std::sort(uses.begin(), uses.end(),
              [&](const PatternUse& a, const PatternUse& b) { return fraction(a) > fraction(b); });
    for (const PatternUse& use : uses)
        CutPattern(use.pieces, false, cut);
    return cut;
}

// Gives the pieces of the last `boards` boards back.
void FreeLastBoards(WholePatterns& cut, size_t boards) {
    for (; boards > 0 && !cut.boards.empty(); --boards) {
        for (size_t g : cut.boards.back())
            ++cut.left.counts[g];
        cut.boards.pop_back();
    }
}

GroupPacking Joined(GroupPacking boards, const GroupPacking& more) {
    boards.insert(boards.end(), more.begin(), more.end());
    return boards;
}

// How often the pieces left by the rounded patterns are searched for a packing on the
// boards the bound leaves them, and how many of the patterns' boards are given back to
// them before each new try: the more pieces, the more freedom.
constexpr int ROUNDING_TRIES = 8;
constexpr size_t BOARDS_FREED_PER_TRY = 4;

} // namespace

std::vector<std::vector<int>> AsPatterns(const GroupPacking& boards, const PieceGroups& groups) {
    std::vector<std::vector<int>> patterns;
    for (const std::vector<size_t>& board : boards) {
        std::vector<int> pieces(groups.lengths.size(), 0);
        for (size_t g : board)
            ++pieces[g];
        patterns.push_back(std::move(pieces));
    }
    return patterns;
}

GroupPacking PackFromPatterns(const std::vector<PatternUse>& uses, const PieceGroups& groups,
                              int64_t board, int64_t least, int64_t searchSteps,
                              std::stop_token stop) {
    WholePatterns cut = RoundPatterns(uses, groups);
    GroupPacking filled = Joined(cut.boards, FullestBoardsFirst(cut.left, board));
    if (static_cast<int64_t>(filled.size()) <= least)
        return filled; // the rounded patterns, filled fullest, meet the bound
    for (int tried = 0; tried < ROUNDING_TRIES && !stop.stop_requested(); ++tried) {
        if (tried > 0)
            FreeLastBoards(cut, BOARDS_FREED_PER_TRY);
        int64_t boardsLeft = least - static_cast<int64_t>(cut.boards.size());
        BoardSearch rest(cut.left, board, searchSteps, stop);
        if (boardsLeft > 0 && rest.Fits(boardsLeft) == SearchOutcome::Fits)
            return Joined(cut.boards, rest.Packing());
    }
    return filled;
}
