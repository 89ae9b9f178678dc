// Freeing on a thread of its own: jobs run in the order handed over, what they hold
// is destroyed by the time FinishBackgroundRelease returns, and a process started
// by fork() while a job of its parent runs waits only for its own jobs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/common/BackgroundRelease.h"

namespace vialtrix {
namespace {

TEST(BackgroundRelease, JobsRunInOrderAndWhatTheyHoldIsGoneWhenFinished) {
    std::mutex mutex;
    std::vector<int> order;
    auto held = std::make_shared<std::vector<double>>(100000, 1.5);
    const std::weak_ptr<std::vector<double>> watch = held;
    // The first job is the slowest: the later ones still wait for it.
    ReleaseInBackground([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(mutex);
        order.push_back(1);
    });
    ReleaseInBackground([held = std::move(held)]() mutable { held.reset(); });
    ReleaseInBackground([&] {
        std::lock_guard lock(mutex);
        order.push_back(watch.expired() ? 3 : -3);  // the job before it has freed its data
    });
    FinishBackgroundRelease();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(watch.expired());
    FinishBackgroundRelease();  // nothing left: returns at once
}

// A job that only holds its data (destroys nothing itself) has it destroyed too.
TEST(BackgroundRelease, DataHeldByTheJobIsDestroyedAfterItRuns) {
    auto held = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = held;
    ReleaseInBackground([held = std::move(held)] {});
    FinishBackgroundRelease();
    EXPECT_TRUE(watch.expired());
}

TEST(BackgroundRelease, AForkedProcessWaitsOnlyForItsOwnJobs) {
    std::atomic<bool> go{false}, started{false};
    ReleaseInBackground([&] {
        started = true;
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Fork once the parent's job runs, not while its thread is still being made: a
    // fork in the middle of making a thread leaves the child's thread bookkeeping
    // locked under the address sanitizer.
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);  // a wait for the parent's job would never end
        bool ran = false;
        ReleaseInBackground([&] { ran = true; });
        FinishBackgroundRelease();
        std::_Exit(ran ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    go = true;
    FinishBackgroundRelease();
    ASSERT_TRUE(WIFEXITED(status)) << "the forked process was stopped (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vialtrix
