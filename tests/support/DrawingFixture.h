#pragma once
// A drawing command's test: the shipped program folder, a project file path and
// the stand-in CAD program of the version the test names, attached.
#include <memory>
#include <string>

#include "core/commands/cadlink/CadLink.h"
#include "core/project/Project.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::test {

struct DrawingFixture : ProjectFolderTest {
    Project project;
    std::shared_ptr<CadApplication> app;

    void StartCad(const std::string& version) {
        SeedShippedProgramFolder();
        project.ArquivoProjeto = Obra("Estrada.prj");
        app = std::make_shared<CadApplication>(version);
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
    }
    void TearDown() override {
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    CadDocument& Doc() { return app->ActiveDocument(); }
    // The entities of the drawing on a layer (any case).
    std::vector<CadEntityPtr> OnLayer(const std::string& layer) {
        std::vector<CadEntityPtr> found;
        for (const CadEntityPtr& e : Doc().ModelSpace().Entities())
            if (FoldCase(e->Data().layer) == FoldCase(layer)) found.push_back(e);
        return found;
    }
    // The entities whose extended data open with this application name.
    std::vector<CadEntityPtr> OfApplication(const std::string& application) {
        std::vector<CadEntityPtr> found;
        for (const CadEntityPtr& e : Doc().ModelSpace().Entities())
            if (!e->Data().xdata.empty() && e->Data().xdata.front().value == application) found.push_back(e);
        return found;
    }
    // A polyline drawn as if by another project file.
    void AddForeign(const std::string& application, const std::string& layer) {
        CadEntityData data;
        data.layer = layer;
        data.vertices = {{0, 0, 0, 0}, {1, 1, 0, 0}};
        data.xdata = {{1001, application}, {1000, Obra("Outra/Estrada2.prj")}};
        Doc().ModelSpace().AddPlain(data);
    }
};

}  // namespace vialtrix::test
