#include "core/common/BackgroundRelease.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <mutex>
#include <system_error>
#include <thread>

namespace vialtrix {

namespace {

// The thread of the last job handed over; each job's thread first waits for the
// one before it. A process started by fork() has none of its parent's threads:
// the thread it inherits by name is not waited for.
class ReleaseThreads {
public:
    ~ReleaseThreads() { Finish(); }

    void Add(std::function<void()> free) {
        std::lock_guard lock(mutex_);
        std::thread previous = Take();
        try {
            last_ = std::thread([previous = std::move(previous), free = std::move(free)]() mutable {
                if (previous.joinable()) previous.join();
                Run(free);
            });
            owner_ = ::getpid();
        } catch (const std::system_error&) {
            // No thread: the job runs here, after the ones before it.
            if (previous.joinable()) previous.join();
            Run(free);
        }
    }

    void Finish() {
        std::lock_guard lock(mutex_);
        std::thread last = Take();
        if (last.joinable()) last.join();
    }

private:
    static void Run(std::function<void()>& free) {
        if (free) free();
        free = nullptr;  // and what it held
        ReleaseFreedMemory();
    }

    // The last job's thread, when this process started it.
    std::thread Take() {
        if (last_.joinable() && owner_ != ::getpid()) {
            // Started in the parent process: not a thread of this one. Its handle
            // is left as it is, never joined or destroyed.
            new std::thread(std::move(last_));
        }
        return std::move(last_);
    }

    std::mutex mutex_;
    std::thread last_;
    pid_t owner_ = 0;
};

ReleaseThreads& Threads() {
    static ReleaseThreads threads;
    return threads;
}

}  // namespace

void ReleaseInBackground(std::function<void()> free) { Threads().Add(std::move(free)); }

void FinishBackgroundRelease() { Threads().Finish(); }

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace vialtrix
