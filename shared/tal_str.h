#pragma once

#include <string>
#include <string_view>

// Text helpers shared by the maker's applications.

// Replaces every occurrence of `FindString` in `StringIn` by `ReplaceWith`. Each round
// searches again from the start, so an occurrence that a replacement forms with the
// text after it is replaced too ("aabb", "ab" -> "a" gives "aa"). When `FindString`
// occurs in `ReplaceWith` the text comes back unchanged, as replacing would never end;
// an empty `FindString` is never found. The comparison is exact, byte by byte.
std::string StringReplace(const std::string& StringIn, const std::string& FindString,
                          const std::string& ReplaceWith);

// `text` as a query value of a web address: letters, digits and "-" "." "_" "~" stay,
// every other byte becomes "%" and two upper-case hexadecimal digits (UTF-8 byte by
// byte), so "a b&c" becomes "a%20b%26c".
std::string PercentEncode(std::string_view text);
