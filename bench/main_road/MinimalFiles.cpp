// The yardstick of opening and saving in a process of its own, run by the main road
// (bench_main_road, bench_scaling) after its project's save and open:
//
//   main_road_minimal_files READ... WRITE...
//
// reads the first half of the files with the minimal reader, writes what it read
// to the second half with the minimal writer, checks that the bytes written are
// the bytes read, and prints one line per stage, as the main road reads them:
//   minimal_reader SECONDS CPU_SECONDS MEGABYTES 1234567 numbers
//   minimal_writer SECONDS CPU_SECONDS MEGABYTES the same bytes in 7 files
// Apart, the memory its threads' heaps keep goes with the process instead of
// staying counted in the peaks of the stages the main road runs after it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Meters.h"
#include "Yardstick.h"
#include "core/common/FileIO.h"

namespace {

using vialtrix::bench::MinimalFile;
using vialtrix::bench::PeakMemory;

// Runs `step` and prints its line: wall and CPU seconds, the peak memory while it
// ran, and what it produced.
void Measured(const char* key, PeakMemory& memory, const std::function<std::string()>& step) {
    memory.Reset();
    const double cpuStart = vialtrix::bench::ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const std::string produced = step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = vialtrix::bench::ProcessCpuSeconds() - cpuStart;
    std::printf("%s %.17g %.17g %.17g %s\n", key, seconds, cpuSeconds, memory.Megabytes(), produced.c_str());
}

void Check(bool held, const std::string& what) {
    if (!held) throw std::runtime_error(what);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: %s READ... WRITE... (as many files to write as to read)\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> paths(argv + 1, argv + argc);
    const std::vector<std::string> read(paths.begin(), paths.begin() + (argc - 1) / 2);
    const std::vector<std::string> written(paths.begin() + (argc - 1) / 2, paths.end());
    try {
        PeakMemory memory;
        std::vector<MinimalFile> files;
        Measured("minimal_reader", memory, [&] {
            files = vialtrix::bench::ReadMinimal(read);
            size_t numbers = 0;
            for (const MinimalFile& file : files) numbers += file.numbers.size();
            Check(numbers > 0, "the minimal reader found no number");
            return std::to_string(numbers) + " numbers";
        });
        Measured("minimal_writer", memory, [&] {
            vialtrix::bench::WriteMinimal(files, written);
            return "the same bytes in " + std::to_string(written.size()) + " files";
        });
        for (size_t k = 0; k < written.size(); ++k)
            Check(vialtrix::ReadFileBytes(written[k]) == files[k].bytes,
                  "the minimal writer did not give back the bytes of " + written[k]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "minimal files: %s\n", e.what());
        return 1;
    }
}
