#include <gtest/gtest.h>

#include "core/cad/CadZoom.h"
#include "core/common/NumberText.h"

using namespace vialtrix;

namespace {

struct ElevationCase {
    const char* ground;
    const char* grade;
    std::optional<long double> expected;
};

class ProfileZoomElevationCases : public ::testing::TestWithParam<ElevationCase> {};

// The grade when it holds an elevation, else the ground: a blank grade and a
// grade of "*" (no elevation) both fall back to the ground.
TEST_P(ProfileZoomElevationCases, GradeElseGround) {
    const ElevationCase& c = GetParam();
    EXPECT_EQ(ProfileZoomElevation(c.ground, c.grade), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileZoomElevationCases,
                         ::testing::Values(ElevationCase{"100.5", "101.25", 101.25L},
                                           ElevationCase{"100.5", "   ", 100.5L},
                                           ElevationCase{"100.5", "********", 100.5L},
                                           ElevationCase{"", "99", 99.0L},
                                           ElevationCase{"*****", "", std::nullopt},
                                           ElevationCase{"", "", std::nullopt}));

TEST(ProfileZoomElevation, AGradeThatIsNotANumberIsAnError) {
    EXPECT_THROW(ProfileZoomElevation("100", "1O1"), ConversionError);
}

}  // namespace
