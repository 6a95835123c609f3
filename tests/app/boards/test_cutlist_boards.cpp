#include "cutlist_brute_force.h"
#include "u_cutlist_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {

// Every piece is on exactly one board, and no board holds more than its length.
void ExpectSoundPacking(const BoardPacking& packing, const std::vector<int64_t>& lengths,
                        int64_t board) {
    std::vector<int> uses(lengths.size(), 0);
    for (const auto& pieces : packing.boards) {
        int64_t used = 0;
        for (size_t piece : pieces) {
            ASSERT_LT(piece, lengths.size());
            ++uses[piece];
            used += lengths[piece];
        }
        EXPECT_FALSE(pieces.empty());
        EXPECT_LE(used, board);
    }
    for (int count : uses)
        EXPECT_EQ(count, 1);
}

} // namespace

// Pieces of any length rarely defeat the quick packings; pieces from a sixth to half a
// board often do, so there the search has to find the fewest boards or prove them.
TEST(PackBoards, UsesTheFewestBoardsOnSmallRandomCases) {
    std::mt19937 random(20240611);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (bool middling : {false, true}) {
        for (int trial = 0; trial < 3000; ++trial) {
            int64_t board = middling ? draw(10, 60) : draw(1, 100);
            int64_t shortest = middling ? board / 6 + 1 : 1;
            int64_t longest = middling ? board / 2 + 1 : draw(1, board);
            std::vector<int64_t> lengths(static_cast<size_t>(draw(0, middling ? 12 : 9)));
            for (int64_t& length : lengths)
                length = draw(shortest, longest);

            BoardPacking packing = PackBoards(lengths, board);
            ASSERT_EQ(packing.boards.size(), FewestBoardsByTrying(lengths, board))
                << (middling ? "middling" : "any") << " trial " << trial;
            EXPECT_TRUE(packing.proven());
            ExpectSoundPacking(packing, lengths, board);
        }
    }
}

TEST(PackBoards, FillsBoardsExactlyWithoutAllowance) {
    const std::pair<std::vector<int64_t>, size_t> cases[] = {
        {{}, 0},
        {{6144}, 1},
        {{3072, 3072}, 1},
        {{3072, 3136}, 2},
        {std::vector<int64_t>(16, 768), 2}, // 16 x 12 inches, in 64ths: 8 to a board
        {std::vector<int64_t>(17, 768), 3},
        {std::vector<int64_t>(15, 776), 3}, // 15 x 12 1/8: only 7 to a board
    };
    for (const auto& [lengths, boards] : cases)
        EXPECT_EQ(PackBoards(lengths, 6144).boards.size(), boards) << lengths.size();
}

// Cases where first fit decreasing, filling each board fullest and rounding the
// fractional answer all need a board more, so only the search finds the fewest; cut
// short, the count is not proven and says which count is not ruled out.
TEST(PackBoards, SearchesWhenQuickPackingsWasteBoards) {
    struct Case {
        std::vector<int64_t> lengths;
        int64_t board;
        size_t fewest;
    };
    const Case cases[] = {
        // 22 17 | 21 16 | 20 19 | 19 11 9 | 16 13 9 | 15 12 12
        {{16, 19, 9, 11, 15, 20, 16, 22, 17, 9, 12, 13, 19, 21, 12}, 39, 6},
        // 26 21 | 26 21 | 22 22 | 21 15 10 | 19 18 9 | 18 14 12
        {{12, 10, 21, 19, 15, 18, 22, 21, 18, 26, 21, 9, 26, 14, 22}, 47, 6},
    };
    for (const Case& c : cases) {
        BoardPacking searched = PackBoards(c.lengths, c.board);
        EXPECT_EQ(searched.boards.size(), c.fewest) << c.board;
        EXPECT_TRUE(searched.proven());
        EXPECT_EQ(searched.bound, static_cast<int64_t>(c.fewest));
        ExpectSoundPacking(searched, c.lengths, c.board);

        BoardPacking cutShort = PackBoards(c.lengths, c.board, 0);
        EXPECT_EQ(cutShort.boards.size(), c.fewest + 1) << c.board;
        EXPECT_FALSE(cutShort.proven());
        EXPECT_EQ(cutShort.bound, static_cast<int64_t>(c.fewest));
        ExpectSoundPacking(cutShort, c.lengths, c.board);
    }
}

// Each count says what proved it, and each proof is the deciding one somewhere: the cases
// below are rounded up by it alone, and a packing on that many boards is found.
TEST(PackBoards, SaysWhatProvedTheCount) {
    struct Case {
        BoardProof proof;
        int64_t board;
        size_t fewest;
        std::vector<int64_t> lengths;
    };
    const Case cases[] = {
        {BoardProof::AreaBound, 10, 0, {}},
        // 18 fills two boards of 9
        {BoardProof::AreaBound, 9, 2, {5, 4, 3, 3, 2, 1}},
        // the 3 shares a board with neither the 5 nor the 4
        {BoardProof::LongPieceBound, 6, 3, {5, 4, 3}},
        // pieces a little longer than a third go two to a board
        {BoardProof::RoundedShareBound, 14, 3, {5, 5, 5, 5, 5}},
        // beside each 7 no selection of the others fills the room of 4
        {BoardProof::LeastWasteBound, 11, 3, {7, 7, 3, 3, 2}},
        // no board takes more than 11 of the 25
        {BoardProof::FillingSearch, 13, 3, {6, 5, 5, 5, 4}},
        // 425 would fit on 5 boards of 94, the fractional answer not
        {BoardProof::FractionalAnswer, 94, 6, {44, 42, 40, 39, 38, 36, 36, 35, 34, 33, 30, 18}},
        // 587 would fit on 6 boards of 99, and so would the fractional answer
        {BoardProof::ExhaustiveSearch,
         99,
         7,
         {50, 46, 43, 43, 43, 42, 40, 38, 34, 33, 27, 25, 24, 23, 20, 20, 19, 17}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        BoardPacking packing = PackBoards(c.lengths, c.board);
        EXPECT_EQ(packing.boards.size(), c.fewest) << "case " << i;
        EXPECT_EQ(FewestBoardsByTrying(c.lengths, c.board), c.fewest) << "case " << i;
        EXPECT_TRUE(packing.proven()) << "case " << i;
        EXPECT_EQ(packing.provenBy, c.proof) << "case " << i;
        ExpectSoundPacking(packing, c.lengths, c.board);
    }
}

TEST(PackBoards, PacksAHundredAwkwardPiecesSoundly) {
    std::mt19937 random(7);
    std::vector<int64_t> lengths(100);
    for (int64_t& length : lengths)
        length = std::uniform_int_distribution<int64_t>(1900, 2200)(random);

    BoardPacking packing = PackBoards(lengths, 6144);
    ExpectSoundPacking(packing, lengths, 6144);
    int64_t total = std::accumulate(lengths.begin(), lengths.end(), int64_t{0});
    EXPECT_GE(static_cast<int64_t>(packing.boards.size()), (total + 6143) / 6144);
}

// Pieces that fill every board exactly, three to a board, shuffled: only the one way of
// grouping them that wastes nothing uses as few boards as their total length needs.
TEST(PackBoards, ProvesExactTripletsFillTheirBoards) {
    constexpr int64_t board = 6144;
    for (uint32_t seed : {2u, 6u, 8u}) {
        std::mt19937 random(seed);
        auto draw = [&](int64_t low, int64_t high) {
            return low + static_cast<int64_t>(random() % static_cast<uint32_t>(high - low + 1));
        };
        std::vector<int64_t> lengths;
        for (int b = 0; b < 33; ++b) {
            int64_t first = draw(board * 38 / 100, board * 49 / 100);
            int64_t second = draw(board / 4, (board - first) / 2);
            lengths.insert(lengths.end(), {first, second, board - first - second});
        }
        std::shuffle(lengths.begin(), lengths.end(), random);

        BoardPacking packing = PackBoards(lengths, board);
        EXPECT_EQ(packing.boards.size(), 33u) << seed;
        EXPECT_TRUE(packing.proven()) << seed;
        ExpectSoundPacking(packing, lengths, board);
    }
}

TEST(PackBoards, RefusesPiecesThatNoBoardHolds) {
    EXPECT_THROW(PackBoards({6145}, 6144), std::invalid_argument);
    EXPECT_THROW(PackBoards({10, 0}, 6144), std::invalid_argument);
    EXPECT_THROW(PackBoards({}, 0), std::invalid_argument);
}
