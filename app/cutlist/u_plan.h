#pragma once

// The plan of a wall of bins, read once from the record's rows and from the Detailed
// Specifications as the Cut List window shows them, and the table of its parts: each part
// once, with its count, its two sizes and its material. The Cut List's lines, the pieces
// that the Buying List buys, the packet and the CSV are all made from the parts; their
// text is made where it is shown.

#include "_common.h"
#include "u_allowances.h"
#include "u_length.h"
#include "u_units.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the bins tally: how many bins have the width, and the width as the plan
// shows it (WidthText).
struct TallyRow {
    int count = 0;
    std::string width;
};

// The texts of the eight Detailed Specifications edits, and the bin height stored in the
// record (COM_BINHIGH) as a field shows it in `units` (MeasurementShown), which the wall
// battens use.
struct SpecTexts {
    std::string binHigh, binDeep, binMat, binThk;
    std::string divMat, divThk;
    std::string batMat, batThk;
    std::string storedBinHigh;
    // The units the texts are shown in, and the lists written in.
    Units units = Units::Inches;
    bool operator==(const SpecTexts&) const = default;
};

// How many bins have one width.
struct BinWidth {
    int count = 0;
    Length width;
};

// A material of the plan as typed: its name and its thickness.
struct PlanMaterial {
    std::string name;
    std::string thickness;
    bool given() const; // a name that is not blank
};

// The plan: the widths of its bins on the grid of the units it is shown in (as the tally
// shows them), its rows' longest sum of widths exactly as the record holds them, and its
// sizes as its measurement fields read.
struct Plan {
    std::vector<BinWidth> widths; // in the order of the tally (BinsTally)
    int64_t rowsWithBins = 0;
    Length longestRow;
    Length binHigh, binDeep, binThk;
    Length battenThk;     // 0 without battens
    Length storedBinHigh; // the wall battens' height is below it
    PlanMaterial bins, dividers, battens;
    Allowances allowances; // of the units the plan is shown in
    // Dividers are cut when their material and thickness are given.
    bool HasDividers() const;
};

// The bins of each width of the rows, on the grid of `units`, in the tally's order: in
// inches by the text of the width + 1000 (so 12 1/16, 12 1/2, 12 3/16, 12, and 4 1/2 before
// 4), in millimetres by width. Places of 0 or less are empty.
std::vector<BinWidth> BinWidthsOf(const BinRows& rows, Units units);

// The plan of `rows` and the texts of `spec`, each field read once in `spec.units`. Texts
// that are not measurements raise the errors of ReadLength; the battens' thickness is read
// only when a batten material is given.
Plan ReadPlan(const SpecTexts& spec, const BinRows& rows);

// The lists of the parts, in the Cut List window's order.
enum class PartList { Sides, Front, Back, Base, Dividers, WallBattens, BinBattens };

// Which of the plan's materials a part is cut from.
enum class PartMaterial { Bins, Dividers, Battens };

// One line of the parts: `count` pieces of `first` x `second`. A piece cut from a sheet
// lies with its first size across the sheet; a batten is cut `second` long from a board.
struct Part {
    PartList list;
    PartMaterial material;
    int64_t count = 0;
    Length first, second;
    size_t width = 0; // the index of the bin width it is for, in Plan::widths
};

// The parts of the plan in the Cut List window's order, one for each line of its lists:
// the sides, and for each bin width its front, back and base, dividers when the plan has
// them, and when it has battens the wall battens (one for each row that holds bins, as
// long as the longest row) and a bin batten for each width.
std::vector<Part> Parts(const Plan& plan);

// The list's title as the lists name it: "Sides", "Front", "Batten (Wall)", ...
std::string PartListTitle(PartList list);

// A piece's name as the sheets' labels name it: "Side", "Front", "Divider", "Batten".
std::string PartName(PartList list);

// The material a part is cut from.
const PlanMaterial& MaterialOf(const Plan& plan, PartMaterial material);
