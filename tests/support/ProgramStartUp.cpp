// What the program sets up at start-up, done once for the core tests: the commands
// over the project are handed the drawings they bring up to date after an edit,
// and the CAD link the curve commands that the CAD program's events run.
#include <gtest/gtest.h>

#include "core/drawings/DrawingServices.h"
#include "core/geometry/curves/CurveServices.h"

namespace {

struct ProgramStartUp : ::testing::Environment {
    void SetUp() override {
        vialtrix::InstallDrawingFollowUps();
        vialtrix::InstallCurveFollowUps();
    }
};

[[maybe_unused]] const auto* const kStartUp = ::testing::AddGlobalTestEnvironment(new ProgramStartUp);

}  // namespace
