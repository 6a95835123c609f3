#pragma once

#include "u_cutlist_groups.h"
#include "u_cutlist_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

// Whether pieces can be cut from a given number of boards of each of several lengths: found
// quickly by best fit, or settled by a search that tries every way. The lengths of the
// boards, their kinds, run longest first; no piece is longer than the longest board.

// One board of a mix: its kind (an index into the lengths of the boards) and the groups of
// its pieces, one entry per piece, the longest first.
struct MixBoard {
    size_t kind = 0;
    std::vector<size_t> groups;
};

using MixPacking = std::vector<MixBoard>;

// Each piece, longest first, on the board with the least room that holds it, among
// `boards[k]` boards of each length `lengths[k]`: the boards that take pieces, or nothing
// when some piece finds no room.
std::optional<MixPacking> BestFitDecreasing(const PieceGroups& groups,
                                            const std::vector<int64_t>& lengths,
                                            const std::vector<int>& boards);

// The pieces longer than half the longest board, each on its own board of the shortest kind
// that holds it; then those boards, the least room beside their piece first, and after them
// the other boards, the longest first, each taking the longest piece left that it holds,
// filled in turn with the selection of the pieces left that fills each most. The boards
// that take pieces, or nothing when pieces are left over.
std::optional<MixPacking> FullestBoardsFirst(const PieceGroups& groups,
                                             const std::vector<int64_t>& lengths,
                                             const std::vector<int>& boards);

// The search for a packing onto `boards[k]` boards of each length, which may leave boards
// empty. The board filled next always takes the longest piece left; it is a board of each
// kind left in turn, the longest first (boards of one kind are alike, so one of them stands
// for all), completed with the other pieces left in every way that leaves room for none of
// them, longest pieces first. The boards together may waste no more than their total length
// minus that of the pieces; a way is skipped when exchanging one or two of its pieces for a
// longer piece left would fill the board more. The boards left must have room for the
// pieces left, and the longer boards left for the pieces that only they hold; the sets of
// pieces and boards left from which no packing was found are remembered, from one count of
// boards to the next as well.
class MixSearch {
public:
    // The search may take `steps` steps in all (one step is one piece tried on a board),
    // over every count of boards it is asked about; a stop request ends it as its steps
    // running out does.
    MixSearch(const PieceGroups& groups, std::vector<int64_t> lengths, int64_t steps,
              std::stop_token stop = {});

    SearchOutcome Fits(const std::vector<int>& boards);

    // The packing found, once `Fits` gave SearchOutcome::Fits.
    const MixPacking& Packing() const { return packing_; }

private:
    bool PlaceNextBoard(int64_t wasteLeft);
    bool CompleteBoard(size_t from, int64_t room, int64_t wasteLeft);
    bool CloseBoard(int64_t room, int64_t wasteLeft);
    bool EnoughRoom() const;
    std::string StateKey() const;

    std::vector<int64_t> pieceLengths_;
    std::vector<int> allCounts_;
    std::vector<int64_t> boardLengths_;
    std::vector<int> counts_;     // the pieces left
    std::vector<int> boardsLeft_; // of each kind
    int64_t stepsLeft_;
    std::stop_token stop_;
    MixPacking packing_;
    std::unordered_set<std::string> failed_;
};
