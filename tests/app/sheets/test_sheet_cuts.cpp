#include "buying_example.h"
#include "u_sheet_cuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace {

constexpr int64_t kInch = 64;
constexpr int64_t kKerf = 8;

// A part of a sheet: x across it, y along it.
struct Box {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const PlacedPiece& piece) {
    return {piece.x, piece.y, piece.x + piece.width, piece.y + piece.length};
}

std::string Text(const Box& box) {
    return "(" + std::to_string(box.x0) + ", " + std::to_string(box.y0) + ")-(" +
           std::to_string(box.x1) + ", " + std::to_string(box.y1) + ")";
}

// What a woodworker makes of a cut through `part` on a saw that rips up to `capacity`:
// a rip along its longer side, a crosscut across it; a cut against a straightedge beyond
// the capacity, or across a part wider than it.
SawOperation Expected(const Box& part, bool alongSheet, int64_t fence, int64_t capacity) {
    int64_t across = part.x1 - part.x0, along = part.y1 - part.y0;
    bool rip = alongSheet ? along >= across : across >= along;
    int64_t crossed = alongSheet ? along : across;
    if (capacity > 0 && (fence > capacity || (!rip && crossed > capacity)))
        return SawOperation::Guided;
    return rip ? SawOperation::Rip : SawOperation::Crosscut;
}

// Cuts a sheet up as the steps say, each cut as a person at the saw makes it, and keeps
// what each cut leaves: the parts named for cutting later, the pieces freed and waste.
class Replay {
public:
    Replay(const SheetSize& sheet, int64_t kerf, int64_t capacity = 0)
        : kerf_(kerf), capacity_(capacity) {
        uncut_["the sheet"] = {0, 0, sheet.width, sheet.length};
    }

    void Step(size_t number, const SheetCutStep& step) {
        where_ = "step " + std::to_string(number) + ": ";
        if (step.frees.size() % step.parts.size() != 0 ||
            (step.parts.size() > 1 && (!step.made.empty() || !step.rest.empty())))
            faults_.push_back(where_ + "its parts are not cut alike");
        const size_t each = step.frees.size() / step.parts.size();
        size_t freed = 0;
        for (const std::string& name : step.parts) {
            auto found = uncut_.find(name);
            if (found == uncut_.end()) {
                faults_.push_back(where_ + name + " is not there to cut");
                return;
            }
            Box part = found->second;
            uncut_.erase(found);
            const size_t last = freed + each;
            for (int time = 1; time <= step.times; ++time) {
                auto [fenceSide, rest] = Cut(part, step);
                if (!step.made.empty())
                    Keep(step.made.at(time - 1), fenceSide);
                else if (freed < last)
                    Free(step.frees[freed++], fenceSide);
                else
                    faults_.push_back(where_ + "the fence side is neither a part nor a piece");
                if (time < step.times)
                    part = rest;
                else if (!step.rest.empty())
                    Keep(step.rest, rest);
                else if (freed < last)
                    Free(step.frees[freed++], rest);
                else if (step.offcut != (rest.x1 > rest.x0 && rest.y1 > rest.y0))
                    faults_.push_back(where_ + "the rest " + Text(rest) + " is called " +
                                      (step.offcut ? "an offcut" : "nothing"));
                else if (step.offcut && !step.trim)
                    offcuts.push_back(rest);
            }
            if (freed != last)
                faults_.push_back(where_ + "names more pieces than it frees");
        }
    }

    // The faults found, once every step is made: each piece freed once, where it lies,
    // and no part named that no step cut. A sheet that is one piece needs no cut.
    std::vector<std::string> Faults(const std::vector<PlacedPiece>& placed) {
        if (cuts == 0 && placed.size() == 1 && uncut_.begin()->second == BoxOf(placed.front()))
            return faults_;
        for (const auto& [name, box] : uncut_)
            faults_.push_back(name + " " + Text(box) + " is never cut");
        for (const PlacedPiece& piece : placed) {
            auto found = freed_.find(piece.piece);
            if (found == freed_.end())
                faults_.push_back("piece " + std::to_string(piece.piece) + " is never freed");
            else if (found->second != BoxOf(piece))
                faults_.push_back("piece " + std::to_string(piece.piece) + " is freed as " +
                                  Text(found->second) + ", not " + Text(BoxOf(piece)));
        }
        if (freed_.size() > placed.size())
            faults_.push_back("pieces not on the sheet are freed");
        return faults_;
    }

    int64_t cuts = 0;
    int64_t length = 0;
    std::vector<Box> offcuts; // the rests left as offcuts, the trims aside

private:
    // The fence side and the rest of one cut of `part`.
    std::pair<Box, Box> Cut(const Box& part, const SheetCutStep& step) {
        bool rip = step.direction == CutDirection::Rip;
        int64_t low = rip ? part.x0 : part.y0, high = rip ? part.x1 : part.y1;
        int64_t crossed = rip ? part.y1 - part.y0 : part.x1 - part.x0;
        if (step.fence <= 0 || step.fence > high - low)
            faults_.push_back(where_ + "the fence is set outside the part");
        if (step.length != crossed)
            faults_.push_back(where_ + "the cut's length is not the part's width");
        if (step.operation != Expected(part, rip, step.fence, capacity_))
            faults_.push_back(where_ + "a cut through " + Text(part) + " is called " +
                              SawOperationName(step.operation));
        ++cuts;
        length += crossed;
        int64_t fenceFrom = step.fenceAtFar ? high - step.fence : low;
        int64_t fenceTo = step.fenceAtFar ? high : low + step.fence;
        int64_t restFrom = step.fenceAtFar ? low : fenceTo + kerf_;
        int64_t restTo = step.fenceAtFar ? fenceFrom - kerf_ : high;
        auto along = [&](int64_t from, int64_t to) {
            return rip ? Box{from, part.y0, to, part.y1} : Box{part.x0, from, part.x1, to};
        };
        return {along(fenceFrom, fenceTo), along(restFrom, restTo)};
    }

    void Keep(const std::string& name, const Box& box) {
        if (!uncut_.emplace(name, box).second)
            faults_.push_back(where_ + name + " is named twice");
    }

    void Free(size_t piece, const Box& box) {
        if (!freed_.emplace(piece, box).second)
            faults_.push_back(where_ + "piece " + std::to_string(piece) + " is freed twice");
    }

    int64_t kerf_;
    int64_t capacity_;
    std::string where_;
    std::map<std::string, Box> uncut_;
    std::map<size_t, Box> freed_;
    std::vector<std::string> faults_;
};

bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

int64_t Area(const Box& box) {
    return (box.x1 - box.x0) * (box.y1 - box.y0);
}

// What is wrong with the offcuts that `cuts` names, against those that the replay left:
// the same parts, none over a piece or another offcut; with no kerf, the pieces and the
// offcuts make up the whole trimmed sheet.
void CheckOffcuts(const SheetCuts& cuts, const Replay& replay, const SheetSize& sheet,
                  const std::vector<PlacedPiece>& placed, int64_t kerf, int64_t trim,
                  std::vector<std::string>& faults) {
    std::vector<Box> named;
    for (const SheetOffcut& offcut : cuts.offcuts)
        named.push_back({offcut.x, offcut.y, offcut.x + offcut.width, offcut.y + offcut.length});
    std::vector<Box> left = replay.offcuts;
    auto order = [](const Box& a, const Box& b) {
        return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
    };
    std::sort(named.begin(), named.end(), order);
    std::sort(left.begin(), left.end(), order);
    if (named != left)
        faults.push_back("the offcuts named are not those the cuts leave");
    int64_t area = 0;
    for (size_t o = 0; o < named.size(); ++o) {
        area += Area(named[o]);
        for (const PlacedPiece& piece : placed)
            if (Overlap(named[o], BoxOf(piece)))
                faults.push_back("offcut " + Text(named[o]) + " lies over a piece");
        for (size_t other = o + 1; other < named.size(); ++other)
            if (Overlap(named[o], named[other]))
                faults.push_back("offcut " + Text(named[o]) + " lies over another");
    }
    for (const PlacedPiece& piece : placed)
        area += piece.width * piece.length;
    if (kerf == 0 && !cuts.steps.empty() &&
        area != (sheet.width - 2 * trim) * (sheet.length - 2 * trim))
        faults.push_back("the pieces and the offcuts do not make up the sheet");
}

// What is wrong with the cut sequence of `placed` on `sheet`, replayed.
std::vector<std::string> ReplayFaults(const SheetSize& sheet,
                                      const std::vector<PlacedPiece>& placed, int64_t kerf,
                                      int64_t trim, int64_t capacity = 0) {
    SheetCuts cuts = SheetCutSequence(sheet, placed, kerf, trim, capacity);
    Replay replay(sheet, kerf, capacity);
    for (size_t s = 0; s < cuts.steps.size(); ++s)
        replay.Step(s + 1, cuts.steps[s]);
    std::vector<std::string> faults = replay.Faults(placed);
    if (replay.cuts != cuts.cuts || replay.length != cuts.length)
        faults.push_back("the totals are not those of the cuts");
    CheckOffcuts(cuts, replay, sheet, placed, kerf, trim, faults);
    size_t trims = 0;
    while (trims < cuts.steps.size() && cuts.steps[trims].trim)
        ++trims;
    if (trims != (trim > 0 ? 4u : 0u))
        faults.push_back(std::to_string(trims) + " trims come first");
    for (size_t s = trims; s < cuts.steps.size(); ++s)
        if (cuts.steps[s].trim)
            faults.push_back("a trim comes after the first cut of a piece");
    return faults;
}

// A layout that guillotine cuts part, drawn at random: the part split again and again by
// a rip or a crosscut, with a kerf and now and then more waste between; each part at the
// end waste, or a piece somewhere in it.
void RandomGuillotine(std::mt19937& random, const Box& part, int64_t kerf, int depth,
                      std::vector<PlacedPiece>& placed) {
    auto draw = [&](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    bool rip = draw(0, 1) == 0;
    int64_t low = rip ? part.x0 : part.y0, high = rip ? part.x1 : part.y1;
    int64_t waste = draw(0, 2) == 0 ? draw(1, 2 * kKerf) : 0;
    if (depth == 0 || high - low < 2 * kInch + kerf + waste || draw(0, 5) == 0) {
        if (draw(0, 6) == 0)
            return;
        int64_t width = draw(std::min(kInch, part.x1 - part.x0), part.x1 - part.x0);
        int64_t length = draw(std::min(kInch, part.y1 - part.y0), part.y1 - part.y0);
        bool snug = draw(0, 1) == 0; // most pieces lie in the corner their cuts leave
        int64_t x = snug ? part.x0 : draw(part.x0, part.x1 - width);
        int64_t y = snug ? part.y0 : draw(part.y0, part.y1 - length);
        placed.push_back({placed.size(), x, y, width, length});
        return;
    }
    int64_t cut = draw(low + kInch, high - kInch - kerf - waste);
    Box before = part, after = part;
    (rip ? before.x1 : before.y1) = cut;
    (rip ? after.x0 : after.y0) = cut + kerf + waste;
    RandomGuillotine(random, before, kerf, depth - 1, placed);
    RandomGuillotine(random, after, kerf, depth - 1, placed);
}

std::vector<PlacedPiece> Shifted(std::vector<PlacedPiece> placed, int64_t by) {
    for (PlacedPiece& piece : placed) {
        piece.x += by;
        piece.y += by;
    }
    return placed;
}

} // namespace

// Sheets of several sizes packed for random plans, pieces turned and not, edges trimmed
// and not: every sequence, replayed, frees exactly the pieces of its sheet.
TEST(SheetCutSequence, ReplayedFreesEachPieceOfPackedSheets) {
    const SheetSize sizes[] = {
        {48 * kInch, 96 * kInch}, {24 * kInch, 48 * kInch}, {60 * kInch, 60 * kInch}};
    std::mt19937 random(23);
    for (int trial = 0; trial < 36; ++trial) {
        SheetSize sheet = sizes[trial % 3];
        int64_t trim = trial % 2 == 0 ? 0 : (trial % 4 == 1 ? kInch / 2 : kKerf / 2);
        SheetCutting cutting{
            {sheet.width - 2 * trim, sheet.length - 2 * trim}, kKerf, trial % 4 < 2};
        BuyingList list = MakeBuyingList(ExampleSpec(), RandomPlan(random), cutting);
        const int64_t capacity = std::array<int64_t, 3>{0, 24 * kInch, 8 * kInch}[trial % 3];
        for (const MaterialSheets& group : list.sheetGoods)
            for (const std::vector<PlacedPiece>& placed : group.packing.sheets)
                EXPECT_EQ(ReplayFaults(sheet, Shifted(placed, trim), kKerf, trim, capacity),
                          Faults{})
                    << "trial " << trial << " " << group.material;
    }
}

// Layouts with waste before pieces, between them and beside them, some narrower than a
// kerf, in every place a guillotine layout can have it; and pieces that touch, cut with
// no kerf.
TEST(SheetCutSequence, ReplayedFreesEachPieceOfAnyGuillotineLayout) {
    std::mt19937 random(7);
    const SheetSize sheet{48 * kInch, 96 * kInch};
    for (int trial = 0; trial < 300; ++trial) {
        int64_t trim = trial % 3 == 0 ? kInch / 4 : 0;
        int64_t kerf = trial % 5 == 0 ? 0 : kKerf;
        std::vector<PlacedPiece> placed;
        while (placed.empty())
            RandomGuillotine(random, {trim, trim, sheet.width - trim, sheet.length - trim}, kerf, 6,
                             placed);
        const int64_t capacity = trial % 4 == 0 ? 0 : (trial % 4) * 12 * kInch;
        EXPECT_EQ(ReplayFaults(sheet, placed, kerf, trim, capacity), Faults{}) << "trial " << trial;
    }
}

// A sheet of 24 x 48 cut up by hand: three strips ripped first, then the equal pieces of
// each strip crosscut at one setting, then the last strip crosscut and ripped.
TEST(SheetCutSequence, ReadsAsWorkedOutByHand) {
    const std::vector<SheetPiece> pieces{
        {"Side", {10 * kInch, 20 * kInch}},      {"Side", {10 * kInch, 20 * kInch}},
        {"Front", {6 * kInch, 11 * kInch + 48}}, {"Front", {6 * kInch, 11 * kInch + 48}},
        {"Front", {6 * kInch, 11 * kInch + 48}}, {"Base", {12 * kInch, 7 * kInch + 48}},
        {"Divider", {5 * kInch, 20 * kInch}},
    };
    const int64_t eighth = kKerf;
    const std::vector<PlacedPiece> placed{
        {0, 0, 0, 10 * kInch, 20 * kInch},
        {1, 0, 20 * kInch + eighth, 10 * kInch, 20 * kInch},
        {2, 10 * kInch + eighth, 0, 6 * kInch, 11 * kInch + 48},
        {3, 10 * kInch + eighth, 11 * kInch + 56, 6 * kInch, 11 * kInch + 48},
        {4, 10 * kInch + eighth, 23 * kInch + 48, 6 * kInch, 11 * kInch + 48},
        {5, 16 * kInch + 2 * eighth, 0, 7 * kInch + 48, 12 * kInch}, // turned
        {6, 16 * kInch + 2 * eighth, 12 * kInch + eighth, 5 * kInch, 20 * kInch},
    };
    const SheetSize sheet{24 * kInch, 48 * kInch};
    SheetCuts cuts = SheetCutSequence(sheet, placed, kKerf, 0);
    const std::vector<int> keys{0, 0, 2, 2, 2, 0, 0};
    std::vector<std::string> texts;
    for (size_t s = 0; s < cuts.steps.size(); ++s)
        texts.push_back(SheetCutStepText(s + 1, cuts.steps[s], pieces, keys, Units::Inches));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Rip the sheet, fence at 10: strip A 10 x 48",
                         "2. Rip the rest of the sheet, fence at 6: strip B 6 x 48",
                         "3. Crosscut strip A, stop block at 20, 2 times: frees 2 Sides 10 x 20; "
                         "the rest is offcut",
                         "4. Crosscut strip B, stop block at 11 3/4, 3 times: frees 3 Fronts 6 "
                         "x 11 3/4 (#2); the rest is offcut",
                         "5. Crosscut the rest of the sheet, stop block at 12: frees Base 12 x 7 "
                         "3/4",
                         "6. Crosscut the rest of the sheet, stop block at 20: block C 7 3/4 x "
                         "20; the rest is offcut",
                         "7. Rip block C, fence at 5: frees Divider 5 x 20; the rest is offcut",
                     }));
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches),
              "10 cuts, 169 1/2 in of cut");
    EXPECT_EQ(ReplayFaults(sheet, placed, kKerf, 0), Faults{});
}

// Strips alike are crosscut in one step.
TEST(SheetCutSequence, CutsPartsAlikeInOneStep) {
    const std::vector<SheetPiece> pieces(4, {"Base", {10 * kInch, 14 * kInch}});
    const std::vector<PlacedPiece> placed{
        {0, 0, 0, 10 * kInch, 14 * kInch},
        {1, 0, 14 * kInch + kKerf, 10 * kInch, 14 * kInch},
        {2, 10 * kInch + kKerf, 0, 10 * kInch, 14 * kInch},
        {3, 10 * kInch + kKerf, 14 * kInch + kKerf, 10 * kInch, 14 * kInch},
    };
    const SheetSize sheet{24 * kInch, 30 * kInch};
    SheetCuts cuts = SheetCutSequence(sheet, placed, kKerf, 0);
    std::vector<std::string> texts;
    for (size_t s = 0; s < cuts.steps.size(); ++s)
        texts.push_back(SheetCutStepText(s + 1, cuts.steps[s], pieces, {}, Units::Inches));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Rip the sheet, fence at 10, 2 times: strips A and B 10 x 30; the "
                         "rest is offcut",
                         "2. Crosscut strips A and B, stop block at 14, 2 times each: frees 4 "
                         "Bases 10 x 14; the rest of each is offcut",
                     }));
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches), "6 cuts, 100 in of cut");
    EXPECT_EQ(ReplayFaults(sheet, placed, kKerf, 0), Faults{});
}

TEST(SheetCutSequence, TrimsEachFactoryEdgeFirst) {
    const std::vector<SheetPiece> pieces{{"Side", {10 * kInch, 20 * kInch}}};
    const std::vector<PlacedPiece> placed{{0, kInch / 2, kInch / 2, 10 * kInch, 20 * kInch}};
    SheetCuts cuts = SheetCutSequence({24 * kInch, 48 * kInch}, placed, kKerf, kInch / 2);
    std::vector<std::string> texts;
    for (size_t s = 0; s < cuts.steps.size(); ++s)
        texts.push_back(SheetCutStepText(s + 1, cuts.steps[s], pieces, {}, Units::Inches));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Rip the sheet, fence at 23 1/2: trims a factory edge",
                         "2. Rip the sheet, fence at 23: trims a factory edge",
                         "3. Crosscut the sheet, stop block at 47 1/2: trims a factory edge",
                         "4. Crosscut the sheet, stop block at 47: trims a factory edge",
                         "5. Rip the sheet, fence at 10: strip A 10 x 47; the rest is offcut",
                         "6. Crosscut strip A, stop block at 20: frees Side 10 x 20; the rest is "
                         "offcut",
                     }));
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches), "6 cuts, 199 in of cut");

    // A piece as large as the trimmed sheet is freed by the last trim.
    const std::vector<PlacedPiece> whole{{0, kInch / 2, kInch / 2, 23 * kInch, 47 * kInch}};
    cuts = SheetCutSequence({24 * kInch, 48 * kInch}, whole, kKerf, kInch / 2);
    ASSERT_EQ(cuts.steps.size(), 4u);
    EXPECT_EQ(
        SheetCutStepText(4, cuts.steps[3], {{"Back", {23 * kInch, 47 * kInch}}}, {}, Units::Inches),
        "4. Crosscut the sheet, stop block at 47: trims a factory edge; frees Back 23 x 47");
    EXPECT_EQ(ReplayFaults({24 * kInch, 48 * kInch}, whole, kKerf, kInch / 2), Faults{});
}

TEST(SheetCutSequence, RefusesLayoutsItCannotCut) {
    // Four pieces turning like a pinwheel round a fifth: no cut goes straight across.
    const std::vector<PlacedPiece> pinwheel{{0, 0, 0, 20, 10},
                                            {1, 20, 0, 10, 20},
                                            {2, 10, 20, 20, 10},
                                            {3, 0, 10, 10, 20},
                                            {4, 10, 10, 10, 10}};
    EXPECT_THROW(SheetCutSequence({30, 30}, pinwheel, 0, 0), std::invalid_argument);
    // A piece in the strip that the trim takes off.
    EXPECT_THROW(SheetCutSequence({30, 30}, {{0, 1, 4, 10, 10}}, 0, 2), std::invalid_argument);
}

TEST(SheetCutSequence, LeavesASheetThatIsOnePieceWhole) {
    SheetCuts cuts =
        SheetCutSequence({24 * kInch, 48 * kInch}, {{0, 0, 0, 24 * kInch, 48 * kInch}}, kKerf, 0);
    EXPECT_TRUE(cuts.steps.empty());
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches), "0 cuts, 0 in of cut");
    EXPECT_EQ(SheetCutTotalsText(1, 48 * kInch, Units::Inches), "1 cut, 48 in of cut");
}

// A sheet of 1220 x 2440 mm with a kerf of 3 mm, in steps of 0.1 mm: the steps are written
// in millimetres.
TEST(SheetCutSequence, ReadsInMillimetres) {
    constexpr int64_t mm = 10, kerf = 3 * mm;
    const std::vector<SheetPiece> pieces{{"Side", {602 * mm, 1200 * mm}},
                                         {"Side", {602 * mm, 1200 * mm}},
                                         {"Base", {6125, 1200 * mm}}};
    const std::vector<PlacedPiece> placed{
        {0, 0, 0, 602 * mm, 1200 * mm},
        {1, 0, 1200 * mm + kerf, 602 * mm, 1200 * mm},
        {2, 602 * mm + kerf, 0, 6125, 1200 * mm},
    };
    const SheetSize sheet{1220 * mm, 2440 * mm};
    SheetCuts cuts = SheetCutSequence(sheet, placed, kerf, 0);
    std::vector<std::string> texts;
    for (size_t s = 0; s < cuts.steps.size(); ++s)
        texts.push_back(SheetCutStepText(s + 1, cuts.steps[s], pieces, {}, Units::Millimetres));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Rip the sheet, fence at 602: strip A 602 x 2440",
                         "2. Rip the rest of the sheet, fence at 612.5: strip B 612.5 x 2440",
                         "3. Crosscut strip A, stop block at 1200, 2 times: frees 2 Sides 602 x "
                         "1200; the rest is offcut",
                         "4. Crosscut strip B, stop block at 1200: frees Base 612.5 x 1200; the "
                         "rest is offcut",
                     }));
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Millimetres),
              "5 cuts, 6696.5 mm of cut");
    EXPECT_EQ(ReplayFaults(sheet, placed, kerf, 0), Faults{});
}

// One piece from the corner of a sheet: its first cut named by the part in hand, and the
// tool it is made with.
TEST(SheetCutSequence, NamesEachCutByThePartInHand) {
    struct Case {
        SheetSize sheet;
        SheetSize piece;
        int64_t capacity;
        std::string first;
    };
    const std::string guided = "with a track saw or guided circular saw";
    const Case cases[] = {
        // Along the part's length: a rip at the fence.
        {{24 * kInch, 48 * kInch},
         {10 * kInch, 48 * kInch},
         24 * kInch,
         "1. Rip the sheet, fence at 10: frees Piece 10 x 48; the rest is offcut"},
        // A square is ripped.
        {{30 * kInch, 30 * kInch},
         {10 * kInch, 30 * kInch},
         24 * kInch,
         "1. Rip the sheet, fence at 10: frees Piece 10 x 30; the rest is offcut"},
        // Along the sheet but across the part in hand, a sheet wider than long: a crosscut.
        {{48 * kInch, 24 * kInch},
         {10 * kInch, 24 * kInch},
         24 * kInch,
         "1. Crosscut the sheet, stop block at 10: frees Piece 10 x 24; the rest is offcut"},
        // A crosscut through more than the saw carries.
        {{48 * kInch, 24 * kInch},
         {10 * kInch, 24 * kInch},
         20 * kInch,
         "1. Cut the sheet at 10 " + guided + ": frees Piece 10 x 24; the rest is offcut"},
        // A stop block beyond the capacity.
        {{24 * kInch, 48 * kInch},
         {24 * kInch, 30 * kInch},
         24 * kInch,
         "1. Cut the sheet at 30 " + guided + ": frees Piece 24 x 30; the rest is offcut"},
        {{24 * kInch, 48 * kInch},
         {24 * kInch, 30 * kInch},
         36 * kInch,
         "1. Crosscut the sheet, stop block at 30: frees Piece 24 x 30; the rest is offcut"},
        // A fence beyond the capacity; no capacity, any fence.
        {{48 * kInch, 96 * kInch},
         {30 * kInch, 96 * kInch},
         24 * kInch,
         "1. Cut the sheet at 30 " + guided + ": frees Piece 30 x 96; the rest is offcut"},
        {{48 * kInch, 96 * kInch},
         {30 * kInch, 96 * kInch},
         0,
         "1. Rip the sheet, fence at 30: frees Piece 30 x 96; the rest is offcut"},
    };
    for (const Case& c : cases) {
        const std::vector<PlacedPiece> placed{{0, 0, 0, c.piece.width, c.piece.length}};
        SheetCuts cuts = SheetCutSequence(c.sheet, placed, kKerf, 0, c.capacity);
        ASSERT_EQ(cuts.steps.size(), 1u) << c.first;
        EXPECT_EQ(SheetCutStepText(1, cuts.steps[0], {{"Piece", c.piece}}, {}, Units::Inches),
                  c.first);
        EXPECT_EQ(ReplayFaults(c.sheet, placed, kKerf, 0, c.capacity), Faults{}) << c.first;
    }
}

// Crosscut again and again at one setting, a part becomes shorter than it is wide: the
// last cut runs along its longer side, a rip at the fence.
TEST(SheetCutSequence, ACrosscutBecomesARipAsThePartShortens) {
    const std::vector<SheetPiece> pieces(3, {"Top", {20 * kInch, 14 * kInch}});
    const std::vector<PlacedPiece> placed{
        {0, 0, 0, 20 * kInch, 14 * kInch},
        {1, 0, 14 * kInch + kKerf, 20 * kInch, 14 * kInch},
        {2, 0, 28 * kInch + 2 * kKerf, 20 * kInch, 14 * kInch},
    };
    const SheetSize sheet{20 * kInch, 48 * kInch};
    SheetCuts cuts = SheetCutSequence(sheet, placed, kKerf, 0, 24 * kInch);
    std::vector<std::string> texts;
    for (const SheetCutLine& line : SheetCutLines(cuts, pieces, {}, Units::Inches))
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Crosscut the sheet, stop block at 14, 2 times: frees 2 Tops 20 x 14",
                         "2. Rip the rest of the sheet, fence at 14: frees Top 20 x 14; the rest "
                         "is offcut",
                     }));
    EXPECT_EQ(ReplayFaults(sheet, placed, kKerf, 0, 24 * kInch), Faults{});
}

// Two strips crosscut at one stop block setting, and then their rests at another, are cut
// one after the other under each setting's heading; the offcuts worth keeping are named
// with their sizes, and the totals carry their unit and the count of settings.
TEST(SheetCutSequence, GroupsStepsAtOneSettingAndNamesTheOffcutsToKeep) {
    const std::vector<SheetPiece> pieces{{"Front", {6 * kInch, 12 * kInch}},
                                         {"Side", {6 * kInch, 20 * kInch}},
                                         {"Base", {10 * kInch, 12 * kInch}},
                                         {"Back", {10 * kInch, 20 * kInch}}};
    const std::vector<PlacedPiece> placed{
        {0, 0, 0, 6 * kInch, 12 * kInch},
        {1, 0, 12 * kInch + kKerf, 6 * kInch, 20 * kInch},
        {2, 6 * kInch + kKerf, 0, 10 * kInch, 12 * kInch},
        {3, 6 * kInch + kKerf, 12 * kInch + kKerf, 10 * kInch, 20 * kInch},
    };
    const SheetSize sheet{24 * kInch, 48 * kInch};
    SheetCuts cuts = SheetCutSequence(sheet, placed, kKerf, 0, 24 * kInch);
    std::vector<std::string> texts;
    for (const SheetCutLine& line : SheetCutLines(cuts, pieces, {}, Units::Inches))
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "1. Rip the sheet, fence at 6: strip A 6 x 48",
                         "2. Rip the rest of the sheet, fence at 10: strip B 10 x 48; the rest "
                         "is offcut",
                         "Set the stop block to 12: crosscut strips A and B, 2 times in all",
                         "3. Crosscut strip A: frees Front 6 x 12",
                         "4. Crosscut strip B: frees Base 10 x 12",
                         "Set the stop block to 20: crosscut the rest of strip A and the rest of "
                         "strip B, 2 times in all",
                         "5. Crosscut the rest of strip A: frees Side 6 x 20; the rest is offcut",
                         "6. Crosscut the rest of strip B: frees Back 10 x 20; the rest is offcut",
                     }));
    EXPECT_EQ(OffcutsKeptText(OffcutsKept(cuts, {6 * kInch, 12 * kInch}), Units::Inches),
              "Offcuts to keep: 7 3/4 x 48, 6 x 15 3/4, 10 x 15 3/4");
    EXPECT_EQ(OffcutsKeptText(OffcutsKept(cuts, {12 * kInch, 8 * kInch}), Units::Inches),
              "Offcuts to keep: 10 x 15 3/4");
    EXPECT_EQ(OffcutsKeptText(OffcutsKept(cuts, {12 * kInch, 12 * kInch}), Units::Inches), "");
    EXPECT_EQ(SheetCutTotalsText(cuts.cuts, cuts.length, Units::Inches, cuts.settings),
              "6 cuts, 128 in of cut, 4 settings");
    EXPECT_EQ(ReplayFaults(sheet, placed, kKerf, 0, 24 * kInch), Faults{});
}
