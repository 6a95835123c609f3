#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The totals that selections of pieces add up to, for the board count's bounds and quick
// packings: which lengths of a board the pieces can fill exactly.

// The totals up to a limit that selections of pieces add up to, each piece used at most
// once, and for each total the piece whose adding first reached it: the rest of that
// total comes from pieces added before it.
class ReachableTotals {
public:
    explicit ReachableTotals(int64_t limit);

    void Add(size_t group, int64_t length);

    // The largest reachable total that is no more than `limit`.
    int64_t LargestUpTo(int64_t limit) const;

    // The groups of the pieces that add up to the reachable total `total`.
    std::vector<size_t> Selection(int64_t total) const;

private:
    struct Piece {
        size_t group;
        int64_t length;
    };

    uint64_t LastWordMask() const;

    int64_t limit_;
    std::vector<uint64_t> words_;
    // Read only at the totals reached, so left unset until then.
    std::unique_ptr<size_t[]> reachedBy_;
    std::vector<Piece> pieces_;
};

// The totals that the pieces no longer than `limit` reach: `counts` pieces of each of
// `lengths`.
ReachableTotals TotalsOfPieces(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                               int64_t limit);
