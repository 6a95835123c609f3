#pragma once

#include <string>
#include <string_view>

// UTF-8 texts of the program to and from the UTF-16 texts of the Windows API. Used only
// by the Windows sources; the ANSI code page is never involved.
namespace tal_utf16 {

// Bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view utf16);

} // namespace tal_utf16
