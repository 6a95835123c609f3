#include "u_cutlist_boards.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {

// The fewest boards, found by trying every way of putting each piece on a board.
size_t FewestBoardsByTrying(const std::vector<int64_t>& lengths, int64_t board) {
    size_t fewest = lengths.size();
    std::vector<int64_t> room;
    std::function<void(size_t)> place = [&](size_t piece) {
        if (room.size() >= fewest)
            return;
        if (piece == lengths.size()) {
            fewest = room.size();
            return;
        }
        for (size_t b = 0; b < room.size(); ++b) {
            if (room[b] >= lengths[piece]) {
                room[b] -= lengths[piece];
                place(piece + 1);
                room[b] += lengths[piece];
            }
        }
        room.push_back(board - lengths[piece]);
        place(piece + 1);
        room.pop_back();
    };
    place(0);
    return fewest;
}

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

TEST(PackBoards, UsesTheFewestBoardsOnSmallRandomCases) {
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        int64_t board = std::uniform_int_distribution<int64_t>(1, 100)(random);
        int64_t longest = std::uniform_int_distribution<int64_t>(1, board)(random);
        std::vector<int64_t> lengths(std::uniform_int_distribution<size_t>(0, 9)(random));
        for (int64_t& length : lengths)
            length = std::uniform_int_distribution<int64_t>(1, longest)(random);

        BoardPacking packing = PackBoards(lengths, board);
        ASSERT_EQ(packing.boards.size(), FewestBoardsByTrying(lengths, board)) << "trial " << trial;
        EXPECT_TRUE(packing.fewest);
        ExpectSoundPacking(packing, lengths, board);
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

// First fit decreasing and filling each board fullest both need 4 boards here; 3 do:
// 15 9 | 13 8 4 | 9 9 6.
TEST(PackBoards, SearchesWhenQuickPackingsWasteBoards) {
    const std::vector<int64_t> lengths = {8, 9, 13, 4, 6, 9, 15, 9};

    BoardPacking searched = PackBoards(lengths, 25);
    EXPECT_EQ(searched.boards.size(), 3u);
    EXPECT_TRUE(searched.fewest);
    ExpectSoundPacking(searched, lengths, 25);

    BoardPacking cutShort = PackBoards(lengths, 25, 0);
    EXPECT_EQ(cutShort.boards.size(), 4u);
    EXPECT_FALSE(cutShort.fewest);
    ExpectSoundPacking(cutShort, lengths, 25);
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

TEST(PackBoards, RefusesPiecesThatNoBoardHolds) {
    EXPECT_THROW(PackBoards({6145}, 6144), std::invalid_argument);
    EXPECT_THROW(PackBoards({10, 0}, 6144), std::invalid_argument);
}
