// The main road at one size and at four times that size (length, PIHs and
// triangles), and each stage's growth ratio: a stage that grows linearly with the
// road shows about 4, one that grows with its square about 16. The base size takes
// the main road's options (--km, --pihs, --triangles); the default base is 50 km.
// The two sizes run in pairs, --rounds N pairs (3 by default), the smaller first in
// odd rounds and last in even ones. A stage's ratio is the median over the rounds
// of its time at 4x over its time at 1x in the same round: on a shared machine the
// other tenants slow whole stretches of minutes by a third or more, and a pair run
// back to back shares its stretch, where two medians taken apart do not (a stage of
// a few milliseconds also swings by half or more in a single run). Each run has a
// process of its own, so a base run does not start from the heap a run four times
// larger left.
// A stage is judged on its work rather than on the shared clock: on its CPU time
// (every thread's) when it takes 50 ms or more of it at the base size; a shorter
// one, which other tenants' load swings by more than its growth, on the
// instructions callgrind counts in it at both sizes (--instructions; valgrind
// runs one more run of each size, slowly). Without the option a short stage's
// ratio is shown but not judged.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "MainRoadRun.h"
#include "core/common/HugePageHeap.h"
#include "core/drawings/DrawingServices.h"

namespace {

using vialtrix::bench::RoadRun;

// Takes "--rounds N" out of the arguments; false when N is not a whole number from 1.
bool TakeRounds(int& argc, char** argv, int& rounds) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") != 0) continue;
        if (i + 1 >= argc || !vialtrix::bench::ParsePositive(argv[i + 1], rounds)) return false;
        std::copy(argv + i + 2, argv + argc, argv + i);
        argc -= 2;
        return true;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median over the rounds of one size of what `seconds` takes from each run (a
// stage's time, the sum).
template <class Seconds>
double MedianOver(const std::vector<RoadRun>& runs, Seconds seconds) {
    std::vector<double> values;
    for (const RoadRun& run : runs) values.push_back(seconds(run));
    return Median(values);
}

// The median over the rounds of the scaled run's `seconds` over the base run's.
template <class Seconds>
double MedianRatio(const std::vector<RoadRun>& base, const std::vector<RoadRun>& scaled, Seconds seconds) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < base.size() && i < scaled.size(); ++i)
        ratios.push_back(seconds(scaled[i]) / std::max(seconds(base[i]), 1e-6));
    return Median(ratios);
}

// Takes "--instructions" out of the arguments; true when it was there.
bool TakeFlag(int& argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) != 0) continue;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    vialtrix::RestartWithHugePageHeap(argv);  // as the program starts
    vialtrix::InstallFollowUps();
    using namespace vialtrix::bench;
    constexpr double kFactor = 4;
    constexpr double kLinearEnough = 4.5;
    constexpr double kJudgedOnCpu = 0.050;  // seconds of CPU at the base size
    RoadSize size;
    std::string keep;
    int rounds = 3;
    const bool instructions = TakeFlag(argc, argv, "--instructions");
    if (!TakeRounds(argc, argv, rounds)) {
        std::fprintf(stderr, "--rounds takes a whole number from 1\n");
        return 2;
    }
    if (!ParseRoadArguments(argc, argv, size, keep, " [--rounds N] [--instructions]")) return 2;
    try {
        std::vector<RoadRun> base, scaled;
        auto run = [](std::vector<RoadRun>& runs, const RoadSize& at) {
            runs.push_back(RunMainRoadInChild(at));
            std::printf("%s\n\n", MachineLine(runs.back()).c_str());
        };
        for (int round = 1; round <= rounds; ++round) {
            std::printf("Round %d of %d\n", round, rounds);
            if (round % 2) run(base, size);
            run(scaled, size.Scaled(kFactor));
            if (round % 2 == 0) run(base, size);
        }
        const std::size_t stages = std::min(base[0].stages.size(), scaled[0].stages.size());
        auto cpuOf = [](std::size_t i) { return [i](const RoadRun& run) { return run.stages[i].cpuSeconds; }; };
        // The short stages, counted under callgrind at both sizes when asked.
        std::vector<std::string> shortStages;
        for (std::size_t i = 0; i < stages; ++i)
            if (MedianOver(base, cpuOf(i)) < kJudgedOnCpu) shortStages.push_back(base[0].stages[i].name);
        std::map<std::string, double> baseCount, scaledCount;
        if (instructions) {
            baseCount = CountInstructions(BenchProgram("bench_main_road"), size, shortStages);
            scaledCount = CountInstructions(BenchProgram("bench_main_road"), size.Scaled(kFactor), shortStages);
        }
        // Milliseconds with a decimal: the ratio of a stage under a millisecond stays readable.
        std::printf("%-24s %9s %9s %9s %9s", "stage", "1x ms", "4x ms", "1x CPU ms", "4x CPU ms");
        if (instructions) std::printf(" %10s %10s", "1x Minstr", "4x Minstr");
        std::printf(" %7s   judged on (medians of %d rounds: times, and each round's ratio)\n", "ratio", rounds);
        std::string ratios = "ratios:";
        bool linear = true;
        for (std::size_t i = 0; i < stages; ++i) {
            const std::string& name = base[0].stages[i].name;
            auto wall = [i](const RoadRun& run) { return run.stages[i].seconds; };
            const double one = MedianOver(base, wall), four = MedianOver(scaled, wall);
            const double cpuOne = MedianOver(base, cpuOf(i)), cpuFour = MedianOver(scaled, cpuOf(i));
            const bool onCpu = cpuOne >= kJudgedOnCpu;
            std::printf("%-24s %9.1f %9.1f %9.1f %9.1f", name.c_str(), one * 1000, four * 1000, cpuOne * 1000,
                        cpuFour * 1000);
            double ratio = MedianRatio(base, scaled, cpuOf(i));
            const char* judgedOn = "CPU time";
            bool judged = true;
            if (instructions) {
                const double countOne = onCpu ? 0 : baseCount.at(name), countFour = onCpu ? 0 : scaledCount.at(name);
                if (onCpu)
                    std::printf(" %10s %10s", "", "");
                else
                    std::printf(" %10.1f %10.1f", countOne / 1e6, countFour / 1e6);
                if (!onCpu) ratio = countFour / std::max(countOne, 1.0), judgedOn = "instructions";
            } else if (!onCpu) {
                judged = false, judgedOn = "not judged: under 50 ms of CPU (--instructions counts its work)";
            }
            const bool met = !judged || ratio <= kLinearEnough;
            linear = linear && met;
            std::printf(" %7.2f   %s%s\n", ratio, judgedOn, met ? "" : ", over 4.5");
            char field[64];
            std::snprintf(field, sizeof field, " %s=%.2f%s", name.c_str(), ratio, judged ? "" : "?");
            ratios += field;
        }
        auto sum = [](const RoadRun& run) { return run.seconds; };
        const double one = MedianOver(base, sum), four = MedianOver(scaled, sum);
        std::printf("%-24s %9.1f %9.1f %9s %9s", "sum", one * 1000, four * 1000, "", "");
        if (instructions) std::printf(" %10s %10s", "", "");
        std::printf(" %7.2f   wall time, not judged\n", MedianRatio(base, scaled, sum));
        std::printf("%s\nevery stage at most %.1f: %s\n", ratios.c_str(), kLinearEnough, linear ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "main road scaling: %s\n", e.what());
        return 1;
    }
}
