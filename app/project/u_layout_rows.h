#pragma once

#include "_common.h"
#include "u_units.h"

#include <string>
#include <string_view>
#include <vector>

// The rows of the plan: what the Layout window stores, shows and draws.

using BinRow = std::array<float, COM_PLACES>;

// The entry trimmed, with runs of commas made one and trailing commas removed.
std::string CleanRowEntry(std::string_view entry);

// The items of a cleaned entry, each trimmed.
std::vector<std::string> SplitRowEntry(const std::string& cleaned);

// A row worked out from an entry.
struct AppliedRow {
    BinRow widths{}; // an empty or refused item leaves 0 at its place
    // The items, as typed, that the grid of the units does not hold (EditLengthText).
    std::vector<std::string> refused;
    std::vector<std::string> leftOut; // the items after the last place, as typed
};

// Works out every item of the entry, typed in `units`, that has a place before anything
// is stored: an item that is not a number raises ConvertError (or MathError), so a typo
// never half-changes a row. The items beyond the last place are left out, each named in
// `leftOut`.
AppliedRow ApplyRowEntry(std::string_view entry, Units units);

// What the user is told when items were left out of a row; empty when none were.
std::string LeftOutMessage(const AppliedRow& applied);

// The sum of the row's widths above 0, formed in double precision.
float RowTotal(const BinRow& row);

// The widths above 0 as shown in `units` (WidthText), in place order, separated by ","
// (12,10 1/2,8).
std::string RowEntryText(const BinRow& row, Units units);

// The widths above 0 separated by ", ", then "  (" + the total + ")", as shown in
// `units`; "" for no bin.
std::string RowCaption(const BinRow& row, Units units);

// The entry that a click on a bar with this caption puts back for editing.
std::string EntryFromCaption(const std::string& caption);

// The width in pixels of each row's bar when the longest may be `maxBar` wide.
std::array<int, COM_ROWS> BarWidths(const BinRows& rows, float maxBar);
