#include "u_cutlist_search.h"

#include "u_cutlist_bounds.h"

#include <algorithm>

namespace {

bool PieceLeftBetween(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                      int64_t shortest, int64_t longest) {
    for (size_t g = 0; g < lengths.size() && lengths[g] >= shortest; ++g)
        if (counts[g] > 0 && lengths[g] <= longest)
            return true;
    return false;
}

} // namespace

bool TakeStep(int64_t& stepsLeft, const std::stop_token& stop) {
    constexpr int64_t STEPS_BETWEEN_LOOKS = 256;
    if (stepsLeft % STEPS_BETWEEN_LOOKS == 0 && stop.stop_requested())
        stepsLeft = 0;
    return --stepsLeft >= 0;
}

int64_t LengthThatFits(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                       size_t from, int64_t room) {
    int64_t length = 0;
    for (size_t g = from; g < lengths.size(); ++g)
        if (lengths[g] <= room)
            length += lengths[g] * counts[g];
    return length;
}

bool AnyPieceFits(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                  int64_t room) {
    for (size_t g = lengths.size(); g-- > 0;)
        if (counts[g] > 0)
            return lengths[g] <= room;
    return false;
}

bool BetterByExchange(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                      const std::vector<size_t>& board, int64_t room) {
    for (size_t i = 1; i < board.size(); ++i) {
        int64_t one = lengths[board[i]];
        if (PieceLeftBetween(lengths, counts, one + 1, one + room))
            return true;
        for (size_t j = i + 1; j < board.size(); ++j) {
            int64_t two = one + lengths[board[j]];
            if (PieceLeftBetween(lengths, counts, two, two + room))
                return true;
        }
    }
    return false;
}

BoardSearch::BoardSearch(const PieceGroups& groups, int64_t board, int64_t steps,
                         std::stop_token stop)
    : lengths_(groups.lengths), allCounts_(groups.counts), board_(board), stepsLeft_(steps),
      stop_(std::move(stop)) {}

SearchOutcome BoardSearch::Fits(int64_t boards) {
    counts_ = allCounts_;
    packing_.clear();
    if (PlaceNextBoard(boards, boards * board_ - TotalLength(lengths_, counts_)))
        return SearchOutcome::Fits;
    return stepsLeft_ < 0 ? SearchOutcome::OutOfSteps : SearchOutcome::DoesNotFit;
}

bool BoardSearch::PlaceNextBoard(int64_t boardsLeft, int64_t wasteLeft) {
    size_t longest = 0;
    while (longest < counts_.size() && counts_[longest] == 0)
        ++longest;
    if (longest == counts_.size())
        return true;
    if (boardsLeft == 0)
        return false;
    if (BoardsNeededLeft() > boardsLeft)
        return false;
    std::string state = StateKey(counts_, boardsLeft);
    if (failed_.contains(state))
        return false;

    --counts_[longest];
    packing_.push_back({longest});
    if (CompleteBoard(longest, board_ - lengths_[longest], boardsLeft, wasteLeft))
        return true;
    packing_.pop_back();
    ++counts_[longest];
    failed_.insert(std::move(state));
    return false;
}

// Adds pieces of group `from` or shorter to the board being filled, which has `room`
// left, then closes it and goes on with the next board.
bool BoardSearch::CompleteBoard(size_t from, int64_t room, int64_t boardsLeft, int64_t wasteLeft) {
    if (!TakeStep(stepsLeft_, stop_) ||
        room - LengthThatFits(lengths_, counts_, from, room) > wasteLeft)
        return false;
    if (room < 2 * ShortestLeft())
        return CompleteWithOnePiece(from, room, boardsLeft, wasteLeft);
    for (size_t g = from; g < lengths_.size(); ++g) {
        if (counts_[g] == 0 || lengths_[g] > room)
            continue;
        --counts_[g];
        packing_.back().push_back(g);
        if (CompleteBoard(g, room - lengths_[g], boardsLeft, wasteLeft))
            return true;
        packing_.back().pop_back();
        ++counts_[g];
    }
    return CloseBoard(room, boardsLeft, wasteLeft);
}

// No fewer boards take the pieces left: pieces a little longer than a second, third or
// fourth of a board go only one, two or three to a board.
int64_t BoardSearch::BoardsNeededLeft() const {
    PieceGroups left{lengths_, counts_, {}};
    int64_t most = 0;
    for (int64_t k = 1; k <= 4; ++k)
        most = std::max(most, RoundedShareBound(left, board_, k));
    return most;
}

// When no two pieces left fit in the room, the board takes the longest piece that fits:
// a board with a shorter one in its place would be no better. That piece must come
// from group `from` on, as the longer groups were passed over for this board.
bool BoardSearch::CompleteWithOnePiece(size_t from, int64_t room, int64_t boardsLeft,
                                       int64_t wasteLeft) {
    size_t g = 0;
    while (g < lengths_.size() && (counts_[g] == 0 || lengths_[g] > room))
        ++g;
    if (g == lengths_.size())
        return CloseBoard(room, boardsLeft, wasteLeft);
    if (g < from)
        return false;
    --counts_[g];
    packing_.back().push_back(g);
    if (CloseBoard(room - lengths_[g], boardsLeft, wasteLeft))
        return true;
    packing_.back().pop_back();
    ++counts_[g];
    return false;
}

bool BoardSearch::CloseBoard(int64_t room, int64_t boardsLeft, int64_t wasteLeft) {
    if (room > wasteLeft || AnyPieceFits(lengths_, counts_, room) ||
        BetterByExchange(lengths_, counts_, packing_.back(), room))
        return false;
    return PlaceNextBoard(boardsLeft - 1, wasteLeft - room);
}

int64_t BoardSearch::ShortestLeft() const {
    for (size_t g = lengths_.size(); g-- > 0;)
        if (counts_[g] > 0)
            return lengths_[g];
    return 0;
}
