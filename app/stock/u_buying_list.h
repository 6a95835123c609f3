#pragma once

#include "u_cutlist_calc.h"
#include "u_sheet_packing.h"
#include "u_stock_cost.h"
#include "u_stock_offers.h"
#include "u_stock_on_sale.h"

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

// What to buy for a plan, and how to cut it: the sheet goods of each material and
// thickness laid out on stock sheets, and the batten boards.

// A piece of the cut list to cut from a sheet: its part ("Side", "Front", ...) and its
// size, first size across the sheet and second along it, in steps of the plan's units.
struct SheetPiece {
    std::string part;
    SheetSize size;
};

// Pieces of one part and size that nothing on sale holds: sheet pieces larger than every
// sheet, or battens longer than every board.
struct OversizePieces {
    std::string part; // "Base", "Batten (Wall)"
    int64_t count = 0;
    Length first, second; // the sizes the lists write
    // "2 Bases 50 x 100 are larger than every sheet on sale",
    // "5 Battens (Wall) 5 x 120 are longer than the longest board on sale (96)".
    std::string text;
};

struct MaterialSheets {
    std::string material;           // as the lists name it: "1/2 Pine", "12.7 mm Pine"
    std::vector<SheetOffer> offers; // the sheets on sale
    std::vector<SheetPiece> pieces;
    SheetPacking packing;
    // The size of each sheet of `packing` as bought, and its offer, one for each sheet.
    std::vector<SheetSize> sheetSizes;
    std::vector<size_t> sheetOffers;
    MaterialCost cost; // the sheets to buy of each size, and what they cost
    // The share of the sheets bought that ends up in pieces, from 0 to 1.
    double yield = 0;
    Units units = Units::Inches; // of the sizes, and of the texts written of them
};

struct BuyingList {
    Units units = Units::Inches; // the plan's: every size is in its steps, every text in it
    SheetCutting cutting;
    std::vector<MaterialSheets> sheetGoods; // the bin material first
    // The batten boards for the bin battens and the wall battens, when a batten material
    // is given; their width is the bin height + the kerf (1/8, 3 mm) and their lengths those
    // on sale.
    std::string battenMaterial; // the thickness and the material; empty for no battens
    Length battenBoardWidth;
    BattenStockPlan battens;
    MaterialCost battenCost; // the boards to buy of each length, and what they cost
    // The battens longer than the longest board on sale, named as the lists name them:
    // "5 Battens (Wall) 5 x 120 are longer than the longest board on sale (96)".
    std::vector<std::string> tooLongBattens;
    // The same battens counted by their sizes, whether or not any board is bought.
    std::vector<OversizePieces> oversizeBattens;
};

// The materials a plan buys: its sheet goods (the bin material, then the divider material
// when it is another) and its boards (the batten material, when it has one).
struct BuyingMaterials {
    std::vector<StockMaterial> sheets;
    std::vector<StockMaterial> boards;
};
BuyingMaterials MaterialsToBuy(const SpecTexts& spec);

// Whether no fewer sheets will do: "the fewest possible", or "the fewest found (no plan can
// use fewer than 2 sheets)" where fewer sheets are not ruled out.
std::string SheetsProofText(const SheetPacking& packing);

// The yield as a whole percentage: "71%".
std::string YieldText(double yield);

// The sheets to buy of one material, whether no fewer (or none cheaper) will do, and the
// yield: with one size on sale and no price "1/2 Pine: 3 sheets of 48 x 96 to buy, the
// fewest possible, yield 71%"; else "1/2 Pine: 2 sheets of 48 x 96 and 1 sheet of 24 x 48
// to buy, $41.50, the lowest possible, yield 81%"; where the stock on hand holds every
// piece "1/2 Pine: nothing to buy, all from your stock, yield 64%". The stock on hand used
// is told apart (FromStockText of the material's cost). A material of which no sheet is
// bought or taken from stock says why: "3/4 Poplar: nothing on sale holds its pieces" when
// some are too large, else "3/4 Poplar: nothing to buy".
std::string SheetsToBuyText(const MaterialSheets& material, const MoneyText& money);

// The batten boards to buy, as the sheets: "3/4 Pine: 3 boards of 6 1/8 x 96 to buy, the
// fewest possible", "3/4 Pine: 2 boards of 6 1/8 x 96 and 1 board of 6 1/8 x 120 to buy,
// $27.30, the lowest possible", "3/4 Pine: nothing to buy, all from your stock"; with no
// board bought or taken from stock "3/4 Pine: nothing on sale holds its battens" when some
// are too long, else "3/4 Pine: nothing to buy".
std::string BoardsToBuyText(const BuyingList& list, const MoneyText& money);

// `text` with the stock on hand of `cost` used on a line of its own after it:
// "1/2 Pine: 1 sheet of 48 x 96 to buy, ...\nFrom your stock: 1 sheet of 30 x 60"; `text`
// alone when none is used.
std::string WithFromStock(const std::string& text, const MaterialCost& cost);

// The cost of all the stock of the list.
TotalCost ListCost(const BuyingList& list);

// The buying list of the parts of the plan of the Detailed Specifications and the rows
// `rows` (ReadPlan), the pieces that the Cut List lists in `spec.units`, with sheets cut as
// `cutting` says and bought as `onSale` offers them (both in steps of those units): a
// material that `onSale` does not name is sold as one sheet of `cutting.sheet` and one board
// of the units' length (96 inches, 2440 mm), without a price. `onSale` names materials by
// their stored names. Pieces of a size of zero or less are left out (the cut list warns of
// them). Texts that are not measurements raise the errors of ReadLength. At a
// stop request every search ends at once with the best plan it has found and a bound valid
// for every plan: with a token stopped from the start, the list of the quick plans.
BuyingList MakeBuyingList(const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale = {}, std::stop_token stop = {});

// The list of MakeBuyingList, whose searches are asked to stop once `wait` has passed (or at
// `stop`): then each material has the best plan found so far, with its bound.
BuyingList MakeBuyingListWithin(const SpecTexts& spec, const BinRows& rows,
                                const SheetCutting& cutting, const StockOnSale& onSale,
                                std::chrono::milliseconds wait, std::stop_token stop = {});
