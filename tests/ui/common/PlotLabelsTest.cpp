// The texts of the example's mass-haul diagram and section panes lie whole inside
// their pictures, apart from each other, and read well on white, at the sizes a
// designer gives the windows.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/SectionViewer.h"
#include "core/tables/StationColumns.h"
#include "support/ExampleWindow.h"
#include "ui/common/PlotText.h"
#include "ui/sections/MassHaulWindow.h"
#include "ui/sections/SectionViewerWindow.h"

namespace vialtrix::ui {
namespace {

// Contrast of a colour against white, as the accessibility guidelines measure it:
// (1.05) / (relative luminance + 0.05), the luminance from linearised sRGB.
double ContrastOnWhite(const QColor& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    return 1.05 / (luminance + 0.05);
}

std::string Describe(const PlotLabel& l) {
    const QRect r = l.Rect();
    return "\"" + l.text.toStdString() + "\" at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height());
}

// Every label whole inside `picture`, at least a pixel of white between any two,
// each readable (4.5 : 1).
void ExpectLaidOut(const std::vector<PlotLabel>& labels, const QRect& picture, const std::string& where) {
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(picture.contains(labels[i].Rect()))
            << where << ": " << Describe(labels[i]) << " leaves the picture";
        EXPECT_GE(ContrastOnWhite(labels[i].colour), 4.5) << where << ": " << Describe(labels[i]) << " reads poorly";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].Rect().adjusted(-1, -1, 1, 1).intersects(labels[j].Rect()))
                << where << ": " << Describe(labels[i]) << " covers " << Describe(labels[j]);
    }
}

bool Holds(const std::vector<PlotLabel>& labels, const QString& text) {
    for (const PlotLabel& l : labels)
        if (l.text == text) return true;
    return false;
}

struct PlotLabels : test::ExampleWindowTest {
    void SetUp() override {
        ExampleWindowTest::SetUp();
        OpenExample();
        ASSERT_GT(window->project().volgrid.RowCount(), 10) << "the example's volumes did not open";
    }
};

TEST_F(PlotLabels, MassHaulValuesInsideThePictureAndApart) {
    Project& project = window->project();
    const auto request = ResolveMassHaulRange(project, {}, ui);
    ASSERT_TRUE(request);
    const MassHaulDiagram diagram = BuildMassHaulDiagram(project, *request);
    // The window maximised on a laptop and on a large screen, and made small.
    for (const QSize size : {QSize(1000, 600), QSize(1266, 700), QSize(1900, 1000), QSize(420, 260)}) {
        const MassHaulMapping m = MapMassHaulView(diagram.fullView, size.width(), size.height());
        const std::vector<PlotLabel> labels = MassHaulFrameLabels(diagram, m);
        const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height());
        // Inside the frame line drawn round the image, with a pixel of white inside it.
        ExpectLaidOut(labels, QRect(2, 2, size.width() - 4, size.height() - 4), where);
        EXPECT_TRUE(Holds(labels, QString::fromStdString(diagram.totalText))) << where;
        int zeros = 0, ordinates = 0;
        for (const PlotLabel& l : labels) {
            zeros += l.text == "0";
            ordinates += l.angle == 0 && l.text != "0" && l.y > 30;
        }
        EXPECT_EQ(zeros, 2) << where << ": the zero line's and the axis's";
        EXPECT_GE(ordinates, 3) << where << ": the ordinate values are left out";
    }
    // With VIALTRIX_SCREENSHOTS set to a folder, the diagram window is written there.
    if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS")) {
        Tbruckner diagramWindow(project, ui, *request);
        diagramWindow.resize(1266, 700);
        diagramWindow.show();
        QApplication::processEvents();
        diagramWindow.grab().save(QString(folder) + "/mass-haul.png");
    }
}

TEST_F(PlotLabels, SectionPaneTextsInsideThePaneAndApart) {
    Project& project = window->project();
    SectionViewerOptions options;
    options.checkelevsecao = true;  // "Elevação da Plataforma": the crossfalls beside the title
    int checked = 0;
    for (int row = 1; row < project.estgrid.RowCount(); row += 7) {
        for (const QSize size : {QSize(800, 240), QSize(1266, 300), QSize(520, 150)}) {
            const SectionViewerPane pane = BuildViewerPane(project, row, options, size.width(), size.height());
            if (!pane.frame.drawable) continue;
            ++checked;
            const std::vector<PlotLabel> labels = SectionPaneLabels(pane, options, size.width());
            const std::string where = "row " + std::to_string(row) + " (" + pane.title + ") " +
                                      std::to_string(size.width()) + "x" + std::to_string(size.height());
            ExpectLaidOut(labels, QRect(1, 1, size.width() - 2, size.height() - 2), where);
            // The station's own texts are never left out.
            for (const std::string& text : {pane.title, pane.leftCrossfall, pane.rightCrossfall})
                EXPECT_TRUE(Holds(labels, QString::fromStdString(text))) << where << ": \"" << text << "\" left out";
            for (const PaneCaption& c : pane.captions)
                EXPECT_TRUE(Holds(labels, QString::fromStdString(c.text)))
                    << where << ": \"" << c.text << "\" left out";
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(checked, 20);
    if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS")) {
        Tvissec* viewer = window->SectionViewer();
        viewer->findChild<QCheckBox*>("checkelevsecao")->setChecked(true);
        viewer->findChild<QCheckBox*>("mcv")->setChecked(true);
        viewer->show();
        viewer->resize(900, 760);
        for (int row = 1; row < project.estgrid.RowCount(); ++row)
            if (project.estgrid.Cell(est::kDescription, row) == "PTV") {
                viewer->ShowStation(row);
                break;
            }
        QApplication::processEvents();
        viewer->grab().save(QString(folder) + "/section-viewer.png");
    }
}

}  // namespace
}  // namespace vialtrix::ui
