#pragma once

// The shop packet as comma-separated values for spreadsheets (RFC 4180, UTF-8).

#include "u_packet.h"

#include <string>

// A header row, then one row for each line of the lists of pieces, by material and
// thickness, then the batten stock: list, count, the two sizes as tape text and as
// decimal inches, material, thickness and a note; then the sheet stock of each material of
// sheet goods, its note the yield and whether no fewer sheets will do. Rows end in CR LF.
std::string PacketCsv(const ShopPacket& packet);

// A field quoted when it holds a comma, a double quote, a CR or an LF; quotes inside
// are doubled.
std::string CsvField(const std::string& text);

// Tape text as decimal inches with at most six decimals: "6 1/8" is "6.125", "-1/2" is
// "-0.5". Text that cannot be read gives "".
std::string DecimalInches(const std::string& tape);
