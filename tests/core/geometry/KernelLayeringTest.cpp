// The pure geometry kernels take plain values and records: neither they nor any
// header they reach include the open project. Checked over the source tree, so a
// new include that breaks the layering fails here rather than in a later review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vialtrix {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(VIALTRIX_SOURCE_DIR) / "src";

std::vector<std::string> ProjectIncludes(const std::string& file, std::set<std::string>& seen) {
    std::vector<std::string> found;
    if (!seen.insert(file).second) return found;
    std::ifstream in(kSourceRoot / file);
    if (!in) return found;  // a system or library header
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        if (target.rfind("core/project/", 0) == 0) {
            found.push_back(file + " -> " + target);
            continue;
        }
        for (auto& f : ProjectIncludes(target, seen)) found.push_back(f);
    }
    return found;
}

TEST(KernelLayering, PureKernelsReachNoProjectHeader) {
    const std::vector<std::string> kernels = {
        "core/geometry/PlaneGeometry",          "core/geometry/horizontal/Clothoid",
        "core/geometry/horizontal/CircularCurve", "core/geometry/horizontal/CompoundCurves",
        "core/geometry/horizontal/SpiralCurveSolvers", "core/geometry/horizontal/CurveElements",
        "core/geometry/horizontal/PihVertices", "core/geometry/terrain/TerrainModel",
        "core/geometry/terrain/TerrainModelFile", "core/geometry/vertical/VerticalCurve",
        "core/geometry/vertical/PivVertices",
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
    EXPECT_FALSE(ProjectIncludes("core/geometry/stationing/StationLookups.cpp", seen).empty());
}

}  // namespace
}  // namespace vialtrix
