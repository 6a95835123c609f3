/*
 * Packs pieces, grouped by length with the longest group first, onto given numbers of boards of
 * several lengths, with the longest kind first. BestFitDecreasing and FullestBoardsFirst are quick
 * tries that give nothing when a piece is left over. MixSearch settles a count by recursion:
 * PlaceNextBoard, then CompleteBoard, then CloseBoard, then PlaceNextBoard again. All of them
 * change the shared counts_, boardsLeft_ and packing_ and put them back as they return. The step
 * budget and the set of failed states outlive each call to Fits, so Packing is only meaningful
 * right after Fits returned Fits.
 */
#include "u_board_mix_fit.h"

#include "u_cutlist_totals.h"

#include <algorithm>
#include <utility>

std::optional<MixPacking> BestFitDecreasing(const PieceGroups& groups,
                                            const std::vector<int64_t>& lengths,
                                            const std::vector<int>& boards) {
    MixPacking all;
    std::vector<int64_t> room;
    // Boards are laid out kind by kind, so index b in room matches all[b]. On a tie in room the
    // earlier board, of a longer kind, wins.
    for (size_t k = 0; k < lengths.size(); ++k) {
        all.insert(all.end(), static_cast<size_t>(boards[k]), MixBoard{k, {}});
        room.insert(room.end(), static_cast<size_t>(boards[k]), lengths[k]);
    }
    for (size_t g = 0; g < groups.lengths.size(); ++g) {
        for (int copy = 0; copy < groups.counts[g]; ++copy) {
            size_t best = room.size();
            for (size_t b = 0; b < room.size(); ++b)
                if (room[b] >= groups.lengths[g] && (best == room.size() || room[b] < room[best]))
                    best = b;
            if (best == room.size())
                return std::nullopt;
            room[best] -= groups.lengths[g];
            all[best].groups.push_back(g);
        }
    }
    // Boards that took no piece are dropped, so the result may have fewer boards than `boards`
    // counts.
    MixPacking used;
    for (MixBoard& board : all)
        if (!board.groups.empty())
            used.push_back(std::move(board));
    return used;
}

namespace {

// Adds to `board` the selection of the pieces left that fills the `room` it has most.
void FillFullest(MixBoard& board, int64_t room, const PieceGroups& groups,
                 std::vector<int>& counts) {
    ReachableTotals totals = TotalsOfPieces(groups.lengths, counts, room);
    // Each piece taken lowers counts, so boards filled later only see the pieces still left.
    for (size_t g : totals.Selection(totals.LargestUpTo(room))) {
        --counts[g];
        board.groups.push_back(g);
    }
    // Keeps the groups in ascending index, that is longest piece first, as MixBoard needs.
    std::sort(board.groups.begin(), board.groups.end());
}

// The shortest kind with a board left that holds a piece of `length`, or none.
std::optional<size_t> ShortestThatHolds(int64_t length, const std::vector<int64_t>& lengths,
                                        const std::vector<int>& boardsLeft) {
    // Counting down from the shortest kind makes the first match the shortest board that holds the
    // piece.
    for (size_t k = lengths.size(); k-- > 0;)
        if (boardsLeft[k] > 0 && lengths[k] >= length)
            return k;
    return std::nullopt;
}

} // namespace

std::optional<MixPacking> FullestBoardsFirst(const PieceGroups& groups,
                                             const std::vector<int64_t>& lengths,
                                             const std::vector<int>& boards) {
    std::vector<int> counts = groups.counts, boardsLeft = boards;
    MixPacking packing;
    // A piece longer than half the longest board cannot share any board with another such piece.
    // For example, two pieces of 51 on a board of 100 need 102. Because groups run longest first,
    // the loop stops at the first short group.
    for (size_t g = 0; g < counts.size() && groups.lengths[g] * 2 > lengths.front(); ++g) {
        for (; counts[g] > 0; --counts[g]) {
            std::optional<size_t> kind = ShortestThatHolds(groups.lengths[g], lengths, boardsLeft);
            if (!kind)
                return std::nullopt;
            --boardsLeft[*kind];
            packing.push_back({*kind, {g}});
        }
    }
    // Room beside the first piece only; it is read before FillFullest adds the others.
    auto room = [&](const MixBoard& board) {
        return lengths[board.kind] - groups.lengths[board.groups.front()];
    };
    std::stable_sort(packing.begin(), packing.end(),
                     [&](const MixBoard& a, const MixBoard& b) { return room(a) < room(b); });
    for (MixBoard& board : packing)
        FillFullest(board, room(board), groups, counts);

    // Only moves forward, since counts never grow here.
    size_t longest = 0; // the longest group with pieces left
    for (size_t k = 0; k < lengths.size(); ++k) {
        for (int b = 0; b < boardsLeft[k]; ++b) {
            while (longest < counts.size() && counts[longest] == 0)
                ++longest;
            size_t first = longest;
            while (first < counts.size() &&
                   (counts[first] == 0 || groups.lengths[first] > lengths[k]))
                ++first;
            // No piece left fits this kind, so its remaining boards stay empty.
            if (first == counts.size())
                break;
            --counts[first];
            packing.push_back({k, {first}});
            FillFullest(packing.back(), room(packing.back()), groups, counts);
        }
    }
    if (std::any_of(counts.begin(), counts.end(), [](int count) { return count > 0; }))
        return std::nullopt;
    return packing;
}

MixSearch::MixSearch(const PieceGroups& groups, std::vector<int64_t> lengths, int64_t steps,
                     std::stop_token stop)
    : pieceLengths_(groups.lengths), allCounts_(groups.counts), boardLengths_(std::move(lengths)),
      stepsLeft_(steps), stop_(std::move(stop)) {}

SearchOutcome MixSearch::Fits(const std::vector<int>& boards) {
    // Only the per-count state is reset. failed_ and stepsLeft_ carry over from earlier counts.
    counts_ = allCounts_;
    boardsLeft_ = boards;
    packing_.clear();
    int64_t waste = 0;
    // Waste allowed is the board length minus the piece length. For example, boards of 100 and 80
    // holding pieces of 60 and 70 may waste 50.
    for (size_t k = 0; k < boardLengths_.size(); ++k)
        waste += boards[k] * boardLengths_[k];
    if (PlaceNextBoard(waste - TotalLength(pieceLengths_, counts_)))
        return SearchOutcome::Fits;
    return stepsLeft_ < 0 ? SearchOutcome::OutOfSteps : SearchOutcome::DoesNotFit;
}

bool MixSearch::PlaceNextBoard(int64_t wasteLeft) {
    size_t longest = 0;
    while (longest < counts_.size() && counts_[longest] == 0)
        ++longest;
    if (longest == counts_.size())
        return true;
    if (!EnoughRoom())
        return false;
    // wasteLeft always equals the length of the boards left minus that of the pieces left, so this
    // key fixes it too.
    std::string state = StateKey();
    if (failed_.contains(state))
        return false;
    --counts_[longest];
    // Kinds run longest first, so the loop ends at the first kind too short for the piece.
    for (size_t k = 0; k < boardLengths_.size() && boardLengths_[k] >= pieceLengths_[longest];
         ++k) {
        if (boardsLeft_[k] == 0)
            continue;
        packing_.push_back({k, {longest}});
        if (CompleteBoard(longest, boardLengths_[k] - pieceLengths_[longest], wasteLeft))
            return true;
        packing_.pop_back();
        if (stepsLeft_ < 0)
            break;
    }
    ++counts_[longest];
    // A failure is remembered only when the steps held, because a search that was cut short proves
    // nothing.
    if (stepsLeft_ >= 0)
        failed_.insert(std::move(state));
    return false;
}

// Adds pieces of group `from` or shorter to the board being filled, which has `room` left,
// then closes it and goes on with the next board.
bool MixSearch::CompleteBoard(size_t from, int64_t room, int64_t wasteLeft) {
    // Gives up when even the best fill of the room would waste more than is left to waste.
    if (!TakeStep(stepsLeft_, stop_) ||
        room - LengthThatFits(pieceLengths_, counts_, from, room) > wasteLeft)
        return false;
    // Starting at `from` keeps the pieces on a board in nonincreasing length, so each combination
    // is tried once.
    for (size_t g = from; g < pieceLengths_.size(); ++g) {
        if (counts_[g] == 0 || pieceLengths_[g] > room)
            continue;
        --counts_[g];
        packing_.back().groups.push_back(g);
        if (CompleteBoard(g, room - pieceLengths_[g], wasteLeft))
            return true;
        packing_.back().groups.pop_back();
        ++counts_[g];
        if (stepsLeft_ < 0)
            return false;
    }
    return CloseBoard(room, wasteLeft);
}

bool MixSearch::CloseBoard(int64_t room, int64_t wasteLeft) {
    // A board closes only if its leftover fits the waste, no piece left fits in it, and no
    // exchange fills it more.
    if (room > wasteLeft || AnyPieceFits(pieceLengths_, counts_, room) ||
        BetterByExchange(pieceLengths_, counts_, packing_.back().groups, room))
        return false;
    size_t kind = packing_.back().kind;
    --boardsLeft_[kind];
    bool placed = PlaceNextBoard(wasteLeft - room);
    // Restoring the count keeps the state on return equal to the state on entry.
    ++boardsLeft_[kind];
    return placed;
}

// For each kind, longest first: the boards left of that kind and the longer ones have room
// for the pieces left that no shorter board holds.
bool MixSearch::EnoughRoom() const {
    int64_t room = 0, need = 0;
    size_t g = 0;
    for (size_t k = 0; k < boardLengths_.size(); ++k) {
        room += boardsLeft_[k] * boardLengths_[k];
        int64_t shorter = k + 1 < boardLengths_.size() ? boardLengths_[k + 1] : 0;
        // For example, take one board of 100 and two of 60, with pieces of 80 and 70. At k=0,
        // shorter is 60, so need is 150 while room is 100, and the check fails.
        for (; g < pieceLengths_.size() && pieceLengths_[g] > shorter; ++g)
            need += pieceLengths_[g] * counts_[g];
        if (need > room)
            return false;
    }
    return true;
}

std::string MixSearch::StateKey() const {
    // Raw bytes of both vectors; their sizes are fixed within one search, so equal keys mean equal
    // states.
    std::string key(reinterpret_cast<const char*>(counts_.data()), counts_.size() * sizeof(int));
    key.append(reinterpret_cast<const char*>(boardsLeft_.data()), boardsLeft_.size() * sizeof(int));
    return key;
}
