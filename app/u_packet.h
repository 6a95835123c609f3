#pragma once

// The shop packet: what is printed, written to PDF and written to CSV of one project,
// worked out from the plan and the texts of the Detailed Specifications.

#include "_common.h"
#include "u_buying_list.h"
#include "u_cutlist_calc.h"
#include "u_elevation.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of a cutting list, split into its parts: "2 @ 6 x 3 1/2" has the count 2
// and the sizes 6 and 3 1/2. A note after the sizes (" + 1 piece longer than 96") is
// kept apart.
struct PacketLine {
    std::string list; // the list's name: "Sides", "Front", "Batten (Bin)", ...
    std::string count;
    std::string first;
    std::string second;
    std::string note;
};

PacketLine SplitCutLine(const std::string& list, const std::string& line);

// The lines cut from one material of one thickness, and how many pieces they make.
struct MaterialGroup {
    std::string material;  // trimmed
    std::string thickness; // as tape text when it can be read, else as typed
    std::vector<PacketLine> lines;
    int64_t pieces = 0;
};

// The sheets to buy of one material and thickness, and how to cut them. The line is
// "Sheet Stock" with the count and the sheet's two sizes; its note holds the yield and
// whether no fewer sheets will do.
struct PacketSheets {
    PacketLine line;
    std::string material;  // trimmed
    std::string thickness; // as in the groups
    std::string toBuy;     // as the Buying List says it
    MaterialSheets layout;
};

struct ShopPacket {
    std::string project;
    std::string date;                   // yyyy-mm-dd
    std::vector<std::string> specLines; // "Height: 6", "Bins: 1/2 Pine", ...
    std::vector<TallyRow> tally;
    std::vector<MaterialGroup> groups; // the pieces to cut, by material and thickness
    // The boards to buy for the bin and wall battens, as the Buying List gives them;
    // stockLine.count is empty without battens.
    PacketLine stockLine;
    std::string stockMaterial;  // trimmed
    std::string stockThickness; // as in the groups
    BattenStockPlan stockPlan;
    std::vector<std::string> tooLongBattens; // as the Buying List names them
    WallElevation elevation;
    SheetCutting sheetCutting;
    std::vector<PacketSheets> sheetGoods; // the bin material first
};

// The packet of the project `project`, dated `date`, with sheet goods cut from stock as
// `cutting` gives it. Raises the errors of the list routines for measurement texts that
// cannot be read.
ShopPacket MakeShopPacket(const std::string& project, const std::string& date,
                          const SpecTexts& spec, const BinRows& rows, const SheetCutting& cutting);

// The Detailed Specifications texts as the record holds them, for a packet made without the
// window.
SpecTexts RecordSpecTexts(const COM_BINREC& record);
