#include "u_cutlist_fillings.h"

#include "u_cutlist_groups.h"
#include "u_cutlist_search.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

// The fillings listed at most: beyond this the boards may waste so much that choosing
// among the fillings is no quicker than the search over pieces.
constexpr size_t MOST_FILLINGS = 5000;

struct Filling {
    std::vector<size_t> pieces; // the length of each piece on the board
    int64_t waste = 0;
};

// Every filling of one board, with the pieces there are, that wastes at most `waste`.
class FillingList {
public:
    FillingList(const std::vector<int64_t>& lengths, const std::vector<int>& counts, int64_t board,
                int64_t waste, int64_t steps, const std::stop_token& stop)
        : lengths_(lengths), counts_(counts), waste_(waste), stepsLeft_(steps), stop_(stop),
          lengthFrom_(lengths.size() + 1, 0) {
        for (size_t g = lengths.size(); g-- > 0;)
            lengthFrom_[g] = lengthFrom_[g + 1] + lengths[g] * counts[g];
        Extend(0, board);
    }

    // False when there were too many fillings to list them all.
    bool Complete() const { return complete_; }
    const std::vector<Filling>& Fillings() const { return fillings_; }
    int64_t StepsLeft() const { return stepsLeft_; }

private:
    void Extend(size_t from, int64_t room) {
        if (!complete_)
            return;
        if (!TakeStep(stepsLeft_, stop_) || fillings_.size() > MOST_FILLINGS) {
            complete_ = false;
            return;
        }
        if (room <= waste_ && !pieces_.empty())
            fillings_.push_back({pieces_, room});
        if (room - lengthFrom_[from] > waste_)
            return; // even all the pieces left would leave too much room
        // Where a second piece would not fit beside the next, only the pieces that leave
        // little enough room are worth adding.
        bool lastPiece = !lengths_.empty() && room < 2 * lengths_.back();
        for (size_t g = FirstFitting(from, room); g < lengths_.size(); ++g) {
            if (lastPiece && room - lengths_[g] > waste_)
                break;
            if (!pieces_.empty() && pieces_.back() == g && UsedOfLast() == counts_[g])
                continue;
            pieces_.push_back(g);
            Extend(g, room - lengths_[g]);
            pieces_.pop_back();
        }
    }

    // The first group from `from` on whose pieces are no longer than `room`.
    size_t FirstFitting(size_t from, int64_t room) const {
        auto first =
            std::partition_point(lengths_.begin() + static_cast<std::ptrdiff_t>(from),
                                 lengths_.end(), [&](int64_t length) { return length > room; });
        return static_cast<size_t>(first - lengths_.begin());
    }

    // How many pieces of the group added last the filling has: the pieces come longest
    // first, so only that group's can run out.
    int UsedOfLast() const {
        int used = 0;
        for (auto piece = pieces_.rbegin(); piece != pieces_.rend() && *piece == pieces_.back();
             ++piece)
            ++used;
        return used;
    }

    const std::vector<int64_t>& lengths_;
    const std::vector<int>& counts_;
    int64_t waste_;
    int64_t stepsLeft_;
    const std::stop_token& stop_;
    std::vector<int64_t> lengthFrom_; // the length of all pieces from each group on
    std::vector<size_t> pieces_;
    std::vector<Filling> fillings_;
    bool complete_ = true;
};

// Chooses the boards from the fillings: each time for the length that the fewest
// fillings that still fit the pieces left contain, in every such filling in turn.
class FillingChoice {
public:
    FillingChoice(const std::vector<Filling>& fillings, std::vector<int> counts, int64_t steps,
                  const std::stop_token& stop)
        : fillings_(fillings), counts_(std::move(counts)), stepsLeft_(steps), stop_(stop) {}

    bool Packs(int64_t boards, int64_t waste) {
        if (stepsLeft_ < 0)
            return false;
        size_t length = ScarcestLength(waste);
        if (length == counts_.size())
            return true; // no piece left
        if (boards == 0 || FillingsWith(length, waste) == 0)
            return false;
        std::string state = StateKey(counts_, boards);
        if (failed_.contains(state))
            return false;
        for (const Filling& filling : fillings_) {
            if (!Contains(filling, length) || !Fits(filling, waste))
                continue;
            Take(filling, -1);
            chosen_.push_back(filling.pieces);
            if (Packs(boards - 1, waste - filling.waste))
                return true;
            chosen_.pop_back();
            Take(filling, 1);
        }
        failed_.insert(std::move(state));
        return false;
    }

    bool RanOutOfSteps() const { return stepsLeft_ < 0; }
    const std::vector<std::vector<size_t>>& Chosen() const { return chosen_; }

private:
    // The length with pieces left that the fewest fitting fillings contain; the number
    // of lengths when no piece is left.
    size_t ScarcestLength(int64_t waste) {
        std::vector<size_t> fitting(counts_.size(), 0);
        for (const Filling& filling : fillings_) {
            if (!Fits(filling, waste))
                continue;
            for (size_t i = 0; i < filling.pieces.size(); ++i)
                if (i == 0 || filling.pieces[i] != filling.pieces[i - 1])
                    ++fitting[filling.pieces[i]];
        }
        size_t scarcest = counts_.size();
        for (size_t g = 0; g < counts_.size(); ++g)
            if (counts_[g] > 0 && (scarcest == counts_.size() || fitting[g] < fitting[scarcest]))
                scarcest = g;
        return scarcest;
    }

    size_t FillingsWith(size_t length, int64_t waste) {
        size_t with = 0;
        for (const Filling& filling : fillings_)
            with += Contains(filling, length) && Fits(filling, waste) ? 1 : 0;
        return with;
    }

    static bool Contains(const Filling& filling, size_t length) {
        for (size_t piece : filling.pieces)
            if (piece == length)
                return true;
        return false;
    }

    // Whether the pieces left include those of `filling`, and it wastes at most `waste`.
    bool Fits(const Filling& filling, int64_t waste) {
        TakeStep(stepsLeft_, stop_);
        if (filling.waste > waste)
            return false;
        for (size_t i = 0; i < filling.pieces.size(); ++i) {
            size_t g = filling.pieces[i];
            int needed = 1;
            while (i + 1 < filling.pieces.size() && filling.pieces[i + 1] == g) {
                ++needed;
                ++i;
            }
            if (counts_[g] < needed)
                return false;
        }
        return true;
    }

    void Take(const Filling& filling, int change) {
        for (size_t g : filling.pieces)
            counts_[g] += change;
    }

    const std::vector<Filling>& fillings_;
    std::vector<int> counts_;
    int64_t stepsLeft_;
    const std::stop_token& stop_;
    std::vector<std::vector<size_t>> chosen_;
    std::unordered_set<std::string> failed_;
};

} // namespace

TightPacking PackTightly(const std::vector<int64_t>& lengths, const std::vector<int>& counts,
                         int64_t board, int64_t boards, int64_t steps, std::stop_token stop) {
    int64_t waste = boards * board;
    for (size_t g = 0; g < lengths.size(); ++g)
        waste -= lengths[g] * counts[g];
    FillingList list(lengths, counts, board, waste, steps, stop);
    if (!list.Complete())
        return {};
    FillingChoice choice(list.Fillings(), counts, list.StepsLeft(), stop);
    if (choice.Packs(boards, waste))
        return {SearchOutcome::Fits, choice.Chosen()};
    if (choice.RanOutOfSteps())
        return {};
    return {SearchOutcome::DoesNotFit, {}};
}
