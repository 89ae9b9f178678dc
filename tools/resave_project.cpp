// Opens a project and saves it under another name, as "Abrir" and "Salvar Como"
// do, with the stand-in CAD program running: the saved files of two builds, or of
// a project saved twice, can then be compared byte for byte
// (tools/check_saved_bytes.sh).
//
//     build/tools/synthetic/resave_project FROM.prj TO.prj [FROM.prj TO.prj ...]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/common/TestUi.h"
#include "core/drawings/DrawingServices.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"

namespace {

namespace fs = std::filesystem;

bool Resave(const std::string& from, const std::string& to) {
    vialtrix::TestUi ui;
    vialtrix::Project project;
    const bool done = vialtrix::OpenProject(project, ui, from) &&
                      (project.ArquivoProjeto = to, vialtrix::WriteProjectFile(project, ui));
    for (const auto& box : ui.errors) std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    return done && ui.errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s FROM.prj TO.prj [FROM.prj TO.prj ...]\n", argv[0]);
        return 2;
    }
    // A program folder of its own: saving adds to its recent projects, not the user's.
    const fs::path home = fs::temp_directory_path() / ("vialtrix-resave-" + std::to_string(::getpid()));
    fs::create_directories(home);
    ::setenv("VIALTRIX_HOME", home.c_str(), 1);
    vialtrix::InstallFollowUps();  // as the program does at start-up
    // Without a CAD program, opening would untick "Atualizar Desenho Automaticamente".
    auto cad = std::make_shared<vialtrix::CadApplication>("20.1s");
    cad->Documents().Add();
    vialtrix::RunningCadPrograms().Register("AutoCAD.Application", cad);
    // Opening moves into the project's folder: the names are taken whole first.
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) paths.push_back(fs::absolute(argv[i]).string());
    int result = 0;
    for (size_t i = 0; i + 1 < paths.size() && result == 0; i += 2)
        if (!Resave(paths[i], paths[i + 1])) {
            std::fprintf(stderr, "resave_project: %s was not saved as %s\n", paths[i].c_str(), paths[i + 1].c_str());
            result = 1;
        }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}
