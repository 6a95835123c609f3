/*
 * Table tests for two string helpers. StringReplace repeats its replacement until the find text is
 * gone, but it returns the input unchanged when the replacement contains the find text or when the
 * find text is empty. PercentEncode keeps letters, digits and -._~ and writes every other byte as
 * % with two uppercase hex digits.
 */
#include "tal_str.h"

#include <gtest/gtest.h>

TEST(StringReplace, ReplacesUntilNoneIsLeft) {
    struct Case {
        const char* in;
        const char* find;
        const char* with;
        const char* out;
    };
    // In the "aabb" row the first round gives "aab" and the second gives "aa", so a match created
    // by a replacement is found again.
    const Case cases[] = {
        {"a b  c ", " ", "%20", "a%20b%20%20c%20"},
        {"no-blanks", " ", "%20", "no-blanks"},
        {"banana", "a", "aa", "banana"},    // would never end
        {"banana", "an", "xanx", "banana"}, // likewise, the find text inside
        {"aabb", "ab", "a", "aa"},          // each round searches from the start
        {"abc", "", "x", "abc"},            // an empty find text is never found
        {"ABab", "ab", "x", "ABx"},         // exact case
        {"", "a", "b", ""},
        {"xyxy", "xy", "", ""},
        {"Grüße", "ü", "ue", "Grueße"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.in, c.find, c.with), c.out)
            << '"' << c.in << "\" \"" << c.find << "\" -> \"" << c.with << '"';
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode("a b&c=d#e%f+g/h?i:j\n"), "a%20b%26c%3Dd%23e%25f%2Bg%2Fh%3Fi%3Aj%0A");
    EXPECT_EQ(PercentEncode("é€"), "%C3%A9%E2%82%AC");
    // The explicit length 2 keeps the leading NUL byte, which a plain literal would end at.
    EXPECT_EQ(PercentEncode(std::string("\0\xff", 2)), "%00%FF");
    EXPECT_EQ(PercentEncode(""), "");
}
