// "Criar arquivo para locação": its defaults and the file its choices write.
#include "ui/reports/SettingOutDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix::ui {
namespace {

TEST(SettingOutDialog, FirstToLastStationAllKindsAndTheFileWritten) {
    Project p;
    p.estgrid.SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(r));
        // Both stations share the same coordinates, so only the label tells which of them was
        // written.
        p.estgrid.SetCell(est::kNorte, r, "100");
        p.estgrid.SetCell(est::kEste, r, "200");
        p.estgrid.SetCell(est::kGround, r, "300");
    }
    p.SecoesProjeto.resize(3);
    // Design sections without points leave only the axis to write, although all the kinds are
    // ticked.
    p.SecoesProjeto[1].NumPontos = 0;
    p.SecoesProjeto[2].NumPontos = 0;
    TestUi ui;
    Tptslocacao dialog(p, ui);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cb1")->currentText(), "1");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cb2")->currentText(), "2");
    for (const char* box : {"oe", "te", "be", "ex", "se", "bd", "sd", "td", "od", "cb3"})
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(box)->isChecked()) << box;

    QTemporaryDir dir;
    const QString path = dir.filePath("l.coo");
    // Replaces the save dialog, which would otherwise wait for a user.
    dialog.chooseFile = [&] { return path; };
    // Moves the first station to "2", also the last, so the file holds a single station line.
    dialog.findChild<QComboBox*>("cb1")->setCurrentIndex(1);
    dialog.Button1Click();
    // The á is the single byte E1, not UTF-8. The literal is split after it because the f that
    // follows would be read as another hex digit of the escape.
    EXPECT_EQ(ReadFileBytes(path.toStdString()),
              "$Tipo            Topogr\xE1"
              "fico\r\n"
              "2                100.000      200.000      300.000   EIXO            \r\n");
    EXPECT_TRUE(ui.errors.empty());
    // Cancelling the save dialog writes nothing.
    QFile::remove(path);
    // An empty path stands for a cancelled dialog. The earlier file is already removed, so one
    // found afterwards would be newly written.
    dialog.chooseFile = [] { return QString(); };
    dialog.Button1Click();
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace vialtrix::ui
