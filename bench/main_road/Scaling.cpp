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
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "MainRoadRun.h"
#include "core/common/HugePageHeap.h"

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

}  // namespace

int main(int argc, char** argv) {
    vialtrix::RestartWithHugePageHeap(argv);  // as the program starts
    using namespace vialtrix::bench;
    constexpr double kFactor = 4;
    constexpr double kLinearEnough = 4.5;
    RoadSize size;
    std::string keep;
    int rounds = 3;
    if (!TakeRounds(argc, argv, rounds)) {
        std::fprintf(stderr, "--rounds takes a whole number from 1\n");
        return 2;
    }
    if (!ParseRoadArguments(argc, argv, size, keep)) return 2;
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
        // Milliseconds with a decimal: the ratio of a stage under a millisecond stays readable.
        std::printf("%-24s %9s %9s %7s   (medians of %d rounds: times, and each round's ratio)\n", "stage", "1x ms",
                    "4x ms", "ratio", rounds);
        std::string ratios = "ratios:";
        bool linear = true;
        for (std::size_t i = 0; i < base[0].stages.size() && i < scaled[0].stages.size(); ++i) {
            auto stage = [i](const RoadRun& run) { return run.stages[i].seconds; };
            const double one = MedianOver(base, stage), four = MedianOver(scaled, stage);
            const double ratio = MedianRatio(base, scaled, stage);
            linear = linear && ratio <= kLinearEnough;
            std::printf("%-24s %9.1f %9.1f %7.2f%s\n", base[0].stages[i].name.c_str(), one * 1000, four * 1000, ratio,
                        ratio <= kLinearEnough ? "" : "   over 4.5");
            char field[64];
            std::snprintf(field, sizeof field, " %s=%.2f", base[0].stages[i].name.c_str(), ratio);
            ratios += field;
        }
        auto sum = [](const RoadRun& run) { return run.seconds; };
        const double one = MedianOver(base, sum), four = MedianOver(scaled, sum);
        std::printf("%-24s %9.1f %9.1f %7.2f\n", "sum", one * 1000, four * 1000, MedianRatio(base, scaled, sum));
        std::printf("%s\nevery stage at most %.1f: %s\n", ratios.c_str(), kLinearEnough, linear ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "main road scaling: %s\n", e.what());
        return 1;
    }
}
