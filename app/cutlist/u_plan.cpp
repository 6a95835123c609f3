/*
 * Turns the bins' rows and the Detailed Specifications texts into a plan, then expands the plan
 * into its part table. BinWidthsOf groups the positive widths of every row by their value on the
 * units' grid and orders them as the tally does. ReadPlan stores those widths with the row count,
 * the longest row, the measurement fields read in the plan's units and the allowances of those
 * units. Parts derives each part's count and sizes from that plan, so it needs a plan ReadPlan has
 * filled. The title, name and material lookups turn a part's enums into text or into one of the
 * plan's materials.
 */
#include "u_plan.h"

#include "tal_numtext.h"
#include "u_length_text.h"

#include <algorithm>
#include <utility>

namespace {

// The tally's key of a width in inches: its text + 1000 inches, then "*" and its count.
std::string InchKey(const BinWidth& width) {
    // The 1000-inch offset gives widths below 9000 inches the same number of whole-inch digits, so
    // text order follows the whole inches; "*" sorts after the space before a fraction, so "1004
    // 1/2*.." precedes "1004*..", which puts 4 1/2 before 4.
    return LengthText(width.width + Length::Inches(1000), Units::Inches) + "*" +
           WholeText(width.count);
}

// Half a length, halves of a unit upward, so that the half of a length on the grid rounds
// to the grid as half its steps would.
Length Half(Length length) {
    // Division truncates toward zero, so only a positive odd count is bumped: 7 units gives 4, 6
    // gives 3, and -7 gives -3.
    int64_t units = length.InUnits();
    return Length::OfUnits(units / 2 + (units > 0 && units % 2 != 0 ? 1 : 0));
}

// A width of the record on the grid of `units`, as the plan shows it (WidthText); 0 for one
// no length holds.
Length ShownWidth(float inches, Units units) {
    // Every width no Length holds becomes 0, so all of them fall into one tally row.
    return Length::Holds(inches) ? LengthOfRecord(inches).OnGrid(units) : Length();
}

} // namespace

bool PlanMaterial::given() const {
    return !TrimBlanks(name).empty();
}

bool Plan::HasDividers() const {
    return dividers.given() && !TrimBlanks(dividers.thickness).empty();
}

std::vector<BinWidth> BinWidthsOf(const BinRows& rows, Units units) {
    std::vector<BinWidth> widths;
    for (const auto& row : rows) {
        for (float inches : row) {
            // The negated test also skips NaN widths.
            if (!(inches > 0))
                continue;
            Length width = ShownWidth(inches, units);
            // Widths are matched after rounding to the grid, so two record widths that show alike
            // count as one row.
            auto same = std::find_if(widths.begin(), widths.end(),
                                     [&](const BinWidth& w) { return w.width == width; });
            if (same == widths.end())
                widths.push_back({1, width});
            else
                ++same->count;
        }
    }
    // Millimetre widths sort by length; inch widths sort by their key text below.
    if (units == Units::Millimetres) {
        std::stable_sort(widths.begin(), widths.end(),
                         [](const BinWidth& a, const BinWidth& b) { return a.width < b.width; });
        return widths;
    }
    std::vector<std::pair<std::string, BinWidth>> keyed;
    for (const BinWidth& width : widths)
        keyed.emplace_back(InchKey(width), width);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // `keyed` has one entry per width, so writing back in place covers the whole vector.
    for (size_t i = 0; i < keyed.size(); ++i)
        widths[i] = keyed[i].second;
    return widths;
}

Plan ReadPlan(const SpecTexts& spec, const BinRows& rows) {
    const Units units = spec.units;
    Plan plan;
    plan.widths = BinWidthsOf(rows, units);
    for (const auto& row : rows) {
        // Raw record widths are summed, not the grid widths, and the longest sum is kept
        // unrounded.
        double total = 0;
        for (float width : row)
            total += width;
        if (total > 0)
            ++plan.rowsWithBins;
        if (total > plan.longestRow.InInches())
            plan.longestRow = Length::NearestTo(total);
    }
    // ReadLength may throw here, and the partly filled plan is then dropped.
    plan.binHigh = ReadLength(spec.binHigh, units);
    plan.binDeep = ReadLength(spec.binDeep, units);
    plan.binThk = ReadLength(spec.binThk, units);
    plan.storedBinHigh = ReadLength(spec.storedBinHigh, units);
    plan.bins = {spec.binMat, spec.binThk};
    plan.dividers = {spec.divMat, spec.divThk};
    plan.battens = {spec.batMat, spec.batThk};
    // Without a batten material, battenThk keeps its default and the batten text is never read.
    if (plan.battens.given())
        plan.battenThk = ReadLength(spec.batThk, units);
    plan.allowances = AllowancesOf(units);
    return plan;
}

std::vector<Part> Parts(const Plan& plan) {
    const Allowances& allow = plan.allowances;
    const Length thick = plan.binThk;
    std::vector<Part> parts;
    int64_t bins = 0;
    for (const BinWidth& width : plan.widths)
        bins += width.count;
    // Two sides per bin, each as high as the bin and as long as its depth less one thickness.
    parts.push_back(
        {PartList::Sides, PartMaterial::Bins, 2 * bins, plan.binHigh, plan.binDeep - thick, 0});
    for (PartList list : {PartList::Front, PartList::Back, PartList::Base}) {
        for (size_t w = 0; w < plan.widths.size(); ++w) {
            const BinWidth& width = plan.widths[w];
            Length inside = width.width - thick * 2;
            // This default, bin height x inside width, is the back; for width 12 and thickness 1/2
            // the inside is 11.
            Part part{list, PartMaterial::Bins, width.count, plan.binHigh, inside, w};
            if (list == PartList::Front) {
                // A front is half the bin height and the full width: a height of 6 gives 3 x 12.
                part.first = Half(plan.binHigh);
                part.second = width.width;
            } else if (list == PartList::Base) {
                part.first = plan.binDeep - thick * 2;
            }
            parts.push_back(part);
        }
    }
    if (plan.HasDividers())
        for (size_t w = 0; w < plan.widths.size(); ++w)
            parts.push_back({PartList::Dividers, PartMaterial::Dividers, plan.widths[w].count,
                             plan.binHigh - thick - allow.kerf,
                             plan.widths[w].width - thick * 2 + allow.dividerPlay, w});
    if (!plan.battens.given())
        return parts;
    // One wall batten per row holding bins, as long as the longest row and below the stored bin
    // height by the batten inset.
    parts.push_back({PartList::WallBattens, PartMaterial::Battens, plan.rowsWithBins,
                     plan.storedBinHigh - allow.battenInset, plan.longestRow, 0});
    for (size_t w = 0; w < plan.widths.size(); ++w)
        parts.push_back({PartList::BinBattens, PartMaterial::Battens, plan.widths[w].count,
                         plan.battenThk + allow.battenInset, plan.widths[w].width, w});
    return parts;
}

std::string PartListTitle(PartList list) {
    switch (list) {
    case PartList::Sides:
        return "Sides";
    case PartList::Front:
        return "Front";
    case PartList::Back:
        return "Back";
    case PartList::Base:
        return "Base";
    case PartList::Dividers:
        return "Dividers";
    case PartList::WallBattens:
        return "Batten (Wall)";
    case PartList::BinBattens:
        // BinBattens falls out of the switch, and so does any unlisted value; both get "Batten
        // (Bin)".
        break;
    }
    return "Batten (Bin)";
}

std::string PartName(PartList list) {
    switch (list) {
    case PartList::Sides:
        return "Side";
    case PartList::Dividers:
        return "Divider";
    case PartList::WallBattens:
    case PartList::BinBattens:
        return "Batten";
    // Front, Back and Base are named by their list titles.
    default:
        return PartListTitle(list);
    }
}

const PlanMaterial& MaterialOf(const Plan& plan, PartMaterial material) {
    switch (material) {
    case PartMaterial::Bins:
        return plan.bins;
    case PartMaterial::Dividers:
        return plan.dividers;
    case PartMaterial::Battens:
        // Battens, and any unlisted value, fall through to the battens material.
        break;
    }
    return plan.battens;
}
