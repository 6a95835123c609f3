/*
 * Converts between UTF-8 and UTF-16 with the Windows converters in two passes: the first call
 * measures, and the second fills a string of exactly that length.
 */
#include "tal_utf16.h"

#include <climits>
#include <stdexcept>
#include <windows.h>

namespace tal_utf16 {

namespace {

int CheckedLength(size_t size) {
    // The Windows converters take int lengths, so a longer text raises length_error instead of
    // being cut.
    if (size > INT_MAX)
        throw std::length_error("A text is too long for the system");
    return static_cast<int>(size);
}

} // namespace

std::wstring Wide(std::string_view utf8) {
    // An empty input returns early, since the converters reject a zero length.
    if (utf8.empty())
        return {};
    const int size = CheckedLength(utf8.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = CheckedLength(utf16.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace tal_utf16
