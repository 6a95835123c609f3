#pragma once

#include "u_answer.h"
#include "u_sheet_packing.h"
#include "u_stock_offers.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

// Which sheets to buy when a material is sold in several sizes: the mix of sizes that costs
// least among the mixes tried, and a lower bound that no plan goes below.
//
// What a plan costs. When every size on sale has a price, a plan costs the sum of the
// prices of its sheets, in cents; otherwise it costs its number of sheets. Of two plans
// that cost the same, the one with fewer sheets, then the one with less area of sheets, is
// the better.
//
// How the bound is proved. Each piece lies on a sheet of a size that it fits (inside the
// trimmed edges, turned when turning is allowed). So in every plan, the numbers n_i of
// sheets of each size i meet two conditions for every set S of sizes, counting only the
// pieces that fit no size outside S:
//   - area: their areas, each with a kerf beyond two edges, add up to no more than the sum
//     over S of n_i times the usable area of a sheet of size i with a kerf beyond two edges;
//   - count: those that are wider than half of what a cut leaves across and longer than
//     half of it along, on every size they fit, go one to a sheet, so there are no more of
//     them than the sum over S of n_i.
// The bound is the least cost of any numbers n_i that meet every condition, found by going
// through the numbers of each size but one (the last size takes the fewest that meet the
// conditions). Every plan's numbers meet them, so no plan costs less. Where there are too
// many numbers to go through, the bound is what each condition alone asks for at the price
// per area of the cheapest size in S, which no plan goes below either.
//
// How the plan is found. Each size that holds every piece gives the plan of PackSheets on
// that size alone; where no size does, pieces go on new sheets of the size that gives the
// most area for its cost among those that hold them. Then the numbers that meet the
// conditions are tried from the cheapest up, a few of them, each by laying the pieces out
// on just those sheets, in strips (PackInStrips) and, where the strips leave pieces over,
// by the guillotine packer; the first that holds every piece wins if it is cheaper. The
// plan is proven the cheapest when its cost is the bound.

// The bound is valid for every plan that holds every piece that fits.
struct SheetMix : Answer {
    // The sheets, the pieces on them (placed on each sheet as bought, inside its trimmed
    // edges) and the pieces that fit no size on sale. `bound` and `areaBound` are
    // lower bounds on the number of sheets of any plan: the area bound from the largest
    // size, and, when the plan is not priced, the bound on the cost.
    SheetPacking packing;
    std::vector<size_t> offerOf; // the offer of each sheet of `packing.sheets`
    bool priced = false;         // every offer has a price: costs are in cents, else sheets
};

// The most sheet sizes that may be on sale for one material: each is one bit of a set.
inline constexpr size_t kMostSheetSizes = 64;

// The sheets to buy from `offers` (at least one, at most kMostSheetSizes, none at a price
// below zero) for the
// pieces (width x length each, both above 0). The kerf, the turning and the edge trim of
// `cutting` apply; its sheet does not. With a single offer, the plan is the one of
// PackSheets. At a stop request the mixes are no longer gone through nor tried: the plan is
// the best found so far, and the bound stays valid.
SheetMix BuySheets(const std::vector<SheetSize>& pieces, const std::vector<SheetOffer>& offers,
                   const SheetCutting& cutting, std::stop_token stop = {});
