#pragma once

// What every fuzz target shares: the entry point libFuzzer calls, a check that stops
// the run on a broken invariant, and the splitting of one input into several texts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Stops the run when an invariant does not hold, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline std::string_view InputText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every zero byte, so one input can fill several fields.
inline std::vector<std::string> InputFields(const uint8_t* data, size_t size) {
    std::vector<std::string> fields(1);
    for (char c : InputText(data, size)) {
        if (c == '\0')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The field at `index`, or an empty text when the input has fewer.
inline const std::string& FieldOrEmpty(const std::vector<std::string>& fields, size_t index) {
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}
