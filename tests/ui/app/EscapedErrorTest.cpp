// An error that leaves an event handler ends at the application object: an error
// box with its text, a line in the process log, the window and its project still
// there, and the project marked unsaved only when the handler had changed a table.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "cad/CadModel.h"
#include "core/common/TestUi.h"
#include "core/tables/PihColumns.h"
#include "ui/app/MainWindow.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::ui {
namespace {

struct EscapedErrorTest : test::ProjectFolderTest {
    void SetUp() override {
        ProjectFolderTest::SetUp();
        window = std::make_unique<TAlinMerivox>(&ui);
        window->show();
        QApplication::processEvents();
        window->project().ArquivoProjeto = Obra("BR-101.prj");
        window->project().ProjetoSalvo = true;
        ui.errors.clear();
    }
    void TearDown() override {
        window.reset();
        ProjectFolderTest::TearDown();
    }
    TestUi ui;
    std::unique_ptr<TAlinMerivox> window;
};

// How a handler is reached: each way Qt calls the program's code from its event loop.
enum class Route { ButtonClick, EnterInField, Timer, QueuedCall };

struct Case {
    const char* name;
    Route route;
    bool writesTable;   // the handler changes a table before it fails
    bool outOfMemory;   // it fails for want of memory
    const char* shown;  // the error box's text
};

class EscapedErrorRoutes : public EscapedErrorTest, public ::testing::WithParamInterface<Case> {};

// Sends one event that reaches `handler` by the case's route, then lets the loop run.
void Provoke(TAlinMerivox& window, Route route, const std::function<void()>& handler) {
    switch (route) {
        case Route::ButtonClick: {
            auto* button = new QPushButton("x", &window);
            QObject::connect(button, &QPushButton::clicked, handler);
            button->show();
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Route::EnterInField: {
            auto* field = new QLineEdit(&window);
            QObject::connect(field, &QLineEdit::returnPressed, handler);
            field->show();
            QTest::keyClick(field, Qt::Key_Return);
            break;
        }
        case Route::Timer: QTimer::singleShot(0, &window, handler); break;
        case Route::QueuedCall: QMetaObject::invokeMethod(&window, handler, Qt::QueuedConnection); break;
    }
    QApplication::processEvents();
}

TEST_P(EscapedErrorRoutes, IsToldAndTheProgramGoesOn) {
    const Case& c = GetParam();
    Project& project = window->project();
    Provoke(*window, c.route, [&] {
        if (c.writesTable) project.pihgrid.SetCell(pih::kName, 1, "PP");
        if (c.outOfMemory) throw std::bad_alloc();
        throw CadError("Índice fora dos limites: 0");
    });
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, c.shown);
    ASSERT_FALSE(ui.Log().Lines().empty());
    EXPECT_EQ(ui.Log().Lines().back(), std::string("Erro: ") + c.shown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(project.ArquivoProjeto, Obra("BR-101.prj"));
    EXPECT_EQ(project.ProjetoSalvo, !c.writesTable);
    EXPECT_FALSE(ui.busy);
}

const char* kIndex = "Índice fora dos limites: 0";
const char* kMemory = "Memória insuficiente para concluir o comando.";

INSTANTIATE_TEST_SUITE_P(Handlers, EscapedErrorRoutes,
                         ::testing::Values(Case{"Button", Route::ButtonClick, false, false, kIndex},
                                           Case{"ButtonAfterATableChange", Route::ButtonClick, true, false, kIndex},
                                           Case{"EnterAfterATableChange", Route::EnterInField, true, false, kIndex},
                                           Case{"Timer", Route::Timer, false, false, kIndex},
                                           Case{"QueuedCallOutOfMemory", Route::QueuedCall, true, true, kMemory}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the program's own message boxes: the box stands open with the text, and the
// window is still there after it is closed.
struct EscapedErrorBox : test::ProjectFolderTest {};

TEST_F(EscapedErrorBox, ShowsTheTextInABoxOfTheProgram) {
    QStringList shown;
    QTimer closer;  // answers every box, also the start-up's "no CAD program"
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(5);
    {
        TAlinMerivox window;
        window.show();
        QApplication::processEvents();
        QTimer::singleShot(0, &window, [] { throw std::runtime_error("Valor fora do intervalo"); });
        QTest::qWait(100);
        EXPECT_TRUE(shown.contains("Valor fora do intervalo")) << shown.join("|").toStdString();
        EXPECT_TRUE(window.isVisible());
    }
}

}  // namespace
}  // namespace vialtrix::ui
