/*
 * Parts placed pieces into groups by sorting them on where they start in the cut direction and
 * sweeping once. The sweep tracks the farthest end reached so far, and a piece starting at least
 * one kerf beyond it opens a new group. CutByGuillotine recurses into each group, trying crosscuts
 * before rips.
 */
#include "u_guillotine.h"

#include <algorithm>

Span SpanParted(const PlacedPiece& piece, CutDirection direction) {
    return direction == CutDirection::Rip ? Span{piece.x, piece.x + piece.width}
                                          : Span{piece.y, piece.y + piece.length};
}

std::vector<std::vector<PlacedPiece>> GuillotineGroups(std::vector<PlacedPiece> pieces,
                                                       int64_t kerf, CutDirection direction) {
    std::vector<std::vector<PlacedPiece>> groups;
    if (pieces.empty())
        return groups;
    // Sorting by start lets one pass find each gap.
    std::sort(pieces.begin(), pieces.end(), [&](const PlacedPiece& a, const PlacedPiece& b) {
        return SpanParted(a, direction).start < SpanParted(b, direction).start;
    });
    int64_t reached = SpanParted(pieces.front(), direction).end;
    groups.push_back({pieces.front()});
    for (size_t i = 1; i < pieces.size(); ++i) {
        Span span = SpanParted(pieces[i], direction);
        // For example, with kerf 3 and reached at 100, a piece starting at 103 opens a group,
        // while one starting at 102 joins the last group.
        if (span.start >= reached + kerf)
            groups.emplace_back();
        groups.back().push_back(pieces[i]);
        // This takes the maximum so that a shorter later piece cannot pull the edge back inside a
        // longer earlier one.
        reached = std::max(reached, span.end);
    }
    return groups;
}

// A cut that parts some pieces leaves each group able to be cut up by guillotine cuts if
// the whole was, so the first direction that parts them decides.
bool CutByGuillotine(const std::vector<PlacedPiece>& pieces, int64_t kerf) {
    // No cut is needed for zero or one piece.
    if (pieces.size() <= 1)
        return true;
    for (CutDirection direction : {CutDirection::Crosscut, CutDirection::Rip}) {
        std::vector<std::vector<PlacedPiece>> groups = GuillotineGroups(pieces, kerf, direction);
        if (groups.size() > 1)
            return std::all_of(groups.begin(), groups.end(),
                               [&](const auto& group) { return CutByGuillotine(group, kerf); });
    }
    // Neither direction parts the pieces, as happens when pieces interlock.
    return false;
}
