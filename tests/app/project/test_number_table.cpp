/*
 * Tests edge numbers against what the user is shown. These are sizes beyond float range, tiny and
 * subnormal values, NaN, infinity, negatives, values past float precision and values off the 1/64
 * grid. Each reaches the screen through a typed row entry, a stored row, tape text or bar widths.
 * Each case is written as one string, so a mismatch names the path and the number together.
 */
#include "tal_privs.h"
#include "u_binutils.h"
#include "u_layout_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// What the user sees of a number, from a typed entry or from a damaged or hand-edited
// project file, always agrees with what is stored.
namespace {

// Joins the entry text and the caption so that one comparison checks both.
std::string Shown(const BinRow& row) {
    return "entry " + RowEntryText(row, Units::Inches) + " | caption " +
           RowCaption(row, Units::Inches);
}

// A row entry applied as the Layout window applies it.
std::string Applied(const std::string& entry) {
    AppliedRow applied = ApplyRowEntry(entry, Units::Inches);
    return "refused " + std::to_string(applied.refused.size()) + " | " + Shown(applied.widths);
}

// A row as a project file holds it.
std::string Stored(std::initializer_list<float> widths) {
    BinRow row{};
    std::copy(widths.begin(), widths.end(), row.begin());
    return Shown(row);
}

std::string Tape(const std::string& text) {
    TapeResult tape = EditTapeText(text);
    // TapeResult's text is shown after a "refused " prefix when the tape edit is refused.
    return (tape.refused ? "refused " : "") + tape.text;
}

// The bar widths of the first two rows, the first holding `width`, in a window whose
// longest bar may be 440 pixels.
std::string Bars(float width) {
    BinRows rows{};
    rows[0][0] = width;
    // The second row stays empty, so its bar must stay zero whatever the first row holds.
    rows[1][0] = 0;
    std::array<int, COM_ROWS> bars = BarWidths(rows, 440);
    return std::to_string(bars[0]) + " " + std::to_string(bars[1]);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::string kHuge = "8999999970144369078452617216"; // the single nearest 9e27

} // namespace

TEST(NumberTable, WhatIsShownIsWhatIsStored) {
    struct Case {
        const char* input;
        std::function<std::string()> shown;
        std::string sound;
    };
    // 1.9E+28, 2E-23, -0.5, 12000000000 and 10000 are all refused as entries, while 9999 63/64 is
    // kept. So the largest width typed is below 10000 inches, and 1000 1/3 is refused as off the
    // 1/64 grid.
    const Case cases[] = {
        {"entry 1.9E+28, 5", [] { return Applied("1.9E+28, 5"); },
         "refused 1 | entry 5 | caption 5  (5)"},
        {"stored 9e27, 5",
         [] {
             // A stored width far past any typed limit is still shown in full, as the exact digits
             // of the float.
             return Stored({9e27f, 5});
         },
         "entry " + kHuge + ",5 | caption " + kHuge + ", 5  (" + kHuge + ")"},
        {"entry 2E-23, 5", [] { return Applied("2E-23, 5"); },
         "refused 1 | entry 5 | caption 5  (5)"},
        {"entry 2E-23", [] { return Applied("2E-23"); }, "refused 1 | entry  | caption "},
        {"stored NaN, 6",
         [] {
             // A stored NaN is skipped as if its slot were empty.
             return Stored({kNaN, 6});
         },
         "entry 6 | caption 6  (6)"},
        {"stored 1e-40 (denormal)", [] { return Bars(1e-40f); }, "420 0"},
        {"stored infinity", [] { return Bars(std::numeric_limits<float>::infinity()); }, "0 0"},
        {"stored NaN", [] { return Bars(kNaN); }, "0 0"},
        {"text 1e39", [] { return Tape("1e39"); }, "refused 1e39"},
        {"text -1e39", [] { return Tape("-1e39"); }, "refused -1e39"},
        {"text -0", [] { return Tape("-0"); }, "0"},
        {"stored 16777216, 1, 1",
         [] {
             // A float cannot hold 16777217, so adding 1 to 16777216 in float gives back 16777216.
             // The shown total of 16777218 is therefore not a float sum of these widths.
             return Stored({16777216, 1, 1});
         },
         "entry 16777216,1,1 | caption 16777216, 1, 1  (16777218)"},
        {"entry 16777216,1,1", [] { return Applied("16777216,1,1"); },
         "refused 1 | entry 1,1 | caption 1, 1  (2)"},
        {"FmtVersion +4.26.206.1929", [] { return FmtVersion("+4.26.206.1929"); },
         "0004.0026.0206.1929"},
        {"entry -0.5", [] { return Applied("-0.5"); }, "refused 1 | entry  | caption "},
        {"text -1 1/2", [] { return Tape("-1 1/2"); }, "refused -1 1/2"},
        {"entry 12000000000", [] { return Applied("12000000000"); },
         "refused 1 | entry  | caption "},
        {"entry 9999 63/64", [] { return Applied("9999 63/64"); },
         "refused 0 | entry 9999 63/64 | caption 9999 63/64  (9999 63/64)"},
        {"entry 10000", [] { return Applied("10000"); }, "refused 1 | entry  | caption "},
        {"entry 12, 1000 1/3, 8", [] { return Applied("12, 1000 1/3, 8"); },
         "refused 1 | entry 12,8 | caption 12, 8  (20)"},
    };
    // Each case's text is compared with the text that is sound for it.
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), c.sound) << c.input;
}
