// Writes the bundled example project: about 10 km of two-lane road over rolling
// country with every curve type, its terrain model, its template and the project
// with its six section files. The stations take the shipped template "Pista
// Simples" from the program folder's Tipolar.
//
//     build/tools/synthetic/make_example [folder]     (default: examples/ of the source tree)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/drawings/DrawingServices.h"
#include "core/project/Project.h"
#include "tools/synthetic/SyntheticRoad.h"

namespace {

// Status texts go to the terminal, one line each.
class ConsoleUi : public vialtrix::TestUi {
public:
    void SetStatusText(int panel, const std::string& text) override {
        if (panel == 0 && !text.empty() && text != last_) std::fprintf(stderr, "%s\n", text.c_str());
        if (panel == 0) last_ = text;
    }

private:
    std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(VIALTRIX_SOURCE_DIR) + "/examples";
    vialtrix::synthetic::RoadSpec spec;  // BR-Exemplo: 10 km, 40 PIHs, 500,000 triangles
    spec.drawAutomatically = true;       // the draw buttons work as soon as it is opened
    // A program folder of its own, filled from data/ as the program fills it on
    // first start: the template comes from there, and saving adds the project to
    // its recent projects, not to the user's.
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("vialtrix-make-example-" + std::to_string(::getpid()));
    fs::create_directories(home);
    ::setenv("VIALTRIX_HOME", home.c_str(), 1);
    vialtrix::SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data");
    vialtrix::InstallFollowUps();  // as the program does at start-up
    ConsoleUi ui;
    vialtrix::Project project;
    int result = 0;
    try {
        const std::string path = vialtrix::synthetic::BuildRoadProject(spec, folder, ui, project);
        std::printf("%s: %d estacas\n", path.c_str(), project.estgrid.RowCount() - 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_example: %s\n", e.what());
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}
