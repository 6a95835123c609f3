#pragma once

#include "u_cutlist_groups.h"
#include "u_cutlist_totals.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What every way of cutting pieces from boards of several lengths has in common, found by
// counting, so that a count of boards of each length that cannot hold the pieces is ruled
// out without trying it. The lengths of the boards, their kinds, run longest first; no
// piece is longer than the longest board.
//
// Each rule speaks of the pieces that only the longest few kinds hold (those longer than the
// next kind, or all of them), which only the boards of those kinds can take, and says that
// those boards together have enough room of some measure for them, each board taking no
// more than it can:
//   - length: each board takes the longest total of those pieces that it holds;
//   - number, from the longest piece down to each length: each board takes as many of those
//     as it holds of the shortest of them, so that pieces longer than half of every board
//     they fit go one to a board;
//   - boards, as many as those pieces need of the longest boards alone by the bounds of a
//     single length (u_cutlist_bounds).
// And the pieces longer than half the longest board go one to a board, each leaving beside
// it room for the other pieces that is no more than the room beside the shortest of them.
// For each length of that room (and for none), the other pieces longer than it need room
// on the boards: a board that holds no long piece takes the longest total of them that it
// holds; the boards of one kind that hold long pieces take no more than that total in the
// room beside, nor more than the longest of them that fit there, as many to a board as fit
// there of the shortest. The long pieces are placed where they take away least.
class BoardCountRules {
public:
    BoardCountRules(const PieceGroups& groups, const std::vector<int64_t>& lengths);

    // Adds the rule that the boards of every kind together number at least `boards`.
    void AtLeast(int64_t boards);

    // Whether `boards[k]` boards of each kind k break none of the rules.
    bool Allow(const std::vector<int>& boards) const;

private:
    // The boards of the first perBoard.size() kinds, each taking perBoard[k], take `need`.
    struct Rule {
        int64_t need = 0;
        std::vector<int64_t> perBoard;
    };

    // The pieces longer than half the longest board (`longPieces` of them) go one to a
    // board; the other pieces longer than some length take `need`. A board of kind k takes
    // alone[k] of them, and the first m boards of kind k that hold a long piece take
    // besideFirst[k][m] (empty for a kind too short for the long pieces).
    struct BesideLongPieceRule {
        int64_t need = 0;
        int64_t longPieces = 0;
        std::vector<int64_t> alone;
        std::vector<std::vector<int64_t>> besideFirst;
    };

    bool Holds(const BesideLongPieceRule& rule, const std::vector<int>& boards) const;
    static std::vector<int64_t> TakenBeside(const PieceGroups& pieces, int64_t room, int64_t boards,
                                            const ReachableTotals& totals);
    void AddBesideLongPieceRules(const PieceGroups& groups, const std::vector<int64_t>& lengths);
    void AddLengthRule(const PieceGroups& pieces, const std::vector<int64_t>& lengths);
    void AddNumberRules(const PieceGroups& pieces, const std::vector<int64_t>& lengths);

    size_t kinds_;
    std::vector<Rule> rules_;
    std::vector<BesideLongPieceRule> besideLongPieces_;
};
