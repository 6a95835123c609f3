/*
 * Sorts the pieces by length, longest first, and groups equal lengths, recording each group's
 * count and piece indices; it also totals the length of the groups and builds byte-string keys
 * from the counts and boards left.
 */
#include "u_cutlist_groups.h"

#include <algorithm>
#include <numeric>

PieceGroups GroupByLength(const std::vector<int64_t>& lengths) {
    std::vector<size_t> order(lengths.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The stable sort keeps pieces of equal length in index order: lengths {3,5,3} give order
    // {1,0,2}, so the members are {1} and {0,2}.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lengths[a] > lengths[b]; });
    PieceGroups groups;
    for (size_t piece : order) {
        // A group starts wherever the length changes, which is enough because the sort put equal
        // lengths side by side.
        if (groups.lengths.empty() || groups.lengths.back() != lengths[piece]) {
            groups.lengths.push_back(lengths[piece]);
            groups.counts.push_back(0);
            groups.members.emplace_back();
        }
        ++groups.counts.back();
        groups.members.back().push_back(piece);
    }
    return groups;
}

int64_t TotalLength(const std::vector<int64_t>& lengths, const std::vector<int>& counts) {
    int64_t total = 0;
    for (size_t g = 0; g < lengths.size(); ++g)
        total += lengths[g] * counts[g];
    return total;
}

std::string StateKey(const std::vector<int>& counts, int64_t boardsLeft) {
    // The key is the raw bytes of every count followed by those of boardsLeft, so keys match only
    // when both match exactly.
    std::string key(reinterpret_cast<const char*>(counts.data()), counts.size() * sizeof(int));
    key.append(reinterpret_cast<const char*>(&boardsLeft), sizeof boardsLeft);
    return key;
}
