#pragma once

// The fixed allowances of the cutting lists, in round numbers of each unit rather than
// converted exactly: a metric shop works to 3 mm, not to 3.175.

#include "u_length.h"

struct Allowances {
    Length kerf;        // the saw's cut: the divider height below the bin's inside, each
                        // batten piece's length, the batten board's width above the bin
    Length dividerPlay; // added to a divider's width, to sit in the bin's sides
    Length battenInset; // a wall batten below the bin height, a bin batten above its thickness
    Length board;       // the length of a batten board
};

inline constexpr Allowances INCH_ALLOWANCES{Length::SixtyFourths(8), Length::SixtyFourths(32),
                                            Length::Inches(1), Length::Inches(96)};
inline constexpr Allowances MILLIMETRE_ALLOWANCES{Length::Millimetres(3), Length::Millimetres(13),
                                                  Length::Millimetres(25),
                                                  Length::Millimetres(2440)};

inline constexpr const Allowances& AllowancesOf(Units units) {
    return units == Units::Inches ? INCH_ALLOWANCES : MILLIMETRE_ALLOWANCES;
}
