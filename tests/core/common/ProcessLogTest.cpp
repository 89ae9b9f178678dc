/*
 * Checks how a command ends, using a TestUi that records what it was asked to show. StartProcess
 * leaves the interface busy with some log lines; EndProcess must then restore it and show the log
 * only from two lines on. RunCommand is held to the same restoring when its command throws, and
 * must turn the error into an error box. ProcessLog's observer is tested without an interface.
 */
#include "core/common/ProcessLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/common/RunCommand.h"
#include "core/common/TestUi.h"

namespace vialtrix {
namespace {

// A Ui in the middle of a long command: status text and busy cursor set.
void StartProcess(TestUi& ui, int lines) {
    ui.SetStatusText(0, "Calculando . . .");
    ui.SetBusy(true);
    for (int i = 0; i < lines; ++i) ui.AddLogLine("Erro -> linha " + std::to_string(i));
}

TEST(EndProcess, ShowsTheLogOnlyFromTwoLinesAndAlwaysRestores) {
    struct Case {
        int lines;
        bool modal;
        bool shown;
        int linesLeft;  // a modal show returns after the user closed the log
    };
    const Case cases[] = {
        {0, true, false, 0}, {1, true, false, 1}, {1, false, false, 1},
        {2, true, true, 0},  {2, false, true, 2}, {3, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, modal " + std::to_string(c.modal));
        TestUi ui;
        StartProcess(ui, c.lines);
        EndProcess(ui, c.modal);
        EXPECT_EQ(ui.status[0], "");
        EXPECT_FALSE(ui.busy);
        // Stops the test on a mismatch, since logShows[0] is read below.
        ASSERT_EQ(ui.logShows.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(ui.beeps, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(ui.logShows[0].modal, c.modal);
            // Compares the lines recorded at the show, because after a modal one the log itself is
            // already empty: 2 shown, 0 left.
            EXPECT_EQ(ui.logShows[0].lines.size(), static_cast<size_t>(c.lines));
        }
        EXPECT_EQ(ui.Log().LineCount(), c.linesLeft);
    }
}

TEST(EndProcess, ASingleLineWaitsForTheNextProcess) {
    TestUi ui;
    StartProcess(ui, 1);
    EndProcess(ui, true);
    EXPECT_TRUE(ui.logShows.empty());
    ui.AddLogLine("Erro -> segunda");
    ui.AddLogLine("------> Cálculo do Greide Abortado. <------");
    EndProcess(ui, true);
    // The line kept from the first call counts towards the limit: 1 + 2 gives one show of 3 lines,
    // oldest first.
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines.front(), "Erro -> linha 0");
    EXPECT_EQ(ui.logShows[0].lines.size(), 3u);
}

TEST(EndProcess, SecondCallAfterTheLogWasClosedShowsNothing) {
    for (bool modal : {true, false}) {
        TestUi ui;
        StartProcess(ui, 2);
        EndProcess(ui, modal);
        ui.Log().Clear();  // the user closes the log window
        // Sets status and busy again without adding lines, so the second call must restore both
        // though it has no log to show.
        StartProcess(ui, 0);
        EndProcess(ui, modal);
        EXPECT_EQ(ui.logShows.size(), 1u) << "modal " << modal;
        EXPECT_EQ(ui.status[0], "");
        EXPECT_FALSE(ui.busy);
    }
}

TEST(ProcessLog, ObserverHearsEveryChange) {
    ProcessLog log;
    int changes = 0;
    log.SetObserver([&] { ++changes; });
    log.AddLogLine("a");
    log.Clear();
    // A null observer ends the reports: "a" and the clearing make 2, and "b" adds nothing.
    log.SetObserver(nullptr);
    log.AddLogLine("b");
    EXPECT_EQ(changes, 2);
}

TEST(RunCommand, AnErrorBecomesAnErrorBoxAndEndsTheBusyState) {
    TestUi ui;
    // A command that ends well leaves no progress text behind either.
    EXPECT_TRUE(RunCommand(ui, [&] {
        ui.SetStatusText(0, "Elevando Plataformas . . .");
        ui.SetStatusText(1, "Elevando Plataforma da Estaca 526 . . .");
        ui.SetStatusText(2, "AutoCAD 20.1s");
    }));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.status[0], "");
    EXPECT_EQ(ui.status[1], "");
    EXPECT_EQ(ui.status[2], "AutoCAD 20.1s");  // the CAD connection is no progress text

    EXPECT_FALSE(RunCommand(ui, [&] {
        // Leaves the busy state set with no EndProcess after it, so only RunCommand can undo it.
        StartProcess(ui, 0);
        ui.SetProgress(5, 10);
        throw std::runtime_error("Arquivo inexistente");
    }));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Arquivo inexistente");
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.status[0], "");
    EXPECT_LT(ui.progress, 0);

    // An int is no std::exception, yet it too must be caught and add a second error box.
    EXPECT_FALSE(RunCommand(ui, [] { throw 42; }));
    EXPECT_EQ(ui.errors.size(), 2u);
}

}  // namespace
}  // namespace vialtrix
