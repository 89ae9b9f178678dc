// The mass-haul range dialog and diagram window: what a designer chooses, sees
// and reads under the mouse, also zoomed.
#include "ui/sections/MassHaulWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "support/MassHaulFixture.h"

namespace vialtrix::ui {
namespace {

// The diagram window of the first mass curve, all stations, at a fixed size.
struct DiagramWindow {
    Project project = test::OneMaximumProject();
    TestUi ui;
    Tbruckner window{project, ui, *ResolveMassHaulRange(project, {}, ui)};
    DiagramWindow() {
        window.resize(900, 500);
        window.show();
        QApplication::processEvents();
    }
};

TEST(MassHaulWindow, ReadoutUnderTheMouseFollowsTheZoom) {
    DiagramWindow w;
    MassHaulPlot* plot = w.window.Plot();
    ASSERT_TRUE(plot->Diagram());
    EXPECT_EQ(plot->Diagram()->totalText, "Empréstimo: 100.000 m³");  // 0 → -100: 100 short
    // The peak (40, 300) under the mouse.
    const MassHaulMapping m = plot->Mapping();
    const QPoint peak(static_cast<int>(m.X(40)), static_cast<int>(m.Y(300)));
    QTest::mouseMove(plot, peak);
    EXPECT_EQ(w.window.PanelText(1), "Estaca Prox: 2");
    const long double p = m.ProgressivaAt(peak.x()), v = m.OrdinateAt(peak.y());
    EXPECT_EQ(w.window.PanelText(0).toStdString(), "Progressiva: " + FormatFixed(p, 15, 3));
    EXPECT_EQ(w.window.PanelText(2).toStdString(), "Ordenada Bruckner: " + FormatFixed(v, 15, 3));
    EXPECT_NEAR(static_cast<double>(p), 40, 1 / static_cast<double>(m.EscalaX));
    EXPECT_NEAR(static_cast<double>(v), 300, 1 / static_cast<double>(m.EscalaY));

    // Zoomed 4 × about the peak: the peak stays under the mouse, a metre takes 4 × the pixels.
    plot->ZoomAt(peak.x(), peak.y(), 4);
    const MassHaulMapping z = plot->Mapping();
    EXPECT_NEAR(static_cast<double>(z.EscalaX / m.EscalaX), 4, 1e-9);
    EXPECT_LE(std::abs(z.X(40) - peak.x()), 1);
    EXPECT_LE(std::abs(z.Y(300) - peak.y()), 1);
    // 10 m to the right of the peak is now 4 × as far on the screen, and reads so.
    QTest::mouseMove(plot, QPoint(static_cast<int>(z.X(50)), static_cast<int>(z.Y(200))));
    EXPECT_EQ(w.window.PanelText(1), "Estaca Prox: 2");  // 50 is nearer 40 (a tie goes back) than 60
    EXPECT_NEAR(std::stod(w.window.PanelText(0).mid(13).toStdString()), 50, 0.5);
    EXPECT_NEAR(std::stod(w.window.PanelText(2).mid(19).toStdString()), 200, 2);
}

TEST(MassHaulWindow, PaintsCurveBalanceLineAndPoints) {
    DiagramWindow w;
    MassHaulPlot* plot = w.window.Plot();
    QImage image(plot->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintMassHaulDiagram(painter, *plot->Diagram(), plot->Mapping(), true);
    }
    const MassHaulMapping m = plot->Mapping();
    // The balance line at level 0 from 0 to 70 is green at its middle, the curve red
    // halfway up its first segment, the point at station 1 a red square.
    EXPECT_EQ(image.pixelColor(static_cast<int>(m.X(35)), static_cast<int>(m.Y(0))), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(static_cast<int>(m.X(20)) + 1, static_cast<int>(m.Y(100)) + 1), QColor(255, 0, 0));
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS")) {
        w.window.findChild<QCheckBox*>("ch1")->setChecked(true);
        w.window.grab().save(qEnvironmentVariable("VIALTRIX_SHOTS") + "/bruckner.png");
    }
}

TEST(MassHaulWindow, EmptiedVolumesLeaveAMessageNotOldNumbers) {
    DiagramWindow w;
    w.project.volgrid.SetRowCount(2);
    w.window.Rebuild();
    EXPECT_FALSE(w.window.Plot()->Diagram());
}

TEST(MassHaulRangeDialog, IntervalChoosesStationsAndDrawsANewWindow) {
    Project project = test::OneMaximumProject();
    TestUi ui;
    QWidget owner;
    TFDefEstaqBruck dialog(project, ui, &owner);
    auto* initial = dialog.findChild<QComboBox*>("estacainicial");
    auto* final = dialog.findChild<QComboBox*>("estacafinal");
    EXPECT_FALSE(initial->isEnabled());
    dialog.RadioGroup1Click(1);
    ASSERT_TRUE(initial->isEnabled());
    EXPECT_EQ(initial->count(), 5);
    EXPECT_EQ(initial->currentText(), "");
    // An unknown label is refused with a message and draws nothing.
    initial->setEditText("9");
    final->setCurrentIndex(3);
    dialog.Button1Click();
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(dialog.Newest(), nullptr);
    // Stations 1 to 3.
    initial->setCurrentIndex(1);
    dialog.Button1Click();
    ASSERT_NE(dialog.Newest(), nullptr);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);  // the dialog gives way to its diagram
    const auto& d = *dialog.Newest()->Plot()->Diagram();
    EXPECT_EQ(d.stations.size(), 3u);
    EXPECT_EQ(d.stations.front().ordinate, 100);
    EXPECT_EQ(d.stations.back().ordinate, 100);
    dialog.Newest()->close();
    // Back to all stations: the lists are emptied and locked.
    dialog.RadioGroup1Click(0);
    EXPECT_FALSE(final->isEnabled());
    EXPECT_EQ(final->count(), 0);
}

}  // namespace
}  // namespace vialtrix::ui
