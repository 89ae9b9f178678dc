// The pure geometry kernels take plain values and records: neither they nor any
// header they reach include the open project. The stand-in CAD program knows
// nothing of the road: its files include only each other and the common ground,
// and neither uses Qt. Checked over the source tree, so a new include that breaks
// the layering fails here rather than in a later review.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/SourceIncludes.h"

namespace vialtrix {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(VIALTRIX_SOURCE_DIR) / "src";

std::vector<std::string> ProjectIncludes(const std::string& file, std::set<std::string>& seen) {
    std::vector<std::string> found;
    if (!seen.insert(file).second) return found;
    if (!std::filesystem::exists(kSourceRoot / file)) return found;  // a system or library header
    for (const auto& include : IncludesIn(kSourceRoot / file)) {
        if (include.angled) continue;
        if (include.target.rfind("core/project/", 0) == 0) {
            found.push_back(file + " -> " + include.target);
            continue;
        }
        for (auto& f : ProjectIncludes(include.target, seen)) found.push_back(f);
    }
    return found;
}

// Every include in the files of `folder` (under src/) that neither names a file
// under one of `allowed` nor is a standard or library header other than Qt's.
std::vector<std::string> ForeignIncludes(const std::string& folder, const std::vector<std::string>& allowed) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = std::filesystem::relative(entry.path(), kSourceRoot).generic_string();
        for (const auto& include : IncludesIn(entry.path())) {
            bool ok = include.angled && !IsQtHeader(include);
            if (!include.angled)
                for (const auto& prefix : allowed) ok = ok || include.target.rfind(prefix, 0) == 0;
            if (!ok) found.push_back(file + " -> " + include.target);
        }
    }
    return found;
}

TEST(KernelLayering, PureKernelsReachNoProjectHeader) {
    const std::vector<std::string> kernels = {
        "core/geometry/PlaneGeometry",
        "core/geometry/horizontal/Clothoid",
        "core/geometry/horizontal/CircularCurve",
        "core/geometry/horizontal/CompoundCurves",
        "core/geometry/horizontal/SpiralCurveSolvers",
        "core/geometry/horizontal/CurveElements",
        "core/geometry/horizontal/PihVertices",
        "core/geometry/terrain/TerrainModel",
        "core/geometry/terrain/TerrainModelFile",
        "core/geometry/profile/VerticalCurve",
        "core/geometry/vertical/PivVertices",
        "core/geometry/alignment/Alignment",
        "core/sections/MassHaul",
    };
    for (const auto& kernel : kernels) {
        bool exists = false;
        for (const char* ext : {".h", ".cpp"}) {
            const std::string file = kernel + ext;
            if (!std::filesystem::exists(kSourceRoot / file)) continue;
            exists = true;
            std::set<std::string> seen;
            const auto reached = ProjectIncludes(file, seen);
            EXPECT_TRUE(reached.empty()) << file << " reaches the project: " << ::testing::PrintToString(reached);
        }
        EXPECT_TRUE(exists) << kernel << " is listed as a kernel but has no source";
    }
}

// The check itself sees a project include where there is one.
TEST(KernelLayering, CheckFollowsIncludesThroughHeaders) {
    std::set<std::string> seen;
    EXPECT_FALSE(ProjectIncludes("core/commands/stationing/StationLookups.cpp", seen).empty());
}

// The CAD program stands on the common ground alone, and the ground on nothing:
// together they make a library that links without the road.
TEST(KernelLayering, CadProgramIncludesOnlyItselfAndTheCommonGround) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> layers = {
        {"cad", {"cad/", "core/common/"}},
        {"core/common", {"core/common/"}},
    };
    for (const auto& [folder, allowed] : layers) {
        EXPECT_TRUE(std::filesystem::is_directory(kSourceRoot / folder)) << folder;
        const auto foreign = ForeignIncludes(folder, allowed);
        EXPECT_TRUE(foreign.empty()) << folder << " reaches outside its layer: " << ::testing::PrintToString(foreign);
    }
}

// The check sees the road's commands reach the project, and a Qt header for what it is.
TEST(KernelLayering, ForeignIncludeCheckSeesTheRoadAndQt) {
    EXPECT_FALSE(ForeignIncludes("core/commands/cadlink", {"cad/", "core/common/"}).empty());
    const auto ui = ForeignIncludes("ui/cad", {"cad/", "core/", "ui/"});
    EXPECT_FALSE(ui.empty());
    for (const auto& include : ui) EXPECT_NE(include.find("-> Q"), std::string::npos) << include;
}

}  // namespace
}  // namespace vialtrix
