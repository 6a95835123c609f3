#include "u_cutlist_boards.h"
#include "u_cutlist_fillings.h"
#include "u_cutlist_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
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

// The distinct lengths of the pieces, longest first, and how many pieces have each.
std::pair<std::vector<int64_t>, std::vector<int>>
GroupedByLength(const std::vector<int64_t>& pieces) {
    std::map<int64_t, int, std::greater<>> byLength;
    for (int64_t length : pieces)
        ++byLength[length];
    std::pair<std::vector<int64_t>, std::vector<int>> grouped;
    for (const auto& [length, count] : byLength) {
        grouped.first.push_back(length);
        grouped.second.push_back(count);
    }
    return grouped;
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
            EXPECT_TRUE(packing.fewest);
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
        EXPECT_TRUE(searched.fewest);
        EXPECT_EQ(searched.fewestPossible, static_cast<int64_t>(c.fewest));
        ExpectSoundPacking(searched, c.lengths, c.board);

        BoardPacking cutShort = PackBoards(c.lengths, c.board, 0);
        EXPECT_EQ(cutShort.boards.size(), c.fewest + 1) << c.board;
        EXPECT_FALSE(cutShort.fewest);
        EXPECT_EQ(cutShort.fewestPossible, static_cast<int64_t>(c.fewest));
        ExpectSoundPacking(cutShort, c.lengths, c.board);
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
        EXPECT_TRUE(packing.fewest) << seed;
        ExpectSoundPacking(packing, lengths, board);
    }
}

// The tight packing may only rule out a number of boards that the pieces do not fit on,
// and any packing it gives must be sound.
TEST(PackTightly, RulesOutOnlyTooFewBoards) {
    std::mt19937 random(99);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int packed = 0, ruledOut = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        int64_t board = draw(10, 40);
        std::vector<int64_t> pieces(static_cast<size_t>(draw(1, 9)));
        for (int64_t& length : pieces)
            length = draw(board / 6 + 1, board);
        const auto [lengths, counts] = GroupedByLength(pieces);
        int64_t total = std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(pieces, board));

        for (int64_t boards = (total + board - 1) / board; boards <= fewest; ++boards) {
            TightPacking tight = PackTightly(lengths, counts, board, boards, 1000000);
            if (boards < fewest) {
                ASSERT_NE(tight.outcome, TightPacking::Outcome::Packed) << "trial " << trial;
                ruledOut += tight.outcome == TightPacking::Outcome::Impossible ? 1 : 0;
                continue;
            }
            ASSERT_NE(tight.outcome, TightPacking::Outcome::Impossible) << "trial " << trial;
            if (tight.outcome != TightPacking::Outcome::Packed)
                continue;
            ++packed;
            EXPECT_LE(static_cast<int64_t>(tight.boards.size()), boards);
            std::vector<int> used(lengths.size(), 0);
            for (const std::vector<size_t>& onBoard : tight.boards) {
                int64_t length = 0;
                for (size_t g : onBoard) {
                    ++used[g];
                    length += lengths[g];
                }
                EXPECT_LE(length, board) << "trial " << trial;
            }
            EXPECT_EQ(used, counts) << "trial " << trial;
        }
    }
    EXPECT_GT(packed, 0);
    EXPECT_GT(ruledOut, 0);
}

// However early the pattern bound stops, sought fast from a given start or in full, it
// never rules out a number of boards that the pieces fit on.
TEST(BoundByPatterns, NeverExceedsTheFewestBoards) {
    std::mt19937 random(31);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 1500; ++trial) {
        int64_t board = draw(10, 60);
        std::vector<int64_t> pieces(static_cast<size_t>(draw(1, 10)));
        for (int64_t& length : pieces)
            length = draw(board / 7 + 1, board * 2 / 3);
        const auto [lengths, counts] = GroupedByLength(pieces);
        auto fewest = static_cast<int64_t>(FewestBoardsByTrying(pieces, board));
        std::vector<std::vector<int>> alone; // each piece on a board of its own
        for (size_t g = 0; g < lengths.size(); ++g)
            for (int copy = 0; copy < counts[g]; ++copy) {
                alone.emplace_back(lengths.size(), 0);
                alone.back()[g] = 1;
            }
        int64_t total = std::accumulate(pieces.begin(), pieces.end(), int64_t{0});
        for (bool fast : {true, false}) {
            for (int64_t enough : {fewest, fewest + 1, int64_t{1000}}) {
                PatternSearch how{enough, fast ? (total + board - 1) / board : 0,
                                  fast ? alone : std::vector<std::vector<int>>{}, fast};
                PatternBound bound = BoundByPatterns(lengths, counts, board, how);
                ASSERT_LE(bound.boards, fewest) << "trial " << trial << (fast ? " fast" : "");
            }
        }
    }
}

TEST(PackBoards, RefusesPiecesThatNoBoardHolds) {
    EXPECT_THROW(PackBoards({6145}, 6144), std::invalid_argument);
    EXPECT_THROW(PackBoards({10, 0}, 6144), std::invalid_argument);
    EXPECT_THROW(PackBoards({}, 0), std::invalid_argument);
}
