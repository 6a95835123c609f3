#pragma once

// The shop packet as comma-separated values for spreadsheets (RFC 4180, UTF-8).

#include "u_packet.h"

#include <string>

// A header row, then one row for each line of the lists of pieces, by material and
// thickness, then the batten stock: list, count, the two sizes as tape text and as
// decimal inches, material, thickness as tape text and as decimal inches, and a note (for
// the batten stock, whether fewer boards are ruled out); then the sheet stock of each
// material of sheet goods, its note the yield and whether no fewer sheets will do. Rows
// end in CR LF.
std::string PacketCsv(const ShopPacket& packet);

// A field as a spreadsheet reads it back: text that begins with "=", "+", "-", "@", a tab
// or a CR gets an apostrophe before it, so that it is not taken for a formula, unless it is
// a decimal number ("-0.5", see IsDecimalText). The field is quoted when it holds a comma, a double
// quote, a CR or an LF; quotes inside are doubled.
std::string CsvField(const std::string& cell);

// Tape text as decimal inches with at most six decimals: "6 1/8" is "6.125", "-1/2" is
// "-0.5". Text that cannot be read gives "".
std::string DecimalInches(const std::string& tape);
