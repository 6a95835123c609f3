#pragma once

// The shop packet as comma-separated values for spreadsheets (RFC 4180, UTF-8).

#include "u_packet.h"

#include <string>

// A header row, then one row for each line of the lists of pieces, by material and
// thickness, then the batten stock of each length bought: list, count, the two sizes as
// the packet writes them (in its units) and as decimal inches, material, thickness as the
// packet writes it and as decimal inches, a note (for the batten stock, whether fewer or
// cheaper boards are ruled out), and for stock the price of one piece and the cost of them
// all as plain numbers, and last the two sizes and the thickness as decimal millimetres;
// then the sheet stock of each size bought of each material of sheet goods, its note the
// yield and whether no fewer or cheaper sheets will do; after the stock of each material an
// "Oversize" row for each kind of its pieces or battens that nothing on sale holds, with
// their count, sizes and a note naming them, also when none of that material is bought;
// then the cuts of each batten board
// ("Board Cut", its number and size) and the cut sequence of each sheet ("Sheet Cut", its
// number and size, a row for each step and one for its totals); and last the "Total Cost".
// Rows end in CR LF.
std::string PacketCsv(const ShopPacket& packet);

// A field as a spreadsheet reads it back: text that begins with "=", "+", "-", "@", a tab
// or a CR gets an apostrophe before it, so that it is not taken for a formula, unless it is
// a decimal number ("-0.5", see IsDecimalText). The field is quoted when it holds a comma, a double
// quote, a CR or an LF; quotes inside are doubled.
std::string CsvField(const std::string& cell);

// A size as decimal inches with at most six decimals: 6 1/8 inches is "6.125", -1/2 inch
// "-0.5", 12.7 mm "0.5".
std::string DecimalInches(Length size);

// The same as decimal millimetres to 0.1 mm, with a decimal point and no trailing zeros:
// 6 1/8 inches is "155.6", 12 mm "12".
std::string DecimalMillimetres(Length size);
