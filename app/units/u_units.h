#pragma once

// The units a plan is measured and shown in: tape fractions of an inch down to 1/64, or
// millimetres to 0.1 mm.
enum class Units { Inches, Millimetres };
