// The section viewer window: which panes show, the read-out of the pane under the
// mouse at that pane's own scale, and the station list following the stationing.
#include "ui/sections/SectionViewerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix::ui {
namespace {

// Four stations of a 7 m road on a side slope: the design cuts on the right and
// fills on the left; volumes computed.
class SectionViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("vialtrix-vissec-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        WriteFileAtomically((folder_ / "PISTA.tpo").string(), test::SymmetricTpoText(3.5, 1, 1.5));
        project = test::StraightProject(4, 98, 100, "PISTA", folder_.string());
        project.settings.nccv = false;
        for (int r = 1; r <= 4; ++r)
            project.SecoesPrimitivo[static_cast<size_t>(r)] = test::LineSection(
                {{-30, 94.5L + 0.2L * r}, {-8, 97.0L}, {0, 98.2L + 0.1L * r}, {12, 100.5L}, {30, 103}},
                std::to_string(r - 1), 20.0L * (r - 1), 0);
        ASSERT_TRUE(CalculateProject(project, ui));
        viewer = std::make_unique<Tvissec>(project);
        viewer->RefillStations();
        viewer->resize(800, 760);
        viewer->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        viewer.reset();
        std::filesystem::remove_all(folder_);
    }
    void Choose(int index) {
        viewer->findChild<QComboBox*>("cb1")->setCurrentIndex(index);
        QApplication::processEvents();
    }
    bool Shown(int position) const { return viewer->PaneView(position)->isVisible(); }

    std::filesystem::path folder_;
    Project project;
    TestUi ui;
    std::unique_ptr<Tvissec> viewer;
};

TEST_F(SectionViewerWindowTest, PanesOfTheStationsAroundTheChosenOne) {
    Choose(0);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(viewer->PaneView(2)->Pane()->row, 1);
    EXPECT_EQ(viewer->PaneView(3)->Pane()->row, 2);
    Choose(3);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(3));
    viewer->findChild<QToolButton*>("b1")->setChecked(true);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(viewer->PanelText(0).toStdString(), "VTC=" + project.volgrid.Cell(vol::kCumulativeCut, 3) + "m3");
}

TEST_F(SectionViewerWindowTest, ReadoutUsesThePaneUnderTheMouse) {
    Choose(1);
    // Panes of different heights have different base lines.
    auto* splitter = viewer->findChild<QSplitter*>();
    splitter->setSizes({120, 300, 180});
    QApplication::processEvents();
    SectionPaneView* bottom = viewer->PaneView(3);
    const SecaoImageMapping m = bottom->Pane()->frame.mapping;
    ASSERT_TRUE(bottom->Pane()->frame.drawable);
    EXPECT_NE(m.BaseY, viewer->PaneView(2)->Pane()->frame.mapping.BaseY);
    // The ground's axis point of station 2 (offset 0, elevation 98.5).
    const QPoint at(static_cast<int>(Round(m.OrigemX)),
                    static_cast<int>(Round(m.BaseY - (98.5L - m.CotaBase) * m.EscalaV)));
    QTest::mouseMove(bottom, at);
    EXPECT_EQ(viewer->PanelText(0).toStdString(), "Dist: " + FormatFixed((at.x() - m.OrigemX) / m.EscalaH, 15, 3));
    EXPECT_NEAR(std::stod(viewer->PanelText(1).mid(6).toStdString()), 98.5,
                0.5 / static_cast<double>(m.EscalaV) + 1e-3);
    // Over the options the totals come back.
    QTest::mouseMove(viewer->findChild<QWidget*>("Panel2"), QPoint(1, 1));  // its margin, not a child
    EXPECT_EQ(viewer->PanelText(1).toStdString(), "VTA=" + project.volgrid.Cell(vol::kCumulativeFill, 3) + "m3");
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS")) {
        for (const char* name : {"mcv", "ch1", "checkelevsecao"}) viewer->findChild<QCheckBox*>(name)->setChecked(true);
        splitter->setSizes({200, 200, 200});
        QApplication::processEvents();
        viewer->grab().save(qEnvironmentVariable("VIALTRIX_SHOTS") + "/vissec.png");
    }
}

TEST_F(SectionViewerWindowTest, StationListFollowsTheStationingKeepingItsIndex) {
    Choose(2);
    project.estgrid.SetCell(est::kLabel, 2, "0+10.000");  // a restationing relabels a station
    viewer->ProjectChanged();
    auto* cb1 = viewer->findChild<QComboBox*>("cb1");
    EXPECT_EQ(cb1->currentIndex(), 2);
    EXPECT_EQ(cb1->itemText(1), "0+10.000");
    project.ArquivoProjeto = "/obras/outra.prj";  // another project starts at its first station
    viewer->ProjectChanged();
    EXPECT_EQ(cb1->currentIndex(), 0);
}

// At the smallest size the window allows, with every option that writes a text
// ticked, each pane's seven volume captions are there and every text of a pane
// stands apart from the others, inside the pane.
TEST_F(SectionViewerWindowTest, TextsStandApartAtTheSmallestSize) {
    for (const char* name : {"mcv", "ch1", "checkelevsecao"}) viewer->findChild<QCheckBox*>(name)->setChecked(true);
    Choose(1);
    viewer->resize(viewer->minimumSizeHint());
    QApplication::processEvents();
    ASSERT_EQ(viewer->size(), viewer->minimumSizeHint());
    for (int position : {1, 2, 3}) {
        const SectionPaneView* view = viewer->PaneView(position);
        ASSERT_TRUE(view->Pane() && view->Pane()->frame.drawable) << position;
        const std::vector<PlotLabel> labels = SectionPaneLabels(*view->Pane(), viewer->Options(), view->width());
        int captions = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRect r = labels[i].Rect();
            captions += labels[i].text.startsWith("V");
            EXPECT_TRUE(view->rect().contains(r)) << position << " " << labels[i].text.toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(labels[j].Rect()))
                    << position << ": " << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
        }
        EXPECT_EQ(captions, 7) << position;
    }
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS"))
        viewer->grab().save(qEnvironmentVariable("VIALTRIX_SHOTS") + "/vissec-smallest.png");
}

TEST_F(SectionViewerWindowTest, ElevationsBeyondAHundredMetresAreNotDrawn) {
    project.SecoesPrimitivo[2] = test::LineSection({{-10, 0}, {0, 98}, {10, 101}}, "1", 20, 0);
    Choose(1);
    const auto& pane = viewer->PaneView(2)->Pane();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->frame.tooHigh);
    EXPECT_TRUE(pane->regions.empty());
}

}  // namespace
}  // namespace vialtrix::ui
