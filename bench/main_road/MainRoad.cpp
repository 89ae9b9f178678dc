// The main road at full size: by default 50 km, 200 PIHs and a corridor terrain
// model of 2 million triangles (--km, --pihs, --triangles set another size). Each
// command a designer runs is timed on a project freshly opened from the generated
// one; the sum is set against the targets, and a last line gives every stage's
// seconds and the peak memory for scripts. A stage that produces nothing stops the
// run with a message and a non-zero exit.
#include <cstdio>
#include <exception>
#include <string>

#include "MainRoadRun.h"
#include "core/common/HugePageHeap.h"
#include "core/drawings/DrawingServices.h"

namespace {

using vialtrix::bench::RoadRun;
using vialtrix::bench::RoadSize;

// The targets scale with the road: 2.0 s for 50 km (8 s for 200 km); the peak
// memory 600 MB up to 50 km and 1.5 GB at 200 km.
double TargetSeconds(const RoadSize& size) { return 2.0 * size.km / 50; }
double TargetMegabytes(const RoadSize& size) {
    return size.km <= 50 ? 600 : 600 + (1536.0 - 600) * (size.km - 50) / 150;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintSum(const RoadSize& size, const RoadRun& run) {
    const double seconds = TargetSeconds(size), megabytes = TargetMegabytes(size);
    std::printf("%-24s %8.3f s %8.0f MB   target under %.1f s: %s; peak under %.0f MB: %s%s\n", "sum", run.seconds,
                run.megabytes, seconds, Verdict(run.seconds < seconds), megabytes, Verdict(run.megabytes < megabytes),
                run.perStagePeak ? "" : " (peak of the whole process: the per-stage reset was refused)");
    std::printf("%s\n", vialtrix::bench::MachineLine(run).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    vialtrix::RestartWithHugePageHeap(argv);  // as the program starts
    vialtrix::InstallFollowUps();
    RoadSize size;
    std::string keep;
    if (!vialtrix::bench::ParseRoadArguments(argc, argv, size, keep)) return 2;
    try {
        PrintSum(size, vialtrix::bench::RunMainRoad(size, keep));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "main road: %s\n", e.what());
        return 1;
    }
}
