#pragma once
// The bundled example copied into a project folder of its own, with the stand-in
// CAD program attached and its picks scripted: the ground of the end-to-end tests
// that draw into the CAD program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cad/CadModel.h"
#include "core/common/TestUi.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::test {

// What the commands logged and the boxes they showed, for a failed assertion.
inline std::string Said(TestUi& ui) {
    std::string text;
    for (const std::string& line : ui.Log().Lines()) text += line + "\n";
    for (const TestUi::Box& box : ui.errors) text += box.caption + ": " + box.text + "\n";
    return text;
}

class ExampleWithCad : public ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        std::filesystem::copy(std::filesystem::path(VIALTRIX_SOURCE_DIR) / "examples", root / "obras",
                              std::filesystem::copy_options::recursive);
        SeedShippedProgramFolder();
        RegisterStandInCad();
    }
    // The stand-in CAD program running with one drawing, its picks scripted.
    void RegisterStandInCad() {
        app = std::make_shared<CadApplication>("20.1s");
        app->Documents().Add();
        app->SetPickProvider(picks);
        RunningCadPrograms().Register("AutoCAD.Application", app);
    }
    void TearDown() override {
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }

    std::shared_ptr<CadApplication> app;
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();
};

}  // namespace vialtrix::test
