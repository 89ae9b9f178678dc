#include "core/common/GapBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vialtrix {
namespace {

// An item that keeps its value when moved from, so that one left behind in a free
// slot and shown again would not pass for a fresh one, and that is spoiled when
// moved onto itself, as a row of cells moved onto itself is emptied.
struct Item {
    int value = 0;
    Item() = default;
    Item(int v) : value(v) {}
    Item(const Item&) = default;
    Item(Item&&) = default;
    Item& operator=(const Item&) = default;
    Item& operator=(Item&& other) noexcept {
        value = this == &other ? -1 : other.value;
        return *this;
    }
};

// Runs one operation on both the buffer and a plain vector: "p" pushes at the end,
// "i3" inserts at 3, "e3" erases item 3, "r3" resizes to 3. Each item pushed or
// inserted is a new number (1, 2, …); resizing up brings zeros.
class Twins {
public:
    void Run(const std::string& op) {
        const int at = op.size() > 1 ? std::stoi(op.substr(1)) : 0;
        switch (op[0]) {
            case 'p':
                buffer_.PushBack(next_);
                vector_.push_back(next_++);
                break;
            case 'i':
                buffer_.Insert(at, next_);
                vector_.insert(vector_.begin() + at, next_++);
                break;
            case 'e':
                buffer_.Erase(at);
                vector_.erase(vector_.begin() + at);
                break;
            case 'r':
                buffer_.Resize(at);
                vector_.resize(static_cast<size_t>(at));
                break;
            default: FAIL() << op;
        }
    }
    void ExpectSame(const std::string& after) const {
        ASSERT_EQ(buffer_.Size(), static_cast<int>(vector_.size())) << after;
        for (int i = 0; i < buffer_.Size(); ++i)
            EXPECT_EQ(buffer_[i].value, vector_[static_cast<size_t>(i)]) << after << " @" << i;
    }
    int Size() const { return buffer_.Size(); }

private:
    GapBuffer<Item> buffer_;
    std::vector<int> vector_;
    int next_ = 1;
};

std::string Repeat(const std::string& ops, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += ops + " ";
    return all;
}

// The free slots start as 16 (or an eighth of the items) where the first insertion
// goes; the cases put insertions and erasures at, before and after them, use them
// up, and cut through them.
TEST(GapBuffer, OperationsInAnyOrderKeepTheItemsOfAPlainList) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"each before the last: the free slots used up and made anew", "p p p " + Repeat("i0", 40)},
        {"one after another in order", "p p " +
                                           [] {
                                               std::string s;
                                               for (int k = 1; k <= 40; ++k) s += "i" + std::to_string(k) + " ";
                                               return s;
                                           }()},
        {"before and after the free slots in turn", Repeat("p", 10) + "i5 i2 i9 i0 i14 i1 i15 i7"},
        {"pushed after an insertion", Repeat("p", 6) + "i2 p p i4 p"},
        {"erased at, before and after the free slots", Repeat("p", 10) + "i5 e5 e0 e8 i3 e3 e3 i0 e1 e6"},
        {"erased with no free slots, then inserted there", Repeat("p", 5) + "e2 i2 e0 e3 i3"},
        {"emptied and filled again", Repeat("p", 4) + "i2 e0 e0 e0 e0 e0 p i0 i1"},
        {"cut through the free slots, then grown", Repeat("p", 10) + "i8 r4 r12 i10 i3"},
        {"cut after the free slots, then grown", Repeat("p", 10) + "i2 r6 i3 r9 i8"},
        {"cut to nothing, then refilled", Repeat("p", 10) + "i4 r0 p i0 i1"},
    };
    for (const auto& [name, ops] : cases) {
        Twins twins;
        std::istringstream in(ops);
        for (std::string op, done = name; in >> op;) {
            done += " " + op;
            twins.Run(op);
            twins.ExpectSame(done);
        }
    }
}

// Random runs: insertions and erasures scattered and in runs near one place, with
// pushes and resizes between them.
TEST(GapBuffer, RandomOperationsKeepTheItemsOfAPlainList) {
    std::mt19937 random(47);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int run = 0; run < 100; ++run) {
        Twins twins;
        std::string done;
        int cursor = 0;
        for (int step = 0; step < 300; ++step) {
            const int size = twins.Size();
            cursor = std::min(cursor, size);
            std::string op;
            switch (below(8)) {
                case 0: op = "p"; break;
                case 1: op = "r" + std::to_string(below(size + 20)); break;
                case 2: op = size > 0 ? "e" + std::to_string(below(size)) : "p"; break;
                case 3: op = "i" + std::to_string(below(size + 1)); break;
                case 4: op = size > cursor ? "e" + std::to_string(cursor) : "p"; break;
                default: op = "i" + std::to_string(cursor++); break;  // a run near one place
            }
            done += " " + op;
            twins.Run(op);
            twins.ExpectSame(done);
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vialtrix
