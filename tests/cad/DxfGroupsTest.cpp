// The one writer of DXF group lines, under the transfer file's records and the saved
// drawing alike: how each kind of value becomes its two lines, what is refused, and
// a drawing saved through it read back by our own reader and by ezdxf.
#include "cad/DxfWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "support/DxfCheck.h"

namespace vialtrix {
namespace {

std::string Written(const std::function<void(DxfGroups&)>& write) {
    std::string out;
    DxfGroups groups(out);
    write(groups);
    return out;
}

// A code given as a number is right-aligned in three characters, a code given as
// text stands as written; every line ends CR LF. Reals have 15 significant digits
// and a four-digit exponent; texts are Windows-1252, "\U+XXXX" beyond it.
TEST(DxfGroups, EachKindOfValueAsItsTwoLines) {
    const struct {
        const char* what;
        std::function<void(DxfGroups&)> write;
        std::string lines;
    } cases[] = {
        {"entity name", [](DxfGroups& g) { g.Line(0, "LINE"); }, "  0\r\nLINE\r\n"},
        {"whole number", [](DxfGroups& g) { g.Line(62, 3); }, " 62\r\n3\r\n"},
        {"negative whole number", [](DxfGroups& g) { g.Line(370, -3); }, "370\r\n-3\r\n"},
        {"code as written", [](DxfGroups& g) { g.Line("  10", "0.00"); }, "  10\r\n0.00\r\n"},
        // 2.5 = 2.50000000000000 · 10^0; −0.125 = −1.25000000000000 · 10^−1.
        {"real", [](DxfGroups& g) { g.Real(40, 2.5); }, " 40\r\n 2.50000000000000E+0000\r\n"},
        {"real below one", [](DxfGroups& g) { g.Real(" 50", -0.125L); }, " 50\r\n-1.25000000000000E-0001\r\n"},
        {"point",
         [](DxfGroups& g) {
             g.Point(10, {1, -2, 0});
         },
         " 10\r\n 1.00000000000000E+0000\r\n 20\r\n-2.00000000000000E+0000\r\n 30\r\n 0.00000000000000E+0000\r\n"},
        {"text of Windows-1252", [](DxfGroups& g) { g.Text(1, "Seção", "o texto"); }, "  1\r\nSe\xE7\xE3o\r\n"},
        {"text beyond it", [](DxfGroups& g) { g.Text(1, "Ω", "o texto"); }, "  1\r\n\\U+03A9\r\n"},
        {"extended data",
         [](DxfGroups& g) {
             g.XData({"VIALTRIX", "PIH-1", ""});
         },
         "1001\r\nVIALTRIX\r\n1000\r\nPIH-1\r\n1000\r\n\r\n"},
        {"extended data without a name",
         [](DxfGroups& g) {
             g.XData({" \t", "PIH-1"});
         },
         ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.lines) << c.what;
}

TEST(DxfGroups, ValuesThatCannotStandInALineAreRefused) {
    const std::string longest(255, 'x');
    EXPECT_EQ(Written([&](DxfGroups& g) { g.XDatum(1000, longest); }), "1000\r\n" + longest + "\r\n");
    const struct {
        const char* what;
        std::function<void(DxfGroups&)> write;
    } refused[] = {
        {"line break in a text", [](DxfGroups& g) { g.Text(1, "km 1\nkm 2", "o texto"); }},
        {"carriage return in extended data", [](DxfGroups& g) { g.XDatum(1000, "a\rb"); }},
        {"extended string of 256 bytes", [&](DxfGroups& g) { g.XDatum(1000, longest + "x"); }},
        {"extended data without even a name", [](DxfGroups& g) { g.XData({}); }},
        {"real that is not finite", [](DxfGroups& g) { g.Real(40, std::numeric_limits<double>::infinity()); }},
    };
    for (const auto& r : refused) EXPECT_THROW(Written(r.write), DxfWriteError) << r.what;
}

// A line, a text and a block inserted with its attribute, saved as a drawing: our
// reader gives every value back, and ezdxf recovers and audits it clean.
TEST(DxfGroups, SavedDrawingReadBackByOurReaderAndByEzdxf) {
    CadApplication app;
    CadDocument& doc = app.Documents().Add();
    doc.RegisteredApplications().Add("VIALTRIX");
    CadEntityData line;
    line.kind = CadEntityKind::Line;
    line.layer = "Eixo";
    line.vertices = {{0, 0, 0, 0}, {100, 50, 0, 0}};
    line.xdata = {{1001, "VIALTRIX"}, {1000, "eixo"}};
    doc.Layers().Add("Eixo").color = 1;
    doc.ModelSpace().Add(line);
    CadEntityData text;
    text.kind = CadEntityKind::Text;
    text.point = {5, 7, 0};
    text.height = 2.5;
    text.rotation = 30;
    text.text = "Ponte sobre o córrego";
    doc.ModelSpace().Add(text);
    CadBlock& block = doc.Blocks().Add("MARCO");
    block.basePoint = {1, 1, 0};
    CadEntityData definition;
    definition.kind = CadEntityKind::AttributeDefinition;
    definition.attributes = {{"ESTACA", "0", "Estaca", {3, 1, 0}, 2, 0}};
    block.entities.push_back(definition);
    const CadEntityPtr insert = doc.ModelSpace().InsertBlock({10, 20, 0}, "MARCO", 2, 2, 2, 90);
    insert->SetAttributeText(0, "12+5,00");
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "grupos.dxf").string();
    doc.SaveAs(path);

    const DxfDrawing read = ReadDxfFile(path);
    ASSERT_EQ(read.entities.size(), 3u);
    const CadEntityData& l = read.entities[0];
    EXPECT_EQ(l.kind, CadEntityKind::Line);
    EXPECT_EQ(l.layer, "Eixo");
    EXPECT_EQ(l.vertices[1], (CadVertex{100, 50, 0, 0}));
    EXPECT_EQ(l.xdata, line.xdata);
    const CadEntityData& t = read.entities[1];
    EXPECT_EQ(t.kind, CadEntityKind::Text);
    EXPECT_EQ(t.text, "Ponte sobre o córrego");
    EXPECT_EQ(t.point, (CadPoint{5, 7, 0}));
    EXPECT_EQ(t.height, 2.5);
    EXPECT_EQ(t.rotation, 30);
    const CadEntityData& i = read.entities[2];
    EXPECT_EQ(i.kind, CadEntityKind::Insert);
    EXPECT_EQ(i.blockName, "MARCO");
    EXPECT_EQ(i.scale, (CadPoint{2, 2, 2}));
    EXPECT_EQ(i.rotation, 90);
    ASSERT_EQ(i.attributes.size(), 1u);
    EXPECT_EQ(i.attributes[0].tag, "ESTACA");
    EXPECT_EQ(i.attributes[0].text, "12+5,00");
    // The definition 2 units right of the base point, scaled by 2 and turned 90°:
    // 4 units above the insertion point, (10, 24); its height 2 · 2 = 4.
    EXPECT_NEAR(i.attributes[0].point.x, 10, 1e-12);
    EXPECT_NEAR(i.attributes[0].point.y, 24, 1e-12);
    EXPECT_EQ(i.attributes[0].height, 4);
    ASSERT_EQ(read.blocks.size(), 1u);
    EXPECT_EQ(read.blocks[0].name, "MARCO");
    EXPECT_EQ(read.blocks[0].basePoint, (CadPoint{1, 1, 0}));

    EXPECT_EQ(test::EzdxfAudit(path), "errors 0 fixes 0 entities 3");
}

}  // namespace
}  // namespace vialtrix
