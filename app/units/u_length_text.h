#pragma once

// Lengths as the user types and reads them, in the units of the plan: tape text in inches
// (12 3/4), millimetres to 0.1 mm (300, 12.5). Either unit's mark names a length in that
// unit whatever the plan's units are: 300 mm, 11 3/4" and 11 3/4 in.

#include "u_binutils.h"
#include "u_length.h"

#include <string>
#include <string_view>

// The length at the nearest step of the grid of `units` (halves upward): tape text in
// inches, as a cutting list writes it ("11 13/16", "-1/2", "0"); millimetres with at most
// one decimal and no trailing ".0" ("300", "12.5", "-3", "0").
std::string LengthText(Length length, Units units);

// The same, with the unit's mark in millimetres ("12 mm"): the text that a measurement
// field of the record holds. Inches keep the tape text without a mark, as they always
// have; 0 is "0" in both.
std::string MeasurementText(Length length, Units units);

// The longest text a measurement field shows in `units`: the greatest length it accepts,
// one step of the grid of `units` below LongestTapeLength inches ("9999 63/64",
// "253999.9 mm").
std::string LongestMeasurementText(Units units);

// "in" or "mm", as the settings store and the command line name the units.
std::string UnitsName(Units units);
// The units that `name` names ("in", "mm", any letter case); anything else raises
// ConvertError naming it.
Units UnitsNamed(std::string_view name);

// Whether the text ends in the mark of millimetres ("mm") or of inches (", "in").
bool HasMillimetreMark(std::string_view text);
bool HasInchMark(std::string_view text);

// The length of a measurement text: a number in `units`, or with either unit's mark.
// Millimetres are decimal numbers; inches tape text (see FullFractionToFloat). Blank
// text is 0. Text that is not a measurement raises ConvertError, a zero denominator
// MathError.
Length ReadLength(std::string_view text, Units units);

// Whether EditLengthText accepts the text as it stands: it reads as a length in `units`.
bool IsLengthText(std::string_view text, Units units);

// Validates the text of a measurement typed in `units` and normalises it to LengthText:
// in inches exactly as EditTapeText, and in millimetres "12.50" and "12.5 mm" become 12.5.
// A length typed with the other unit's mark is converted to the nearest step of the grid
// of `units` ("300 mm" becomes 11 13/16 in inches). A length that its own unit's grid does
// not hold (1/128, 12.55 mm), a negative one and one of LongestTapeLength inches or more
// are refused, keeping the text as typed.
TapeResult EditLengthText(std::string_view text, Units units);

// The same, normalised to MeasurementText: what a measurement field shows and stores.
TapeResult EditMeasurementText(std::string_view text, Units units);

// A measurement text of the record as a field shows it in `units`. Inches show a text
// without a millimetre mark as it is stored, millimetres one with the mark; any other text
// that can be read shows its length in `units` (MeasurementText: "1/2" is "12.7 mm" in
// millimetres, "12 mm" is "15/32" in inches). Text that cannot be read is shown as stored.
std::string MeasurementShown(const std::string& stored, Units units);

// Whether a field's text is the stored measurement as the field shows it in `units`: a
// field left as shown stores nothing, so a length stored in the other units stays as typed.
bool ShowsStored(std::string_view text, const std::string& stored, Units units);

// A width of the record as the plan shows it in `units`, "" for 0 or less. In inches a
// width on the tape is written as FloatToFraction writes it, and any other at the nearest
// 1/64 inch.
std::string WidthText(float inches, Units units);
