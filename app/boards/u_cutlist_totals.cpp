/*
 * Keeps a bitset of the totals, up to a limit, that subsets of the added pieces can reach, and for
 * each total the piece whose adding first set it. Adding a piece ORs in the set shifted by that
 * piece's length, and Selection walks back from a total through the recorded pieces.
 */
#include "u_cutlist_totals.h"

#include <algorithm>
#include <bit>

ReachableTotals::ReachableTotals(int64_t limit)
    : limit_(limit), words_(static_cast<size_t>(limit / 64 + 1), 0),
      reachedBy_(new size_t[static_cast<size_t>(limit + 1)]) {
    words_[0] = 1;
}

void ReachableTotals::Add(size_t group, int64_t length) {
    pieces_.push_back({group, length});
    size_t wordShift = static_cast<size_t>(length / 64);
    unsigned bitShift = static_cast<unsigned>(length % 64);
    // Words go from the highest down, so each shift reads only words this piece has not yet
    // changed, and no piece is counted twice in one total.
    for (size_t w = words_.size(); w-- > wordShift;) {
        uint64_t moved = words_[w - wordShift] << bitShift;
        if (bitShift != 0 && w > wordShift)
            moved |= words_[w - wordShift - 1] >> (64 - bitShift);
        if (w == words_.size() - 1)
            moved &= LastWordMask();
        for (uint64_t fresh = moved & ~words_[w]; fresh != 0; fresh &= fresh - 1)
            reachedBy_[w * 64 + static_cast<size_t>(std::countr_zero(fresh))] = pieces_.size() - 1;
        words_[w] |= moved;
    }
}

int64_t ReachableTotals::LargestUpTo(int64_t limit) const {
    size_t w = static_cast<size_t>(limit / 64);
    // Keeps the bits up to limit%64: with limit 70, word 1 keeps bits 0 to 6, the totals 64 to 70.
    uint64_t bits = words_[w] & (~uint64_t{0} >> (63 - limit % 64));
    while (bits == 0)
        bits = words_[--w]; // the empty selection, total 0, is always reachable
    return static_cast<int64_t>(w * 64) + 63 - std::countl_zero(bits);
}

std::vector<size_t> ReachableTotals::Selection(int64_t total) const {
    std::vector<size_t> groups;
    while (total > 0) {
        // The rest of this total was reachable before this piece was added, so each step back
        // lands on a total that an earlier piece reached.
        const Piece& piece = pieces_[reachedBy_[static_cast<size_t>(total)]];
        groups.push_back(piece.group);
        total -= piece.length;
    }
    return groups;
}

uint64_t ReachableTotals::LastWordMask() const {
    // Limit 70 uses 71 bits, 7 of them in the last word, while limit 127 fills the last word.
    size_t bitsUsed = static_cast<size_t>(limit_ + 1) % 64;
    return bitsUsed == 0 ? ~uint64_t{0} : (uint64_t{1} << bitsUsed) - 1;
}

ReachableTotals TotalsOfPieces(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                               int64_t limit) {
    ReachableTotals totals(limit);
    for (size_t g = 0; g < lengths.size(); ++g) {
        // More copies than fit within the limit reach no other total.
        const int64_t copies =
            lengths[g] <= limit ? std::min<int64_t>(counts[g], limit / lengths[g]) : 0;
        for (int64_t copy = 0; copy < copies; ++copy)
            totals.Add(g, lengths[g]);
    }
    return totals;
}
