/*
 * Turns a batten stock plan into one cut list per board, and into the text lines and notes shown
 * with a drawing of it. BoardCuts follows each board's piece indices into plan.pieces.
 * BoardCutText, FewestBoardsNote and TooLongNote then format those results and the plan's flags
 * through LengthText, which wraps CutSizeText.
 */
#include "u_stock_layout.h"

#include "tal_numtext.h"

#include <algorithm>
#include <utility>

std::vector<BoardCut> BoardCuts(const BattenStockPlan& plan) {
    std::vector<BoardCut> cuts;
    for (const std::vector<size_t>& board : plan.boards) {
        BoardCut cut;
        int64_t used = 0;
        for (size_t piece : board) {
            cut.pieces64ths.push_back(plan.pieces[piece].length64ths);
            used += plan.pieces[piece].length64ths;
        }
        // The offcut is the board length less the summed piece lengths, with no kerf taken off
        // here: pieces of 2048 and 1536 64ths leave BATTEN_BOARD_64THS less 3584.
        cut.offcut64ths = BATTEN_BOARD_64THS - used;
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

std::string LengthText(int64_t length64ths) {
    // The division is in floating point so that fractions survive: 392 64ths become 6.125, which
    // CutSizeText writes as tape text.
    return CutSizeText(static_cast<double>(length64ths) / 64);
}

std::string BoardCutText(const BoardCut& board) {
    // Each length once, in the order it first comes, with how many pieces have it.
    std::vector<std::pair<int64_t, long long>> lengths;
    // A linear search keeps the lengths in the order they first appear, which a map would not:
    // 392, 296, 392 gives (392, 2) then (296, 1).
    for (int64_t piece : board.pieces64ths) {
        auto same = std::find_if(lengths.begin(), lengths.end(),
                                 [&](const auto& length) { return length.first == piece; });
        if (same == lengths.end())
            lengths.emplace_back(piece, 1);
        else
            ++same->second;
    }
    std::string text;
    for (const auto& [length, count] : lengths)
        text += (text.empty() ? "" : ", ") + WholeText(count) + " @ " + LengthText(length);
    return text + "; offcut " + LengthText(board.offcut64ths);
}

std::string FewestBoardsNote(const BattenStockPlan& plan) {
    if (plan.fewestBoards)
        return "";
    long long boards = static_cast<long long>(plan.boards.size());
    // The search stopped early, so one board fewer may still be possible; a plan with 5 boards
    // gives "5 boards; 4 not ruled out".
    return WholeText(boards) + " boards; " + WholeText(boards - 1) + " not ruled out";
}

std::string TooLongNote(const BattenStockPlan& plan) {
    if (plan.tooLong.empty())
        return "";
    std::string text = WholeText(static_cast<long long>(plan.tooLong.size())) +
                       (plan.tooLong.size() == 1 ? " piece" : " pieces") + " longer than " +
                       WholeText(BATTEN_BOARD_INCHES) + ":";
    for (size_t i = 0; i < plan.tooLong.size(); ++i)
        text += (i == 0 ? " " : ", ") + LengthText(plan.pieces[plan.tooLong[i]].length64ths);
    return text;
}
