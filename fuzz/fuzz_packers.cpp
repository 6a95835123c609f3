// The board and sheet packers: every packing passes the one layout check (each piece
// once, inside its stock, a kerf apart, cut by guillotine cuts), every sheet has its cut
// sequence, no count proven least is above the count found, and on a few pieces the
// counts agree with a full search.
//
// The first byte chooses the packer and whether pieces may turn; the next bytes give
// the stock, then each piece, up to as many pieces as the largest plan cuts, so that
// packing that blows up with their number shows as a time-out.

#include "fuzz_input.h"
#include "u_cutlist_boards.h"
#include "u_sheet_cuts.h"
#include "u_sheet_packing.h"
#include "u_sheet_strips.h"
#include "u_stock_check.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// A plan of 100 bins cuts about six sheet pieces and two batten pieces for each.
constexpr size_t kMostPieces = 600;
constexpr int64_t kSearchSteps = 2000;
// Up to this many pieces the fewest boards are found by trying every packing.
constexpr size_t kMostPiecesSearched = 8;

// Reads whole numbers of a few bytes each, little-endian; 0 once the input runs out.
class InputNumbers {
public:
    InputNumbers(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    int64_t Next(size_t bytes) {
        int64_t value = 0;
        for (size_t i = 0; i < bytes; ++i, ++at_)
            value |= static_cast<int64_t>(at_ < size_ ? data_[at_] : 0) << (8 * i);
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The fewest boards of `boardLength` that hold `lengths`, by placing each piece in turn
// on each board with room for it and on a new board.
class FullBoardSearch {
public:
    FullBoardSearch(const std::vector<int64_t>& lengths, int64_t boardLength)
        : lengths_(lengths), boardLength_(boardLength),
          fewest_(static_cast<int64_t>(lengths.size())) {
        Place(0);
    }

    int64_t fewest() const { return fewest_; }

private:
    void Place(size_t next) {
        if (static_cast<int64_t>(room_.size()) >= fewest_)
            return;
        if (next == lengths_.size()) {
            fewest_ = static_cast<int64_t>(room_.size());
            return;
        }
        // By index: the boards added deeper down may move the list.
        for (size_t board = 0; board < room_.size(); ++board) {
            if (room_[board] < lengths_[next])
                continue;
            room_[board] -= lengths_[next];
            Place(next + 1);
            room_[board] += lengths_[next];
        }
        room_.push_back(boardLength_ - lengths_[next]);
        Place(next + 1);
        room_.pop_back();
    }

    const std::vector<int64_t>& lengths_;
    int64_t boardLength_;
    int64_t fewest_;
    std::vector<int64_t> room_;
};

void CheckBoards(InputNumbers& input) {
    int64_t boardLength = input.Next(2);
    std::vector<int64_t> lengths;
    while (!input.empty() && lengths.size() < kMostPieces)
        lengths.push_back(input.Next(2));
    BoardPacking packing;
    try {
        packing = PackBoards(lengths, boardLength, kSearchSteps);
    } catch (const std::invalid_argument&) {
        bool outOfRange =
            boardLength < 1 || std::any_of(lengths.begin(), lengths.end(), [&](int64_t length) {
                return length < 1 || length > boardLength;
            });
        FUZZ_CHECK(outOfRange);
        return;
    }

    std::vector<SheetSize> pieces;
    for (int64_t length : lengths)
        pieces.push_back({1, length});
    SheetCutting boards{{1, boardLength}, 0, false};
    FUZZ_CHECK(LayoutFaults(pieces, BoardLayout(packing.boards, lengths, 1), boards).empty());
    for (const std::vector<size_t>& board : packing.boards) {
        FUZZ_CHECK(!board.empty());
        for (size_t piece : board)
            FUZZ_CHECK(lengths[piece] <= lengths[board.front()]);
    }

    int64_t found = static_cast<int64_t>(packing.boards.size());
    int64_t total = std::accumulate(lengths.begin(), lengths.end(), int64_t{0});
    FUZZ_CHECK(packing.bound <= found);
    if (boardLength > 0)
        FUZZ_CHECK(packing.bound >= (total + boardLength - 1) / boardLength);
    FUZZ_CHECK(packing.proven() == (packing.bound == found));
    if (lengths.size() <= kMostPiecesSearched) {
        int64_t fewest = FullBoardSearch(lengths, boardLength).fewest();
        FUZZ_CHECK(packing.bound <= fewest);
        FUZZ_CHECK(!packing.proven() || found == fewest);
    }
}

bool FitsSheet(const SheetSize& piece, const SheetCutting& cutting) {
    auto fits = [&](int64_t width, int64_t length) {
        return width <= cutting.sheet.width && length <= cutting.sheet.length;
    };
    return fits(piece.width, piece.length) ||
           (cutting.mayRotate && fits(piece.length, piece.width));
}

void CheckSheetPacking(const std::vector<SheetSize>& pieces, const SheetCutting& cutting,
                       const SheetPacking& packing) {
    FUZZ_CHECK(LayoutFaults(pieces, packing.sheets, cutting, packing.tooLarge).empty());
    // Each sheet can be cut up at the saw, each cut freeing at most two pieces.
    for (const std::vector<PlacedPiece>& sheet : packing.sheets) {
        FUZZ_CHECK(!sheet.empty());
        SheetCuts cuts = SheetCutSequence(cutting.sheet, sheet, cutting.kerf, 0);
        FUZZ_CHECK(cuts.cuts >= static_cast<int64_t>(sheet.size()) - 1);
    }
    for (size_t piece : packing.tooLarge)
        FUZZ_CHECK(!FitsSheet(pieces[piece], cutting));
    FUZZ_CHECK(packing.areaBound <= packing.bound);
    FUZZ_CHECK(packing.bound <= static_cast<int64_t>(packing.sheets.size()));
}

void CheckSheets(InputNumbers& input, bool mayRotate) {
    SheetCutting cutting{{input.Next(2) + 1, input.Next(2) + 1}, input.Next(1), mayRotate};
    std::vector<SheetSize> pieces;
    while (!input.empty() && pieces.size() < kMostPieces)
        pieces.push_back({input.Next(2) + 1, input.Next(2) + 1});
    SheetPacking shelves = PackSheetsOnShelves(pieces, cutting);
    CheckSheetPacking(pieces, cutting, shelves);
    SheetPacking best = PackSheets(pieces, cutting);
    CheckSheetPacking(pieces, cutting, best);
    FUZZ_CHECK(best.sheets.size() <= shelves.sheets.size());
    std::optional<SheetsOfSizes> strips =
        PackInStrips(pieces, {cutting.sheet}, {static_cast<int64_t>(best.sheets.size())}, cutting);
    FUZZ_CHECK(!strips || best.tooLarge.empty());
    if (strips)
        FUZZ_CHECK(LayoutFaults(pieces, strips->sheets, cutting).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputNumbers input(data, size);
    int64_t choice = input.Next(1);
    if (choice % 3 == 0)
        CheckBoards(input);
    else
        CheckSheets(input, choice % 3 == 1);
    return 0;
}
