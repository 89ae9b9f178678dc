#pragma once
// What a stage of the main road is measured with, in whichever process it runs:
// the process's CPU time and its peak memory.
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace vialtrix::bench {

// CPU seconds of every thread of the process so far.
inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Peak resident memory of the process between Reset and Megabytes: the kernel's
// high-water mark, reset through clear_refs; where the reset is refused, the peak
// of the whole process so far.
class PeakMemory {
public:
    void Reset() {
        std::ofstream refs("/proc/self/clear_refs");
        refs << "5";
        refs.flush();
        perStage_ = static_cast<bool>(refs);
    }
    double Megabytes() const {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (perStage_ && std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    bool PerStage() const { return perStage_; }

private:
    bool perStage_ = false;
};

}  // namespace vialtrix::bench
