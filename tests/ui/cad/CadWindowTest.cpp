#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <QPushButton>
#include <filesystem>
#include <unistd.h>

#include "support/DxfCheck.h"
#include "ui/cad/CadColors.h"
#include "ui/cad/CadView.h"
#include "ui/cad/CadWindow.h"
#include "ui/cad/QtCadClock.h"

namespace vialtrix::ui {
namespace {

// A drawing with one red polyline (0,0) (100,0) (100,50) on layer "Eixo", in a
// window 800 x 500 zoomed to it.
struct CadWindowTest : ::testing::Test {
    void SetUp() override {
        app = std::make_shared<CadApplication>();
        CadDocument& d = app->Documents().Add();
        d.Layers().Add("Eixo").color = 1;
        CadEntityData pl;
        pl.kind = CadEntityKind::LwPolyline;
        pl.layer = "Eixo";
        pl.vertices = {{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}};
        polyline = d.ModelSpace().Add(pl);
        window = std::make_unique<CadWindow>(app);
        window->resize(800, 500);
        window->show();
        QApplication::processEvents();
        view()->ZoomExtents();
        for (CadEventKind k : {CadEventKind::Modified, CadEventKind::ObjectModified, CadEventKind::BeginCommand,
                               CadEventKind::EndCommand})
            app->Connect(k, [this](const CadEvent& e) { events.push_back(e); });
        app->DeliverQueuedEvents();
        events.clear();
    }
    CadView* view() { return window->View(); }
    CadDocument& document() { return app->ActiveDocument(); }
    QPoint Screen(double x, double y) { return view()->ToScreen(x, y).toPoint(); }
    QImage Picture() {
        QImage image(view()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        view()->RenderDrawing(painter);
        return image;
    }
    // The events delivered since the last call, as "kind text" lines.
    std::vector<std::string> Delivered() {
        app->DeliverQueuedEvents();
        std::vector<std::string> out;
        for (const CadEvent& e : events) {
            static const char* names[] = {"EndOpen",
                                          "EndSave",
                                          "Modified",
                                          "BeginCommand",
                                          "EndCommand",
                                          "ObjectModified",
                                          "WindowMovedOrResized",
                                          "WindowChanged"};
            out.push_back(std::string(names[static_cast<int>(e.kind)]) + (e.text.empty() ? "" : " " + e.text));
        }
        events.clear();
        return out;
    }
    // Read past the call gate: the program is busy while its polyline command runs.
    static CadPoint Last(CadDocument& d) { return std::get<CadPoint>(d.Variable("LASTPOINT")); }

    std::shared_ptr<CadApplication> app;
    CadEntityPtr polyline;
    std::unique_ptr<CadWindow> window;
    std::vector<CadEvent> events;
};

bool NearColor(QRgb pixel, const QColor& c) {
    return std::abs(qRed(pixel) - c.red()) < 40 && std::abs(qGreen(pixel) - c.green()) < 40 &&
           std::abs(qBlue(pixel) - c.blue()) < 40;
}

// Some pixel of the 3 x 3 block about p has the colour.
bool ShowsColorAt(const QImage& image, QPoint p, const QColor& c) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (NearColor(image.pixel(p + QPoint(dx, dy)), c)) return true;
    return false;
}

TEST_F(CadWindowTest, ShowsThePolylineInItsLayerColourAndHidesItWithTheLayer) {
    // Zoomed to the extents: the drawing's middle is the view's middle.
    EXPECT_NEAR(view()->ViewCentre().x, 50, 1e-9);
    EXPECT_NEAR(view()->ViewCentre().y, 25, 1e-9);
    const QImage shown = Picture();
    EXPECT_TRUE(ShowsColorAt(shown, Screen(50, 0), CadColor(1)));
    EXPECT_TRUE(ShowsColorAt(shown, Screen(100, 25), CadColor(1)));
    EXPECT_FALSE(ShowsColorAt(shown, Screen(50, 25), CadColor(1)));

    auto* layers = window->findChild<QListWidget*>("CadLayers");
    ASSERT_NE(layers, nullptr);
    const auto items = layers->findItems("Eixo", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    items[0]->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(ShowsColorAt(Picture(), Screen(50, 0), CadColor(1)));
}

TEST_F(CadWindowTest, DraggingAGripMovesTheVertexAndRaisesOneModified) {
    QTest::mouseClick(view(), Qt::LeftButton, {}, Screen(50, 0));
    ASSERT_EQ(view()->Selected(), polyline);
    const QPoint grip = Screen(100, 50);
    const QPoint target = grip + QPoint(40, -20);
    QTest::mousePress(view(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(view(), target);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, target);
    const CadPoint moved = view()->ToDrawing(target);
    const CadEntityData& data = polyline->Data();
    ASSERT_EQ(data.vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(data.vertices[2].x, moved.x);
    EXPECT_DOUBLE_EQ(data.vertices[2].y, moved.y);
    EXPECT_EQ(data.vertices[1].x, 100);
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"Modified", "ObjectModified"}));
}

TEST_F(CadWindowTest, PolylineToolAddsAnEntityAndRaisesItsCommandEvents) {
    view()->StartPolyline();
    const std::vector<QPoint> clicks{Screen(10, 10), Screen(40, 10), Screen(40, 40)};
    for (QPoint p : clicks) QTest::mouseClick(view(), Qt::LeftButton, {}, p);
    EXPECT_EQ(Last(*view()->Document()), view()->ToDrawing(clicks.back()));
    QTest::keyClick(view(), Qt::Key_Return);
    ASSERT_EQ(document().ModelSpace().Count(), 2);
    const CadEntityData& added = document().ModelSpace().Item(1)->Data();
    ASSERT_EQ(added.vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(added.vertices[1].x, view()->ToDrawing(clicks[1]).x);
    // The first vertex is told to the document, the second makes the polyline, the
    // third modifies it.
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"BeginCommand PLINE", "ObjectModified", "ObjectModified",
                                                     "Modified", "ObjectModified", "EndCommand PLINE"}));
}

TEST_F(CadWindowTest, WheelZoomsAboutTheCursorAndDragPans) {
    const QPoint at = Screen(100, 0);
    const double height = view()->ViewHeight();
    const CadPoint pointed = view()->ToDrawing(QPointF(at));
    QWheelEvent wheel(QPointF(at), view()->mapToGlobal(QPointF(at)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &wheel);
    EXPECT_NEAR(view()->ViewHeight(), height / 1.25, 1e-9);
    // The drawing point under the cursor stays under it.
    const CadPoint under = view()->ToDrawing(QPointF(at));
    EXPECT_NEAR(under.x, pointed.x, 1e-9);
    EXPECT_NEAR(under.y, pointed.y, 1e-9);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"EndCommand ZOOM"});

    const CadPoint before = view()->ViewCentre();
    const double unitsPerPixel = view()->ViewHeight() / view()->height();
    QTest::mousePress(view(), Qt::MiddleButton, {}, QPoint(300, 200));
    QTest::mouseMove(view(), QPoint(340, 180));
    QTest::mouseRelease(view(), Qt::MiddleButton, {}, QPoint(340, 180));
    // Dragged 40 px right and 20 px up: the view moved left and down by as much.
    EXPECT_NEAR(view()->ViewCentre().x, before.x - 40 * unitsPerPixel, 1e-9);
    EXPECT_NEAR(view()->ViewCentre().y, before.y - 20 * unitsPerPixel, 1e-9);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"EndCommand PAN"});
}

TEST_F(CadWindowTest, ZoomFromTheAutomationInterfaceShowsAtOnce) {
    app->ZoomCenter({500, 300, 0}, 40);
    window->Poll();
    const CadBounds b = view()->VisibleArea();
    EXPECT_NEAR((b.minY + b.maxY) / 2, 300, 1e-9);
    EXPECT_NEAR(b.maxY - b.minY, 40, 1e-9);
    EXPECT_NEAR((b.minX + b.maxX) / 2, 500, 1e-9);
}

// utility.getpoint answers with the point clicked in the window; Esc cancels.
TEST_F(CadWindowTest, PicksPointsAndEntitiesForTheAutomationInterface) {
    const QPoint click = Screen(30, 20);
    QTimer::singleShot(0, view(), [&] { QTest::mouseClick(view(), Qt::LeftButton, {}, click); });
    const CadPoint p = document().Utility().GetPoint("Selecione o ponto:");
    EXPECT_EQ(p, view()->ToDrawing(click));

    QTimer::singleShot(0, view(), [&] { QTest::keyClick(view(), Qt::Key_Escape); });
    EXPECT_THROW(document().Utility().GetPoint("Selecione o ponto:"), CadError);

    QTimer::singleShot(0, view(), [&] {
        QTest::mouseClick(view(), Qt::LeftButton, {}, Screen(100, 25));
        QTest::mouseClick(view(), Qt::RightButton, {}, Screen(60, 60));
    });
    auto set = document().SelectionSets().Add("TEMP");
    set->SelectOnScreen();
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->Item(0), polyline);
}

// Save As writes a DXF that other readers take whole; Open brings every entity back.
TEST_F(CadWindowTest, SaveAsWritesADxfThatOtherReadersTakeAndOpenReadsItBack) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vialtrix-cadwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CadEntityData text;
    text.kind = CadEntityKind::Text;
    text.layer = "Estacas";
    text.text = "Estaca 10 + 5,00";
    text.point = {20, 10, 0};
    text.alignPoint = text.point;  // a left-justified text's second point is its first
    text.height = 2.5;
    text.rotation = 30;
    document().ModelSpace().Add(text);
    CadEntityData circle;
    circle.kind = CadEntityKind::Circle;
    circle.point = {50, 25, 0};
    circle.radius = 7.5;
    document().ModelSpace().Add(circle);

    const std::string path = (folder / "planta.dxf").string();
    ASSERT_TRUE(window->SaveDrawingAs(QString::fromStdString(path)));
    EXPECT_EQ(document().FullName(), path);
    EXPECT_EQ(test::EzdxfAudit(path), "errors 0 fixes 0 entities 3");
    EXPECT_NE(test::LibreCadPdfSize(path), 0);

    ASSERT_TRUE(window->OpenDrawing(QString::fromStdString((folder / "planta.dwg").string())));
    CadDocument& opened = app->ActiveDocument();
    EXPECT_EQ(window->View()->Document(), &opened);
    ASSERT_EQ(opened.Entities().Count(), 3);
    std::vector<CadEntityData> saved, read;
    for (const CadEntityPtr& e : app->Documents().Item(0).Entities().Entities()) saved.push_back(e->Data());
    for (const CadEntityPtr& e : opened.Entities().Entities()) read.push_back(e->Data());
    EXPECT_EQ(read, saved);
    std::filesystem::remove_all(folder);
}

// A call that meets the program busy with its polyline command waits with the
// event loop running: the person finishes the command in the CAD window, and the
// call goes through; a click on another window meanwhile is held back.
TEST_F(CadWindowTest, ACallWaitingOnTheBusyProgramKeepsTheCadWindowLive) {
    QtCadClock clock;
    app->SetClock(clock);
    QPushButton other("Outro comando");
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    view()->StartPolyline();
    QTest::mouseClick(view(), Qt::LeftButton, {}, Screen(10, 10));
    QTest::mouseClick(view(), Qt::LeftButton, {}, Screen(40, 10));
    QTimer::singleShot(150, &other, [&] { QTest::mouseClick(&other, Qt::LeftButton); });
    QTimer::singleShot(300, view(), [&] { QTest::keyClick(view(), Qt::Key_Return); });
    EXPECT_EQ(app->ActiveDocument().ModelSpace().Count(), 2);  // waits for the command's end
    EXPECT_GT(app->Rejections(), 0);
    EXPECT_FALSE(clock.Waiting());
    EXPECT_EQ(otherClicks, 0);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
    app->SetClock(SteadyCadClock());
}

// While the program waits for a pick, the person works in the CAD window: a click
// on another window is dropped, so no second command (that would delete the
// selection set being picked into) starts in the middle of the one that picks.
// Closing the CAD window ends the pick.
TEST_F(CadWindowTest, APickHoldsBackTheOtherWindowsAndEndsWithTheCadWindow) {
    QPushButton other("Outro comando");
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    QTimer::singleShot(0, view(), [&] {
        EXPECT_TRUE(view()->PickWaiting());
        QTest::mouseClick(&other, Qt::LeftButton);
        QTest::mouseClick(view(), Qt::LeftButton, {}, Screen(100, 25));
        QTest::mouseClick(view(), Qt::RightButton, {}, Screen(60, 60));
    });
    auto set = document().SelectionSets().Add("TEMP");
    set->SelectOnScreen();
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_FALSE(view()->PickWaiting());
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);

    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    EXPECT_THROW(document().Utility().GetPoint("Selecione o ponto:"), CadError);
    EXPECT_FALSE(view()->PickWaiting());
}

// The six greys of the colour numbers end on white, as CAD programs show them:
// 51 plus five even steps of 204 / 5 = 40.8, whole parts 91, 132, 173, 214, 255.
TEST(CadColors, GreysRunFromDarkGreyToWhite) {
    const int expected[] = {51, 91, 132, 173, 214, 255};
    for (int n = 250; n <= 255; ++n) {
        const QColor c = CadColor(n);
        ASSERT_TRUE(c.isValid()) << n;
        EXPECT_EQ(c.rgb(), qRgb(expected[n - 250], expected[n - 250], expected[n - 250])) << n;
    }
}

}  // namespace
}  // namespace vialtrix::ui
