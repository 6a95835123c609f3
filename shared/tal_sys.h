#pragma once

#include <array>
#include <string>
#include <string_view>

// The maker's shared system routines.

// ---- Tape measurements ------------------------------------------------------
// Lengths read and written as on a tape measure: a whole number, a fraction whose
// denominator is 2, 4, 8, 16, 32 or 64, or both separated by a space (12 3/4).

// Entry i - 1 is the decimal text of 1/2^i and the decimal text of 2^i, i = 1 to 6.
inline constexpr std::array<std::string_view, 6> LSDEC = {".5",    ".25",    ".125",
                                                          ".0625", ".03125", ".015625"};
inline constexpr std::array<std::string_view, 6> LSNUM = {"2", "4", "8", "16", "32", "64"};

// A plain number or a single fraction. An unreadable numerator or denominator gives
// 0; a plain number that is not decimal text raises ConvertError; a zero denominator
// raises MathError.
float FractionToFloat(std::string_view frac);

// Any measurement text: an optional whole part, a space, and a fraction (12 1/2).
float FullFractionToFloat(std::string_view frac);

// The value as measurement text in lowest terms; "" for 0, and "0" for a value whose
// six-decimal part is no multiple of 1/64.
std::string FloatToFraction(float num);

// ---- The running program -----------------------------------------------------

// The application name: the program file's base name, without folder and extension
// (Trayloft for Trayloft.exe). It names the settings, the log file and the captions.
std::string AppName();

// Replaces the application name for the rest of the run (tests use it).
void SetAppName(const std::string& name);
