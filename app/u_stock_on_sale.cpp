#include "u_stock_on_sale.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_cutlist_calc.h"
#include "u_stock_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

constexpr int64_t kMostCents = 100000 * 100;
// A sheet side as the Stock settings allow it; a board from a short offcut to 20 feet.
constexpr double kLongestSheetSide = 144;
constexpr double kLongestBoard = 240;

// The entries of an on-sale text, split at ";", blank ones left out.
std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find(';', start), text.size());
        std::string entry(TrimBlanks(std::string_view(text).substr(start, end - start)));
        if (!entry.empty())
            entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

[[noreturn]] void Unreadable(const std::string& entry, const std::string& problem) {
    throw ConvertError("The entry \"" + entry + "\" cannot be read: " + problem);
}

// A tape measurement from 1 inch to `longest`, in 64ths.
int64_t SizeIn(const std::string& entry, const std::string& text, double longest,
               const std::string& what) {
    double inches = 0;
    try {
        inches = FullFractionToFloat(text);
    } catch (const ConvertError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a tape measurement");
    } catch (const MathError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a tape measurement");
    }
    if (!(inches >= 1 && inches <= longest))
        Unreadable(entry,
                   what + " must be from 1 to " + WholeText(std::lround(longest)) + " inches");
    return std::lround(inches * 64);
}

// The size and the price of one entry, "48 x 96 @ 16.00", split at the "@".
struct EntryParts {
    std::string size;
    std::optional<int64_t> priceCents;
};

EntryParts PartsOf(const std::string& entry) {
    size_t at = entry.find('@');
    if (at == std::string::npos)
        return {entry, std::nullopt};
    std::string price(TrimBlanks(std::string_view(entry).substr(at + 1)));
    try {
        return {entry.substr(0, at), ReadPrice(price)};
    } catch (const ConvertError&) {
        Unreadable(entry, "its price must be a number such as 16.00");
    }
}

SheetOffer SheetOfferOf(const std::string& entry) {
    EntryParts parts = PartsOf(entry);
    std::string lowered = parts.size;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t x = lowered.find('x');
    if (x == std::string::npos)
        Unreadable(entry, "a sheet is written as its width x its length, such as 48 x 96");
    SheetSize size{SizeIn(entry, parts.size.substr(0, x), kLongestSheetSide, "a sheet side"),
                   SizeIn(entry, parts.size.substr(x + 1), kLongestSheetSide, "a sheet side")};
    return {size, parts.priceCents};
}

BoardOffer BoardOfferOf(const std::string& entry) {
    EntryParts parts = PartsOf(entry);
    return {SizeIn(entry, parts.size, kLongestBoard, "a board"), parts.priceCents};
}

template <typename Offer>
std::vector<Offer> ReadOffers(const std::string& text, Offer (*read)(const std::string&),
                              std::string (*textOf)(const Offer&)) {
    std::vector<Offer> offers;
    std::vector<std::string> sizes;
    for (const std::string& entry : Entries(text)) {
        Offer offer = read(entry);
        Offer unpriced = offer;
        unpriced.priceCents.reset();
        std::string size = textOf(unpriced);
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end())
            Unreadable(entry, size + " is written twice");
        sizes.push_back(size);
        offers.push_back(offer);
    }
    if (offers.empty())
        throw ConvertError("\"" + text + "\" names nothing on sale");
    return offers;
}

std::string WithPrice(const std::string& size, const std::optional<int64_t>& priceCents) {
    return priceCents ? size + " @ " + PriceText(*priceCents) : size;
}

std::string SheetText(const SheetOffer& offer) {
    return WithPrice(LengthText(offer.size.width) + " x " + LengthText(offer.size.length),
                     offer.priceCents);
}

std::string BoardText(const BoardOffer& offer) {
    return WithPrice(LengthText(offer.length64ths), offer.priceCents);
}

template <typename Offer>
std::string OffersText(const std::vector<Offer>& offers, std::string (*textOf)(const Offer&)) {
    std::string text;
    for (const Offer& offer : offers)
        text += (text.empty() ? "" : "; ") + textOf(offer);
    return text;
}

std::string SettingName(const char* kind, const std::string& material) {
    return material.empty() ? kind : std::string(kind) + ":" + material;
}

// The offers a stored value gives, tried in turn: `material`'s own, every material's,
// then `fallback`. A stored text that cannot be read is noted and passed over.
template <typename Offer>
std::vector<Offer> OffersFor(const char* kind, const std::string& material,
                             std::vector<Offer> (*read)(const std::string&),
                             const std::vector<Offer>& fallback, std::vector<std::string>& notes) {
    for (const std::string& name : {SettingName(kind, material), std::string(kind)}) {
        std::string stored = PeekRegS(STOCK_SECTION, name);
        if (TrimBlanks(stored).empty())
            continue;
        try {
            return read(stored);
        } catch (const ConvertError& error) {
            std::string note = "The stored value \"" + name + "\" cannot be used (" + error.what() +
                               "); it is passed over.";
            if (std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(note);
        }
    }
    return fallback;
}

} // namespace

int64_t ReadPrice(const std::string& text) {
    std::string decimal(TrimBlanks(text));
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    bool plain = !decimal.empty() && std::all_of(decimal.begin(), decimal.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
    size_t point = decimal.find('.');
    if (!plain || (point != std::string::npos && decimal.size() - point - 1 > 2) || decimal == ".")
        throw ConvertError("\"" + text + "\" is not a price");
    double cents = std::round(ReadDecimal(decimal) * 100);
    if (cents > kMostCents)
        throw ConvertError("\"" + text + "\" is more than any price");
    return static_cast<int64_t>(cents);
}

std::string PriceText(int64_t cents) {
    std::string hundredths = std::to_string(cents % 100);
    return WholeText(cents / 100) + "." + (hundredths.size() == 1 ? "0" : "") + hundredths;
}

std::vector<SheetOffer> ReadSheetOffers(const std::string& text) {
    return ReadOffers(text, &SheetOfferOf, &SheetText);
}

std::vector<BoardOffer> ReadBoardOffers(const std::string& text) {
    return ReadOffers(text, &BoardOfferOf, &BoardText);
}

std::string SheetOffersText(const std::vector<SheetOffer>& offers) {
    return OffersText(offers, &SheetText);
}

std::string BoardOffersText(const std::vector<BoardOffer>& offers) {
    return OffersText(offers, &BoardText);
}

std::string SheetsSettingName(const std::string& material) {
    return SettingName("Sheets", material);
}

std::string BoardsSettingName(const std::string& material) {
    return SettingName("Boards", material);
}

std::string StoredSheetsText(const std::string& material) {
    return PeekRegS(STOCK_SECTION, SheetsSettingName(material));
}

std::string StoredBoardsText(const std::string& material) {
    return PeekRegS(STOCK_SECTION, BoardsSettingName(material));
}

void SaveSheetsText(const std::string& material, const std::string& text) {
    std::string stored = TrimBlanks(text).empty() ? "" : SheetOffersText(ReadSheetOffers(text));
    SetRegS(STOCK_SECTION, SheetsSettingName(material), stored);
}

void SaveBoardsText(const std::string& material, const std::string& text) {
    std::string stored = TrimBlanks(text).empty() ? "" : BoardOffersText(ReadBoardOffers(text));
    SetRegS(STOCK_SECTION, BoardsSettingName(material), stored);
}

StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<std::string>& sheetMaterials,
                            const std::vector<std::string>& boardMaterials) {
    SheetCutting cutting = CuttingOf(stock);
    const std::vector<SheetOffer> sheet{{cutting.sheet, std::nullopt}};
    const std::vector<BoardOffer> board{{BATTEN_BOARD_64THS, std::nullopt}};
    StockOnSale onSale;
    for (const std::string& material : sheetMaterials)
        onSale.sheetsOf[material] =
            OffersFor("Sheets", material, &ReadSheetOffers, sheet, onSale.notes);
    for (const std::string& material : boardMaterials)
        onSale.boardsOf[material] =
            OffersFor("Boards", material, &ReadBoardOffers, board, onSale.notes);
    return onSale;
}
