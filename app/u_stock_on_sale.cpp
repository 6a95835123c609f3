/*
 * Reads, writes and stores the on-sale texts of sheets and boards. Entries splits a text at ";",
 * PartsOf splits each entry at "@", and SizeIn and ReadPrice turn the two halves into steps and
 * cents. ReadOffers refuses a size that comes twice by comparing each offer's unpriced text. The
 * same writer functions turn offers back into text, and Shown and ToStore use them to convert
 * between the stored form (unmarked sizes in inches, millimetres marked) and the form a person
 * edits. LoadStockOnSale tries a material's own value, then the shared one, then an unpriced
 * default, and collects notes on what it passed over.
 */
#include "u_stock_on_sale.h"

#include "tal_except.h"
#include "tal_numtext.h"
#include "tal_reg.h"
#include "tal_sys.h"
#include "u_allowances.h"
#include "u_length_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

// The largest price, 100000, counted in cents; ReadPrice refuses anything above it.
constexpr int64_t kMostCents = 100000 * 100;
// A sheet side as the Stock settings allow it; a board from a short offcut to 20 feet.
constexpr int64_t kLongestSheetSide = 144;
constexpr int64_t kLongestBoard = 240;

// How an on-sale text is read: the units of a size without a mark, and the units whose
// steps the offers are in.
struct Reading {
    // The units of a size written without a mark; this is what ReadLength is given.
    Units written;
    // The units the result is counted in, and the units that range messages are told in. Stored
    // texts are read with {Inches, units}, typed texts with {units, units}.
    Units units;
};

// The entries of an on-sale text, split at ";", blank ones left out.
std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    // The `<=` lets the loop take the part after the last ";", or the whole text when there is
    // none. find returns npos there, which min clamps to the size; start then passes the size and
    // the loop ends. "a;;b" gives "a" and "b", and "" gives nothing.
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
    // A ConvertError, so that OffersFor and Shown, which catch that type, can pass over a bad
    // text.
    throw ConvertError("The entry \"" + entry + "\" cannot be read: " + problem);
}

// "from 1 to 144 inches", "from 25.4 to 3657.6 mm".
std::string RangeText(int64_t longestInches, Units units) {
    if (units == Units::Inches)
        return "from 1 to " + WholeText(longestInches) + " inches";
    // In millimetres both bounds are the inch limits converted, so 144 inches is told as about
    // 3657.6 mm.
    return "from " + LengthText(Length::Inches(1), units) + " to " +
           LengthText(Length::Inches(longestInches), units) + " mm";
}

// A measurement from 1 inch to `longestInches`, in steps.
int64_t SizeIn(const std::string& entry, const std::string& text, int64_t longestInches,
               const std::string& what, const Reading& reading) {
    Length length;
    try {
        // A text that fails with a ConvertError and one that fails with a MathError get the same
        // message.
        length = ReadLength(text, reading.written);
    } catch (const ConvertError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a " +
                              (reading.units == Units::Inches ? "tape " : "") + "measurement");
    } catch (const MathError&) {
        Unreadable(entry, "\"" + std::string(TrimBlanks(text)) + "\" is not a " +
                              (reading.units == Units::Inches ? "tape " : "") + "measurement");
    }
    // Both bounds are inclusive and are checked on the length before it is turned into steps.
    if (!(length >= Length::Inches(1) && length <= Length::Inches(longestInches)))
        Unreadable(entry, what + " must be " + RangeText(longestInches, reading.units));
    return length.InSteps(reading.units);
}

// The size and the price of one entry, "48 x 96 @ 16.00", split at the "@".
struct EntryParts {
    std::string size;
    std::optional<int64_t> priceCents;
};

EntryParts PartsOf(const std::string& entry) {
    // Only the first "@" splits the entry; a second one falls into the price text, which ReadPrice
    // then refuses as not a plain number.
    size_t at = entry.find('@');
    if (at == std::string::npos)
        return {entry, std::nullopt};
    std::string price(TrimBlanks(std::string_view(entry).substr(at + 1)));
    try {
        return {entry.substr(0, at), ReadPrice(price)};
    } catch (const ConvertError&) {
        // Unreadable never returns, so no value is needed after this catch.
        Unreadable(entry, "its price must be a number such as 16.00");
    }
}

SheetOffer SheetOfferOf(const std::string& entry, const Reading& reading) {
    EntryParts parts = PartsOf(entry);
    // The lowercased copy is used only to find "x" or "X". tolower keeps the length, so the same
    // index splits the original text: "48 X 96" splits into "48 " and " 96".
    std::string lowered = parts.size;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t x = lowered.find('x');
    if (x == std::string::npos)
        Unreadable(entry, std::string("a sheet is written as its width x its length, such as ") +
                              (reading.units == Units::Inches ? "48 x 96" : "1220 x 2440"));
    // The first "x" splits the text. Any later "x" lands in the length text and fails to read as a
    // measurement.
    SheetSize size{
        SizeIn(entry, parts.size.substr(0, x), kLongestSheetSide, "a sheet side", reading),
        SizeIn(entry, parts.size.substr(x + 1), kLongestSheetSide, "a sheet side", reading)};
    return {size, parts.priceCents};
}

BoardOffer BoardOfferOf(const std::string& entry, const Reading& reading) {
    EntryParts parts = PartsOf(entry);
    return {SizeIn(entry, parts.size, kLongestBoard, "a board", reading), parts.priceCents};
}

// A size in steps of `units`: as the lists write it, or with the millimetre mark when
// `marked` ("2440 mm"); inches have no mark either way.
std::string SizeText(int64_t steps, Units units, bool marked) {
    Length length = Length::OfSteps(steps, units);
    // The marked form carries the unit's mark, e.g. "2440 mm"; the unmarked form is the number
    // alone.
    return marked ? MeasurementText(length, units) : LengthText(length, units);
}

std::string WithPrice(const std::string& size, const std::optional<int64_t>& priceCents) {
    return priceCents ? size + " @ " + PriceText(*priceCents) : size;
}

std::string SheetText(const SheetOffer& offer, Units units, bool marked) {
    return WithPrice(SizeText(offer.size.width, units, marked) + " x " +
                         SizeText(offer.size.length, units, marked),
                     offer.priceCents);
}

std::string BoardText(const BoardOffer& offer, Units units, bool marked) {
    return WithPrice(SizeText(offer.length64ths, units, marked), offer.priceCents);
}

// Plain function pointers let SheetOfferOf or BoardOfferOf, and SheetText or BoardText, go into
// the same templates.
template <typename Offer> using OfferReader = Offer (*)(const std::string&, const Reading&);
template <typename Offer> using OfferWriter = std::string (*)(const Offer&, Units, bool);

template <typename Offer>
std::vector<Offer> ReadOffers(const std::string& text, const Reading& reading,
                              OfferReader<Offer> read, OfferWriter<Offer> textOf) {
    std::vector<Offer> offers;
    // The sizes so far, as the offers write them: a text of many sizes is read in time
    // linear in its length.
    std::unordered_set<std::string> sizes;
    for (const std::string& entry : Entries(text)) {
        Offer offer = read(entry, reading);
        // Duplicates are keyed on the unpriced, unmarked text in reading.units, so "48 x 96 @ 16"
        // clashes with "48 x 96". Two spellings that read to the same steps also clash.
        Offer unpriced = offer;
        unpriced.priceCents.reset();
        std::string size = textOf(unpriced, reading.units, false);
        if (sizes.contains(size))
            Unreadable(entry, size + " is written twice");
        sizes.insert(std::move(size));
        offers.push_back(offer);
    }
    // Only reached when every entry was blank, so the message quotes the whole text.
    if (offers.empty())
        throw ConvertError("\"" + text + "\" names nothing on sale");
    return offers;
}

template <typename Offer>
std::string OffersText(const std::vector<Offer>& offers, Units units, bool marked,
                       OfferWriter<Offer> textOf) {
    std::string text;
    for (const Offer& offer : offers)
        text += (text.empty() ? "" : "; ") + textOf(offer, units, marked);
    return text;
}

std::vector<SheetOffer> SheetsOf(const std::string& text, const Reading& reading) {
    return ReadOffers<SheetOffer>(text, reading, &SheetOfferOf, &SheetText);
}

std::vector<BoardOffer> BoardsOf(const std::string& text, const Reading& reading) {
    return ReadOffers<BoardOffer>(text, reading, &BoardOfferOf, &BoardText);
}

std::string SettingName(const char* kind, const std::string& material) {
    // An empty material gives the shared name, "Sheets" alone.
    return material.empty() ? kind : std::string(kind) + ":" + material;
}

// The offers of a stored text in steps of `units`: a size without a mark is in inches.
template <typename Offer>
using StoredReader = std::vector<Offer> (*)(const std::string&, const Reading&);

// The offers a stored value gives, tried in turn: `material`'s own, every material's,
// then `fallback`. A stored text that cannot be read is noted and passed over.
template <typename Offer>
std::vector<Offer> OffersFor(const char* kind, const std::string& material, Units units,
                             StoredReader<Offer> read, const std::vector<Offer>& fallback,
                             std::vector<std::string>& notes) {
    // With an empty material both names are the same, so the shared value is read twice; the note
    // check below then keeps a single note for it.
    for (const std::string& name : {SettingName(kind, material), std::string(kind)}) {
        std::string stored = PeekRegS(STOCK_SECTION, name);
        // A blank stored value counts as not set and moves on to the next name.
        if (TrimBlanks(stored).empty())
            continue;
        try {
            // Stored sizes without a mark are in inches, whatever units are shown.
            return read(stored, {Units::Inches, units});
        } catch (const ConvertError& error) {
            std::string note = "The stored value \"" + name + "\" cannot be used (" + error.what() +
                               "); it is passed over.";
            // A broken shared value fails again for each material, but it is noted only once.
            if (std::find(notes.begin(), notes.end(), note) == notes.end())
                notes.push_back(note);
        }
    }
    return fallback;
}

// A stored text as it is shown in `units` (see SheetsTextShown).
template <typename Offer>
std::string Shown(const std::string& stored, Units units, StoredReader<Offer> read,
                  OfferWriter<Offer> textOf) {
    // An inch text with no "mm" in it needs no rewriting and is shown exactly as stored, spacing
    // and all. Any other text is read and written again unmarked in `units`.
    if (TrimBlanks(stored).empty() ||
        (units == Units::Inches && stored.find("mm") == std::string::npos))
        return stored;
    try {
        return OffersText<Offer>(read(stored, {Units::Inches, units}), units, false, textOf);
    } catch (const ConvertError&) {
        // A text that cannot be read is shown as it is, so the person can still see and edit it.
        return stored;
    }
}

// The text to store for a text typed in `units`: empty, or the offers written with the
// millimetre mark in millimetres.
template <typename Offer>
std::string ToStore(const std::string& typed, Units units, StoredReader<Offer> read,
                    OfferWriter<Offer> textOf) {
    if (TrimBlanks(typed).empty())
        return "";
    // A typed text that cannot be read raises its ConvertError to the caller of SaveSheetsText or
    // SaveBoardsText, so nothing is stored. Writing it marked keeps a millimetre text readable
    // when later read as inches.
    return OffersText<Offer>(read(typed, {units, units}), units, true, textOf);
}

} // namespace

int64_t ReadPrice(const std::string& text) {
    std::string decimal(TrimBlanks(text));
    // A comma is taken as the decimal point, so "9,50" reads as "9.50".
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    bool plain = !decimal.empty() && std::all_of(decimal.begin(), decimal.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
    size_t point = decimal.find('.');
    // Only digits and points are allowed, with at most two digits after the first point, so
    // "9.505" is refused. A lone "." or an empty text is refused as well.
    if (!plain || (point != std::string::npos && decimal.size() - point - 1 > 2) || decimal == ".")
        throw ConvertError("\"" + text + "\" is not a price");
    // "9.5" becomes 950 cents; rounding absorbs the floating-point error of times 100.
    double cents = std::round(ReadDecimal(decimal) * 100);
    if (cents > kMostCents)
        throw ConvertError("\"" + text + "\" is more than any price");
    return static_cast<int64_t>(cents);
}

std::string PriceText(int64_t cents) {
    // A single-digit remainder is padded: 905 cents gives "9" and "5", written "9.05"; 950 gives
    // "9.50".
    std::string hundredths = std::to_string(cents % 100);
    return WholeText(cents / 100) + "." + (hundredths.size() == 1 ? "0" : "") + hundredths;
}

std::vector<SheetOffer> ReadSheetOffers(const std::string& text, Units units) {
    // A typed text has its unmarked sizes in the units it was typed in.
    return SheetsOf(text, {units, units});
}

std::vector<BoardOffer> ReadBoardOffers(const std::string& text, Units units) {
    return BoardsOf(text, {units, units});
}

std::string SheetOffersText(const std::vector<SheetOffer>& offers, Units units) {
    return OffersText<SheetOffer>(offers, units, false, &SheetText);
}

std::string BoardOffersText(const std::vector<BoardOffer>& offers, Units units) {
    return OffersText<BoardOffer>(offers, units, false, &BoardText);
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

std::string SheetsTextShown(const std::string& material, Units units) {
    return Shown<SheetOffer>(StoredSheetsText(material), units, &SheetsOf, &SheetText);
}

std::string BoardsTextShown(const std::string& material, Units units) {
    return Shown<BoardOffer>(StoredBoardsText(material), units, &BoardsOf, &BoardText);
}

void SaveSheetsText(const std::string& material, const std::string& text, Units units) {
    SetRegS(STOCK_SECTION, SheetsSettingName(material),
            ToStore<SheetOffer>(text, units, &SheetsOf, &SheetText));
}

void SaveBoardsText(const std::string& material, const std::string& text, Units units) {
    SetRegS(STOCK_SECTION, BoardsSettingName(material),
            ToStore<BoardOffer>(text, units, &BoardsOf, &BoardText));
}

StockOnSale LoadStockOnSale(const StockSettings& stock,
                            const std::vector<std::string>& sheetMaterials,
                            const std::vector<std::string>& boardMaterials, Units units) {
    // The settings sheet gives the default sheet offer; a setting CuttingOf refuses makes it raise
    // before any value is read.
    SheetCutting cutting = CuttingOf(stock, units);
    const std::vector<SheetOffer> sheet{{cutting.sheet, std::nullopt}};
    // The units' own board length is used, 96 inches or 2440 mm, with no price.
    const std::vector<BoardOffer> board{{AllowancesOf(units).board.InSteps(units), std::nullopt}};
    StockOnSale onSale;
    // Each material is looked up on its own, and the notes of all of them are gathered into one
    // list.
    for (const std::string& material : sheetMaterials)
        onSale.sheetsOf[material] =
            OffersFor<SheetOffer>("Sheets", material, units, &SheetsOf, sheet, onSale.notes);
    for (const std::string& material : boardMaterials)
        onSale.boardsOf[material] =
            OffersFor<BoardOffer>("Boards", material, units, &BoardsOf, board, onSale.notes);
    return onSale;
}
