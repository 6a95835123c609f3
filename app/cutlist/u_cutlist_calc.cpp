#include "u_cutlist_calc.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_board_mix.h"
#include "u_length_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float TALLY_KEY_OFFSET = 1000;

bool IsBlank(const std::string& text) {
    return TrimBlanks(text).empty();
}

// The inches of a measurement text shown in `units`: tape text in inches, millimetres
// (with or without the mark) in millimetres.
double ValueOf(const std::string& text, Units units) {
    if (units == Units::Inches)
        return FullFractionToFloat(text);
    return ReadLength(text, units).InInches();
}

// An allowance of the lists in inches.
double InchesOf(Length Allowances::*allowance, Units units) {
    return (AllowancesOf(units).*allowance).InInches();
}

double NearestSixtyFourths(double inches) {
    return std::floor(inches * 64 + 0.5);
}

// A size of a line as the lists write it: a measurement as the field shows it in inches,
// and without its mark in millimetres ("150 mm" is 150).
std::string FieldSize(const std::string& text, Units units) {
    if (units == Units::Inches)
        return text;
    return LengthText(ReadLength(text, units), units);
}

std::string CutLine(int64_t count, const std::string& first, const std::string& second) {
    return WholeText(count) + " @ " + first + " x " + second;
}

// A computed size of a line that cuts `count` pieces, at the nearest step of the grid of
// `units`; marks the list when the size is impossible.
std::string ComputedSize(CutListing& listing, int64_t count, double inches, Units units) {
    if (units == Units::Inches) {
        std::string text = CutSizeText(inches);
        if (count > 0 && NearestSixtyFourths(inches) <= 0)
            listing.impossible = true;
        return text;
    }
    Length size = Length::NearestTo(inches);
    if (count > 0 && size.InSteps(units) <= 0)
        listing.impossible = true;
    return LengthText(size, units);
}

// The heading, then the thickness and the material of the bins.
std::string BinCaption(const std::string& heading, const SpecTexts& spec) {
    return heading + spec.binThk + " " + spec.binMat;
}

std::string BattenCaption(const std::string& heading, const SpecTexts& spec) {
    return heading + spec.batThk + " " + std::string(TrimBlanks(spec.batMat));
}

// The batten piece for a bin of the width `width` (in inches): the width + the kerf, in
// whole steps of the grid of `units`. Tally widths are whole steps; rounding up would keep
// any other piece whole. In inches, lengths beyond what 64 bits hold become the largest
// they hold.
int64_t BattenPieceLength(double width, Units units) {
    if (units == Units::Inches) {
        double length = std::ceil((width + InchesOf(&Allowances::kerf, units)) * 64);
        constexpr double beyond = 9.2e18;
        return length < beyond ? static_cast<int64_t>(length) : std::numeric_limits<int64_t>::max();
    }
    Length length = Length::NearestTo(width) + AllowancesOf(units).kerf;
    int64_t step = Length::StepUnits(units);
    return (length.InUnits() + step - 1) / step;
}

// The board that the lists plan the battens on when no stock is on sale.
std::vector<BoardOffer> DefaultBattenBoards(Units units) {
    return {{AllowancesOf(units).board.InSteps(units), std::nullopt}};
}

} // namespace

std::vector<TallyRow> BinsTally(const BinRows& rows, Units units) {
    std::vector<TallyRow> tally;
    for (const auto& row : rows) {
        for (float width : row) {
            if (!(width > 0))
                continue;
            std::string text = WidthText(width, units);
            auto same = std::find_if(tally.begin(), tally.end(),
                                     [&](const TallyRow& r) { return r.width == text; });
            if (same == tally.end())
                tally.push_back({1, text});
            else
                ++same->count;
        }
    }
    if (units == Units::Millimetres) {
        std::stable_sort(tally.begin(), tally.end(), [units](const TallyRow& a, const TallyRow& b) {
            return ReadLength(a.width, units) < ReadLength(b.width, units);
        });
        return tally;
    }

    // Order by the key text: the width + 1000 as tape text, "*" and the count.
    std::vector<std::pair<std::string, int>> keys;
    for (const TallyRow& row : tally) {
        float shifted = FullFractionToFloat(row.width) + TALLY_KEY_OFFSET;
        keys.emplace_back(FloatToFraction(shifted) + "*" + WholeText(row.count), row.count);
    }
    std::sort(keys.begin(), keys.end());

    std::vector<TallyRow> sorted;
    for (const auto& [key, count] : keys) {
        float width = FullFractionToFloat(key.substr(0, key.find('*'))) - TALLY_KEY_OFFSET;
        sorted.push_back({count, FloatToFraction(width)});
    }
    return sorted;
}

std::string CutSizeText(double inches) {
    if (!Length::Holds(inches))
        throw MathError("A cutting size is too large to write");
    return LengthText(Length::NearestTo(inches), Units::Inches);
}

// ---- Box panels ------------------------------------------------------------------

CutListing SidesList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Sides", BinCaption("Sides: \r\n", spec), {}};
    int64_t bins = 0;
    for (const TallyRow& row : tally)
        bins += row.count;
    int64_t sides = 2 * bins;
    Units units = spec.units;
    double depth = ValueOf(spec.binDeep, units) - ValueOf(spec.binThk, units);
    listing.lines.push_back(
        CutLine(sides, FieldSize(spec.binHigh, units), ComputedSize(listing, sides, depth, units)));
    return listing;
}

CutListing FrontsList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Front", BinCaption("Front: \r\n", spec), {}};
    Units units = spec.units;
    for (const TallyRow& row : tally) {
        double height = ValueOf(spec.binHigh, units) * 0.5;
        listing.lines.push_back(
            CutLine(row.count, ComputedSize(listing, row.count, height, units), row.width));
    }
    return listing;
}

CutListing BacksList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Back", BinCaption("Back: \r\n", spec), {}};
    Units units = spec.units;
    for (const TallyRow& row : tally) {
        double width = ValueOf(row.width, units) - 2 * ValueOf(spec.binThk, units);
        listing.lines.push_back(CutLine(row.count, FieldSize(spec.binHigh, units),
                                        ComputedSize(listing, row.count, width, units)));
    }
    return listing;
}

CutListing BasesList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Base", BinCaption("Base: \r\n", spec), {}};
    Units units = spec.units;
    for (const TallyRow& row : tally) {
        double thickness = ValueOf(spec.binThk, units);
        double depth = ValueOf(spec.binDeep, units) - 2 * thickness;
        double width = ValueOf(row.width, units) - 2 * thickness;
        std::string depthText = ComputedSize(listing, row.count, depth, units);
        listing.lines.push_back(
            CutLine(row.count, depthText, ComputedSize(listing, row.count, width, units)));
    }
    return listing;
}

// ---- Dividers --------------------------------------------------------------------

CutListing DividersList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Dividers", "Dividers:\r\nN/A", {}};
    if (IsBlank(spec.divMat))
        return listing;
    listing.caption = "Dividers: \r\n" + spec.divThk + " " + spec.divMat;
    if (IsBlank(spec.divThk)) {
        listing.caption += "Undefined";
        return listing;
    }
    Units units = spec.units;
    for (const TallyRow& row : tally) {
        double thickness = ValueOf(spec.binThk, units);
        double height =
            (ValueOf(spec.binHigh, units) - thickness) - InchesOf(&Allowances::kerf, units);
        double width =
            ValueOf(row.width, units) - 2 * thickness + InchesOf(&Allowances::dividerPlay, units);
        std::string heightText = ComputedSize(listing, row.count, height, units);
        listing.lines.push_back(
            CutLine(row.count, heightText, ComputedSize(listing, row.count, width, units)));
    }
    return listing;
}

// ---- Battens ---------------------------------------------------------------------

WallBattens WallBattensOf(const BinRows& rows) {
    WallBattens wall;
    for (const auto& row : rows) {
        double total = 0;
        for (float width : row)
            total += width;
        wall.length = std::max(wall.length, total);
        if (total > 0)
            ++wall.count;
    }
    return wall;
}

BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally) {
    return PlanBattenStock(tally, WallBattens{});
}

BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally, const WallBattens& wall) {
    return PlanBattenStock(tally, wall, DefaultBattenBoards(Units::Inches), Units::Inches);
}

BattenStockPlan PlanBattenStock(const std::vector<TallyRow>& tally, const WallBattens& wall,
                                const std::vector<BoardOffer>& offers, Units units,
                                std::stop_token stop) {
    BattenStockPlan plan;
    plan.offers = offers;
    for (size_t r = 0; r < tally.size(); ++r) {
        int64_t length = BattenPieceLength(ValueOf(tally[r].width, units), units);
        for (int bin = 0; bin < tally[r].count; ++bin)
            plan.pieces.push_back({r, length, false});
    }
    for (int64_t batten = 0; batten < wall.count; ++batten)
        plan.pieces.push_back({0, BattenPieceLength(wall.length, units), true});
    std::vector<int64_t> lengths;
    for (const BattenPiece& piece : plan.pieces)
        lengths.push_back(piece.length64ths);
    static_cast<BoardMix&>(plan) = BuyBoards(lengths, offers, BOARD_SEARCH_STEPS, std::move(stop));
    return plan;
}

BattenStockListing BattenStockList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    BattenStockListing stock{{"Batten Stock", "Batten Material:\r\nN/a", {}}, {}};
    if (IsBlank(spec.batMat))
        return stock;
    CutListing& listing = stock.listing;
    listing.caption = BattenCaption("Batten Stock:\r\n", spec);
    Units units = spec.units;
    stock.plan = PlanBattenStock(tally, WallBattens{}, DefaultBattenBoards(units), units);

    int64_t boards = static_cast<int64_t>(stock.plan.boards.size());
    int64_t tooLong = static_cast<int64_t>(stock.plan.tooLong.size());
    double width = ValueOf(spec.binHigh, units) + InchesOf(&Allowances::kerf, units);
    std::string length = LengthText(AllowancesOf(units).board, units);
    std::string line =
        CutLine(boards, ComputedSize(listing, boards + tooLong, width, units), length);
    if (tooLong > 0)
        line += " + " + WholeText(tooLong) + (tooLong == 1 ? " piece" : " pieces") +
                " longer than " + length;
    listing.lines.push_back(line);
    return stock;
}

CutListing WallBattensList(const SpecTexts& spec, const BinRows& rows) {
    CutListing listing{"Batten (Wall)", "Batten (Wall):\r\nN/A", {}};
    if (IsBlank(spec.batMat))
        return listing;
    listing.caption = BattenCaption("Batten (Wall):\r\n", spec);
    Units units = spec.units;
    WallBattens wall = WallBattensOf(rows);
    double height = ValueOf(spec.storedBinHigh, units) - InchesOf(&Allowances::battenInset, units);
    std::string heightText = ComputedSize(listing, wall.count, height, units);
    listing.lines.push_back(
        CutLine(wall.count, heightText, ComputedSize(listing, wall.count, wall.length, units)));
    return listing;
}

CutListing BinBattensList(const SpecTexts& spec, const std::vector<TallyRow>& tally) {
    CutListing listing{"Batten (Bin)", "Batten (Bin):\r\nN/A", {}};
    if (IsBlank(spec.batMat))
        return listing;
    listing.caption = BattenCaption("Batten (Bin):\r\n", spec);
    Units units = spec.units;
    for (const TallyRow& row : tally) {
        double height = ValueOf(spec.batThk, units) + InchesOf(&Allowances::battenInset, units);
        listing.lines.push_back(
            CutLine(row.count, ComputedSize(listing, row.count, height, units), row.width));
    }
    return listing;
}

// ---- The warning -------------------------------------------------------------------

std::string ImpossibleSizesMessage(const std::vector<CutListing>& listings) {
    std::string names;
    for (const CutListing& listing : listings) {
        if (!listing.impossible)
            continue;
        if (!names.empty())
            names += ", ";
        names += listing.title;
    }
    if (names.empty())
        return "";
    return "Some sizes are zero or less, check the bin sizes and the material thicknesses: " +
           names;
}
