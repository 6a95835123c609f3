#include "cutlist_brute_force.h"
#include "u_board_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <utility>

namespace {

constexpr int64_t INCH = 64;

// What a board of `offer` counts for: its price, or one board; nothing on hand.
int64_t CostOf(const BoardOffer& offer, bool priced) {
    return offer.onHand > 0 ? 0 : priced ? *offer.priceCents : 1;
}

// The least that cutting every piece that some board on sale holds can cost, found by
// trying every way of putting each piece, longest first, on a board taken so far or on a
// new board of each length, no more of those on hand than there are.
int64_t LeastCostByTrying(std::vector<int64_t> lengths, const std::vector<BoardOffer>& offers,
                          bool priced) {
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    int64_t longest = 0;
    for (const BoardOffer& offer : offers)
        if (offer.onHand == 0)
            longest = std::max(longest, offer.steps);
    std::vector<int64_t> taken(offers.size(), 0);
    std::erase_if(lengths, [&](int64_t length) { return length > longest; });
    int64_t least = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> room;
    std::function<void(size_t, int64_t)> place = [&](size_t piece, int64_t cost) {
        if (cost >= least)
            return;
        if (piece == lengths.size()) {
            least = cost;
            return;
        }
        for (size_t b = 0; b < room.size(); ++b) {
            if (room[b] >= lengths[piece]) {
                room[b] -= lengths[piece];
                place(piece + 1, cost);
                room[b] += lengths[piece];
            }
        }
        for (size_t o = 0; o < offers.size(); ++o) {
            const BoardOffer& offer = offers[o];
            if (offer.steps >= lengths[piece] && (offer.onHand == 0 || taken[o] < offer.onHand)) {
                ++taken[o];
                room.push_back(offer.steps - lengths[piece]);
                place(piece + 1, cost + CostOf(offer, priced));
                room.pop_back();
                --taken[o];
            }
        }
    };
    place(0, 0);
    return least;
}

// Each piece is on one board or named too long, and is too long only when no offer holds
// it; no board holds more than its own length; the cost is what the boards cost.
void ExpectSoundMix(const BoardMix& mix, const std::vector<int64_t>& lengths,
                    const std::vector<BoardOffer>& offers) {
    int64_t longest = 0;
    for (const BoardOffer& offer : offers)
        if (offer.onHand == 0)
            longest = std::max(longest, offer.steps);
    std::vector<int> uses(lengths.size(), 0);
    std::vector<int64_t> taken(offers.size(), 0);
    for (size_t piece : mix.tooLong) {
        ASSERT_LT(piece, lengths.size());
        EXPECT_GT(lengths[piece], longest);
        ++uses[piece];
    }
    ASSERT_EQ(mix.offerOf.size(), mix.boards.size());
    int64_t cost = 0;
    for (size_t b = 0; b < mix.boards.size(); ++b) {
        ASSERT_LT(mix.offerOf[b], offers.size());
        const BoardOffer& offer = offers[mix.offerOf[b]];
        cost += CostOf(offer, mix.priced);
        if (offer.onHand > 0) {
            EXPECT_LE(++taken[mix.offerOf[b]], offer.onHand) << "board " << b;
        }
        int64_t used = 0;
        for (size_t piece : mix.boards[b]) {
            ASSERT_LT(piece, lengths.size());
            ++uses[piece];
            used += lengths[piece];
        }
        EXPECT_FALSE(mix.boards[b].empty()) << "board " << b;
        EXPECT_LE(used, offer.steps) << "board " << b;
    }
    EXPECT_EQ(uses, std::vector<int>(lengths.size(), 1));
    EXPECT_EQ(mix.cost, cost);
}

// The bound is never above the least cost `least`, nor the cost below it; a search of
// `steps` steps settles the cost unless it is cut short at once or asked to `stop`, its
// status says which, and a proven plan costs exactly the least.
void ExpectBoundAndCostHold(const BoardMix& mix, int64_t least, int64_t steps,
                            const std::stop_token& stop = {}) {
    EXPECT_LE(mix.bound, least);
    EXPECT_LE(least, mix.cost);
    EXPECT_TRUE(mix.proven() || steps == 0 || stop.stop_requested());
    EXPECT_EQ(mix.status(), mix.proven()            ? AnswerStatus::Proven
                            : stop.stop_requested() ? AnswerStatus::Stopped
                                                    : AnswerStatus::BestFound);
    if (mix.proven()) {
        EXPECT_EQ(mix.cost, least);
    }
}

std::vector<int64_t> Inches(const std::vector<double>& inches) {
    std::vector<int64_t> lengths;
    for (double length : inches)
        lengths.push_back(static_cast<int64_t>(length * INCH));
    return lengths;
}

// Boards of 8, 10 and 12 feet at a lumber yard's prices.
const std::vector<BoardOffer> kYard{{96 * INCH, 820}, {120 * INCH, 1090}, {144 * INCH, 1340}};

} // namespace

// Random pieces on two or three lengths, with prices or without, some pieces too long for
// any board: the bound never passes the least cost, whether the search runs its course, is
// cut short at once or is asked to stop before it starts, and a proven plan costs exactly
// that. So few pieces are always
// settled: where counting alone leaves the cost open, the search tries every way.
TEST(BuyBoards, BoundsAndMeetsTheLeastCostOnSmallCases) {
    std::mt19937 random(20250317);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<BoardOffer> offers(static_cast<size_t>(draw(2, 3)));
        for (BoardOffer& offer : offers) {
            offer.steps = draw(20, 100);
            if (trial % 3 != 0 || draw(0, 1) == 1)
                offer.priceCents = draw(100, 2000);
        }
        bool priced = std::all_of(offers.begin(), offers.end(),
                                  [](const BoardOffer& offer) { return offer.priceCents; });
        int64_t shortest = offers[0].steps, longest = shortest;
        for (const BoardOffer& offer : offers) {
            shortest = std::min(shortest, offer.steps);
            longest = std::max(longest, offer.steps);
        }
        // Pieces from a fifth of the shortest board to half the longest often leave room
        // that no piece fills, where counting alone cannot settle the cost.
        bool middling = trial % 2 == 0;
        std::vector<int64_t> lengths(static_cast<size_t>(draw(0, 9)));
        for (int64_t& length : lengths)
            length = middling ? draw(shortest / 5 + 1, longest / 2 + 1) : draw(1, longest + 10);
        std::vector<int64_t> held;
        for (int64_t length : lengths)
            if (length <= longest)
                held.push_back(length);

        int64_t least = LeastCostByTrying(lengths, offers, priced);
        std::stop_source stopped;
        stopped.request_stop();
        for (auto [steps, stop] : {std::pair(BOARD_SEARCH_STEPS, std::stop_token()),
                                   std::pair(int64_t{0}, std::stop_token()),
                                   std::pair(BOARD_SEARCH_STEPS, stopped.get_token())}) {
            BoardMix mix = BuyBoards(lengths, offers, steps, stop);
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", steps " << steps
                                            << (stop.stop_requested() ? ", stopped" : ""));
            ExpectSoundMix(mix, lengths, offers);
            EXPECT_EQ(mix.priced, priced);
            ExpectBoundAndCostHold(mix, least, steps, stop);
            EXPECT_LE(mix.boardsBound, static_cast<int64_t>(FewestBoardsByTrying(held, longest)));
        }
    }
}

// A plan of 100 bins with twenty priced lengths on sale, from 8 to 20 feet: far too many
// counts of boards to go through, so the search stops at its cap with a sound plan and a
// bound by counting. Asked to stop before it starts, or while it runs, it gives a sound plan
// at once, and a bound that no plan (the full search's among them) goes below.
TEST(BuyBoards, TwentyLengthsOnSaleEndWithASoundPlanAndBound) {
    std::mt19937 random(2026);
    std::vector<int64_t> lengths;
    for (int row = 0; row < 10; ++row) {
        int64_t wall = 0;
        for (int bin = 0; bin < 10; ++bin) {
            int64_t width = std::uniform_int_distribution<int64_t>(4 * INCH, 20 * INCH)(random);
            lengths.push_back(width + 8);
            wall += width;
        }
        lengths.push_back(wall + 8);
    }
    std::vector<BoardOffer> offers;
    for (int64_t i = 0; i < 20; ++i) {
        int64_t length = 96 * INCH + i * 144 * INCH / 19;
        offers.push_back({length, 800 + length * 9 / INCH + (i * 37) % 50});
    }
    int64_t total = 0;
    for (int64_t length : lengths)
        total += length;

    const BoardMix full = BuyBoards(lengths, offers);
    ExpectSoundMix(full, lengths, offers);
    EXPECT_LE(full.bound, full.cost);
    // No plan pays less than the lowest price per length for the length of the pieces.
    EXPECT_GE(full.bound, total * offers.back().priceCents.value() / offers.back().steps);
    EXPECT_NE(full.status(), AnswerStatus::Stopped);

    std::stop_source before;
    before.request_stop();
    std::stop_source during;
    std::jthread stopper([&] { during.request_stop(); });
    for (const std::stop_source* source : {&before, &during}) {
        BoardMix mix = BuyBoards(lengths, offers, BOARD_SEARCH_STEPS, source->get_token());
        ExpectSoundMix(mix, lengths, offers);
        EXPECT_LE(mix.bound, full.cost);
        EXPECT_LE(mix.bound, mix.cost);
        EXPECT_TRUE(mix.proven() || mix.status() == AnswerStatus::Stopped ||
                    !source->stop_requested());
    }
}

// Random pieces on one or two lengths on sale and one or two lengths on hand, a few boards
// of each: the plan takes no more boards on hand than there are, the bound never passes the
// least cost of what is bought, whether the search runs its course or is cut short at once,
// and a proven plan costs exactly that.
TEST(BuyBoards, BoardsOnHandAreFreeButLimitedAndTheBoundHolds) {
    std::mt19937 random(35);
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    int usingStock = 0;
    for (int trial = 0; trial < 600; ++trial) {
        std::vector<BoardOffer> offers;
        bool priced = trial % 3 != 0;
        for (int64_t o = draw(1, 2); o > 0; --o)
            offers.push_back(
                {draw(40, 100), priced ? std::optional(draw(100, 2000)) : std::nullopt});
        for (int64_t o = draw(1, 2); o > 0; --o)
            offers.push_back({draw(15, 110), std::nullopt, draw(1, 3)});
        std::vector<int64_t> lengths(static_cast<size_t>(draw(1, 8)));
        for (int64_t& length : lengths)
            length = draw(5, 60);
        int64_t least = LeastCostByTrying(lengths, offers, priced);
        for (int64_t steps : {BOARD_SEARCH_STEPS, int64_t{0}}) {
            BoardMix mix = BuyBoards(lengths, offers, steps);
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", steps " << steps);
            ExpectSoundMix(mix, lengths, offers);
            EXPECT_EQ(mix.priced, priced);
            ExpectBoundAndCostHold(mix, least, steps);
            EXPECT_LE(mix.boardsBound, static_cast<int64_t>(mix.boards.size()));
            usingStock += std::any_of(mix.offerOf.begin(), mix.offerOf.end(),
                                      [&](size_t o) { return offers[o].onHand > 0; });
        }
    }
    EXPECT_GE(usingStock, 300);
}

// Three boards of 96 and one of 52 on hand, 96 at $8.20 on sale: battens that all fit the
// boards on hand buy nothing; with more, only what the boards on hand leave is bought, two
// boards, and the board of 52, which would save nothing, stays whole on hand.
TEST(BuyBoards, BuysOnlyWhatTheBoardsOnHandLeave) {
    const std::vector<BoardOffer> offers{
        {96 * INCH, 820}, {96 * INCH, std::nullopt, 3}, {52 * INCH, std::nullopt, 1}};
    struct Case {
        std::vector<double> inches;
        int64_t cost;
        size_t fromStock;
    };
    const Case cases[] = {
        {{46, 46, 46, 46, 46, 46, 50}, 0, 4},
        {{46, 46, 46, 46, 46, 46, 50, 50, 46, 46}, 1640, 3},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> lengths = Inches(c.inches);
        BoardMix mix = BuyBoards(lengths, offers);
        SCOPED_TRACE(testing::Message() << c.inches.size() << " pieces");
        ExpectSoundMix(mix, lengths, offers);
        EXPECT_EQ(mix.cost, c.cost);
        EXPECT_TRUE(mix.proven());
        EXPECT_EQ(static_cast<size_t>(std::count_if(mix.offerOf.begin(), mix.offerOf.end(),
                                                    [](size_t o) { return o > 0; })),
                  c.fromStock);
    }
}

// Twenty lengths of offcut on hand, too many counts to go through: the first plan stands,
// sound, with a bound from the length of the pieces beyond that of the boards on hand.
TEST(BuyBoards, ManyLengthsOnHandGiveASoundPlanAndBound) {
    std::vector<BoardOffer> offers{{96 * INCH, 820}};
    int64_t onHand = 0;
    for (int64_t length = 20; length < 60; length += 2) {
        offers.push_back({length * INCH, std::nullopt, 1});
        onHand += length * INCH;
    }
    std::vector<int64_t> lengths(60, 17 * INCH);
    BoardMix mix = BuyBoards(lengths, offers);
    ExpectSoundMix(mix, lengths, offers);
    EXPECT_LE(mix.bound, mix.cost);
    // No plan costs less than the 240 inches that the boards on hand cannot hold, at the
    // price per inch of the board on sale.
    ASSERT_EQ(60 * 17 * INCH - onHand, 240 * INCH);
    EXPECT_EQ(mix.bound, 240 * 820 / 96);
}

// Where the pieces leave much of one length unused, boards of another length or a mix of
// lengths cost less than boards of any one length.
TEST(BuyBoards, MixesLengthsWhereThatCostsLess) {
    struct Case {
        std::vector<double> inches;
        std::vector<int> boardsOfEachOffer;
        int64_t cost;
    };
    const Case cases[] = {
        // 100 in all: one 10-foot board, not two 8-foot boards or a 12-foot one
        {{60, 40}, {0, 1, 0}, 1090},
        // 200 in all: the 110 needs a 10-foot board, the 90 goes on an 8-foot one
        {{90, 110}, {1, 1, 0}, 820 + 1090},
        {{90, 110, 140}, {1, 1, 1}, 820 + 1090 + 1340},
        // five 24 1/8 pieces fill a 12-foot board as well as they fill the shorter ones
        {{24.125, 24.125, 24.125, 24.125, 24.125}, {0, 0, 1}, 1340},
        // 3 of them on an 8-foot board and 4 on a 10-foot one; 3 and 5 on an 8 and a 12
        {std::vector<double>(7, 24.125), {1, 1, 0}, 820 + 1090},
        {std::vector<double>(8, 24.125), {1, 0, 1}, 820 + 1340},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> lengths = Inches(c.inches);
        BoardMix mix = BuyBoards(lengths, kYard);
        SCOPED_TRACE(testing::Message() << c.inches.size() << " pieces, cost " << c.cost);
        ExpectSoundMix(mix, lengths, kYard);
        std::vector<int> boards(kYard.size(), 0);
        for (size_t offer : mix.offerOf)
            ++boards[offer];
        EXPECT_EQ(boards, c.boardsOfEachOffer);
        EXPECT_EQ(mix.cost, c.cost);
        EXPECT_TRUE(mix.proven());
    }
}

// One length on sale: the boards of PackBoards, also when its search is cut short, counted
// or priced per board.
TEST(BuyBoards, OneLengthBuysThePackingOfThatLength) {
    // 587 would fit on 6 boards of 99, but only 7 hold the pieces
    const std::vector<int64_t> lengths{50, 46, 43, 43, 43, 42, 40, 38, 34,
                                       33, 27, 25, 24, 23, 20, 20, 19, 17};
    for (int64_t steps : {BOARD_SEARCH_STEPS, int64_t{0}}) {
        BoardPacking packing = PackBoards(lengths, 99, steps);
        for (std::optional<int64_t> price :
             {std::optional<int64_t>(), std::optional<int64_t>(250)}) {
            BoardMix mix = BuyBoards(lengths, {{99, price}}, steps);
            int64_t perBoard = price.value_or(1);
            EXPECT_EQ(mix.boards, packing.boards);
            EXPECT_EQ(mix.offerOf, std::vector<size_t>(packing.boards.size(), 0));
            EXPECT_EQ(mix.cost, static_cast<int64_t>(packing.boards.size()) * perBoard);
            EXPECT_EQ(mix.bound, packing.bound * perBoard);
            EXPECT_EQ(mix.boardsBound, packing.bound);
            EXPECT_EQ(mix.proven(), packing.proven());
        }
        EXPECT_EQ(packing.proven(), steps > 0);
    }
}

// Without a price for every length, the fewest boards, of which the shortest in all: five
// pieces of 24 1/8 on one 12-foot board; 60 and 40 on a 10-foot board, not a 12-foot one.
TEST(BuyBoards, WithoutPricesBuysTheFewestBoardsShortestInAll) {
    std::vector<BoardOffer> offers = kYard;
    offers[1].priceCents.reset();
    for (const auto& [inches, offer] :
         {std::pair<std::vector<double>, size_t>{{24.125, 24.125, 24.125, 24.125, 24.125}, 2},
          {{60, 40}, 1}}) {
        BoardMix mix = BuyBoards(Inches(inches), offers);
        EXPECT_FALSE(mix.priced);
        EXPECT_EQ(mix.offerOf, std::vector<size_t>{offer});
        EXPECT_EQ(mix.cost, 1);
        EXPECT_TRUE(mix.proven());
    }
}

TEST(BuyBoards, NamesPiecesLongerThanEveryBoard) {
    BoardMix mix = BuyBoards({97, 30, 120, 96}, {{96, 500}, {80, 400}});
    EXPECT_EQ(mix.tooLong, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(mix.boards, (std::vector<std::vector<size_t>>{{3}, {1}}));
    EXPECT_EQ(mix.offerOf, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(mix.cost, 900);

    mix = BuyBoards({10, 20}, {});
    EXPECT_EQ(mix.tooLong, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(mix.boards.empty());
    EXPECT_TRUE(mix.proven());
}

TEST(BuyBoards, RefusesLengthsAndPricesThatCannotBe) {
    EXPECT_THROW(BuyBoards({0}, kYard), std::invalid_argument);
    EXPECT_THROW(BuyBoards({10}, {{0, 100}}), std::invalid_argument);
    EXPECT_THROW(BuyBoards({10}, {{96, -1}}), std::invalid_argument);
}
