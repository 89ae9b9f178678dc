// What the program sets up at start-up, done once for the core tests: the commands
// over the project are handed the drawings they bring up to date after an edit,
// and the CAD link the curve commands that the CAD program's events run.
#include <gtest/gtest.h>

#include "core/drawings/DrawingServices.h"

namespace {

struct ProgramStartUp : ::testing::Environment {
    void SetUp() override { vialtrix::InstallFollowUps(); }
};

[[maybe_unused]] const auto* const kStartUp = ::testing::AddGlobalTestEnvironment(new ProgramStartUp);

}  // namespace
