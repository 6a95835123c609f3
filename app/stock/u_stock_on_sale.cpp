#include "u_stock_on_sale.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_length_text.h"
#include "u_sheet_mix.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

// A sheet side as the Stock settings allow it; a board from a short offcut to 20 feet.
constexpr int64_t kLongestSheetSide = 144;
constexpr int64_t kLongestBoard = 240;

// How an on-sale text is read: the units of a size without a mark, the units whose steps
// the offers are in, and how its prices are written.
struct Reading {
    Units written;
    Units units;
    const MoneyFormat& money;
};

// How offers are written: in `units`, sizes with the millimetre mark when `marked`
// ("2440 mm"; inches have no mark either way), prices in `money`.
struct Writing {
    Units units;
    bool marked;
    const MoneyFormat& money;
};

const MoneyFormat kPlain{};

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

// "from 1 to 144 inches", "from 25.4 to 3657.6 mm".
std::string RangeText(int64_t longestInches, Units units) {
    if (units == Units::Inches)
        return "from 1 to " + WholeText(longestInches) + " inches";
    return "from " + LengthText(Length::Inches(1), units) + " to " +
           LengthText(Length::Inches(longestInches), units) + " mm";
}

// A measurement from 1 inch to `longestInches`, in steps.
int64_t SizeIn(const std::string& entry, const std::string& text, int64_t longestInches,
               const std::string& what, const Reading& reading) {
    Length length;
    try {
        length = ReadLength(text, reading.written);
    } catch (const ConvertError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a " +
                              (reading.units == Units::Inches ? "tape " : "") + "measurement");
    } catch (const MathError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a " +
                              (reading.units == Units::Inches ? "tape " : "") + "measurement");
    }
    if (!(length >= Length::Inches(1) && length <= Length::Inches(longestInches)))
        Unreadable(entry, what + " must be " + RangeText(longestInches, reading.units));
    return length.InSteps(reading.units);
}

// The size and the price of one entry, "48 x 96 @ 16.00", split at the "@".
struct EntryParts {
    std::string size;
    std::optional<int64_t> priceCents;
};

EntryParts PartsOf(const std::string& entry, const MoneyFormat& money) {
    size_t at = entry.find('@');
    if (at == std::string::npos)
        return {entry, std::nullopt};
    std::string price(TrimBlanks(std::string_view(entry).substr(at + 1)));
    try {
        return {entry.substr(0, at), ReadPrice(price, money)};
    } catch (const ConvertError& error) {
        Unreadable(entry, error.what());
    }
}

SheetOffer SheetOfferOf(const std::string& entry, const Reading& reading) {
    EntryParts parts = PartsOf(entry, reading.money);
    std::string lowered = parts.size;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t x = lowered.find('x');
    if (x == std::string::npos)
        Unreadable(entry, std::string("a sheet is written as its width x its length, such as ") +
                              (reading.units == Units::Inches ? "48 x 96" : "1220 x 2440"));
    SheetSize size{
        SizeIn(entry, parts.size.substr(0, x), kLongestSheetSide, "a sheet side", reading),
        SizeIn(entry, parts.size.substr(x + 1), kLongestSheetSide, "a sheet side", reading)};
    return {size, parts.priceCents};
}

BoardOffer BoardOfferOf(const std::string& entry, const Reading& reading) {
    EntryParts parts = PartsOf(entry, reading.money);
    return {SizeIn(entry, parts.size, kLongestBoard, "a board", reading), parts.priceCents};
}

std::string SizeText(int64_t steps, const Writing& writing) {
    return StockSizeText(steps, writing.units, writing.marked);
}

std::string WithPrice(const std::string& size, const std::optional<int64_t>& priceCents,
                      const Writing& writing) {
    return priceCents ? size + " @ " + FormattedMoney(*priceCents, writing.money) : size;
}

std::string SheetText(const SheetOffer& offer, const Writing& writing) {
    return WithPrice(SizeText(offer.size.width, writing) + " x " +
                         SizeText(offer.size.length, writing),
                     offer.priceCents, writing);
}

std::string BoardText(const BoardOffer& offer, const Writing& writing) {
    return WithPrice(SizeText(offer.steps, writing), offer.priceCents, writing);
}

template <typename Offer> using OfferReader = Offer (*)(const std::string&, const Reading&);
template <typename Offer> using OfferWriter = std::string (*)(const Offer&, const Writing&);

template <typename Offer>
std::vector<Offer> ReadOffers(const std::string& text, const Reading& reading,
                              OfferReader<Offer> read, OfferWriter<Offer> textOf) {
    std::vector<Offer> offers;
    // The sizes so far, as the offers write them: a text of many sizes is read in time
    // linear in its length.
    std::unordered_set<std::string> sizes;
    for (const std::string& entry : Entries(text)) {
        Offer offer = read(entry, reading);
        Offer unpriced = offer;
        unpriced.priceCents.reset();
        std::string size = textOf(unpriced, {reading.units, false, kPlain});
        if (sizes.contains(size))
            Unreadable(entry, size + " is written twice");
        sizes.insert(std::move(size));
        offers.push_back(offer);
    }
    if (offers.empty())
        throw ConvertError("\"" + text + "\" names nothing on sale");
    return offers;
}

template <typename Offer>
std::string OffersText(const std::vector<Offer>& offers, const Writing& writing,
                       OfferWriter<Offer> textOf) {
    std::string text;
    for (const Offer& offer : offers)
        text += (text.empty() ? "" : "; ") + textOf(offer, writing);
    return text;
}

std::vector<SheetOffer> SheetsOf(const std::string& text, const Reading& reading) {
    std::vector<SheetOffer> offers =
        ReadOffers<SheetOffer>(text, reading, &SheetOfferOf, &SheetText);
    if (offers.size() > kMostSheetSizes)
        throw ConvertError(std::to_string(offers.size()) + " sheet sizes are on sale: at most " +
                           std::to_string(kMostSheetSizes) + " can be");
    return offers;
}

std::vector<BoardOffer> BoardsOf(const std::string& text, const Reading& reading) {
    return ReadOffers<BoardOffer>(text, reading, &BoardOfferOf, &BoardText);
}

std::string SettingName(const char* kind, const std::string& material) {
    return material.empty() ? kind : std::string(kind) + ":" + material;
}

// The names a material's value may be stored under, its stored name first.
std::vector<std::string> NamesOf(const StockMaterial& material) {
    std::vector<std::string> names{material.stored};
    names.insert(names.end(), material.formerNames.begin(), material.formerNames.end());
    return names;
}

// The stored value of `material`, under the first of its names that holds one, with that
// name; "" when none does.
std::pair<std::string, std::string> StoredOf(const char* kind, const StockMaterial& material) {
    for (const std::string& name : NamesOf(material)) {
        std::string setting = SettingName(kind, name);
        if (std::string stored = PeekRegS(STOCK_SECTION, setting); !TrimBlanks(stored).empty())
            return {setting, stored};
    }
    return {SettingName(kind, material.stored), ""};
}

// The offers of a stored text in steps of `units`: a size without a mark is in inches.
template <typename Offer>
using StoredReader = std::vector<Offer> (*)(const std::string&, const Reading&);

// The offers a stored value gives, tried in turn: `material`'s own, every material's,
// then `fallback`. A stored text that cannot be read is noted and passed over.
template <typename Offer>
std::vector<Offer> OffersFor(const char* kind, const StockMaterial& material, Units units,
                             StoredReader<Offer> read, const std::vector<Offer>& fallback,
                             std::vector<std::string>& notes) {
    for (const StockMaterial& owner : {material, StockMaterial{}}) {
        auto [name, stored] = StoredOf(kind, owner);
        if (TrimBlanks(stored).empty())
            continue;
        try {
            return read(stored, {Units::Inches, units, kPlain});
        } catch (const ConvertError& error) {
            std::string note = "The stored value \"" + name + "\" cannot be used (" + error.what() +
                               "); it is passed over.";
            if (std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(note);
        }
    }
    return fallback;
}

// A stored text as it is shown in `units` and `money` (see SheetsTextShown).
template <typename Offer>
std::string Shown(const std::string& stored, Units units, const MoneyFormat& money,
                  StoredReader<Offer> read, OfferWriter<Offer> textOf) {
    if (TrimBlanks(stored).empty())
        return stored;
    try {
        return OffersText<Offer>(read(stored, {Units::Inches, units, kPlain}),
                                 {units, false, money}, textOf);
    } catch (const ConvertError&) {
        return stored;
    }
}

// Stores the text typed in `units` and `money` under the material's stored name, empty or
// as the offers write it with the millimetre mark in millimetres, and clears its former
// names.
template <typename Offer>
void Save(const char* kind, const StockMaterial& material, const std::string& typed, Units units,
          const MoneyFormat& money, StoredReader<Offer> read, OfferWriter<Offer> textOf) {
    std::string text;
    if (!TrimBlanks(typed).empty())
        text = OffersText<Offer>(read(typed, {units, units, money}), {units, true, kPlain}, textOf);
    SetRegS(STOCK_SECTION, SettingName(kind, material.stored), text);
    for (const std::string& former : material.formerNames)
        if (!PeekRegS(STOCK_SECTION, SettingName(kind, former)).empty())
            SetRegS(STOCK_SECTION, SettingName(kind, former), "");
}

// The thickness as the store names it: a whole number of 64ths in inches, else in
// millimetres with the mark.
std::string StoredThickness(Length thickness) {
    return thickness.IsOnGrid(Units::Inches) ? MeasurementText(thickness, Units::Inches)
                                             : MeasurementText(thickness, Units::Millimetres);
}

} // namespace

StockMaterial StockMaterialOf(const std::string& thickness, const std::string& material,
                              Units units) {
    const std::string name(TrimBlanks(material));
    const std::string typed(TrimBlanks(thickness));
    Length length;
    try {
        length = ReadLength(typed, units);
    } catch (const std::exception&) {
        return {typed + " " + name, typed + " " + name, {}};
    }
    StockMaterial stock{
        MeasurementText(length, units) + " " + name, StoredThickness(length) + " " + name, {}};
    // As the plan showed it in either units, as typed where the store reads it as the same
    // length, and as a decimal number of inches.
    std::vector<std::string> formers{MeasurementText(length, Units::Inches),
                                     MeasurementText(length, Units::Millimetres),
                                     SignificantText(length.InInches(), 10)};
    if (IsLengthText(typed, Units::Inches) && ReadLength(typed, Units::Inches) == length)
        formers.push_back(typed);
    for (const std::string& former : formers)
        if (std::string formerName = former + " " + name;
            formerName != stock.stored &&
            std::find(stock.formerNames.begin(), stock.formerNames.end(), formerName) ==
                stock.formerNames.end())
            stock.formerNames.push_back(formerName);
    return stock;
}

std::vector<SheetOffer> ReadSheetOffers(const std::string& text, Units units,
                                        const MoneyFormat& money) {
    return SheetsOf(text, {units, units, money});
}

std::vector<BoardOffer> ReadBoardOffers(const std::string& text, Units units,
                                        const MoneyFormat& money) {
    return BoardsOf(text, {units, units, money});
}

std::string SheetOffersText(const std::vector<SheetOffer>& offers, Units units,
                            const MoneyFormat& money) {
    return OffersText<SheetOffer>(offers, {units, false, money}, &SheetText);
}

std::string BoardOffersText(const std::vector<BoardOffer>& offers, Units units,
                            const MoneyFormat& money) {
    return OffersText<BoardOffer>(offers, {units, false, money}, &BoardText);
}

std::string SheetsTextShown(const StockMaterial& material, Units units, const MoneyFormat& money) {
    return Shown<SheetOffer>(StoredOf("Sheets", material).second, units, money, &SheetsOf,
                             &SheetText);
}

std::string BoardsTextShown(const StockMaterial& material, Units units, const MoneyFormat& money) {
    return Shown<BoardOffer>(StoredOf("Boards", material).second, units, money, &BoardsOf,
                             &BoardText);
}

void SaveSheetsText(const StockMaterial& material, const std::string& text, Units units,
                    const MoneyFormat& money) {
    Save<SheetOffer>("Sheets", material, text, units, money, &SheetsOf, &SheetText);
}

void SaveBoardsText(const StockMaterial& material, const std::string& text, Units units,
                    const MoneyFormat& money) {
    Save<BoardOffer>("Boards", material, text, units, money, &BoardsOf, &BoardText);
}

StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<StockMaterial>& sheetMaterials,
                            const std::vector<StockMaterial>& boardMaterials, Units units) {
    SheetCutting cutting = CuttingOf(stock, units);
    const std::vector<SheetOffer> sheet{{cutting.sheet, std::nullopt}};
    const std::vector<BoardOffer> board{{AllowancesOf(units).board.InSteps(units), std::nullopt}};
    StockOnSale onSale;
    for (const StockMaterial& material : sheetMaterials)
        onSale.sheetsOf[material.stored] =
            OffersFor<SheetOffer>("Sheets", material, units, &SheetsOf, sheet, onSale.notes);
    for (const StockMaterial& material : boardMaterials)
        onSale.boardsOf[material.stored] =
            OffersFor<BoardOffer>("Boards", material, units, &BoardsOf, board, onSale.notes);
    return onSale;
}

std::string StockSizeText(int64_t steps, Units units, bool marked) {
    Length length = Length::OfSteps(steps, units);
    return marked ? MeasurementText(length, units) : LengthText(length, units);
}
