// Handlers filled at start-up: a command that asks before the program filled them
// fails with a logic error naming what is missing, never calls through an empty
// handler; the handlers installed last are the ones asked.
#include "core/common/StartUpHandlers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vialtrix {
namespace {

// A kind of handlers of this test alone, so no other test's installation shows.
struct ProbeHandlers {
    int (*answer)() = nullptr;
};

TEST(StartUpHandlers, AskingBeforeInstallingFailsAndTheLastInstalledAnswers) {
    const char* const missing = "The probe was not handed in at start-up.";
    try {
        InstalledHandlers<ProbeHandlers>(missing);
        ADD_FAILURE() << "asking before installing returned handlers";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), missing);
    }
    InstallHandlers(ProbeHandlers{.answer = [] { return 1; }});
    InstallHandlers(ProbeHandlers{.answer = [] { return 2; }});
    EXPECT_EQ(InstalledHandlers<ProbeHandlers>(missing).answer(), 2);
}

}  // namespace
}  // namespace vialtrix
