#pragma once

#include <cstdint>

// Whole-number arithmetic that the board count and the sheet layout share.

// `value` / `divisor` rounded up, for a `value` of zero or more and a `divisor` above zero.
inline constexpr int64_t CeilDiv(int64_t value, int64_t divisor) {
    return (value + divisor - 1) / divisor;
}
