/*
 * Builds the cut list of each board of a batten plan and the text the drawings and lists show for
 * it. BoardCuts takes each board's length from the offer it was chosen from. It takes the kerf off
 * each piece's length to give the piece's own length, and what the pieces leave of the board
 * becomes the offcut. The text functions then write these lengths in the plan's units.
 */
#include "u_stock_layout.h"

#include "tal_numtext.h"
#include "u_length_text.h"

#include <algorithm>
#include <utility>

std::vector<BoardCut> BoardCuts(const BattenStockPlan& plan, Units units, int64_t keepFrom) {
    std::vector<BoardCut> cuts;
    for (size_t b = 0; b < plan.boards.size(); ++b) {
        BoardCut cut;
        // The kerf comes from the allowances of `units`, not from the plan.
        cut.kerf = AllowancesOf(units).kerf.InSteps(units);
        cut.units = units;
        cut.boardSteps = plan.offers.at(plan.offerOf.at(b)).steps;
        cut.fromStock = plan.offers[plan.offerOf[b]].onHand > 0;
        int64_t used = 0;
        for (size_t index : plan.boards[b]) {
            const BattenPiece& piece = plan.pieces[index];
            // A piece's steps include the kerf after it. With a 1/8 kerf, pieces of 24 1/8 and 24
            // 1/8 steps on a 96 board are labelled 24 each, use 48 1/4, and leave an offcut of 47
            // 3/4.
            cut.pieces.push_back({piece.steps - cut.kerf, piece.wall});
            used += piece.steps;
        }
        cut.offcut = cut.boardSteps - used;
        // The default keepFrom is the largest int64_t, so no offcut is kept unless the caller
        // passes a threshold. An offcut of zero or less is never kept.
        cut.offcutKept = cut.offcut > 0 && cut.offcut >= keepFrom;
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

std::string LengthText(int64_t steps, Units units) {
    return LengthText(Length::OfSteps(steps, units), units);
}

std::string BoardPieceLabel(const BoardPiece& piece, Units units) {
    return LengthText(piece.length, units) + (piece.wall ? " (wall)" : "");
}

std::string BoardCutText(const BoardCut& board) {
    std::string text;
    for (size_t i = 0; i < board.pieces.size(); ++i)
        text += (i == 0 ? "Cut " : ", Cut ") + std::to_string(i + 1) + ": " +
                BoardPieceLabel(board.pieces[i], board.units);
    return text + (board.offcutKept ? "; offcut to keep " : "; offcut ") +
           LengthText(board.offcut, board.units);
}

std::string BoardLineText(const BoardCut& board) {
    return LengthText(board.boardSteps, board.units) +
           (board.fromStock ? " board from your stock: " : " board: ") + BoardCutText(board);
}

std::string FewestBoardsNote(const BattenStockPlan& plan) {
    // With boards on hand the boards bought are the fewest, not the boards in all.
    if (plan.fewestBoards() || plan.priced ||
        std::any_of(plan.offers.begin(), plan.offers.end(),
                    [](const BoardOffer& offer) { return offer.onHand > 0; }))
        return "";
    // The note offers one board fewer than the plan uses as the count that might still do.
    long long boards = static_cast<long long>(plan.boards.size());
    return WholeText(boards) + " boards, the fewest found (" + WholeText(boards - 1) +
           " might be enough)";
}
