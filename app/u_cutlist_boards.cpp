#include "u_cutlist_boards.h"

#include "u_cutlist_fillings.h"
#include "u_cutlist_patterns.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

int64_t CeilDiv(int64_t value, int64_t divisor) {
    return (value + divisor - 1) / divisor;
}

// The pieces grouped by length: the distinct lengths, longest first, how many pieces
// have each, and which pieces they are.
struct PieceGroups {
    std::vector<int64_t> lengths;
    std::vector<int> counts;
    std::vector<std::vector<size_t>> members;
};

PieceGroups GroupByLength(const std::vector<int64_t>& lengths) {
    std::vector<size_t> order(lengths.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lengths[a] > lengths[b]; });
    PieceGroups groups;
    for (size_t piece : order) {
        if (groups.lengths.empty() || groups.lengths.back() != lengths[piece]) {
            groups.lengths.push_back(lengths[piece]);
            groups.counts.push_back(0);
            groups.members.emplace_back();
        }
        ++groups.counts.back();
        groups.members.back().push_back(piece);
    }
    return groups;
}

int64_t TotalLength(const std::vector<int64_t>& lengths, const std::vector<int>& counts) {
    int64_t total = 0;
    for (size_t g = 0; g < lengths.size(); ++g)
        total += lengths[g] * counts[g];
    return total;
}

// Boards as the groups their pieces come from, one entry per piece.
using GroupPacking = std::vector<std::vector<size_t>>;

// ---- Selections of pieces ------------------------------------------------------

// The totals up to a limit that selections of pieces add up to, each piece used at most
// once, and for each total the piece whose adding first reached it: the rest of that
// total comes from pieces added before it.
class ReachableTotals {
public:
    explicit ReachableTotals(int64_t limit)
        : words_(static_cast<size_t>(limit / 64 + 1), 0),
          reachedBy_(static_cast<size_t>(limit + 1)) {
        words_[0] = 1;
    }

    void Add(size_t group, int64_t length) {
        pieces_.push_back({group, length});
        size_t wordShift = static_cast<size_t>(length / 64);
        unsigned bitShift = static_cast<unsigned>(length % 64);
        for (size_t w = words_.size(); w-- > wordShift;) {
            uint64_t moved = words_[w - wordShift] << bitShift;
            if (bitShift != 0 && w > wordShift)
                moved |= words_[w - wordShift - 1] >> (64 - bitShift);
            if (w == words_.size() - 1)
                moved &= LastWordMask();
            for (uint64_t fresh = moved & ~words_[w]; fresh != 0; fresh &= fresh - 1)
                reachedBy_[w * 64 + static_cast<size_t>(std::countr_zero(fresh))] =
                    pieces_.size() - 1;
            words_[w] |= moved;
        }
    }

    // The largest reachable total that is no more than `limit`.
    int64_t LargestUpTo(int64_t limit) const {
        size_t w = static_cast<size_t>(limit / 64);
        uint64_t bits = words_[w] & (~uint64_t{0} >> (63 - limit % 64));
        while (bits == 0)
            bits = words_[--w]; // the empty selection, total 0, is always reachable
        return static_cast<int64_t>(w * 64) + 63 - std::countl_zero(bits);
    }

    // The groups of the pieces that add up to the reachable total `total`.
    std::vector<size_t> Selection(int64_t total) const {
        std::vector<size_t> groups;
        while (total > 0) {
            const Piece& piece = pieces_[reachedBy_[static_cast<size_t>(total)]];
            groups.push_back(piece.group);
            total -= piece.length;
        }
        return groups;
    }

private:
    struct Piece {
        size_t group;
        int64_t length;
    };

    uint64_t LastWordMask() const {
        size_t bitsUsed = reachedBy_.size() % 64;
        return bitsUsed == 0 ? ~uint64_t{0} : (uint64_t{1} << bitsUsed) - 1;
    }

    std::vector<uint64_t> words_;
    std::vector<size_t> reachedBy_;
    std::vector<Piece> pieces_;
};

// The totals that the pieces no longer than `limit` reach.
ReachableTotals TotalsOfPieces(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                               int64_t limit) {
    ReachableTotals totals(limit);
    for (size_t g = 0; g < lengths.size(); ++g)
        if (lengths[g] <= limit)
            for (int copy = 0; copy < counts[g]; ++copy)
                totals.Add(g, lengths[g]);
    return totals;
}

// ---- Lower bounds --------------------------------------------------------------

// Pieces longer than board - `smallest` each need a board to themselves; pieces longer
// than half a board need one each too, and the pieces from `smallest` to half a board
// first fill what those leave before they take boards of their own.
int64_t LongPieceBound(const PieceGroups& groups, int64_t board) {
    int64_t best = 0;
    for (int64_t smallest : groups.lengths) {
        if (smallest * 2 > board)
            continue;
        int64_t alone = 0, sharing = 0, sharedRoom = 0, filling = 0;
        for (size_t g = 0; g < groups.lengths.size(); ++g) {
            int64_t length = groups.lengths[g], count = groups.counts[g];
            if (length > board - smallest) {
                alone += count;
            } else if (length * 2 > board) {
                sharing += count;
                sharedRoom += (board - length) * count;
            } else if (length >= smallest) {
                filling += length * count;
            }
        }
        int64_t ownBoards = std::max<int64_t>(0, CeilDiv(filling - sharedRoom, board));
        best = std::max(best, alone + sharing + ownBoards);
    }
    return best;
}

// For a whole k >= 1: a piece of length x counts as (k + 1) x / board k-ths of a board,
// rounded down, or as x itself when (k + 1) x is a whole number of boards. The pieces on
// one board never count for more than the board, so the count of all pieces, in whole
// boards rounded up, is a bound. It sees, for one, that pieces a little longer than a
// (k + 1)-th of a board go only k to a board.
int64_t RoundedShareBound(const PieceGroups& groups, int64_t board, int64_t k) {
    int64_t total = 0; // in k-ths of a length unit
    for (size_t g = 0; g < groups.lengths.size(); ++g) {
        int64_t length = groups.lengths[g];
        int64_t share =
            (k + 1) * length % board == 0 ? length * k : (k + 1) * length / board * board;
        total += share * groups.counts[g];
    }
    return CeilDiv(total, board * k);
}

// The room that the pieces longer than half a board leave, each on its own board, can at
// best be filled by the best selection of the shorter pieces (as if each board could
// have all of them); what that leaves over is wasted on every one of those boards.
int64_t LeastWasteOfLongPieces(const PieceGroups& groups, int64_t board) {
    ReachableTotals totals = TotalsOfPieces(groups.lengths, groups.counts, board / 2);
    int64_t waste = 0;
    for (size_t g = 0; g < groups.lengths.size() && groups.lengths[g] * 2 > board; ++g) {
        int64_t room = board - groups.lengths[g];
        waste += (room - totals.LargestUpTo(room)) * groups.counts[g];
    }
    return waste;
}

int64_t LowerBound(const PieceGroups& groups, int64_t board) {
    int64_t total = TotalLength(groups.lengths, groups.counts);
    int64_t best = std::max(CeilDiv(total, board), LongPieceBound(groups, board));
    int64_t pieces = std::accumulate(groups.counts.begin(), groups.counts.end(), int64_t{0});
    for (int64_t k = 1; k <= pieces; ++k)
        best = std::max(best, RoundedShareBound(groups, board, k));
    int64_t leastWaste = LeastWasteOfLongPieces(groups, board);
    while (best * board - total < leastWaste)
        ++best;
    return best;
}

// ---- Good packings quickly -----------------------------------------------------

GroupPacking FirstFitDecreasing(const PieceGroups& groups, int64_t board) {
    GroupPacking boards;
    std::vector<int64_t> room;
    for (size_t g = 0; g < groups.lengths.size(); ++g) {
        for (int copy = 0; copy < groups.counts[g]; ++copy) {
            size_t target = 0;
            while (target < boards.size() && room[target] < groups.lengths[g])
                ++target;
            if (target == boards.size()) {
                boards.emplace_back();
                room.push_back(board);
            }
            boards[target].push_back(g);
            room[target] -= groups.lengths[g];
        }
    }
    return boards;
}

// Each board takes the longest piece left and the selection of the other pieces left
// that fills it most.
GroupPacking FullestBoardsFirst(const PieceGroups& groups, int64_t board) {
    std::vector<int> counts = groups.counts;
    GroupPacking boards;
    for (size_t longest = 0; longest < counts.size();) {
        if (counts[longest] == 0) {
            ++longest;
            continue;
        }
        --counts[longest];
        std::vector<size_t> onBoard{longest};
        int64_t room = board - groups.lengths[longest];
        ReachableTotals totals = TotalsOfPieces(groups.lengths, counts, room);
        for (size_t g : totals.Selection(totals.LargestUpTo(room))) {
            --counts[g];
            onBoard.push_back(g);
        }
        boards.push_back(std::move(onBoard));
    }
    return boards;
}

// ---- The search ----------------------------------------------------------------

// Looks for a packing onto a given number of boards. The board filled next always takes
// the longest piece left and is completed with the other pieces left in every way that
// leaves room for none of them, longest pieces first; a way is skipped when exchanging
// one or two of its pieces for a longer piece left would fill the board at least as
// well. The boards together may waste no more than their total length minus that of the
// pieces, and the sets of pieces left that were found not to fit are remembered.
class BoardSearch {
public:
    BoardSearch(const PieceGroups& groups, int64_t board, int64_t steps)
        : lengths_(groups.lengths), allCounts_(groups.counts), board_(board), stepsLeft_(steps) {}

    // Whether the pieces fit on `boards` boards; false as well once the steps ran out.
    bool Fits(int64_t boards) {
        counts_ = allCounts_;
        packing_.clear();
        return PlaceNextBoard(boards, boards * board_ - TotalLength(lengths_, counts_));
    }

    bool RanOutOfSteps() const { return stepsLeft_ < 0; }

    const GroupPacking& Packing() const { return packing_; }

private:
    bool PlaceNextBoard(int64_t boardsLeft, int64_t wasteLeft) {
        size_t longest = 0;
        while (longest < counts_.size() && counts_[longest] == 0)
            ++longest;
        if (longest == counts_.size())
            return true;
        if (boardsLeft == 0)
            return false;
        if (BoardsNeededLeft() > boardsLeft)
            return false;
        std::string state = StateKey(boardsLeft);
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
    bool CompleteBoard(size_t from, int64_t room, int64_t boardsLeft, int64_t wasteLeft) {
        if (--stepsLeft_ < 0 || room - LengthThatFits(from, room) > wasteLeft)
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
    int64_t BoardsNeededLeft() const {
        PieceGroups left{lengths_, counts_, {}};
        int64_t most = 0;
        for (int64_t k = 1; k <= 4; ++k)
            most = std::max(most, RoundedShareBound(left, board_, k));
        return most;
    }

    // When no two pieces left fit in the room, the board takes the longest piece that fits:
    // a board with a shorter one in its place would be no better. That piece must come
    // from group `from` on, as the longer groups were passed over for this board.
    bool CompleteWithOnePiece(size_t from, int64_t room, int64_t boardsLeft, int64_t wasteLeft) {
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

    bool CloseBoard(int64_t room, int64_t boardsLeft, int64_t wasteLeft) {
        if (room > wasteLeft || AnyPieceFits(room) || BetterByExchange(room))
            return false;
        return PlaceNextBoard(boardsLeft - 1, wasteLeft - room);
    }

    int64_t ShortestLeft() const {
        for (size_t g = lengths_.size(); g-- > 0;)
            if (counts_[g] > 0)
                return lengths_[g];
        return 0;
    }

    // The length of the pieces left, from group `from` on, that are no longer than `room`.
    int64_t LengthThatFits(size_t from, int64_t room) const {
        int64_t length = 0;
        for (size_t g = from; g < lengths_.size(); ++g)
            if (lengths_[g] <= room)
                length += lengths_[g] * counts_[g];
        return length;
    }

    bool AnyPieceFits(int64_t room) const {
        for (size_t g = lengths_.size(); g-- > 0;)
            if (counts_[g] > 0)
                return lengths_[g] <= room;
        return false;
    }

    // True when one or two pieces on the board being filled (not its first) could be
    // exchanged for a longer piece left that fits in their place: the board would be
    // fuller, and the exchanged pieces would fit where the longer one was.
    bool BetterByExchange(int64_t room) const {
        const std::vector<size_t>& board = packing_.back();
        for (size_t i = 1; i < board.size(); ++i) {
            int64_t one = lengths_[board[i]];
            if (PieceLeftBetween(one + 1, one + room))
                return true;
            for (size_t j = i + 1; j < board.size(); ++j) {
                int64_t two = one + lengths_[board[j]];
                if (PieceLeftBetween(two, two + room))
                    return true;
            }
        }
        return false;
    }

    bool PieceLeftBetween(int64_t shortest, int64_t longest) const {
        for (size_t g = 0; g < lengths_.size() && lengths_[g] >= shortest; ++g)
            if (counts_[g] > 0 && lengths_[g] <= longest)
                return true;
        return false;
    }

    std::string StateKey(int64_t boardsLeft) const {
        std::string key(reinterpret_cast<const char*>(counts_.data()),
                        counts_.size() * sizeof(int));
        key.append(reinterpret_cast<const char*>(&boardsLeft), sizeof boardsLeft);
        return key;
    }

    std::vector<int64_t> lengths_;
    std::vector<int> allCounts_;
    std::vector<int> counts_; // the pieces left
    int64_t board_;
    int64_t stepsLeft_;
    GroupPacking packing_;
    std::unordered_set<std::string> failed_;
};

// The boards as patterns: how many pieces of each group each board gives.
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
        for (double copy = 1; copy <= use.boards + 1e-9; ++copy)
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

// How long a search for a packing on the fewest boards the simple bounds allow may go on
// before the fractional answer is sought: it often finds one at once.
constexpr int64_t QUICK_SEARCH_STEPS = 2000;

// How often the pieces left by the rounded patterns are searched for a packing on the
// boards the bound leaves them, and how many of the patterns' boards are given back to
// them before each new try: the more pieces, the more freedom.
constexpr int ROUNDING_TRIES = 8;
constexpr size_t BOARDS_FREED_PER_TRY = 4;

// A packing on `least` boards from the fractional answer, or, failing that, the fewest
// boards that filling the boards its rounded patterns leave fullest takes.
GroupPacking PackFromPatterns(const std::vector<PatternUse>& uses, const PieceGroups& groups,
                              int64_t board, int64_t least, int64_t searchSteps) {
    WholePatterns cut = RoundPatterns(uses, groups);
    GroupPacking filled = Joined(cut.boards, FullestBoardsFirst(cut.left, board));
    for (int tried = 0; tried<ROUNDING_TRIES&& static_cast<int64_t>(filled.size())> least;
         ++tried) {
        if (tried > 0)
            FreeLastBoards(cut, BOARDS_FREED_PER_TRY);
        int64_t boardsLeft = least - static_cast<int64_t>(cut.boards.size());
        BoardSearch rest(cut.left, board, searchSteps);
        if (boardsLeft > 0 && rest.Fits(boardsLeft))
            return Joined(cut.boards, rest.Packing());
    }
    return filled;
}

BoardPacking ToPieces(const GroupPacking& boards, const PieceGroups& groups, int64_t least) {
    std::vector<size_t> nextMember(groups.lengths.size(), 0);
    BoardPacking packing{{}, static_cast<int64_t>(boards.size()) == least, least};
    for (const std::vector<size_t>& board : boards) {
        std::vector<size_t> pieces;
        for (size_t g : board)
            pieces.push_back(groups.members[g][nextMember[g]++]);
        packing.boards.push_back(std::move(pieces));
    }
    return packing;
}

} // namespace

BoardPacking PackBoards(const std::vector<int64_t>& lengths, int64_t boardLength,
                        int64_t searchSteps) {
    if (boardLength < 1)
        throw std::invalid_argument("A board of " + std::to_string(boardLength) + " has no length");
    for (int64_t length : lengths)
        if (length < 1 || length > boardLength)
            throw std::invalid_argument("A piece of " + std::to_string(length) +
                                        " cannot be cut from a board of " +
                                        std::to_string(boardLength));
    PieceGroups groups = GroupByLength(lengths);
    int64_t least = LowerBound(groups, boardLength);
    GroupPacking best = FirstFitDecreasing(groups, boardLength);
    auto keepFewer = [&](GroupPacking other) {
        if (other.size() < best.size())
            best = std::move(other);
    };
    auto open = [&] { return static_cast<int64_t>(best.size()) > least; };
    if (open())
        keepFewer(FullestBoardsFirst(groups, boardLength));

    if (open()) {
        BoardSearch quickly(groups, boardLength, std::min(searchSteps, QUICK_SEARCH_STEPS));
        if (quickly.Fits(least))
            best = quickly.Packing();
    }

    if (open()) {
        TightPacking tight =
            PackTightly(groups.lengths, groups.counts, boardLength, least, searchSteps);
        if (tight.outcome == TightPacking::Outcome::Packed)
            best = tight.boards;
        else if (tight.outcome == TightPacking::Outcome::Impossible)
            ++least;
    }

    // First the fractional answer sought fast and only as far as the bound needs it; then,
    // if its rounding falls short, the fractional answer itself.
    for (bool fast : {true, false}) {
        if (!open())
            break;
        PatternSearch how{static_cast<int64_t>(best.size()), 0, {}, fast};
        if (fast) {
            how.known = least;
            how.start = AsPatterns(best, groups);
        }
        PatternBound patterns = BoundByPatterns(groups.lengths, groups.counts, boardLength, how);
        least = std::max(least, patterns.boards);
        if (open() && !patterns.uses.empty())
            keepFewer(PackFromPatterns(patterns.uses, groups, boardLength, least, searchSteps));
    }

    // The fewest boards that are not ruled out, until the pieces fit or the steps run out.
    BoardSearch search(groups, boardLength, searchSteps);
    while (open()) {
        if (search.Fits(least)) {
            best = search.Packing();
            break;
        }
        if (search.RanOutOfSteps())
            break;
        ++least;
    }
    return ToPieces(best, groups, least);
}
