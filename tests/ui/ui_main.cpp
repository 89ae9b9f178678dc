// Test entry for the UI tests: one QApplication (offscreen) for all of them.
#include <QApplication>
#include <clocale>

#include "core/drawings/DrawingServices.h"
#include "ui/app/GuardedApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vialtrix::ui::GuardedApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    vialtrix::InstallFollowUps();  // as the program does at start-up
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
