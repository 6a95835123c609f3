#pragma once

#include <cstdint>

// The words every packer and mix answers in: a plan, what it costs, the least that any plan
// can cost, and how far the search for a better one got.

// How one search for a packing onto given stock ended.
enum class SearchOutcome {
    Fits,       // the pieces fit; the packing is at hand
    DoesNotFit, // every way was tried: no packing on that stock exists
    OutOfSteps, // the search stopped before it could tell: its steps ran out, or it was asked to
};

// How good a plan is known to be.
enum class AnswerStatus {
    Proven,    // no plan costs less
    BestFound, // the best the search found; a cheaper plan is not ruled out
    Stopped,   // the best found before a stop request cut the search short
};

// What a plan costs and how good it is known to be, in the cost of its answer: cents, or
// pieces of stock when they are counted.
struct Answer {
    int64_t cost = 0;
    // No plan costs less: valid for every plan, whether or not the search finished.
    int64_t bound = 0;
    // A stop request cut the search short.
    bool stopped = false;

    // Proven when the cost meets the bound; otherwise Stopped or BestFound, as the search
    // ended.
    AnswerStatus status() const {
        return cost == bound ? AnswerStatus::Proven
                             : (stopped ? AnswerStatus::Stopped : AnswerStatus::BestFound);
    }
    bool proven() const { return status() == AnswerStatus::Proven; }
};
