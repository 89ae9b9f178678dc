// The main road at one size and at four times that size (length, PIHs and
// triangles), one after the other in one run, and each stage's growth ratio: a
// stage that grows linearly with the road shows about 4, one that grows with its
// square about 16. The base size takes the main road's options (--km, --pihs,
// --triangles); the default base is 50 km.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "MainRoadRun.h"

int main(int argc, char** argv) {
    using namespace vialtrix::bench;
    constexpr double kFactor = 4;
    constexpr double kLinearEnough = 4.5;
    RoadSize size;
    std::string keep;
    if (!ParseRoadArguments(argc, argv, size, keep)) return 2;
    try {
        const RoadRun base = RunMainRoad(size);
        std::printf("%s\n\n", MachineLine(base).c_str());
        const RoadRun scaled = RunMainRoad(size.Scaled(kFactor));
        std::printf("%s\n\n", MachineLine(scaled).c_str());
        std::printf("%-24s %9s %9s %7s\n", "stage", "1x s", "4x s", "ratio");
        std::string ratios = "ratios:";
        bool linear = true;
        for (std::size_t i = 0; i < base.stages.size() && i < scaled.stages.size(); ++i) {
            const double ratio = scaled.stages[i].seconds / std::max(base.stages[i].seconds, 1e-6);
            linear = linear && ratio <= kLinearEnough;
            std::printf("%-24s %9.3f %9.3f %7.2f%s\n", base.stages[i].name.c_str(), base.stages[i].seconds,
                        scaled.stages[i].seconds, ratio, ratio <= kLinearEnough ? "" : "   over 4.5");
            char field[64];
            std::snprintf(field, sizeof field, " %s=%.2f", base.stages[i].name.c_str(), ratio);
            ratios += field;
        }
        std::printf("%-24s %9.3f %9.3f %7.2f\n", "sum", base.seconds, scaled.seconds, scaled.seconds / base.seconds);
        std::printf("%s\nevery stage at most %.1f: %s\n", ratios.c_str(), kLinearEnough, linear ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "main road scaling: %s\n", e.what());
        return 1;
    }
}
