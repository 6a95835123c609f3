#pragma once

// The shop packet: what is printed, written to PDF and written to CSV of one project,
// worked out from the plan and the texts of the Detailed Specifications.

#include "_common.h"
#include "u_buying_list.h"
#include "u_cutlist_calc.h"
#include "u_elevation.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// One line of a list of the packet: "2 @ 6 x 3 1/2" has the count 2 and the sizes 6 and
// 3 1/2, written in the packet's units where they are shown. A line of stock to buy has the
// price of one piece and the cost of them all, when it has a price.
struct PacketLine {
    std::string list;             // the list's name: "Sides", "Front", "Batten (Bin)", ...
    std::optional<int64_t> count; // none for a line that counts nothing
    Length first;
    Length second;
    std::string note;
    std::optional<int64_t> priceCents;
    std::optional<int64_t> costCents;
    bool fromStock = false; // a line of stock on hand used, not bought
};

// A thickness as the plan's measurement fields write it (MeasurementText), so that 0.5 and
// 1/2 are one thickness, with its length; a text that cannot be read stays as typed,
// trimmed, without a length.
struct ThicknessShown {
    std::string text;
    std::optional<Length> length;
};
ThicknessShown ThicknessOf(const std::string& typed, Units units);

// Whether no fewer pieces of stock or none cheaper will do, as a note with plain numbers:
// the cost's proof when it has prices, else `fewest`.
std::string PlainProofNote(const MaterialCost& cost, const std::string& fewest);

// The lines cut from one material of one thickness, and how many pieces they make.
struct MaterialGroup {
    std::string material; // trimmed
    ThicknessShown thickness;
    std::vector<PacketLine> lines;
    int64_t pieces = 0;
};

// The sheets to buy of one material and thickness, and how to cut them. Each line is
// "Sheet Stock" with the count and the two sizes of one sheet size bought; its note holds
// the yield and whether no fewer (or none cheaper) will do. After them, "Sheet On Hand"
// with each size of the stock on hand used, noted "from your stock".
struct PacketSheets {
    std::vector<PacketLine> lines;
    std::string material; // trimmed
    ThicknessShown thickness;
    MaterialSheets layout;
};

struct ShopPacket {
    Units units = Units::Inches; // every size is written in these
    std::string project;
    std::string date;                   // yyyy-mm-dd
    std::vector<std::string> specLines; // "Height: 6", "Bins: 1/2 Pine", ...
    std::vector<TallyRow> tally;
    std::vector<MaterialGroup> groups; // the pieces to cut, by material and thickness
    // The boards to buy for the bin and wall battens, as the Buying List gives them, one
    // "Batten Stock" line for each length bought, then a "Batten On Hand" line for
    // each length on hand used; none without battens.
    std::vector<PacketLine> stockLines;
    std::string stockMaterial; // trimmed
    ThicknessShown stockThickness;
    BattenStockPlan stockPlan;
    std::vector<std::string> tooLongBattens; // as the Buying List names them
    WallElevation elevation;
    SheetCutting sheetCutting;
    std::vector<PacketSheets> sheetGoods; // the bin material first
    // The Buying List the packet was made from, for its texts of what to buy.
    BuyingList buying;
};

// How long the packet waits for the searches of what to buy: after it, each material has the
// best plan found, with its bound.
inline constexpr std::chrono::milliseconds PACKET_SEARCH_WAIT{3000};

// The packet of the project `project`, dated `date`, with sheet goods cut from stock as
// `cutting` gives it and stock bought as `onSale` offers it (see MakeBuyingListWithin, waiting
// `wait`, or until `stop`). Raises the errors of the list routines for measurement texts that
// cannot be read.
ShopPacket MakeShopPacket(const std::string& project, const std::string& date,
                          const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting,
                          const StockOnSale& onSale = {}, std::stop_token stop = {},
                          std::chrono::milliseconds wait = PACKET_SEARCH_WAIT);

// The packet as MakeShopPacket makes it, with the stock as the settings store holds it. A
// stored stock setting that cannot be used raises ConvertError saying which, so that a
// printed packet never hides a change of stock.
ShopPacket MakeShopPacketOfStoredStock(const std::string& project, const std::string& date,
                                       const SpecTexts& spec, const BinRows& rows,
                                       std::stop_token stop);

// The Detailed Specifications texts of the record as the window's fields show them in
// `units` (MeasurementShown), for a packet made without the window.
SpecTexts RecordSpecTexts(const COM_BINREC& record, Units units);
