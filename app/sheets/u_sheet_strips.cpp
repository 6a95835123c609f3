#include "u_sheet_strips.h"

#include "u_cutlist_groups.h"
#include "u_cutlist_quick.h"
#include "u_cutlist_totals.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <utility>

namespace {

// The layouts tried, each after the one before left pieces over: as usual, and where a
// layout would prove that no plan costs less. Past the first kPassesUnlessNearly, the
// layouts go on only while one of them came near: it left less than 1/kNearly of the area
// of the sheets over.
constexpr int kPasses = 3;
constexpr int kPassesToProve = 48;
constexpr int kPassesUnlessNearly = 8;
constexpr int64_t kNearly = 64;

// How a piece lies in a strip: its side across the strip and its side along it.
struct InStrip {
    int64_t across = 0, along = 0;
};

// The ways a piece may lie in a strip: as given, and turned when turning is allowed.
struct WaysInStrip {
    std::array<InStrip, 2> way{};
    size_t count = 0;
    const InStrip* begin() const { return way.data(); }
    const InStrip* end() const { return way.data() + count; }
};

// A part of a sheet inside its trimmed edges that strips are cut from: its size, where it
// starts, and whether its strips run across the sheet or along it.
struct StripFrame {
    SheetSize size;
    bool runAcross = false;
    int64_t x = 0, y = 0;

    int64_t StripLength() const { return runAcross ? size.width : size.length; }
    // What the strips side by side may take up.
    int64_t Room() const { return runAcross ? size.length : size.width; }

    WaysInStrip Ways(const SheetSize& piece, bool mayRotate) const {
        WaysInStrip ways;
        for (const SheetSize& way : {piece, SheetSize{piece.length, piece.width}}) {
            InStrip in =
                runAcross ? InStrip{way.length, way.width} : InStrip{way.width, way.length};
            if (in.across <= Room() && in.along <= StripLength())
                ways.way[ways.count++] = in;
            if (!mayRotate)
                break;
        }
        return ways;
    }

    bool operator==(const StripFrame& other) const {
        return size.width == other.size.width && size.length == other.size.length &&
               runAcross == other.runAcross && x == other.x && y == other.y;
    }
};

using Candidates = std::vector<std::pair<size_t, InStrip>>; // pieces, and how each lies

struct Strip {
    int64_t width = 0;
    int64_t used = 0; // the length of its pieces, each with a kerf after it
    double value = 0; // the weighed area of the pieces it was cut for
    Candidates pieces;
};

// The area of a piece with a kerf beyond two edges, weighed.
double ValueOf(const InStrip& way, double weight, int64_t kerf) {
    return weight * static_cast<double>((way.across + kerf) * (way.along + kerf));
}

// Of the ways no wider than `width`, the one that takes the least length of a strip.
std::optional<InStrip> ShortestWayIn(const WaysInStrip& ways, int64_t width) {
    std::optional<InStrip> shortest;
    for (const InStrip& way : ways)
        if (way.across <= width && (!shortest || way.along < shortest->along))
            shortest = way;
    return shortest;
}

// Of the ways, the narrowest, the shorter of two as narrow: the strips a piece belongs in.
InStrip NarrowestWay(const WaysInStrip& ways) {
    return *std::min_element(ways.begin(), ways.end(), [](const InStrip& a, const InStrip& b) {
        return std::pair(a.across, a.along) < std::pair(b.across, b.along);
    });
}

// The first `most` strips of `width` that the candidates fill, each in turn taking the
// longest left and the selection of the others that fills its length most.
std::vector<Strip> FullestStrips(const Candidates& candidates, int64_t width, int64_t stripLength,
                                 int64_t kerf, size_t most) {
    std::vector<int64_t> lengths;
    for (const auto& [piece, way] : candidates)
        lengths.push_back(way.along + kerf);
    const PieceGroups groups = GroupByLength(lengths);
    std::vector<size_t> nextMember(groups.lengths.size(), 0);
    std::vector<Strip> strips;
    for (const std::vector<size_t>& board : FullestBoardsFirst(groups, stripLength + kerf, most)) {
        Strip strip{width, 0, 0, {}};
        for (size_t group : board) {
            strip.pieces.push_back(candidates[groups.members[group][nextMember[group]++]]);
            strip.used += groups.lengths[group];
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

// Adds to the strip the selection of the candidates that fills most of the length it has
// left.
void FillRest(Strip& strip, const Candidates& candidates, int64_t stripLength, int64_t kerf) {
    std::vector<int64_t> lengths;
    for (const auto& [piece, way] : candidates)
        lengths.push_back(way.along + kerf);
    const PieceGroups groups = GroupByLength(lengths);
    const int64_t room = stripLength + kerf - strip.used;
    const ReachableTotals totals = TotalsOfPieces(groups.lengths, groups.counts, room);
    std::vector<size_t> nextMember(groups.lengths.size(), 0);
    for (size_t group : totals.Selection(totals.LargestUpTo(room))) {
        strip.pieces.push_back(candidates[groups.members[group][nextMember[group]++]]);
        strip.used += groups.lengths[group];
    }
}

// The most rooms that StripsToCut tells apart. Widths whose greatest common divisor is one
// fine step (millimetres that differ in single tenths) would make its table long and slow
// for little gain; a table in coarser units, with each width rounded up, still chooses
// strips that fit. No sheet of inches needs a coarser unit.
constexpr int64_t kMostRooms = 10000;

// How many strips of each width to cut, the most valuable of that width first, to cover
// the most value within `room`, with a kerf beside each strip. The sums are worked out in
// `table`, which is kept from one call to the next so that it is allocated only once.
std::vector<size_t> StripsToCut(const std::vector<std::vector<Strip>>& byWidth, int64_t room,
                                int64_t kerf, std::vector<double>& table) {
    // Every room taken is a multiple of the greatest common divisor of the widths taken.
    int64_t unit = 0;
    for (const std::vector<Strip>& strips : byWidth)
        if (!strips.empty())
            unit = std::gcd(unit, strips.front().width + kerf);
    std::vector<size_t> counts(byWidth.size(), 0);
    if (unit == 0)
        return counts;
    if ((room + kerf) / unit >= kMostRooms)
        unit = (room + kerf) / kMostRooms + 1;
    auto step = [&](size_t w) {
        return static_cast<size_t>((byWidth[w].front().width + kerf + unit - 1) / unit);
    };
    const size_t cells = static_cast<size_t>((room + kerf) / unit) + 1;
    // Row w: the most value that takes each room with strips of the widths before width w.
    table.resize((byWidth.size() + 1) * cells);
    auto best = [&](size_t w) { return table.data() + w * cells; };
    std::fill_n(best(0), cells, -std::numeric_limits<double>::infinity());
    best(0)[0] = 0;
    for (size_t w = 0; w < byWidth.size(); ++w) {
        std::copy_n(best(w), cells, best(w + 1));
        double value = 0; // of the first n strips
        for (size_t n = 1; n <= byWidth[w].size() && n * step(w) < cells; ++n) {
            value += byWidth[w][n - 1].value;
            const double* before = best(w);
            double* after = best(w + 1);
            for (size_t to = n * step(w); to < cells; ++to)
                after[to] = std::max(after[to], before[to - n * step(w)] + value);
        }
    }
    const double* last = best(byWidth.size());
    size_t taken = static_cast<size_t>(std::max_element(last, last + cells) - last);
    for (size_t w = byWidth.size(); w-- > 0;) {
        // The number of strips that gave the most value: the same sums in the same order
        // come out the same. Were none found, fewer strips of the widths before would still
        // fit in the room.
        double value = 0;
        for (size_t n = 1; best(w)[taken] != best(w + 1)[taken] && n * step(w) <= taken; ++n) {
            value += byWidth[w][n - 1].value;
            if (best(w)[taken - n * step(w)] + value == best(w + 1)[taken]) {
                counts[w] = n;
                taken -= n * step(w);
                break;
            }
        }
    }
    return counts;
}

// The strips of a frame for the pieces not yet placed: the pieces of each width (the
// narrowest way each lies) in strips of their own, and how many strips of each width cover
// the most value on one sheet. A strip is kept from one sheet to the next while none of its
// pieces is placed elsewhere.
class FrameStrips {
public:
    FrameStrips(const std::vector<SheetSize>& pieces, const StripFrame& frame,
                const SheetCutting& cutting, std::vector<double>& table)
        : frame(frame), kerf_(cutting.kerf), table_(table) {
        for (size_t piece = 0; piece < pieces.size(); ++piece) {
            ways.push_back(frame.Ways(pieces[piece], cutting.mayRotate));
            if (ways.back().count == 0)
                continue;
            const InStrip way = NarrowestWay(ways.back());
            auto same = std::find(widths_.begin(), widths_.end(), way.across);
            if (same == widths_.end()) {
                widths_.push_back(way.across);
                own_.emplace_back();
                byWidth.emplace_back();
                same = widths_.end() - 1;
            }
            own_[static_cast<size_t>(same - widths_.begin())].push_back({piece, way});
        }
    }

    // Brings the strips up to date with the pieces placed, and chooses those of a sheet.
    void Update(const std::vector<bool>& placed, const std::vector<double>& weight) {
        auto isPlaced = [&](const std::pair<size_t, InStrip>& p) { return placed[p.first]; };
        for (size_t w = 0; w < widths_.size(); ++w) {
            own_[w].erase(std::remove_if(own_[w].begin(), own_[w].end(), isPlaced), own_[w].end());
            std::vector<Strip>& strips = byWidth[w];
            strips.erase(std::remove_if(strips.begin(), strips.end(),
                                        [&](const Strip& strip) {
                                            return std::any_of(strip.pieces.begin(),
                                                               strip.pieces.end(), isPlaced);
                                        }),
                         strips.end());
            if (strips.size() < MostStrips(w))
                AddStrips(w, placed, weight);
        }
        counts = StripsToCut(byWidth, frame.Room(), kerf_, table_);
        shortest = narrowest = std::numeric_limits<int64_t>::max();
        for (size_t piece = 0; piece < ways.size(); ++piece)
            if (!placed[piece])
                for (const InStrip& way : ways[piece]) {
                    shortest = std::min(shortest, way.along);
                    narrowest = std::min(narrowest, way.across);
                }
    }

    // Where the strips to cut are worked out, for a part of the sheet laid out beside these.
    std::vector<double>& Table() const { return table_; }

    StripFrame frame;
    std::vector<WaysInStrip> ways; // of each piece
    std::vector<std::vector<Strip>> byWidth;
    std::vector<size_t> counts; // of the strips of each width that cover the most value
    int64_t shortest = 0;       // the least length of a strip that a piece left takes
    int64_t narrowest = 0;      // the least width of a strip that holds a piece left

private:
    // The most strips of the width `w` that lie side by side.
    size_t MostStrips(size_t w) const {
        return static_cast<size_t>((frame.Room() + kerf_) / (widths_[w] + kerf_));
    }

    // Adds strips of the width `w`, up to the most that lie side by side, of the pieces left
    // that no strip holds.
    void AddStrips(size_t w, const std::vector<bool>& placed, const std::vector<double>& weight) {
        std::vector<bool> held = placed;
        for (const Strip& strip : byWidth[w])
            for (const auto& [piece, way] : strip.pieces)
                held[piece] = true;
        Candidates free;
        for (const auto& candidate : own_[w])
            if (!held[candidate.first])
                free.push_back(candidate);
        if (free.empty())
            return;
        for (Strip& strip : FullestStrips(free, widths_[w], frame.StripLength(), kerf_,
                                          MostStrips(w) - byWidth[w].size())) {
            for (const auto& [piece, way] : strip.pieces)
                strip.value += ValueOf(way, weight[piece], kerf_);
            byWidth[w].push_back(std::move(strip));
        }
        std::stable_sort(byWidth[w].begin(), byWidth[w].end(),
                         [](const Strip& a, const Strip& b) { return a.value > b.value; });
    }

    int64_t kerf_;
    std::vector<double>& table_;  // where the strips to cut are worked out
    std::vector<int64_t> widths_; // of the strips the pieces of each width belong in
    std::vector<Candidates> own_; // the pieces left of each width
};

// The strips of one part of a sheet: the first `counts[w]` strips of each width of
// `strips`, each filled up with narrower pieces, and then the room they leave beside them.
class SheetOfStrips {
public:
    // With `band`, the room beside the strips is laid out as a part of its own whose strips
    // run the other way; else it takes more strips that run the same way.
    SheetOfStrips(const std::vector<SheetSize>& pieces, const FrameStrips& strips,
                  const std::vector<size_t>& counts, const std::vector<bool>& placed,
                  const std::vector<double>& weight, const SheetCutting& cutting, bool band)
        : strips_(strips), weight_(weight), cutting_(cutting), placed_(placed) {
        for (size_t w = 0; w < counts.size(); ++w)
            for (size_t n = 0; n < counts[w]; ++n)
                Cut(strips.byWidth[w][n]);
        std::sort(cut_.begin(), cut_.end(),
                  [](const Strip& a, const Strip& b) { return a.width < b.width; });
        for (Strip& strip : cut_)
            TopUp(strip);
        if (band)
            LayOutBand(pieces);
        else
            CutStripsBeside();
    }

    // The weighed area of the pieces laid out.
    double Value() const {
        double value = band_ ? band_->Value() : 0;
        for (const Strip& strip : cut_)
            for (const auto& [piece, way] : strip.pieces)
                value += ValueOf(way, weight_[piece], cutting_.kerf);
        return value;
    }

    // The pieces as placed on the sheet as bought.
    std::vector<PlacedPiece> Placed() const {
        std::vector<PlacedPiece> placed = band_ ? band_->Placed() : std::vector<PlacedPiece>{};
        const StripFrame& frame = strips_.frame;
        const int64_t x = cutting_.edgeTrim + frame.x, y = cutting_.edgeTrim + frame.y;
        int64_t at = 0;
        for (const Strip& strip : cut_) {
            int64_t along = 0;
            for (const auto& [piece, way] : strip.pieces) {
                placed.push_back(
                    frame.runAcross ? PlacedPiece{piece, x + along, y + at, way.along, way.across}
                                    : PlacedPiece{piece, x + at, y + along, way.across, way.along});
                along += way.along + cutting_.kerf;
            }
            at += strip.width + cutting_.kerf;
        }
        return placed;
    }

private:
    // Fills the length that the strip's own pieces leave with narrower pieces.
    void TopUp(Strip& strip) {
        const int64_t length = strips_.frame.StripLength() - strip.used;
        if (length < strips_.shortest)
            return;
        FillRest(strip, Fitting(strip.width, length), strips_.frame.StripLength(), cutting_.kerf);
        MarkPlaced(strip);
    }

    // Strips in the room that the others leave, each as wide as the widest piece left that
    // fits there, with the selection of the pieces that fills its length most.
    void CutStripsBeside() {
        const int64_t length = strips_.frame.StripLength();
        for (;;) {
            Candidates candidates = Fitting(strips_.frame.Room() - Taken(), length);
            if (candidates.empty())
                return;
            Strip strip;
            for (const auto& [piece, way] : candidates)
                strip.width = std::max(strip.width, way.across);
            FillRest(strip, Fitting(strip.width, length), length, cutting_.kerf);
            strip.width = 0;
            for (const auto& [piece, way] : strip.pieces)
                strip.width = std::max(strip.width, way.across);
            Cut(std::move(strip));
        }
    }

    // Lays out the room that the strips leave beside them as a part of its own, whose
    // strips run the other way.
    void LayOutBand(const std::vector<SheetSize>& pieces) {
        const StripFrame& frame = strips_.frame;
        const int64_t room = frame.Room() - Taken();
        if (room < strips_.narrowest)
            return;
        const StripFrame part =
            frame.runAcross
                ? StripFrame{{frame.size.width, room}, false, frame.x, frame.y + Taken()}
                : StripFrame{{room, frame.size.length}, true, frame.x + Taken(), frame.y};
        bandStrips_ = std::make_unique<FrameStrips>(pieces, part, cutting_, strips_.Table());
        bandStrips_->Update(placed_, weight_);
        band_ = std::make_unique<SheetOfStrips>(pieces, *bandStrips_, bandStrips_->counts, placed_,
                                                weight_, cutting_, false);
    }

    // The room that the strips take, each with the kerf beside it.
    int64_t Taken() const {
        int64_t taken = 0;
        for (const Strip& strip : cut_)
            taken += strip.width + cutting_.kerf;
        return taken;
    }

    void Cut(Strip strip) {
        MarkPlaced(strip);
        cut_.push_back(std::move(strip));
    }

    void MarkPlaced(const Strip& strip) {
        for (const auto& [piece, way] : strip.pieces)
            placed_[piece] = true;
    }

    // The pieces not placed that lie in a strip no wider than `width` and take no more than
    // `length` of it, each the way that takes the least.
    Candidates Fitting(int64_t width, int64_t length) const {
        Candidates fitting;
        for (size_t piece = 0; piece < placed_.size(); ++piece)
            if (!placed_[piece])
                if (std::optional<InStrip> way = ShortestWayIn(strips_.ways[piece], width))
                    if (way->along <= length)
                        fitting.push_back({piece, *way});
        return fitting;
    }

    const FrameStrips& strips_;
    const std::vector<double>& weight_;
    const SheetCutting& cutting_;
    std::vector<bool> placed_;
    std::vector<Strip> cut_;
    std::unique_ptr<FrameStrips> bandStrips_; // of the room beside the strips, when laid out
    std::unique_ptr<SheetOfStrips> band_;     // so
};

// The choices of the number of strips of each width to try on a sheet: `counts`, and the
// same with one strip fewer of one width.
std::vector<std::vector<size_t>> OneFewer(const std::vector<size_t>& counts) {
    std::vector<std::vector<size_t>> tried{counts};
    for (size_t w = 0; w < counts.size(); ++w)
        if (counts[w] > 0) {
            tried.push_back(counts);
            --tried.back()[w];
        }
    return tried;
}

// One layout, sheet by sheet: the pieces placed so far.
class Laying {
public:
    Laying(const std::vector<SheetSize>& pieces, const std::vector<SheetSize>& sizes,
           const std::vector<double>& weight, const SheetCutting& cutting)
        : pieces_(pieces), sizes_(sizes), weight_(weight), cutting_(cutting),
          placed_(pieces.size(), false) {
        for (const SheetSize& piece : pieces)
            areaLeft_ += AreaWithKerf(piece);
    }

    // Lays out a sheet of `size` the way that covers the most value of those tried: strips
    // along the sheet or across it; as many of each width as cover the most value, or one
    // fewer of one width; the room left beside them with more strips the same way or with
    // strips the other way.
    void LayOut(size_t size) {
        const SheetSize usable = UsablePart(sizes_[size], cutting_.edgeTrim);
        std::optional<SheetOfStrips> best;
        for (bool runAcross : {false, true}) {
            const FrameStrips& strips = StripsOf({usable, runAcross});
            for (const std::vector<size_t>& counts : OneFewer(strips.counts))
                for (bool band : {false, true}) {
                    SheetOfStrips sheet(pieces_, strips, counts, placed_, weight_, cutting_, band);
                    if (!best || sheet.Value() > best->Value())
                        best.emplace(std::move(sheet));
                }
        }
        std::vector<PlacedPiece> sheet = best->Placed();
        for (const PlacedPiece& piece : sheet) {
            placed_[piece.piece] = true;
            areaLeft_ -= AreaWithKerf(pieces_[piece.piece]);
        }
        if (!sheet.empty()) {
            layout_.sheets.push_back(std::move(sheet));
            layout_.sizeOf.push_back(size);
        }
    }

    // The area of the pieces left, each with a kerf beyond two edges.
    int64_t AreaLeft() const { return areaLeft_; }
    const std::vector<bool>& Placed() const { return placed_; }
    SheetsOfSizes& Layout() { return layout_; }

private:
    int64_t AreaWithKerf(const SheetSize& size) const {
        return (size.width + cutting_.kerf) * (size.length + cutting_.kerf);
    }

    const FrameStrips& StripsOf(const StripFrame& frame) {
        auto known = std::find_if(frames_.begin(), frames_.end(),
                                  [&](const FrameStrips& strips) { return strips.frame == frame; });
        if (known == frames_.end()) {
            frames_.emplace_back(pieces_, frame, cutting_, table_);
            known = frames_.end() - 1;
        }
        known->Update(placed_, weight_);
        return *known;
    }

    const std::vector<SheetSize>& pieces_;
    const std::vector<SheetSize>& sizes_;
    const std::vector<double>& weight_;
    const SheetCutting& cutting_;
    std::vector<bool> placed_;
    int64_t areaLeft_ = 0;
    SheetsOfSizes layout_;
    std::vector<double> table_;      // shared by the frames to work out their strips in
    std::deque<FrameStrips> frames_; // which stay where they are as more are added
};

// Raises the weight of the pieces whose shorter side is that of pieces left over, by the
// share of their area left over.
void RaiseWeights(std::vector<double>& weight, const std::vector<SheetSize>& pieces,
                  const std::vector<bool>& placed) {
    std::map<int64_t, std::pair<double, double>> areas; // left over and in all, by shorter side
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        const SheetSize& size = pieces[piece];
        auto& [leftOver, all] = areas[std::min(size.width, size.length)];
        const double area = static_cast<double>(size.width) * static_cast<double>(size.length);
        all += area;
        leftOver += placed[piece] ? 0 : area;
    }
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        const auto& [leftOver, all] = areas[std::min(pieces[piece].width, pieces[piece].length)];
        weight[piece] *= 1 + leftOver / all;
    }
}

// The pieces in strips on `sheets` (the size of each) laid out in that order, up to `passes`
// times (see kPassesUnlessNearly).
std::optional<SheetsOfSizes> LayInOrder(const std::vector<SheetSize>& pieces,
                                        const std::vector<SheetSize>& sizes,
                                        const std::vector<size_t>& sheets,
                                        const SheetCutting& cutting, const std::stop_token& stop,
                                        int passes) {
    int64_t room = 0; // of all the sheets, each with a kerf beyond two edges
    for (size_t size : sheets) {
        const SheetSize usable = UsablePart(sizes[size], cutting.edgeTrim);
        room += (usable.width + cutting.kerf) * (usable.length + cutting.kerf);
    }
    std::vector<double> weight(pieces.size(), 1.0);
    int64_t leastLeft = room;
    for (int pass = 1; pass <= passes && !stop.stop_requested(); ++pass) {
        if (pass > kPassesUnlessNearly && leastLeft > room / kNearly)
            break;
        Laying laying(pieces, sizes, weight, cutting);
        int64_t roomLeft = room;
        // Once the pieces left take more area than the sheets left, they do not fit.
        for (size_t s = 0; s < sheets.size() && laying.AreaLeft() > 0; ++s) {
            if (laying.AreaLeft() > roomLeft || stop.stop_requested())
                break;
            laying.LayOut(sheets[s]);
            const SheetSize usable = UsablePart(sizes[sheets[s]], cutting.edgeTrim);
            roomLeft -= (usable.width + cutting.kerf) * (usable.length + cutting.kerf);
        }
        if (laying.AreaLeft() == 0)
            return std::move(laying.Layout());
        leastLeft = std::min(leastLeft, laying.AreaLeft());
        RaiseWeights(weight, pieces, laying.Placed());
    }
    return std::nullopt;
}

} // namespace

std::optional<SheetsOfSizes> PackInStrips(const std::vector<SheetSize>& pieces,
                                          const std::vector<SheetSize>& sizes,
                                          const std::vector<int64_t>& counts,
                                          const SheetCutting& cutting, std::stop_token stop,
                                          StripEffort effort) {
    std::vector<size_t> sheets; // the size of each, the largest first
    for (size_t size = 0; size < sizes.size(); ++size)
        sheets.insert(sheets.end(), static_cast<size_t>(counts[size]), size);
    std::stable_sort(sheets.begin(), sheets.end(), [&](size_t a, size_t b) {
        return sizes[a].width * sizes[a].length > sizes[b].width * sizes[b].length;
    });
    const bool toProve = effort == StripEffort::ToProve;
    const int passes = toProve ? kPassesToProve : kPasses;
    std::optional<SheetsOfSizes> layout = LayInOrder(pieces, sizes, sheets, cutting, stop, passes);
    const bool sameBackwards = std::equal(sheets.begin(), sheets.end(), sheets.rbegin());
    if (layout || !toProve || sameBackwards)
        return layout;
    std::reverse(sheets.begin(), sheets.end());
    return LayInOrder(pieces, sizes, sheets, cutting, stop, passes);
}
