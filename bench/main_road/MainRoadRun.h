#pragma once
// The main road at a given size: a generated project (PIHs, a corridor terrain
// model) built untimed in a child process; then, on a project freshly opened from
// it, each command a designer runs is timed as the window runs it, one line each
// with its wall time and the peak memory of the process while it ran. The yardstick
// of opening and saving (main_road_minimal_files) runs in a process of its own: what
// its threads' heaps keep goes with it instead of counting in the later peaks.
#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace vialtrix::bench {

struct RoadSize {
    double km = 50;
    int pihs = 200;
    int triangles = 2'000'000;

    // This size times `factor` in every dimension.
    RoadSize Scaled(double factor) const;
};

struct StageTime {
    std::string name;  // one word, for the machine-readable line ("terrain_load")
    double seconds = 0;
    double cpuSeconds = 0;  // of every thread of the process
    double megabytes = 0;
};

struct RoadRun {
    std::vector<StageTime> stages;
    double seconds = 0;    // sum of the stages
    double megabytes = 0;  // peak of the stages
    bool perStagePeak = true;
};

// A whole text that is a number above zero.
template <typename Number>
bool ParsePositive(const char* text, Number& value) {
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && value > 0;
}

// Reads --km, --pihs, --triangles and --keep FOLDER (keeps the generated and the
// saved project there, for comparing the files of two builds). Returns false with
// a message on stderr for anything else; its usage line adds `moreOptions`, the
// options the program took out before.
bool ParseRoadArguments(int argc, char** argv, RoadSize& size, std::string& keep, const char* moreOptions = "");

// Runs every stage on a road of `size` in a fresh temporary folder (removed
// afterwards unless `keep` names a folder to copy it into); prints one line per
// stage. Throws std::runtime_error when a stage produces nothing or a command refuses.
RoadRun RunMainRoad(const RoadSize& size, const std::string& keep = {});

// RunMainRoad in a child process: the run starts from an empty heap, as the program
// does on opening a project, whatever the runs before it held. Its stage lines are
// printed as RunMainRoad prints them.
RoadRun RunMainRoadInChild(const RoadSize& size);

// The instructions each stage named in `stageKeys` runs on a road of `size`,
// counted by callgrind (valgrind) around the stage alone in a run of
// `mainRoadProgram` (bench_main_road) under it; the other stages and the
// generation run uncounted. Throws std::runtime_error when valgrind cannot run or
// a named stage was not counted.
std::map<std::string, double> CountInstructions(const std::string& mainRoadProgram, const RoadSize& size,
                                                const std::vector<std::string>& stageKeys);

// The path of the bench program `name`, built beside the running one.
std::string BenchProgram(const std::string& name);

// "stages: terrain_load=0.512 ... peak_mb=420"
std::string MachineLine(const RoadRun& run);

}  // namespace vialtrix::bench
