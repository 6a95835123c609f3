#pragma once

// The plain layouts a woodworker draws by hand, written here on their own for the tests and
// the benchmarks to hold the buying list's plans against: two-stage shelf layouts, where a
// sheet is cut into shelves and each shelf crosscut into its pieces side by side. Shelves run
// across the sheet or along it; pieces go in by decreasing shelf side or by decreasing other
// side, each into the first shelf with room or the one it fills best; every piece lies as
// given, or with its longer or its shorter side along the shelf's height where turning is
// allowed. Only the number of sheets is counted.

#include "u_sheet_packing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// The fewest sheets of `sheet` (as bought) that any of these layouts needs for the pieces,
// or nothing when some piece fits on no sheet.
inline std::optional<int64_t> FewestSheetsOnShelves(const std::vector<SheetSize>& pieces,
                                                    const SheetSize& sheet, int64_t kerf,
                                                    bool mayRotate, int64_t edgeTrim) {
    const int64_t across0 = sheet.width - 2 * edgeTrim, along0 = sheet.length - 2 * edgeTrim;
    int64_t fewest = std::numeric_limits<int64_t>::max();
    for (bool shelvesAlong : {false, true}) {
        // A shelf has a width (the room its pieces share side by side) and a height.
        const int64_t room = shelvesAlong ? along0 : across0;
        const int64_t height = shelvesAlong ? across0 : along0;
        for (int way = 0; way < 3; ++way) {
            // Each piece as {side by side, height}, or nothing when it fits no shelf.
            std::vector<std::pair<int64_t, int64_t>> laid;
            bool allFit = true;
            for (const SheetSize& piece : pieces) {
                int64_t a = shelvesAlong ? piece.length : piece.width;
                int64_t b = shelvesAlong ? piece.width : piece.length;
                std::vector<std::pair<int64_t, int64_t>> options{{a, b}};
                if (mayRotate)
                    options.push_back({b, a});
                std::erase_if(options,
                              [&](const auto& o) { return o.first > room || o.second > height; });
                if (options.empty()) {
                    allFit = false;
                    break;
                }
                auto pick = options.front();
                for (const auto& o : options)
                    if ((way == 1 && o.second > pick.second) ||
                        (way == 2 && o.second < pick.second))
                        pick = o;
                laid.push_back(pick);
            }
            if (!allFit)
                return std::nullopt;
            for (bool byHeight : {true, false})
                for (bool bestFit : {false, true}) {
                    std::vector<std::pair<int64_t, int64_t>> order = laid;
                    std::stable_sort(order.begin(), order.end(), [&](auto x, auto y) {
                        return byHeight
                                   ? std::pair(x.second, x.first) > std::pair(y.second, y.first)
                                   : std::pair(x.first, x.second) > std::pair(y.first, y.second);
                    });
                    struct OpenShelf {
                        int64_t height, used;
                    };
                    std::vector<OpenShelf> shelves;
                    std::vector<int64_t> heightLeft; // of each sheet
                    for (const auto& [side, tall] : order) {
                        OpenShelf* into = nullptr;
                        for (OpenShelf& shelf : shelves)
                            if (shelf.height >= tall && shelf.used + side <= room &&
                                (!into || (bestFit && shelf.used > into->used)))
                                into = &shelf;
                        if (!into) {
                            auto sheetWithRoom =
                                std::find_if(heightLeft.begin(), heightLeft.end(),
                                             [&](int64_t left) { return left >= tall; });
                            if (sheetWithRoom == heightLeft.end()) {
                                heightLeft.push_back(height);
                                sheetWithRoom = heightLeft.end() - 1;
                            }
                            *sheetWithRoom -= tall + kerf;
                            shelves.push_back({tall, 0});
                            into = &shelves.back();
                        }
                        into->used += side + kerf;
                    }
                    fewest = std::min(fewest, static_cast<int64_t>(heightLeft.size()));
                }
        }
    }
    return fewest;
}
