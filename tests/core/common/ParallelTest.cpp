// Work spread over the processors: every piece done once, a failure reported.
#include "core/common/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vialtrix {
namespace {

TEST(ParallelFor, DoesEveryPieceOnceAndPassesOnAFailure) {
    for (std::size_t count : {0u, 1u, 7u, 10000u}) {
        std::vector<int> done(count, 0);
        ParallelFor(count, [&](std::size_t i) { ++done[i]; });
        EXPECT_EQ(std::count(done.begin(), done.end(), 1), static_cast<long>(count)) << count;
    }
    EXPECT_THROW(ParallelFor(1000,
                             [](std::size_t i) {
                                 if (i == 500) throw std::runtime_error("piece 500");
                             }),
                 std::runtime_error);
}

}  // namespace
}  // namespace vialtrix
