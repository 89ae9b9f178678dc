// The restart with the heap on huge pages: once, with the same arguments, and
// with the user's own tunables kept.
#include "core/common/HugePageHeap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vialtrix {
namespace {

// Huge pages, and thread heaps made usable whole (a top pad of 64 MiB).
constexpr const char* kAdded = "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864";

TEST(HugePageHeap, TunablesAreAddedOnceAndTheUsersKept) {
    EXPECT_EQ(HugePageTunables(nullptr), kAdded);
    EXPECT_EQ(HugePageTunables(""), kAdded);
    EXPECT_EQ(HugePageTunables("glibc.malloc.arena_max=2"), std::string("glibc.malloc.arena_max=2:") + kAdded);
    EXPECT_EQ(HugePageTunables("glibc.malloc.top_pad=0"), "glibc.malloc.top_pad=0:glibc.malloc.hugetlb=1");
    // Set already, by an earlier restart or by the user: no second restart.
    EXPECT_EQ(HugePageTunables("glibc.malloc.hugetlb=1"), std::nullopt);
    EXPECT_EQ(HugePageTunables("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0"), std::nullopt);
}

// Run only as the restarted process of the next test: writes what it was started with.
TEST(HugePageHeapRestarted, DISABLED_WritesItsStart) {
    std::ofstream out(std::getenv("VIALTRIX_RESTART_OUT"));
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    out << (tunables ? tunables : "(none)") << '\n';
}

TEST(HugePageHeap, TheProgramStartsAgainWithTheTunableAndItsArguments) {
    const std::string out = ::testing::TempDir() + "huge_page_restart.txt";
    std::remove(out.c_str());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("VIALTRIX_RESTART_OUT", out.c_str(), 1);
        setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=4", 1);
        char program[] = "restarted";
        char filter[] = "--gtest_filter=HugePageHeapRestarted.DISABLED_WritesItsStart";
        char disabled[] = "--gtest_also_run_disabled_tests";
        char* argv[] = {program, filter, disabled, nullptr};
        RestartWithHugePageHeap(argv);
        _exit(3);  // not restarted
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), std::string("glibc.malloc.arena_max=4:") + kAdded + "\n");
}

}  // namespace
}  // namespace vialtrix
