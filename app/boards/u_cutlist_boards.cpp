#include "u_cutlist_boards.h"

#include "u_cutlist_bounds.h"
#include "u_cutlist_fillings.h"
#include "u_cutlist_groups.h"
#include "u_cutlist_patterns.h"
#include "u_cutlist_quick.h"
#include "u_cutlist_rounding.h"
#include "u_cutlist_search.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// How long a search for a packing on the fewest boards the simple bounds allow may go on
// before the fractional answer is sought: it often finds one at once.
constexpr int64_t QUICK_SEARCH_STEPS = 2000;

// The best packing so far, and the bound it has to meet to be proven the fewest.
struct Progress {
    GroupPacking best;
    BoardBound least;

    // Whether a packing on fewer boards may yet be found.
    bool Open() const { return static_cast<int64_t>(best.size()) > least.boards; }

    void KeepFewer(GroupPacking other) {
        if (other.size() < best.size())
            best = std::move(other);
    }
};

// Filling each board fullest, then a short search on the fewest boards not ruled out.
void PackQuickly(const PieceGroups& groups, int64_t board, int64_t searchSteps,
                 const std::stop_token& stop, Progress& progress) {
    progress.KeepFewer(FullestBoardsFirst(groups, board));
    if (!progress.Open())
        return;
    BoardSearch quickly(groups, board, std::min(searchSteps, QUICK_SEARCH_STEPS), stop);
    if (quickly.Fits(progress.least.boards) == SearchOutcome::Fits)
        progress.best = quickly.Packing();
}

// Chooses the fewest boards not ruled out among the ways of filling one board, or rules
// that number out; where those boards leave much to waste, the ways are too many and it
// gives up.
void PackOnFillings(const PieceGroups& groups, int64_t board, int64_t searchSteps,
                    const std::stop_token& stop, Progress& progress) {
    TightPacking tight =
        PackTightly(groups.lengths, groups.counts, board, progress.least.boards, searchSteps, stop);
    if (tight.outcome == SearchOutcome::Fits)
        progress.best = tight.boards;
    else if (tight.outcome == SearchOutcome::DoesNotFit)
        progress.least.Raise(progress.least.boards + 1, BoardProof::FillingSearch);
}

// First the fractional answer sought fast and only as far as the bound needs it; then, if
// its rounding falls short, the fractional answer itself.
void PackFromFractionalAnswer(const PieceGroups& groups, int64_t board, int64_t searchSteps,
                              const std::stop_token& stop, Progress& progress) {
    for (bool fast : {true, false}) {
        if (!progress.Open() || stop.stop_requested())
            return;
        PatternSearch how{static_cast<int64_t>(progress.best.size()), 0, {}, fast};
        if (fast) {
            how.known = progress.least.boards;
            how.start = AsPatterns(progress.best, groups);
        }
        PatternBound patterns = BoundByPatterns(groups.lengths, groups.counts, board, how);
        progress.least.Raise(patterns.boards, BoardProof::FractionalAnswer);
        if (progress.Open() && !patterns.uses.empty())
            progress.KeepFewer(PackFromPatterns(patterns.uses, groups, board, progress.least.boards,
                                                searchSteps, stop));
    }
}

// The fewest boards that are not ruled out, until the pieces fit or the steps run out.
void SearchFewestBoards(const PieceGroups& groups, int64_t board, int64_t searchSteps,
                        const std::stop_token& stop, Progress& progress) {
    BoardSearch search(groups, board, searchSteps, stop);
    while (progress.Open()) {
        SearchOutcome outcome = search.Fits(progress.least.boards);
        if (outcome == SearchOutcome::Fits)
            progress.best = search.Packing();
        if (outcome != SearchOutcome::DoesNotFit)
            return;
        progress.least.Raise(progress.least.boards + 1, BoardProof::ExhaustiveSearch);
    }
}

BoardPacking ToPieces(const GroupPacking& boards, const PieceGroups& groups, BoardBound least) {
    std::vector<size_t> nextMember(groups.lengths.size(), 0);
    const int64_t count = static_cast<int64_t>(boards.size());
    BoardPacking packing{{count, least.boards}, {}, least.proof};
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
                        int64_t searchSteps, std::stop_token stop) {
    if (boardLength < 1)
        throw std::invalid_argument("A board of " + std::to_string(boardLength) + " has no length");
    for (int64_t length : lengths)
        if (length < 1 || length > boardLength)
            throw std::invalid_argument("A piece of " + std::to_string(length) +
                                        " cannot be cut from a board of " +
                                        std::to_string(boardLength));
    PieceGroups groups = GroupByLength(lengths);
    Progress progress{FirstFitDecreasing(groups, boardLength), LowerBound(groups, boardLength)};
    for (auto step : {PackQuickly, PackOnFillings, PackFromFractionalAnswer, SearchFewestBoards})
        if (progress.Open() && !stop.stop_requested())
            step(groups, boardLength, searchSteps, stop, progress);
    BoardPacking packing = ToPieces(progress.best, groups, progress.least);
    packing.stopped = stop.stop_requested();
    return packing;
}
