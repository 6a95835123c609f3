#include "cutlist_brute_force.h"
#include "u_board_mix_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// Every piece is on one board, no board holds more than its length, and no more boards of
// a kind are used than there are.
void ExpectSoundPacking(const MixPacking& packing, const PieceGroups& groups,
                        const std::vector<int64_t>& lengths, const std::vector<int>& boards) {
    std::vector<int> used(lengths.size(), 0), pieces(groups.lengths.size(), 0);
    for (const MixBoard& board : packing) {
        ASSERT_LT(board.kind, lengths.size());
        ++used[board.kind];
        int64_t length = 0;
        for (size_t g : board.groups) {
            ASSERT_LT(g, groups.lengths.size());
            ++pieces[g];
            length += groups.lengths[g];
        }
        EXPECT_LE(length, lengths[board.kind]);
    }
    for (size_t k = 0; k < lengths.size(); ++k)
        EXPECT_LE(used[k], boards[k]);
    EXPECT_EQ(pieces, groups.counts);
}

// Every count of up to three boards of each kind, the fewest of the first kind first.
void ForEachCount(size_t kinds, const std::function<void(const std::vector<int>&)>& visit) {
    std::vector<int> counts(kinds, 0);
    while (true) {
        visit(counts);
        size_t k = 0;
        while (k < kinds && counts[k] == 3)
            counts[k++] = 0;
        if (k == kinds)
            return;
        ++counts[k];
    }
}

} // namespace

// Random pieces against every small count of boards of two or three lengths: the search
// settles each count as trying every way does, remembering what failed from one count to the
// next; cut short after a few steps it may leave a count open but never settles it wrongly;
// the quick packings find only packings that exist. Each packing found is sound.
TEST(MixSearch, SettlesEachCountAsTryingEveryWayDoes) {
    std::mt19937 random(4417);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 1000; ++trial) {
        std::vector<int64_t> lengths(static_cast<size_t>(draw(2, 3)));
        for (int64_t& length : lengths)
            length = draw(20, 100);
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
        std::vector<int64_t> pieces(static_cast<size_t>(draw(0, 9)));
        for (int64_t& piece : pieces)
            piece = draw(lengths.back() / 5 + 1, lengths.front());
        PieceGroups groups = GroupByLength(pieces);

        MixSearch search(groups, lengths, 1000000);
        MixSearch cutShort(groups, lengths, 3);
        ForEachCount(lengths.size(), [&](const std::vector<int>& boards) {
            testing::Message trace;
            trace << "trial " << trial << ", boards";
            for (int count : boards)
                trace << " " << count;
            SCOPED_TRACE(trace);
            bool fits = FitsByTrying(pieces, lengths, boards);
            ASSERT_EQ(search.Fits(boards), fits ? SearchOutcome::Fits : SearchOutcome::DoesNotFit);
            if (fits)
                ExpectSoundPacking(search.Packing(), groups, lengths, boards);
            EXPECT_NE(cutShort.Fits(boards),
                      fits ? SearchOutcome::DoesNotFit : SearchOutcome::Fits);
            for (const auto& quickly : {BestFitDecreasing, FullestBoardsFirst}) {
                if (std::optional<MixPacking> quick = quickly(groups, lengths, boards)) {
                    EXPECT_TRUE(fits);
                    ExpectSoundPacking(*quick, groups, lengths, boards);
                }
            }
        });
    }
}
