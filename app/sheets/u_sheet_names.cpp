/*
 * Turns the pieces cut from sheets into text for people to read. Counted groups the chosen pieces
 * that share part, width, length and key, keeping the order in which each group first comes.
 * CountedText writes one group as its count, its part, its size in the given units and an optional
 * number. SheetPiecesText joins the groups into one list, and TooLargePieces groups a material's
 * pieces that fit no sheet.
 */
#include "u_sheet_names.h"

#include "u_stock_layout.h"

#include <algorithm>

namespace {

struct Named {
    const SheetPiece* piece;
    int key;
    size_t count;
};

bool Same(const Named& named, const SheetPiece& piece, int key) {
    return named.key == key && named.piece->part == piece.part &&
           named.piece->size.width == piece.size.width &&
           named.piece->size.length == piece.size.length;
}

// Equal pieces counted together, in the order they first come.
std::vector<Named> Counted(const std::vector<size_t>& chosen, const std::vector<SheetPiece>& pieces,
                           const std::vector<int>& keys) {
    std::vector<Named> counted;
    for (size_t index : chosen) {
        // Where `keys` is shorter than the pieces, or empty, a piece gets key 0, the same as no
        // number.
        int key = index < keys.size() ? keys[index] : 0;
        // Each piece is checked against every group found so far, so the first piece of a kind
        // sets where its group stands.
        auto found = std::find_if(counted.begin(), counted.end(), [&](const Named& named) {
            return Same(named, pieces.at(index), key);
        });
        if (found == counted.end())
            counted.push_back({&pieces.at(index), key, 1});
        else
            ++found->count;
    }
    return counted;
}

// "Side 12 x 23 1/4", "3 Sides 12 x 23 1/4".
std::string CountedText(const Named& named, Units units) {
    const SheetPiece& piece = *named.piece;
    std::string text =
        named.count == 1 ? piece.part : std::to_string(named.count) + " " + piece.part + "s";
    text +=
        " " + LengthText(piece.size.width, units) + " x " + LengthText(piece.size.length, units);
    // Only a key above 0 is shown; 0 or below gives the plain text.
    return named.key > 0 ? text + " (#" + std::to_string(named.key) + ")" : text;
}

} // namespace

std::string SheetPieceText(const SheetPiece& piece, Units units) {
    return CountedText({&piece, 0, 1}, units);
}

std::string SheetPiecesText(const std::vector<size_t>& chosen,
                            const std::vector<SheetPiece>& pieces, const std::vector<int>& keys,
                            Units units) {
    std::vector<Named> counted = Counted(chosen, pieces, keys);
    std::string text;
    for (size_t i = 0; i < counted.size(); ++i) {
        // Three groups A, B, C give "A, B and C"; two give "A and B"; one gives "A" alone.
        if (i > 0)
            text += i + 1 == counted.size() ? " and " : ", ";
        text += CountedText(counted[i], units);
    }
    return text;
}

std::vector<OversizePieces> TooLargePieces(const MaterialSheets& material) {
    std::vector<OversizePieces> tooLarge;
    // No keys are passed, so no too-large piece carries a number.
    for (const Named& named : Counted(material.packing.tooLarge, material.pieces, {})) {
        const SheetSize& size = named.piece->size;
        tooLarge.push_back({named.piece->part, static_cast<int64_t>(named.count),
                            Length::OfSteps(size.width, material.units),
                            Length::OfSteps(size.length, material.units),
                            CountedText(named, material.units) +
                                (named.count == 1 ? " is" : " are") +
                                " larger than every sheet on sale"});
    }
    return tooLarge;
}

std::vector<std::string> TooLargeTexts(const MaterialSheets& material) {
    std::vector<std::string> texts;
    for (const OversizePieces& pieces : TooLargePieces(material))
        texts.push_back(pieces.text);
    return texts;
}
