/*
 * Reads and writes prices as whole cents. FormattedMoney groups the whole part from the right,
 * pads the cents to two digits, and places the locale's sign and gap before or after the amount.
 * ReadPrice reads such text leniently: it strips blanks and the locale's sign, rejects any other
 * currency's sign, and works out which character is the decimal separator. It then checks the
 * whole part's digit groups with WholeDigits before converting. Every failure throws ConvertError,
 * with an example price in the same format where the text is not a price.
 */
#include "u_money.h"

#include "tal_except.h"
#include "tal_numtext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

// The largest price accepted, 100000, in cents: 10000000.
constexpr int64_t kMostCents = 100000 * 100;

// Signs of currencies that a price may be typed with, the longer before those they end in.
constexpr std::array<std::string_view, 30> kCurrencySigns{
    "US$", "CA$", "AU$", "NZ$", "HK$", "R$",  "$",   "€",   "£",   "¥",
    "₹",   "₽", "₩",   "₪",   "₺",   "₴",   "CHF", "Fr.", "kr.", "kr",
    "zł",  "Kč",  "Ft",  "EUR", "USD", "GBP", "CAD", "AUD", "JPY", "SEK"};

// Blanks, the no-break space and the narrow no-break space, which locales put between a
// sign and an amount or between groups of digits.
constexpr std::array<std::string_view, 4> kSpaces{" ", "\t", "\u00a0", "\u202f"};

// Trims the kSpaces characters from both ends, repeating until a pass removes nothing, so mixed
// runs such as a tab next to a no-break space all go.
std::string_view WithoutSpaces(std::string_view text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// Removes `sign` from either end of `text`.
bool TakeSign(std::string_view& text, std::string_view sign) {
    // An empty sign would match every text, so a format with no sign never takes one.
    if (sign.empty())
        return false;
    // A sign at the start wins and only one end is stripped; then the blanks between the sign and
    // the amount go too.
    if (text.starts_with(sign))
        text.remove_prefix(sign.size());
    else if (text.ends_with(sign))
        text.remove_suffix(sign.size());
    else
        return false;
    text = WithoutSpaces(text);
    return true;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The whole part of an amount: digits, or groups of three digits after the first apart by
// any of `separators`; "" when it is not.
std::string WholeDigits(std::string_view text, const std::vector<std::string_view>& separators) {
    std::string digits;
    size_t group = 0; // digits since the last separator
    bool separated = false;
    while (!text.empty()) {
        if (std::isdigit(static_cast<unsigned char>(text.front()))) {
            digits += text.front();
            text.remove_prefix(1);
            ++group;
            continue;
        }
        auto separator = std::find_if(separators.begin(), separators.end(),
                                      [&](std::string_view s) { return text.starts_with(s); });
        // A separator is valid only after 1 to 3 leading digits, or exactly 3 digits after an
        // earlier separator. "1,234,567" gives "1234567", while "12,34", "1234,567", ",123" and
        // "1,,234" give "".
        if (separator == separators.end() || group == 0 || (separated && group != 3) || group > 3)
            return "";
        text.remove_prefix(separator->size());
        separated = true;
        group = 0;
    }
    // The last group must also have 3 digits once any separator was seen; an empty text gives ""
    // since no digit was collected.
    return separated && group != 3 ? "" : digits;
}

[[noreturn]] void NotAPrice(const std::string& text, const MoneyFormat& format) {
    throw ConvertError("\"" + text + "\" is not a price such as " + PriceExample(format));
}

} // namespace

std::string FormattedMoney(int64_t cents, const MoneyFormat& format) {
    // Inserts a group separator every three digits from the right: "1234567" becomes "1234,567",
    // then "1,234,567".
    std::string whole = WholeText(cents / 100);
    for (size_t at = whole.size(); at > 3; at -= 3)
        whole.insert(at - 3, format.group);
    // Pads single-digit cents: 1605 gives "16" and "05".
    std::string hundredths = std::to_string(cents % 100);
    std::string amount = whole + format.point + (hundredths.size() == 1 ? "0" : "") + hundredths;
    if (format.sign.empty())
        return amount;
    return format.signFirst ? format.sign + format.gap + amount : amount + format.gap + format.sign;
}

std::string PriceText(int64_t cents) {
    return FormattedMoney(cents, MoneyFormat{});
}

std::string PriceExample(const MoneyFormat& format) {
    return FormattedMoney(1600, format);
}

int64_t ReadPrice(const std::string& text, const MoneyFormat& format) {
    std::string_view amount = WithoutSpaces(text);
    // Other signs are looked for only when the locale's own sign is absent. kCurrencySigns lists
    // longer signs first, so with "€" as the sign, "12 US$" is reported as "US$" rather than "$".
    if (!TakeSign(amount, format.sign))
        for (std::string_view sign : kCurrencySigns)
            if (amount.starts_with(sign) || amount.ends_with(sign))
                throw ConvertError("\"" + text + "\" is a price in " + std::string(sign) +
                                   (format.sign.empty()
                                        ? "; prices here are written without a currency sign"
                                        : "; prices here are in " + format.sign));
    // The one of "." and "," that is not the locale's decimal point.
    const std::string_view other = format.point == "," ? "." : ",";
    std::string_view whole = amount, fraction;
    size_t point = amount.rfind(format.point), pointSize = format.point.size();
    // With no locale point present, the other separator counts as the point only when it appears
    // once with at most two characters after it. "48,90" in English reads as 48.90, while "1,234"
    // stays a grouped 1234.
    if (size_t at = amount.rfind(other); point == std::string_view::npos &&
                                         at != std::string_view::npos && amount.find(other) == at &&
                                         amount.size() - at - other.size() <= 2) {
        point = at; // "12.90" in German, "48,90" in English
        pointSize = other.size();
    }
    if (point != std::string_view::npos) {
        whole = amount.substr(0, point);
        fraction = amount.substr(point + pointSize);
        // One or two digits must follow the point, so "12." and "12.345" are refused.
        if (fraction.empty() || fraction.size() > 2 || !AllDigits(fraction))
            NotAPrice(text, format);
    }
    // Digit groups may be parted by the other separator, the spaces, or the locale's group.
    std::vector<std::string_view> separators{other, " ", "\u00a0", "\u202f"};
    if (!format.group.empty())
        separators.push_back(format.group);
    // An amount such as ".5" has an empty whole part and reads as zero whole units.
    std::string digits = whole.empty() && !fraction.empty() ? "0" : WholeDigits(whole, separators);
    if (digits.empty())
        NotAPrice(text, format);
    // Pads the fraction to two digits, so ".5" is 50 cents.
    std::string cents = std::string(fraction) + std::string(2 - fraction.size(), '0');
    // Strips leading zeros but keeps one digit: "007" becomes "7" and "000" becomes "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // More than seven digits is refused before stoll, so stoll never gets a number too large for
    // it. Below that, 100000.00 is accepted and 100000.01 refused.
    if (digits.size() > 7 || std::stoll(digits) * 100 + std::stoll(cents) > kMostCents)
        throw ConvertError("\"" + text + "\" is more than any price");
    return std::stoll(digits) * 100 + std::stoll(cents);
}
