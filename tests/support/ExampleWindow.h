#pragma once
// A ui test's main window on a copy of the bundled example, opened as the
// single-instance message opens it; `size` empty keeps the window's default size.
#include <QApplication>
#include <QSize>
#include <filesystem>
#include <memory>

#include "support/ProjectFolderTest.h"
#include "ui/app/MainWindow.h"

namespace vialtrix::test {

struct ExampleWindowTest : ProjectFolderTest {
    // `with`: the window's Ui, the recording `ui` when none.
    void OpenExample(QSize size = {}, Ui* with = nullptr) {
        SeedShippedProgramFolder();
        for (const auto& f :
             std::filesystem::directory_iterator(std::filesystem::path(VIALTRIX_SOURCE_DIR) / "examples"))
            std::filesystem::copy_file(f.path(), root / "obras" / f.path().filename());
        window = std::make_unique<ui::TAlinMerivox>(with ? with : &ui);
        if (size.isValid()) window->resize(size);
        window->show();
        QApplication::processEvents();
        window->OpenProjectMessage(QString::fromStdString(Obra("BR-Exemplo.prj")), 0);
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        ProjectFolderTest::TearDown();
    }
    std::unique_ptr<ui::TAlinMerivox> window;
};

}  // namespace vialtrix::test
