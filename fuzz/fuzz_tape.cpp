// The tape measurement routines: any text either converts or raises one of the
// program's own errors, and an accepted measurement converts back to itself.

#include "fuzz_input.h"
#include "tal_except.h"
#include "tal_sys.h"
#include "u_binutils.h"
#include "u_length_text.h"

#include <cmath>
#include <optional>
#include <string>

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

// A field's text through `edit`: a refused text is kept as typed, and an accepted one is
// already in its normal form, which is returned. Nothing for text that is no number.
template <typename Edit>
std::optional<std::string> CheckNormalForm(std::string_view text, Edit edit) {
    TapeResult result;
    try {
        result = edit(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    } catch (const MathError&) {
        return std::nullopt;
    }
    if (result.refused) {
        FUZZ_CHECK(result.text == text);
        return std::nullopt;
    }
    TapeResult again = edit(result.text);
    FUZZ_CHECK(!again.refused && again.text == result.text);
    return result.text;
}

// A measurement typed in either unit: an accepted one is in its normal form, reads back
// as the length on its unit's grid, and shows the same in the other unit and back.
void CheckEditLength(std::string_view text, Units units) {
    std::optional<std::string> accepted = CheckNormalForm(
        text, [units](std::string_view typed) { return EditMeasurementText(typed, units); });
    if (!accepted)
        return;
    Length length = ReadLength(*accepted, units);
    FUZZ_CHECK(length.IsOnGrid(units));
    Units other = units == Units::Inches ? Units::Millimetres : Units::Inches;
    std::string shown = MeasurementShown(*accepted, other);
    FUZZ_CHECK(ReadLength(shown, other).OnGrid(other) == length.OnGrid(other));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = InputText(data, size);
    CheckConversion(text);
    CheckNormalForm(text, EditTapeText);
    CheckEditLength(text, Units::Inches);
    CheckEditLength(text, Units::Millimetres);
    return 0;
}
