// Where the template files of a project are looked for.
#include "core/sections/StationTemplates.h"

#include <gtest/gtest.h>

#include "core/common/ProgramFolder.h"
#include "core/project/Project.h"

namespace vialtrix {
namespace {

// A relative template folder moves with the project file; a folder of the program
// folder or an absolute one stays where it is.
TEST(TemplateFolder, RelativeFolderLiesBesideTheProjectFile) {
    struct Case {
        const char* project;
        const char* folder;
        std::string file;
    } cases[] = {
        {"/obras/BR-Exemplo.prj", "Tipolar", "/obras/Tipolar/Pista Simples.tpo"},
        {"/obras/BR-Exemplo.prj", " Tipos\\Rural ", "/obras/Tipos/Rural/Pista Simples.tpo"},
        {"/obras/BR-Exemplo.prj", "/modelos/Tipolar", "/modelos/Tipolar/Pista Simples.tpo"},
        {"/obras/BR-Exemplo.prj", "C:\\merivox\\Tipolar", ProgramFolder() + "Tipolar/Pista Simples.tpo"},
        {"", "Tipolar", "Tipolar/Pista Simples.tpo"},  // a project without a file yet
    };
    for (const Case& c : cases) {
        Project p;
        p.ArquivoProjeto = c.project;
        p.settings.esectipo = c.folder;
        EXPECT_EQ(TemplateFilePath(p, TemplateStoredPath(p, " Pista Simples")), c.file) << c.folder;
    }
    Project p;
    p.ArquivoProjeto = "/obras/BR-Exemplo.prj";
    p.settings.esectipo = "Tipolar";
    EXPECT_EQ(TemplateFolder(p), "/obras/Tipolar");
}

}  // namespace
}  // namespace vialtrix
