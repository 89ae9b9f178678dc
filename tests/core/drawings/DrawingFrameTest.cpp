#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "core/commands/cadlink/DxfTransfer.h"
#include "cad/DxfWriters.h"
#include "core/drawings/DrawButtons.h"
#include "core/drawings/DrawingFrame.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

struct DrawingFrameTest : test::DrawingFixture, ::testing::WithParamInterface<const char*> {
    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad(GetParam());
    }
    // A batch of one polyline and one text of the application "TESTE" on "Linhas".
    DrawingBatch Batch(long double x) {
        DrawingBatch batch;
        batch.AddLayer({"Linhas", 3});
        const int xdata = batch.AddXData({"TESTE", project.ArquivoProjeto});
        batch.AddPolyline({DrawingPoint(0, 0), DrawingPoint(x, 5)}, "Linhas", xdata);
        batch.AddText("E 1", "Linhas", DrawingPoint(x, 5), 2.5, 90, xdata);
        return batch;
    }
    void Draw(long double x) {
        DrawingFrame frame(project, ui);
        ASSERT_TRUE(frame.Attach());
        frame.Status("Desenhando Teste ...");
        frame.Progress(1, 3);
        frame.ReadTextStyle();
        frame.Import(Batch(x), {EraseApplication("TESTE")}, {"TESTE"});
    }
};

// The drawing replaces this project's previous one, leaves another project's, and
// ends with status, cursor and progress cleared; the layer gets its colour.
TEST_P(DrawingFrameTest, ReplacesTheProjectsDrawingAndClearsTheStatus) {
    AddForeign("TESTE", "Linhas");
    Draw(10);
    Draw(20);
    const auto mine = OfApplication("TESTE");
    const bool v14 = project.AcadParams.MajorVersion == 14;
    // At version 14 the erase takes every entity of the application, the foreign one too.
    ASSERT_EQ(mine.size(), v14 ? 2u : 3u);
    EXPECT_EQ(mine[mine.size() - 2]->Data().vertices[1].x, 20);
    EXPECT_EQ(mine.back()->Data().text, "E 1");
    EXPECT_EQ(mine.back()->Data().rotation, 90);
    EXPECT_EQ(Doc().Layers().Find("Linhas")->color, 3);
    EXPECT_EQ(Doc().RegisteredApplications().Find("TESTE") != nullptr, v14);  // at version 14 registered by name
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.progress, -1);
    EXPECT_EQ(ui.statusHistory.front(), "Desenhando Teste ...");
}

// A transfer that cannot be written (a coordinate that is not a number) erases
// nothing and imports nothing: the old drawing stays, and the next transfer works.
TEST_P(DrawingFrameTest, AFailedTransferLeavesTheOldDrawing) {
    Draw(10);
    const std::size_t before = Doc().ModelSpace().Count();
    {
        DrawingFrame frame(project, ui);
        ASSERT_TRUE(frame.Attach());
        frame.Status("Desenhando Teste ...");
        EXPECT_THROW(
            frame.Import(Batch(std::numeric_limits<long double>::quiet_NaN()), {EraseApplication("TESTE")}, {"TESTE"}),
            DxfWriteError);
    }
    EXPECT_EQ(static_cast<std::size_t>(Doc().ModelSpace().Count()), before);
    EXPECT_EQ(OfApplication("TESTE").front()->Data().vertices[1].x, 10);
    EXPECT_FALSE(project.DxfFile->IsOpen());
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
    Draw(30);
    EXPECT_EQ(OfApplication("TESTE").front()->Data().vertices[1].x, 30);
}

INSTANTIATE_TEST_SUITE_P(Versions, DrawingFrameTest, ::testing::Values("14.0", "15.0", "20.1s"));

// Layer and colour settings, and positive steps: refused with the setting named.
struct SettingCase {
    const char* layer;
    const char* color;
    bool accepted;
};
class DrawingLayerSettings : public ::testing::TestWithParam<SettingCase> {};
TEST_P(DrawingLayerSettings, ColourIsAWholeCadColour) {
    const SettingCase c = GetParam();
    if (c.accepted) {
        const DrawingLayer layer = ReadDrawingLayer(c.layer, c.color, "Edit11", "Edit12");
        EXPECT_EQ(layer.name, "Alinhamento");
    } else {
        try {
            ReadDrawingLayer(c.layer, c.color, "Edit11", "Edit12");
            FAIL() << "accepted";
        } catch (const DrawingInputError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(c.layer).empty() ? "Edit11" : "Edit12"), std::string::npos)
                << e.what();
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, DrawingLayerSettings,
                         ::testing::Values(SettingCase{"Alinhamento", "4", true},
                                           SettingCase{" Alinhamento ", " 256", true},
                                           SettingCase{"Alinhamento", "0", true}, SettingCase{"Alinhamento", "", false},
                                           SettingCase{"Alinhamento", "4.5", false},
                                           SettingCase{"Alinhamento", "-1", false},
                                           SettingCase{"Alinhamento", "257", false},
                                           SettingCase{"Alinhamento", "azul", false}, SettingCase{"", "4", false}));

// A command reads only its ticked layers: an unticked one with a bad colour stops
// nothing, and the ticked ones keep their order.
TEST(TickedLayers, OnlyTheTickedAreReadInOrder) {
    const std::string eixo = "Eixo", quatro = "4", grade = " Grade", um = "1", nada, azul = "azul";
    const std::vector<DrawingLayer> layers =
        ReadTickedLayers({{true, grade, um, "a", "b"}, {false, nada, azul, "c", "d"}, {true, eixo, quatro, "e", "f"}});
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].name, "Grade");
    EXPECT_EQ(layers[0].color, 1);
    EXPECT_EQ(layers[1].name, "Eixo");
    EXPECT_EQ(layers[1].color, 4);
    EXPECT_EQ(ReadTickedLayer({false, nada, azul, "c", "d"}).name, "");
    EXPECT_THROW(ReadTickedLayer({true, eixo, azul, "c", "d"}), DrawingInputError);
}

TEST(DrawingPositiveSetting, RefusesZeroNegativeAndText) {
    EXPECT_EQ(ReadPositiveSetting(" 10 ", "eid"), 10);
    EXPECT_EQ(ReadPositiveSetting("0.5", "eic"), 0.5L);
    for (const char* bad : {"0", "-1", "", "dez", "nan"}) {
        try {
            ReadPositiveSetting(bad, "eid");
            ADD_FAILURE() << bad;
        } catch (const DrawingInputError& e) {
            EXPECT_NE(std::string(e.what()).find("eid"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A draw button is enabled when its table allows it and the automatic drawing box
// is ticked; "Mostrar no Perfil" follows its table alone. The box switches the other
// six CAD commands too ("Seguir Perfil com Mouse" also needs an open project).
TEST(DrawCommandStates, TablesAndTheAutomaticBoxTogether) {
    Project project;
    project.drawButtons = {true, true, true, false, true, true};
    project.ProjectTabsEnabled = true;
    for (const bool autobox : {true, false}) {
        project.settings.autobox = autobox;
        const DrawCommandStates s = ComputeDrawCommandStates(project);
        EXPECT_EQ(s, (DrawCommandStates{autobox, autobox, autobox, autobox, autobox, true, autobox, autobox, autobox,
                                        autobox, autobox, autobox}));
    }
    project.drawButtons.bdespih = false;
    project.settings.autobox = true;
    EXPECT_FALSE(ComputeDrawCommandStates(project).bdespih);
    project.ProjectTabsEnabled = false;
    EXPECT_FALSE(ComputeDrawCommandStates(project).desperfil);
    EXPECT_TRUE(ComputeDrawCommandStates(project).bselpih);
}

}  // namespace
}  // namespace vialtrix
