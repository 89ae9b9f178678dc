#pragma once
// An ordered run of items kept in slots with a run of free slots, the gap, at one
// place: item i lies in slot i before the gap and in slot i + gap after it. An
// insertion or removal moves only the items between the gap and itself across it,
// so a run of insertions one after another near the same place costs one pass over
// the items, where moving every later item each time would grow with the square of
// their count.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vialtrix {

template <class T>
class GapBuffer {
public:
    int Size() const { return size_; }
    T& operator[](int i) { return slots_[Slot(i)]; }
    const T& operator[](int i) const { return slots_[Slot(i)]; }

    // The last slot is the last item's wherever the gap lies.
    void PushBack(T item) {
        slots_.push_back(std::move(item));
        ++size_;
    }

    // `item` becomes item `at` (0 … Size()); the later ones move up by one.
    void Insert(int at, T item) {
        if (gap_ == 0) {
            // A new gap, an eighth of the items: the next insertions nearby fill it.
            const int room = std::max(16, Size() / 8);
            slots_.insert(slots_.begin() + at, static_cast<size_t>(room), T{});
            gapAt_ = at;
            gap_ = room;
        } else {
            MoveGapTo(at);
        }
        slots_[static_cast<size_t>(gapAt_)] = std::move(item);  // the slot may hold an item moved from
        ++gapAt_;
        --gap_;
        ++size_;
    }

    // Item `at` goes (its slot freed); the later ones move down by one.
    void Erase(int at) {
        MoveGapTo(at + 1);
        slots_[static_cast<size_t>(at)] = T{};
        gapAt_ = at;
        ++gap_;
        --size_;
    }

    // Items come and go at the end, past the gap; a cut through the gap takes it.
    void Resize(int size) {
        if (size < gapAt_) gapAt_ = gap_ = 0;
        slots_.resize(static_cast<size_t>(size + gap_));
        size_ = size;
    }

private:
    size_t Slot(int i) const { return static_cast<size_t>(i < gapAt_ ? i : i + gap_); }

    // The items between the gap and `at` cross it, keeping their order.
    void MoveGapTo(int at) {
        if (gap_ == 0) {  // no gap to move (and a range moved onto itself would empty its items)
            gapAt_ = at;
            return;
        }
        const auto slot = [this](int s) { return slots_.begin() + s; };
        if (at < gapAt_)
            std::move_backward(slot(at), slot(gapAt_), slot(gapAt_ + gap_));
        else if (at > gapAt_)
            std::move(slot(gapAt_ + gap_), slot(at + gap_), slot(gapAt_));
        gapAt_ = at;
    }

    std::vector<T> slots_;  // size_ + gap_ of them
    int size_ = 0;          // the count of items, kept so that asking it is a mere read
    int gapAt_ = 0;         // the first free slot
    int gap_ = 0;           // the count of free slots
};

}  // namespace vialtrix
