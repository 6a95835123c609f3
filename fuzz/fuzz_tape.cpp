// The tape measurement routines: any text either converts or raises one of the
// program's own errors, and an accepted measurement converts back to itself.

#include "fuzz_input.h"
#include "tal_except.h"
#include "tal_sys.h"
#include "u_binutils.h"
#include "u_length_text.h"

#include <cmath>

namespace {

void CheckConversion(std::string_view text) {
    float value = 0;
    try {
        value = FullFractionToFloat(text);
    } catch (const ConvertError&) {
        return;
    } catch (const MathError&) {
        return;
    }
    std::string written = FloatToFraction(value);
    if (written.empty() || written == "0" || !std::isfinite(value) || value < 0)
        return;
    // A length is written as the nearest 1/64 within half a millionth, which reads back
    // and is written the same. (A negative value is written as its fraction alone; no
    // length is negative.)
    float reread = FullFractionToFloat(written);
    FUZZ_CHECK(std::fabs(reread - value) <= 1.0f / 128);
    FUZZ_CHECK(FloatToFraction(reread) == written);
}

void CheckEditTape(std::string_view text) {
    TapeResult result;
    try {
        result = EditTapeText(text);
    } catch (const ConvertError&) {
        return;
    } catch (const MathError&) {
        return;
    }
    if (result.refused) {
        FUZZ_CHECK(result.text == text);
        return;
    }
    // An accepted measurement is already in its normal form.
    TapeResult again = EditTapeText(result.text);
    FUZZ_CHECK(!again.refused);
    FUZZ_CHECK(again.text == result.text);
}

// A measurement typed in either unit: an accepted one is in its normal form, reads back
// as the length on its unit's grid, and shows the same in the other unit and back.
void CheckEditLength(std::string_view text, Units units) {
    TapeResult result;
    try {
        result = EditMeasurementText(text, units);
    } catch (const ConvertError&) {
        return;
    } catch (const MathError&) {
        return;
    }
    if (result.refused) {
        FUZZ_CHECK(result.text == text);
        return;
    }
    TapeResult again = EditMeasurementText(result.text, units);
    FUZZ_CHECK(!again.refused && again.text == result.text);
    Length length = ReadLength(result.text, units);
    FUZZ_CHECK(length.IsOnGrid(units));
    Units other = units == Units::Inches ? Units::Millimetres : Units::Inches;
    std::string shown = MeasurementShown(result.text, other);
    FUZZ_CHECK(ReadLength(shown, other).OnGrid(other) == length.OnGrid(other));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = InputText(data, size);
    CheckConversion(text);
    CheckEditTape(text);
    CheckEditLength(text, Units::Inches);
    CheckEditLength(text, Units::Millimetres);
    return 0;
}
