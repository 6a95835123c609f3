/*
 * Replaces text throughout a string and percent-encodes text for query values.
 */
#include "tal_str.h"

std::string StringReplace(const std::string& StringIn, const std::string& FindString,
                          const std::string& ReplaceWith) {
    // Without this check, replacing "a" by "aa" would grow forever, and an empty pattern would be
    // found at every position.
    if (FindString.empty() || ReplaceWith.find(FindString) != std::string::npos)
        return StringIn;
    std::string text = StringIn;
    for (size_t at = text.find(FindString); at != std::string::npos; at = text.find(FindString))
        text.replace(at, FindString.size(), ReplaceWith);
    return text;
}

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // The input size is a lower bound, as each byte yields one or three characters.
    encoded.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High four bits, then low four bits: a space, 32, gives "%20".
            encoded += hexDigits[c >> 4];
            encoded += hexDigits[c & 0x0F];
        }
    }
    return encoded;
}
