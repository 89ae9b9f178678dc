#include "ui/common/ProcessLogWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/common/ProcessLog.h"
#include "ui/common/QtUi.h"

namespace vialtrix::ui {
namespace {

TEST(ProcessLogWindow, ShowsItsLinesAndClosingEmptiesTheLog) {
    ProcessLog log;
    log.AddLogLine("Erro -> PI 3 sem raio");
    ProcessLogWindow window(log);
    log.AddLogLine("------> Cálculo do Projeto Abortado. <------");
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Análise do Processo"));
    EXPECT_EQ(window.size(), QSize(574, 237));
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());

    window.ShowLog(false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), QString::fromUtf8("Erro -> PI 3 sem raio\n------> Cálculo do Projeto Abortado. <------"));
    log.AddLogLine("Desenho do greide Abortado.");  // later lines reach the open window
    EXPECT_TRUE(window.Text().endsWith("\nDesenho do greide Abortado."));

    window.close();
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(window.Text(), "");
    log.AddLogLine("nova");
    EXPECT_EQ(window.Text(), "nova");
}

// A log of long lines opens wide enough to show them whole, and on top (as the section
// viewer is, so that it never opens under it); a short log keeps the window's size.
TEST(ProcessLogWindow, OpensWideEnoughForItsLinesAndOnTop) {
    ProcessLog log;
    const std::string longLine =
        "Erro -> A seção tipo \"/obras/Tipolar/Pista Dupla.tpo\" Não foi encontrada no diretório especificado.";
    log.AddLogLine(longLine);
    log.AddLogLine("------> Cálculo do Projeto Abortado. <------");
    ProcessLogWindow window(log);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.ShowLog(false);
    QApplication::processEvents();
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    const int advance = memo->fontMetrics().horizontalAdvance(QString::fromStdString(longLine));
    EXPECT_GT(advance, 574);
    ASSERT_LT(advance + 80, QGuiApplication::primaryScreen()->availableGeometry().width() * 9 / 10);
    EXPECT_GE(memo->viewport()->width(), advance) << "the line is cut";
    if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS"))
        window.grab().save(QString::fromUtf8(folder) + "/analise-do-processo.png");
    window.close();
    log.AddLogLine("curta");
    window.ShowLog(false);
    EXPECT_EQ(window.size(), QSize(574, 237));
    window.close();
}

// The modal show returns after the user closes the window; the log is then empty.
TEST(ProcessLogWindow, ModalShowReturnsAfterClose) {
    QtUi ui;
    ui.AddLogLine("Erro -> um");
    ui.AddLogLine("Erro -> dois");
    QString seen;
    QTimer::singleShot(0, [&] {
        seen = ui.LogWindow().Text();
        EXPECT_TRUE(ui.LogWindow().isModal());
        ui.LogWindow().close();
    });
    EndProcess(ui, true);
    EXPECT_EQ(seen, "Erro -> um\nErro -> dois");
    EXPECT_EQ(ui.Log().LineCount(), 0);
    EXPECT_FALSE(ui.LogWindow().isVisible());
    EndProcess(ui, true);  // nothing left to show: returns at once
    EXPECT_FALSE(ui.LogWindow().isVisible());
}

TEST(QtUi, StatusPanelsProgressAndBusyCursor) {
    QWidget window;
    QtUi ui(&window);
    std::vector<QLabel*> panels;
    for (int i = 0; i < 4; ++i) panels.push_back(new QLabel(&window));
    auto* progress = new QProgressBar(&window);
    window.show();
    ui.SetStatusWidgets({nullptr, panels, progress});
    EXPECT_FALSE(progress->isVisible());

    ui.SetStatusText(0, "Calculando . . .");
    ui.SetStatusText(3, "Estaca 12");
    ui.SetStatusText(7, "ignored");  // no such panel
    EXPECT_EQ(panels[0]->text(), "Calculando . . .");
    EXPECT_EQ(panels[3]->text(), "Estaca 12");
    ui.SetProgress(30, 120);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->value(), 30);
    EXPECT_EQ(progress->maximum(), 120);
    ui.SetProgress(-1, 0);
    EXPECT_FALSE(progress->isVisible());

    ui.SetBusy(true);
    ui.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.AddLogLine("uma linha");
    EndProcess(ui, false);  // one line: nothing shown, state restored
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(panels[0]->text(), "");
    EXPECT_FALSE(ui.LogWindow().isVisible());

    ui.AddLogLine("outra");
    EndProcess(ui, false);  // two lines: the window opens beside the main window
    EXPECT_TRUE(ui.LogWindow().isVisible());
    EndProcess(ui, true);  // already open modelessly: only brought to the front
    EXPECT_EQ(ui.Log().LineCount(), 2);
    ui.LogWindow().close();
    EXPECT_EQ(ui.Log().LineCount(), 0);
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A long command sets a text per station: each one is the panel's text at once, but
// texts that differ in their numbers only are painted a few times a second, not once
// per station; a text of a new step is painted at once.
TEST(QtUi, StationTextsOfALongCommandArePaintedAFewTimesASecond) {
    QWidget window;
    QtUi ui(&window);
    auto* label = new QLabel(&window);
    window.resize(400, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ui.SetStatusWidgets({nullptr, {label}, nullptr});
    PaintCounter counter;
    label->installEventFilter(&counter);
    ui.SetStatusText(0, "Elevando Plataforma da Estaca 0");
    EXPECT_EQ(counter.paints, 1);
    for (int i = 1; i <= 2000; ++i) {
        ui.SetStatusText(0, "Elevando Plataforma da Estaca " + std::to_string(i) + "+5.000");
        ASSERT_EQ(label->text().toStdString(), "Elevando Plataforma da Estaca " + std::to_string(i) + "+5.000");
    }
    EXPECT_LT(counter.paints, 200);
    const int before = counter.paints;
    ui.SetStatusText(0, "Calculando Volumes . . .");
    EXPECT_EQ(counter.paints, before + 1);
}

TEST(QtUi, ErrorBoxAndQuestionsAnswerWithTheButtonPressed) {
    QtUi ui;
    auto press = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    };
    press(QMessageBox::Ok);
    EXPECT_EQ(ui.ErrorBox("Arquivo Inválido", "O Arquivo x.prj é inválido ou de versão anterior."), Answer::Ok);
    press(QMessageBox::No);
    EXPECT_EQ(ui.Ask("Confirmação", "Salvar?", Buttons::YesNoCancel), Answer::No);
    press(QMessageBox::Cancel);
    EXPECT_EQ(ui.Ask("Confirmação", "Salvar?", Buttons::YesNoCancel), Answer::Cancel);
}

// A message of many lines (one per curve of a long road) stands in a box that fits
// the screen, its text scrolling, its OK button on the screen; a short one is as it was.
TEST(QtUi, LongMessageBoxFitsTheScreenAndItsTextScrolls) {
    QtUi ui;
    QString shown;
    bool scrolls = false, fits = false, buttonOnScreen = false;
    auto inspectAndClose = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QRect screen = box->screen()->availableGeometry();
            auto* area = box->findChild<QScrollArea*>("scrollingText");
            scrolls = area && area->verticalScrollBar()->maximum() > 0;
            fits = box->frameGeometry().height() <= screen.height();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            buttonOnScreen = screen.contains(ok->mapToGlobal(ok->rect().center()));
            shown = box->findChild<QLabel*>("qt_msgbox_label")->text();
            ok->click();
        });
    };
    std::string text = "Arquivo de seção tipo Pista Simples.tpo recusado na linha 12.";
    for (int curve = 1; curve <= 38; ++curve)
        text += "\r   Curva " + std::to_string(curve) + " (" + std::to_string(curve + 1) +
                ") - Estaca:" + std::to_string(curve * 40) + "+5.000";
    inspectAndClose();
    EXPECT_EQ(ui.ErrorBox("Erro Calculo Super Elevação", text + "\rSuper Elevação não calculada!"), Answer::Ok);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(buttonOnScreen);
    EXPECT_TRUE(shown.endsWith("Super Elevação não calculada!"));
    EXPECT_EQ(shown.count('\n'), 39);  // the old line breaks ("\r") are lines here too

    inspectAndClose();
    ui.ErrorBox("Arquivo Inválido", "O Arquivo x.prj é inválido ou de versão anterior.");
    EXPECT_FALSE(scrolls);
    EXPECT_TRUE(buttonOnScreen);
}

// The notice returns at once with its box open; asked again while it stands, no
// second box; once closed, the next call shows it anew.
TEST(QtUi, ErrorNoticeHoldsNothingUpAndDoesNotStack) {
    QtUi ui;
    auto openBoxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) ++n;
        return n;
    };
    const auto pressOk = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
    };
    ui.ErrorNotice("Erro: AutoCAD não encontrado!!!", "O AutoCAD deve estar aberto.");
    ui.ErrorNotice("Erro: AutoCAD não encontrado!!!", "O AutoCAD deve estar aberto.");
    EXPECT_EQ(openBoxes(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pressOk();
    EXPECT_EQ(openBoxes(), 0);
    ui.ErrorNotice("Erro: AutoCAD não encontrado!!!", "O AutoCAD deve estar aberto.");
    EXPECT_EQ(openBoxes(), 1);
    // Closed, so that no box stands over the windows of the tests run after it.
    pressOk();
}

TEST(QtUi, FileFiltersOfTheOldFormBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("*.prj"), "*.prj");
    EXPECT_EQ(QtFileFilter("Projeto|*.prj|Todos|*.*"), "Projeto (*.prj);;Todos (*.*)");
    EXPECT_EQ(QtFileFilter("Desenhos|*.dxf;*.dwg"), "Desenhos (*.dxf *.dwg)");
}

}  // namespace
}  // namespace vialtrix::ui
