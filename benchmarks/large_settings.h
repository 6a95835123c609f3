#pragma once

// A settings file of the largest size the store accepts, for the benchmarks that read it.

#include "tal_regtext.h"

#include <string>

inline constexpr size_t kLargestFile = 1024 * 1024;

// A settings text just under the limit: `keys` keys sharing its values.
inline std::string LargeSettingsText(int keys) {
    tal_regstore::RegFile file;
    size_t size = 0;
    for (int value = 0; size < kLargestFile - 200; ++value) {
        std::string path = "Software\\Tallowmere\\Bench\\Key" + std::to_string(value % keys);
        std::string name = "Value" + std::to_string(value);
        file.Set(path, name, "/home/shop/bins/" + std::to_string(value));
        size += name.size() + 30;
    }
    std::string text = tal_regstore::RegFileText(file);
    while (text.size() > kLargestFile) { // the estimate ran over: drop values from the end
        text.resize(text.rfind('\n', text.size() - 8) + 1);
        text += "; end\n";
    }
    return text;
}
