#include "u_sheet_cuts.h"

#include "u_sheet_names.h"
#include "u_stock_layout.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

const std::string kSheet = "the sheet";
const std::string kRestOf = "the rest of ";

// A part of the sheet, from (x0, y0) to (x1, y1): x across the sheet, y along it.
struct Area {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Span SpanOf(const Area& area, CutDirection direction) {
    return direction == CutDirection::Rip ? Span{area.x0, area.x1} : Span{area.y0, area.y1};
}

// `area` from `start` to `end` in the direction that `direction` parts it.
Area Within(Area area, CutDirection direction, int64_t start, int64_t end) {
    (direction == CutDirection::Rip ? area.x0 : area.y0) = start;
    (direction == CutDirection::Rip ? area.x1 : area.y1) = end;
    return area;
}

// The width of `area` that a cut in `direction` goes across.
int64_t Crossed(const Area& area, CutDirection direction) {
    return direction == CutDirection::Rip ? area.y1 - area.y0 : area.x1 - area.x0;
}

bool Fills(const PlacedPiece& piece, const Area& area) {
    return piece.x == area.x0 && piece.y == area.y0 && piece.x + piece.width == area.x1 &&
           piece.y + piece.length == area.y1;
}

Span SpanOf(const std::vector<PlacedPiece>& pieces, CutDirection direction) {
    Span span = SpanParted(pieces.front(), direction);
    for (const PlacedPiece& piece : pieces) {
        span.start = std::min(span.start, SpanParted(piece, direction).start);
        span.end = std::max(span.end, SpanParted(piece, direction).end);
    }
    return span;
}

bool HasWaste(const Area& area, const std::vector<PlacedPiece>& pieces, CutDirection direction) {
    Span whole = SpanOf(area, direction), used = SpanOf(pieces, direction);
    return used.start > whole.start || used.end < whole.end;
}

// What a woodworker makes of a cut of `area` in `direction` at `fence`, `crossed` long:
// a rip along the part's longer side, a crosscut across it (a square is ripped); a guided
// cut where the setting is beyond `capacity` (above 0), or where a crosscut goes through a
// part wider than it, more than a sled or a miter gauge carries.
SawOperation OperationOf(const Area& area, CutDirection direction, int64_t fence, int64_t crossed,
                         int64_t capacity) {
    int64_t across = area.x1 - area.x0, along = area.y1 - area.y0;
    bool alongLonger = direction == CutDirection::Rip ? along >= across : across >= along;
    SawOperation operation = alongLonger ? SawOperation::Rip : SawOperation::Crosscut;
    if (capacity > 0 &&
        (fence > capacity || (operation == SawOperation::Crosscut && crossed > capacity)))
        return SawOperation::Guided;
    return operation;
}

struct Part {
    std::string name;
    Area area;
    std::vector<PlacedPiece> pieces;

    bool Free() const { return pieces.size() == 1 && Fills(pieces.front(), area); }
};

// The pieces of `groups` from group `first` on.
std::vector<PlacedPiece> Joined(const std::vector<std::vector<PlacedPiece>>& groups, size_t first) {
    std::vector<PlacedPiece> pieces;
    for (size_t g = first; g < groups.size(); ++g)
        pieces.insert(pieces.end(), groups[g].begin(), groups[g].end());
    return pieces;
}

// "A" to "Z", then "AA", "AB", ...
std::string Letters(size_t index) {
    std::string letters;
    for (++index; index > 0; index = (index - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (index - 1) % 26));
    return letters;
}

// "the rest of strip A" for strip A and for the rest of strip A alike: of the parts that
// one name can mean, only the latest is left uncut, as each cut of it makes the next.
std::string RestOf(const std::string& name) {
    return name.starts_with(kRestOf) ? name : kRestOf + name;
}

// Makes the steps part by part: the cuts that part a part's groups of pieces in one
// direction come first, each through a gap between groups or at the edge of waste, then
// each part they make is cut up in turn.
class Sequencer {
public:
    Sequencer(int64_t kerf, int64_t capacity) : kerf_(kerf), capacity_(capacity) {}

    // Cuts `trim` off both edges of `sheet` in each direction, rips first: the first cut
    // of each pair with the far edge against the fence, the second with the edge the first
    // cut made. Returns what is kept.
    Area Trim(Area sheet, int64_t trim) {
        for (CutDirection direction : {CutDirection::Rip, CutDirection::Crosscut}) {
            Span span = SpanOf(sheet, direction);
            int64_t width = span.end - span.start;
            TrimEdge(sheet, direction, width - trim, true, trim);
            TrimEdge(sheet, direction, width - 2 * trim, false, trim);
            sheet = Within(sheet, direction, span.start + trim, span.end - trim);
        }
        return sheet;
    }

    // Cuts every piece of `part` free.
    void Free(const Part& part) {
        if (part.pieces.empty() || part.Free())
            return;
        for (CutDirection direction : {CutDirection::Rip, CutDirection::Crosscut}) {
            std::vector<std::vector<PlacedPiece>> groups =
                GuillotineGroups(part.pieces, kerf_, direction);
            if (groups.size() > 1 || HasWaste(part.area, part.pieces, direction)) {
                CutApart(part, groups, direction);
                return;
            }
        }
        throw std::invalid_argument("No guillotine cut parts the pieces of " + part.name);
    }

    std::vector<SheetCutStep> Steps() { return std::move(steps_); }
    std::vector<SheetOffcut> Offcuts() { return std::move(offcuts_); }

private:
    const int64_t kerf_;
    const int64_t capacity_;
    std::vector<SheetCutStep> steps_;
    std::vector<SheetOffcut> offcuts_;
    size_t named_ = 0;

    // A cut of the sheet that keeps the fence side and leaves the rest of `trim` as waste.
    void TrimEdge(const Area& sheet, CutDirection direction, int64_t fence, bool fenceAtFar,
                  int64_t trim) {
        SheetCutStep step = StepThrough({kSheet, sheet, {}}, direction, fence, fenceAtFar);
        step.trim = true;
        step.made = {kSheet};
        step.offcut = trim > kerf_;
        steps_.push_back(step);
    }

    SheetCutStep StepThrough(const Part& part, CutDirection direction, int64_t fence,
                             bool fenceAtFar) const {
        SheetCutStep step;
        step.parts = {part.name};
        step.direction = direction;
        step.fence = fence;
        step.fenceAtFar = fenceAtFar;
        step.length = Crossed(part.area, direction);
        step.operation = OperationOf(part.area, direction, fence, step.length, capacity_);
        return step;
    }

    // The fence side of `step`: a piece it frees, or a part made and named for cutting
    // later.
    void FenceSide(SheetCutStep& step, Part& side) {
        if (side.Free()) {
            step.frees.push_back(side.pieces.front().piece);
            return;
        }
        side.name = (step.direction == CutDirection::Rip ? "strip " : "block ") + Letters(named_++);
        step.made.push_back(side.name);
    }

    // The rest of `step`: a piece it frees, a part left to cut, an offcut or nothing.
    void RestSide(SheetCutStep& step, const Part& rest) {
        if (rest.Free()) {
            step.frees.push_back(rest.pieces.front().piece);
        } else if (!rest.pieces.empty()) {
            step.rest = rest.name;
        } else {
            const Area& a = rest.area;
            step.offcut = a.x1 > a.x0 && a.y1 > a.y0;
            if (step.offcut)
                offcuts_.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
        }
    }

    // Cuts `part` in `direction` between its `groups`, and off the waste before and after
    // them; then cuts up each part that this leaves holding more than a piece. Waste that
    // lies beside all the groups still to cut may go first (see CutOffSharedWaste); but
    // the sheet and its rest are ripped into strips before anything is crosscut.
    void CutApart(const Part& part, const std::vector<std::vector<PlacedPiece>>& groups,
                  CutDirection direction) {
        const CutDirection across =
            direction == CutDirection::Rip ? CutDirection::Crosscut : CutDirection::Rip;
        Part current{part.name, part.area, {}};
        std::vector<Part> made;
        for (size_t g = 0; g < groups.size(); ++g) {
            current.pieces = Joined(groups, g);
            if (RestOf(current.name) != RestOf(kSheet))
                current = CutOffSharedWaste(current, groups, g, across);
            Span group = SpanOf(groups[g], direction);
            Span span = SpanOf(current.area, direction);
            current = CutOffWaste(current, {group.start, span.end}, direction);
            if (group.end == span.end) {
                made.push_back(current);
                continue;
            }
            Part side{"", Within(current.area, direction, group.start, group.end), groups[g]};
            Part rest{RestOf(current.name),
                      Within(current.area, direction, group.end + kerf_, span.end),
                      Joined(groups, g + 1)};
            SheetCutStep step = StepThrough(current, direction, group.end - group.start, false);
            FenceSide(step, side);
            RestSide(step, rest);
            steps_.push_back(step);
            made.push_back(side);
            current = rest;
        }
        for (const Part& cut : made)
            Free(cut);
    }

    // Each cut ends in an offcut or a piece. A cut `across` that takes the waste off an end
    // of `current` beside all its groups from `first` on is one offcut in place of one for
    // each group that reaches that end: it goes first where two or more groups do.
    Part CutOffSharedWaste(const Part& current, const std::vector<std::vector<PlacedPiece>>& groups,
                           size_t first, CutDirection across) {
        Span used = SpanOf(current.pieces, across);
        Span keep = SpanOf(current.area, across);
        int starting = 0, ending = 0;
        for (size_t g = first; g < groups.size(); ++g) {
            starting += SpanOf(groups[g], across).start == used.start ? 1 : 0;
            ending += SpanOf(groups[g], across).end == used.end ? 1 : 0;
        }
        if (starting > 1)
            keep.start = used.start;
        if (ending > 1)
            keep.end = used.end;
        return CutOffWaste(current, keep, across);
    }

    // `current` cut down to `keep` in `direction`: the waste before it cut off with the far
    // side against the fence, then the waste after it with the near side there. The part
    // kept is named anew.
    Part CutOffWaste(Part current, Span keep, CutDirection direction) {
        Span span = SpanOf(current.area, direction);
        if (span.start < keep.start) {
            Part kept{"", Within(current.area, direction, keep.start, span.end), current.pieces};
            Part waste{"", Within(current.area, direction, span.start, keep.start - kerf_), {}};
            SheetCutStep step = StepThrough(current, direction, span.end - keep.start, true);
            FenceSide(step, kept);
            RestSide(step, waste);
            steps_.push_back(step);
            current = kept;
        }
        if (keep.end < span.end) {
            Part kept{"", Within(current.area, direction, keep.start, keep.end), current.pieces};
            Part waste{"", Within(current.area, direction, keep.end + kerf_, span.end), {}};
            SheetCutStep step = StepThrough(current, direction, keep.end - keep.start, false);
            FenceSide(step, kept);
            RestSide(step, waste);
            steps_.push_back(step);
            current = kept;
        }
        return current;
    }
};

// A cut made again at the same setting through what the one before left, its fence
// side each time a piece freed or each time a part made, is one step made so many times.
bool Repeats(const SheetCutStep& run, const SheetCutStep& next) {
    bool freeing = run.made.empty() && next.made.empty();
    bool making = run.made.size() == static_cast<size_t>(run.times) && !next.made.empty();
    return !run.trim && !run.fenceAtFar && !next.fenceAtFar && (freeing || making) &&
           !run.rest.empty() && next.parts == std::vector<std::string>{run.rest} &&
           next.direction == run.direction && next.operation == run.operation &&
           next.fence == run.fence;
}

// "strip A" to "strip Z" and "strip AA" on, "block A" and on: their letters' places.
bool Lettered(const std::string& name) {
    return name.starts_with("strip ") || name.starts_with("block ");
}

size_t LetterPlace(const std::string& name) {
    size_t place = 0;
    for (char letter : name.substr(name.find(' ') + 1))
        place = place * 26 + static_cast<size_t>(letter - 'A' + 1);
    return place - 1;
}

// Whether part `next` is named with the letter after part `last`, of the same kind.
bool NamedNext(const std::string& last, const std::string& next) {
    return Lettered(last) && Lettered(next) && last.substr(0, 6) == next.substr(0, 6) &&
           LetterPlace(next) == LetterPlace(last) + 1;
}

// The next part, made with the parts of `run`, cut as each of them is: the same cuts,
// freeing pieces of the same sizes and leaving nothing to cut later.
bool CutAlike(const SheetCutStep& run, const SheetCutStep& next) {
    auto plain = [](const SheetCutStep& step) {
        return !step.trim && !step.fenceAtFar && step.made.empty() && step.rest.empty();
    };
    return plain(run) && plain(next) && next.parts.size() == 1 &&
           NamedNext(run.parts.back(), next.parts.front()) && next.direction == run.direction &&
           next.operation == run.operation && next.fence == run.fence && next.times == run.times &&
           next.length == run.length && next.offcut == run.offcut &&
           next.frees.size() * run.parts.size() == run.frees.size();
}

std::vector<SheetCutStep> Merged(std::vector<SheetCutStep> steps) {
    std::vector<SheetCutStep> merged;
    for (SheetCutStep& step : steps) {
        if (!merged.empty() && Repeats(merged.back(), step)) {
            SheetCutStep& run = merged.back();
            ++run.times;
            run.made.insert(run.made.end(), step.made.begin(), step.made.end());
            run.frees.insert(run.frees.end(), step.frees.begin(), step.frees.end());
            run.rest = step.rest;
            run.offcut = step.offcut;
        } else {
            merged.push_back(std::move(step));
        }
    }
    std::vector<SheetCutStep> alike;
    for (SheetCutStep& step : merged) {
        if (!alike.empty() && CutAlike(alike.back(), step)) {
            alike.back().parts.push_back(step.parts.front());
            alike.back().frees.insert(alike.back().frees.end(), step.frees.begin(),
                                      step.frees.end());
        } else {
            alike.push_back(std::move(step));
        }
    }
    return alike;
}

// "strip A", "blocks E and F", "blocks E to K": parts named one after the other.
std::string NamesText(const std::vector<std::string>& names) {
    if (names.size() == 1)
        return names.front();
    auto letters = [](const std::string& name) { return name.substr(name.find(' ') + 1); };
    return names.front().substr(0, names.front().find(' ')) + "s " + letters(names.front()) +
           (names.size() == 2 ? " and " : " to ") + letters(names.back());
}

// The setting a step is made at: the tool and its measure.
using Setting = std::pair<SawOperation, int64_t>;

Setting SettingOf(const SheetCutStep& step) {
    return {step.operation, step.fence};
}

// Whether steps at the setting of `step` are made one after another at it: rips at the
// fence and crosscuts at the stop block, not the trims nor cuts against a straightedge,
// which are measured and marked each time.
bool Shares(const SheetCutStep& step) {
    return !step.trim && step.operation != SawOperation::Guided;
}

// `steps` with each step that shares a setting followed by the later steps at that setting
// whose parts are already there: made before, and cut by no step between.
std::vector<SheetCutStep> Grouped(const std::vector<SheetCutStep>& steps) {
    std::vector<SheetCutStep> grouped;
    std::vector<bool> placed(steps.size(), false);
    std::multiset<std::string> there{kSheet};
    auto place = [&](size_t s) {
        placed[s] = true;
        const SheetCutStep& step = steps[s];
        for (const std::string& part : step.parts)
            there.erase(there.find(part));
        there.insert(step.made.begin(), step.made.end());
        if (!step.rest.empty())
            there.insert(step.rest);
        grouped.push_back(step);
    };
    auto ready = [&](size_t s) {
        for (const std::string& part : steps[s].parts) {
            if (there.count(part) == 0)
                return false;
            for (size_t before = 0; before < s; ++before)
                if (!placed[before] && std::ranges::count(steps[before].parts, part) > 0)
                    return false;
        }
        return true;
    };
    for (size_t s = 0; s < steps.size(); ++s) {
        if (placed[s])
            continue;
        place(s);
        if (!Shares(steps[s]))
            continue;
        for (bool more = true; more;) {
            more = false;
            for (size_t next = s + 1; next < steps.size(); ++next)
                if (!placed[next] && Shares(steps[next]) &&
                    SettingOf(steps[next]) == SettingOf(steps[s]) && ready(next)) {
                    place(next);
                    more = true;
                }
        }
    }
    return grouped;
}

bool Inside(const PlacedPiece& piece, const Area& area) {
    return piece.x >= area.x0 && piece.y >= area.y0 && piece.x + piece.width <= area.x1 &&
           piece.y + piece.length <= area.y1;
}

// "strip A", "strip A and the rest of strip B", "strips A and B, block C and the rest of
// the sheet".
std::string ListText(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

// The cuts a step makes: so many times through each of its parts.
int64_t CutsOf(const SheetCutStep& step) {
    return step.times * static_cast<int64_t>(step.parts.size());
}

// " 3 times", " 4 times each", "" for once.
std::string TimesText(const SheetCutStep& step) {
    if (step.times == 1)
        return "";
    return ", " + std::to_string(step.times) + (step.parts.size() > 1 ? " times each" : " times");
}

const char* const kGuidedTools = "with a track saw or guided circular saw";

// "Rip strip A, fence at 6 5/8, 2 times", "Crosscut block B, stop block at 9",
// "Cut the sheet at 47 1/2 with a track saw ...": without the setting under a heading.
std::string OperationText(const SheetCutStep& step, Units units, bool underHeading) {
    const std::string parts = NamesText(step.parts);
    const std::string at = LengthText(step.fence, units);
    switch (step.operation) {
    case SawOperation::Rip:
        return "Rip " + parts + (underHeading ? "" : ", fence at " + at) + TimesText(step);
    case SawOperation::Crosscut:
        return "Crosscut " + parts + (underHeading ? "" : ", stop block at " + at) +
               TimesText(step);
    case SawOperation::Guided:
        break;
    }
    return "Cut " + parts + " at " + at + " " + kGuidedTools + TimesText(step);
}

// "strips A, C and D" for parts named by letters of one kind, else "strip A, the rest of
// strip B and block C".
std::string PartsText(const std::vector<SheetCutStep>& run) {
    std::vector<std::string> names, letters;
    for (const SheetCutStep& step : run)
        names.insert(names.end(), step.parts.begin(), step.parts.end());
    const std::string kind = names.front().substr(0, names.front().find(' '));
    for (const std::string& name : names)
        if (Lettered(name) && name.starts_with(kind + " "))
            letters.push_back(name.substr(kind.size() + 1));
    if (letters.size() == names.size())
        return kind + "s " + ListText(letters);
    std::vector<std::string> parts;
    for (const SheetCutStep& step : run)
        parts.push_back(NamesText(step.parts));
    return ListText(parts);
}

// "Set the fence to 6 5/8: rip strips A, C and D, 7 times in all".
std::string HeadingText(const std::vector<SheetCutStep>& run, Units units) {
    int64_t cuts = 0;
    for (const SheetCutStep& step : run)
        cuts += CutsOf(step);
    bool rip = run.front().operation == SawOperation::Rip;
    return std::string(rip ? "Set the fence to " : "Set the stop block to ") +
           LengthText(run.front().fence, units) + ": " + (rip ? "rip " : "crosscut ") +
           PartsText(run) + ", " + std::to_string(cuts) + " times in all";
}

std::string UnitMark(Units units) {
    return units == Units::Inches ? " in" : " mm";
}

} // namespace

SheetCuts SheetCutSequence(const SheetSize& sheet, const std::vector<PlacedPiece>& placed,
                           int64_t kerf, int64_t edgeTrim, int64_t ripCapacity) {
    Sequencer sequencer(kerf, ripCapacity);
    Area area{0, 0, sheet.width, sheet.length};
    if (edgeTrim > 0)
        area = sequencer.Trim(area, edgeTrim);
    for (const PlacedPiece& piece : placed)
        if (!Inside(piece, area))
            throw std::invalid_argument("Piece " + std::to_string(piece.piece) +
                                        " lies outside the trimmed sheet");
    sequencer.Free({kSheet, area, placed});
    SheetCuts cuts;
    cuts.steps = Merged(sequencer.Steps());
    // The last trim frees a piece as large as the trimmed sheet.
    if (edgeTrim > 0 && placed.size() == 1 && Fills(placed.front(), area)) {
        cuts.steps.back().made.clear();
        cuts.steps.back().frees = {placed.front().piece};
    }
    cuts.steps = Grouped(cuts.steps);
    cuts.offcuts = sequencer.Offcuts();
    std::set<Setting> settings;
    for (const SheetCutStep& step : cuts.steps) {
        cuts.cuts += CutsOf(step);
        cuts.length += CutsOf(step) * step.length;
        settings.insert(SettingOf(step));
    }
    cuts.settings = static_cast<int64_t>(settings.size());
    return cuts;
}

SheetCuts SheetCutSequence(const SheetSize& sheet, const std::vector<PlacedPiece>& placed,
                           const SheetCutting& cutting) {
    return SheetCutSequence(sheet, placed, cutting.kerf, cutting.edgeTrim, cutting.ripCapacity);
}

std::vector<SheetOffcut> OffcutsKept(const SheetCuts& cuts, const SheetSize& least) {
    const int64_t shorter = std::min(least.width, least.length);
    const int64_t longer = std::max(least.width, least.length);
    std::vector<SheetOffcut> kept;
    for (const SheetOffcut& offcut : cuts.offcuts)
        if (std::min(offcut.width, offcut.length) >= shorter &&
            std::max(offcut.width, offcut.length) >= longer)
            kept.push_back(offcut);
    return kept;
}

std::string OffcutsKeptText(const std::vector<SheetOffcut>& kept, Units units) {
    std::string text;
    for (const SheetOffcut& offcut : kept)
        text += (text.empty() ? "Offcuts to keep: " : ", ") + LengthText(offcut.width, units) +
                " x " + LengthText(offcut.length, units);
    return text;
}

std::string SheetCutStepText(size_t number, const SheetCutStep& step,
                             const std::vector<SheetPiece>& pieces, const std::vector<int>& keys,
                             Units units, bool underHeading) {
    bool rip = step.direction == CutDirection::Rip;
    bool each = step.parts.size() > 1;
    std::string text = std::to_string(number) + ". " + OperationText(step, units, underHeading);
    std::vector<std::string> clauses;
    if (step.trim)
        clauses.push_back("trims a factory edge");
    else if (!step.made.empty())
        clauses.push_back(NamesText(step.made) + " " +
                          LengthText(rip ? step.fence : step.length, units) + " x " +
                          LengthText(rip ? step.length : step.fence, units));
    if (!step.frees.empty())
        clauses.push_back("frees " + SheetPiecesText(step.frees, pieces, keys, units));
    if (step.offcut && !step.trim)
        clauses.push_back(each ? "the rest of each is offcut" : "the rest is offcut");
    for (size_t c = 0; c < clauses.size(); ++c)
        text += (c == 0 ? ": " : "; ") + clauses[c];
    return text;
}

std::vector<SheetCutLine> SheetCutLines(const SheetCuts& cuts,
                                        const std::vector<SheetPiece>& pieces,
                                        const std::vector<int>& keys, Units units) {
    std::vector<SheetCutLine> lines;
    const std::vector<SheetCutStep>& steps = cuts.steps;
    for (size_t s = 0; s < steps.size();) {
        size_t end = s + 1;
        while (Shares(steps[s]) && end < steps.size() && Shares(steps[end]) &&
               SettingOf(steps[end]) == SettingOf(steps[s]))
            ++end;
        bool heading = end - s > 1;
        if (heading)
            lines.push_back({0,
                             HeadingText({steps.begin() + static_cast<std::ptrdiff_t>(s),
                                          steps.begin() + static_cast<std::ptrdiff_t>(end)},
                                         units),
                             steps[s].operation});
        for (; s < end; ++s)
            lines.push_back({s + 1, SheetCutStepText(s + 1, steps[s], pieces, keys, units, heading),
                             steps[s].operation});
    }
    return lines;
}

std::string SheetCutTotalsText(int64_t cuts, int64_t length, Units units, int64_t settings) {
    std::string text = std::to_string(cuts) + (cuts == 1 ? " cut, " : " cuts, ") +
                       LengthText(length, units) + UnitMark(units) + " of cut";
    if (settings >= 0)
        text += ", " + std::to_string(settings) + (settings == 1 ? " setting" : " settings");
    return text;
}

std::string SawOperationName(SawOperation operation) {
    switch (operation) {
    case SawOperation::Rip:
        return "Rip";
    case SawOperation::Crosscut:
        return "Crosscut";
    case SawOperation::Guided:
        break;
    }
    return "Guided cut";
}
