/*
 * Checks that the main window opens with the version in its caption and closes.
 */
#include <gtest/gtest.h>

#include "core/common/Version.h"
#include "ui/app/MainWindow.h"

TEST(MainWindow, OpensWithVersionCaptionAndCloses) {
    vialtrix::ui::MainWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Módulo de Vialtrix " + vialtrix::FileVersionText());
    EXPECT_TRUE(w.close());
}
