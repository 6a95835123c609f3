/*
 * Turns a plan into the text of its cut lists. Each list has a title, a caption with the thickness
 * and material, and one line per part written as count @ first x second. A list is marked
 * impossible when a part that cuts anything has a size of zero or less, and ImpossibleSizesMessage
 * names the marked lists. Batten stock is planned by buying boards for the batten pieces, each
 * lengthened by a kerf.
 */
#include "u_cutlist_calc.h"

#include "tal_numtext.h"
#include "u_board_mix.h"
#include "u_length_text.h"

#include <algorithm>
#include <utility>

namespace {

std::string CutLine(int64_t count, const std::string& first, const std::string& second) {
    return WholeText(count) + " @ " + first + " x " + second;
}

// Whether a part that cuts anything has a size of zero or less, written in `units`.
bool Impossible(const Part& part, Units units) {
    // A part with a count of zero never marks its list, whatever its sizes.
    return part.count > 0 && (part.first.InSteps(units) <= 0 || part.second.InSteps(units) <= 0);
}

// A list with a line for each part of `list`, marked when a line is impossible.
CutListing ListOf(CutListing listing, const Plan& plan, PartList list, Units units) {
    // Parts of other lists are skipped, so the lines keep the order Parts gives within this list.
    for (const Part& part : Parts(plan)) {
        if (part.list != list)
            continue;
        listing.lines.push_back(CutLine(part, units));
        // Once any line is impossible the list stays marked, and a flag the caller already set is
        // kept.
        listing.impossible = listing.impossible || Impossible(part, units);
    }
    return listing;
}

// The heading, then the thickness and the material of the bins.
std::string BinCaption(const std::string& heading, const Plan& plan) {
    // Nothing is put between heading and thickness, because the headings passed in end with a line
    // break.
    return heading + plan.bins.thickness + " " + plan.bins.name;
}

std::string BattenCaption(const std::string& heading, const Plan& plan) {
    // Unlike BinCaption, this trims blanks from the material name.
    return heading + plan.battens.thickness + " " + std::string(TrimBlanks(plan.battens.name));
}

// The board that the lists plan the battens on when no stock is on sale.
std::vector<BoardOffer> DefaultBattenBoards(Units units) {
    // One board of the allowance length for these units, in steps, with its second field empty.
    return {{AllowancesOf(units).board.InSteps(units), std::nullopt}};
}

} // namespace

// One tally row per width that BinWidthsOf gives, with its count and the width as text.
std::vector<TallyRow> BinsTally(const BinRows& rows, Units units) {
    std::vector<TallyRow> tally;
    for (const BinWidth& width : BinWidthsOf(rows, units))
        tally.push_back({width.count, LengthText(width.width, units)});
    return tally;
}

std::string CutLine(const Part& part, Units units) {
    return CutLine(part.count, LengthText(part.first, units), LengthText(part.second, units));
}

// ---- Box panels ------------------------------------------------------------------

CutListing SidesList(const Plan& plan, Units units) {
    // Each panel list starts from its title and caption with no lines, then takes the lines of its
    // parts.
    return ListOf({"Sides", BinCaption("Sides: \r\n", plan), {}}, plan, PartList::Sides, units);
}

CutListing FrontsList(const Plan& plan, Units units) {
    return ListOf({"Front", BinCaption("Front: \r\n", plan), {}}, plan, PartList::Front, units);
}

CutListing BacksList(const Plan& plan, Units units) {
    return ListOf({"Back", BinCaption("Back: \r\n", plan), {}}, plan, PartList::Back, units);
}

CutListing BasesList(const Plan& plan, Units units) {
    return ListOf({"Base", BinCaption("Base: \r\n", plan), {}}, plan, PartList::Base, units);
}

// ---- Dividers --------------------------------------------------------------------

CutListing DividersList(const Plan& plan, Units units) {
    // With no dividers given, the caption stays at N/A and no lines are listed.
    CutListing listing{"Dividers", "Dividers:\r\nN/A", {}};
    if (!plan.dividers.given())
        return listing;
    listing.caption = "Dividers: \r\n" + plan.dividers.thickness + " " + plan.dividers.name;
    // Dividers are given, but the plan has none, so Undefined goes after the caption and no lines
    // are listed.
    if (!plan.HasDividers()) {
        listing.caption += "Undefined";
        return listing;
    }
    return ListOf(listing, plan, PartList::Dividers, units);
}

// ---- Battens ---------------------------------------------------------------------

BattenStockPlan PlanBattenStock(const std::vector<Part>& parts,
                                const std::vector<BoardOffer>& offers, Units units,
                                std::stop_token stop) {
    // One kerf is added to each piece's length, so the board must also cover the saw cut after
    // every piece.
    const int64_t kerf = AllowancesOf(units).kerf.InSteps(units);
    BattenStockPlan plan;
    plan.offers = offers;
    // Bin battens come before wall battens, and each copy becomes its own piece, so a part with
    // count 5 gives 5 pieces.
    for (PartList list : {PartList::BinBattens, PartList::WallBattens})
        for (const Part& part : parts)
            if (part.list == list)
                for (int64_t piece = 0; piece < part.count; ++piece)
                    plan.pieces.push_back({part.width, part.second.InSteps(units) + kerf,
                                           list == PartList::WallBattens});
    std::vector<int64_t> lengths;
    for (const BattenPiece& piece : plan.pieces)
        lengths.push_back(piece.steps);
    // Only the BoardMix part of the plan is overwritten, which keeps the offers and pieces set
    // above.
    static_cast<BoardMix&>(plan) = BuyBoards(lengths, offers, BOARD_SEARCH_STEPS, std::move(stop));
    return plan;
}

BattenStockListing BattenStockList(const Plan& plan, Units units) {
    BattenStockListing stock{{"Batten Stock", "Batten Material:\r\nN/a", {}}, {}};
    if (!plan.battens.given())
        return stock;
    CutListing& listing = stock.listing;
    listing.caption = BattenCaption("Batten Stock:\r\n", plan);
    std::vector<Part> bins = Parts(plan);
    std::erase_if(bins, [](const Part& part) { return part.list != PartList::BinBattens; });
    // Only the bin battens are planned here, on the default board.
    stock.plan = PlanBattenStock(bins, DefaultBattenBoards(units), units);

    int64_t boards = static_cast<int64_t>(stock.plan.boards.size());
    int64_t tooLong = static_cast<int64_t>(stock.plan.tooLong.size());
    const Length board = plan.allowances.board;
    // This part is checked with the count of boards plus too-long pieces, so a plan with neither
    // is never marked impossible, whatever its sizes.
    Part line{PartList::BinBattens,
              PartMaterial::Battens,
              boards + tooLong,
              plan.binHigh + plan.allowances.kerf,
              board,
              0};
    listing.impossible = Impossible(line, units);
    std::string length = LengthText(board, units);
    // The line counts only the boards. Too-long pieces are appended as text, so 1 too-long piece
    // adds + 1 piece longer than the board length.
    line.count = boards;
    listing.lines.push_back(CutLine(line, units));
    if (tooLong > 0)
        listing.lines.back() += " + " + WholeText(tooLong) + (tooLong == 1 ? " piece" : " pieces") +
                                " longer than " + length;
    return stock;
}

CutListing WallBattensList(const Plan& plan, Units units) {
    CutListing listing{"Batten (Wall)", "Batten (Wall):\r\nN/A", {}};
    if (!plan.battens.given())
        return listing;
    listing.caption = BattenCaption("Batten (Wall):\r\n", plan);
    return ListOf(listing, plan, PartList::WallBattens, units);
}

CutListing BinBattensList(const Plan& plan, Units units) {
    CutListing listing{"Batten (Bin)", "Batten (Bin):\r\nN/A", {}};
    if (!plan.battens.given())
        return listing;
    listing.caption = BattenCaption("Batten (Bin):\r\n", plan);
    return ListOf(listing, plan, PartList::BinBattens, units);
}

// ---- The warning -------------------------------------------------------------------

std::string ImpossibleSizesMessage(const std::vector<CutListing>& listings) {
    // Joins the titles of the impossible listings in order, separated by commas; an empty result
    // means there is no warning to show.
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
