/*
 * Checks how a sheet's size is read from the set files, how the title block's texts are made, and
 * how the format drawing is inserted with them. LoadSheetFormat turns a scale and a format name
 * into a SheetState, returning an error text on failure. That state's SheetFormatFile then goes
 * through SheetFormatBlock to PlaceBlock, and the inserted block's attributes are read back. The
 * fixtures build on each other: SheetFormats seeds the program folder, and TitleBlockInsertion
 * adds a CAD program with one empty document. The last test reads the shipped drawings themselves
 * and compares them with the sizes loaded for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "cad/DxfReader.h"
#include "core/common/FileIO.h"
#include "core/drawings/SheetFormat.h"
#include "support/DxfCheck.h"
#include "support/ProjectFolderTest.h"

using namespace vialtrix;

namespace {

// Compared as a whole set with the tags found in each format drawing, so a missing, additional or
// differently spelt tag fails, while their order does not matter.
const std::set<std::string> kTitleTags{"$CONTEUDO", "$CLIENTE",  "$OBRA",   "$MUNICIPIO", "$LOCAL", "$TRECHO",
                                       "$ARQUIVO",  "$EXTENSAO", "$MESANO", "$FOLHA",     "$ESCALA"};

// Holds no parameter of its own, so that plain TEST_F tests and the two parameterised classes
// below can share it. The base SetUp runs before the seeding.
struct SheetFormats : test::ProjectFolderTest {
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
    }
    // A set "Teste" of our own with these padroes.cfg lines.
    void UseOwnSet(const std::vector<std::string>& lines) {
        // The folder has to exist before padroes.cfg can be written into it. Overwriting
        // formatos.cfg with the folder's name is what makes the following loads take this set
        // instead of Padrao.
        std::filesystem::create_directories(Home() / "formatos" / "Teste");
        WriteTextLines(PathOf("formatos.cfg"), {"Teste"});
        WriteTextLines(PathOf("formatos/Teste/padroes.cfg"), lines);
    }
};

// ---- Loading a size ---------------------------------------------------------

struct SizeCase {
    const char* format;
    const char* scale;
    long double width, height;  // paper metres × scale
    int index;
};
class ShippedSizes : public SheetFormats, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ShippedSizes, PaperMetresTimesTheScale) {
    const SizeCase& c = GetParam();
    SheetState sheet;
    ASSERT_EQ(LoadSheetFormat(sheet, c.scale, c.format), std::nullopt);
    EXPECT_NEAR(static_cast<double>(sheet.SheetWidth), static_cast<double>(c.width), 1e-9);
    EXPECT_NEAR(static_cast<double>(sheet.SheetHeight), static_cast<double>(c.height), 1e-9);
    EXPECT_EQ(sheet.SheetFormatIndex, c.index);
    EXPECT_EQ(sheet.SheetFormatFile, Home().string() + "/formatos/Padrao/" + c.format + ".dwg");
}
INSTANTIATE_TEST_SUITE_P(Formats, ShippedSizes,
                         ::testing::Values(SizeCase{"A3", "200", 84, 59.4, 3},     // 0.420 × 200, 0.297 × 200
                                           SizeCase{"A3", "2000", 840, 594, 3},    // 0.420 × 2000, 0.297 × 2000
                                           SizeCase{"A0", "100", 118.9, 84.1, 0},  // 1.189 × 100, 0.841 × 100
                                           SizeCase{"A4", "500", 148.5, 105, 4},   // 0.297 × 500, 0.210 × 500
                                           SizeCase{"a3", "1000", 630, 297, 5},    // case counts: line 6, 0.630 × 1000
                                           SizeCase{"Especial", "1000", 630, 297, 5}));

TEST_F(SheetFormats, ReadsOnlyAsFarAsTheFormatNeeds) {
    // A2 is line 3: a file of three lines is enough; A3 needs a fourth.
    UseOwnSet({"A0              1.189       0.841", "A1              0.841       0.594",
               "A2              0.594       0.420"});
    SheetState sheet;
    ASSERT_EQ(LoadSheetFormat(sheet, "200", "A2"), std::nullopt);
    EXPECT_NEAR(static_cast<double>(sheet.SheetWidth), 118.8, 1e-9);  // 0.594 × 200
    EXPECT_EQ(sheet.SheetFormatIndex, 2);
    const std::optional<std::string> failed = LoadSheetFormat(sheet, "200", "A3");
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("padroes.cfg na linha 4"), std::string::npos) << *failed;
}

// One way for a load of A3 to fail. Besides the empty list, padroes has a second special form: a
// first line "-" stands for a set file that names a folder without sizes.
struct RefusedCase {
    const char* name;
    std::vector<std::string> padroes;  // empty: no set file at all
    const char* scale;
    const char* message;  // a part of the message
};
class RefusedLoads : public SheetFormats, public ::testing::WithParamInterface<RefusedCase> {};

// A failed load says why and leaves the size of the last good load untouched:
// the sheet commands then draw nothing.
TEST_P(RefusedLoads, SayWhyAndKeepTheLoadedSize) {
    const RefusedCase& c = GetParam();
    SheetState sheet;
    // The good load must come before the files are changed, as it needs the shipped set. It also
    // gives the sheet real values, so that a failed load that cleared or half filled them would
    // show.
    ASSERT_EQ(LoadSheetFormat(sheet, "200", "A3"), std::nullopt);
    const SheetState before = sheet;
    // Without formatos.cfg no set is known; with "Ausente" in it the set is known but its folder
    // was never made; otherwise the case's own lines are read. The cases about the scale use good
    // lines, so only the scale can be refused.
    if (c.padroes.empty())
        std::filesystem::remove(PathOf("formatos.cfg"));
    else if (c.padroes.front() == "-")
        WriteTextLines(PathOf("formatos.cfg"), {"Ausente"});
    else
        UseOwnSet(c.padroes);
    const std::optional<std::string> failed = LoadSheetFormat(sheet, c.scale, "A3");
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find(c.message), std::string::npos) << *failed;
    EXPECT_EQ(sheet.SheetWidth, before.SheetWidth);
    EXPECT_EQ(sheet.SheetHeight, before.SheetHeight);
    EXPECT_EQ(sheet.SheetFormatFile, before.SheetFormatFile);
}
const std::vector<std::string> kA3Lines{"x", "x", "x", "A3              0.420       0.297"};
// Each case's name becomes part of its test's name, which gtest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Loads, RefusedLoads,
    ::testing::Values(
        RefusedCase{"NoSetFile", {}, "200", "formatos.cfg não Encontrado"},
        RefusedCase{"NoSizesFile", {"-"}, "200", "Arquivos de Formatos no diretório Ausente não Encontrado."},
        RefusedCase{"SizeNotANumber", {"x", "x", "x", "A3              0,420       0.297"}, "200", "linha 4"},
        RefusedCase{"SizeZero", {"x", "x", "x", "A3              0.000       0.297"}, "200", "linha 4"},
        RefusedCase{"HeightMissing", {"x", "x", "x", "A3              0.420"}, "200", "linha 4"},
        RefusedCase{"ScaleZero", kA3Lines, "0", "escala horizontal \"0\""},
        RefusedCase{"ScaleNegative", kA3Lines, "-200", "escala horizontal"},
        RefusedCase{"ScaleNotANumber", kA3Lines, "1:200", "escala horizontal"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Title block ------------------------------------------------------------

TEST(TitleBlockTexts, FileMonthAndLength) {
    // The name is what follows the last separator, backslash or slash, whichever platform runs the
    // test, less its extension in either case. A hyphen in the name stays.
    EXPECT_EQ(TitleBlockFileText("D:\\obras\\trecho1.prj"), "trecho1");
    EXPECT_EQ(TitleBlockFileText("/home/ana/obras/BR-101.PRJ"), "BR-101");
    EXPECT_EQ(TitleBlockFileText(""), "");
    EXPECT_EQ(MonthYearText({2026, 3, 9}), "03/26");
    EXPECT_EQ(MonthYearText({2000, 12, 31}), "12/00");
    EXPECT_EQ(RoadLengthText(0, 50000), "50.000 km");
    EXPECT_EQ(RoadLengthText(1000, 1234.5678L), "0.235 km");  // 0.2345678 rounds up
    // Characters are counted, not bytes: in UTF-8 the Á takes two bytes, which would make 13. The
    // space at the end counts too.
    EXPECT_EQ(TextCharacters("ÁREA CORTE= "), 12);
}

// The app is declared before doc, because members are initialised in order and doc refers to a
// document that the app owns. The values of project and title all differ, so a value written under
// another's tag shows up.
struct TitleBlockInsertion : SheetFormats {
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>();
    CadDocument& doc = app->Documents().Add();
    TitleBlockProject project{"DER-XX", "Duplicação", "Vila Nova", "Serra", "km 10 - km 60", "D:\\obras\\trecho1.prj"};
    SheetTitle title{"7", "200", "SEÇÕES TRANSVERSAIS", "50.000 km"};

    // Keyed by the tag as the block spells it; if a tag occurred twice, the later text would
    // replace the earlier.
    std::map<std::string, std::string> Attributes(const CadEntityPtr& block) {
        std::map<std::string, std::string> byTag;
        for (const CadAttribute& a : block->GetAttributes()) byTag[a.tag] = a.text;
        return byTag;
    }
};

TEST_F(TitleBlockInsertion, FillsTheElevenTagsOfTheShippedFormat) {
    SheetState sheet;
    ASSERT_EQ(LoadSheetFormat(sheet, "200", "A3"), std::nullopt);
    // The block is named after the file without folder and extension, A3, and the factor 0.2
    // applies to all three axes.
    ASSERT_TRUE(PlaceBlock(
        doc, 20,
        SheetFormatBlock(MakeCadPoint(1000, 2000, 0), sheet.SheetFormatFile, title, 0.2L, project, {2026, 3, 9})));
    const CadEntityPtr block = doc.ModelSpace().Item(0);
    EXPECT_EQ(block->Data().blockName, "A3");
    EXPECT_EQ(block->Data().scale, (CadPoint{0.2, 0.2, 0.2}));
    const std::map<std::string, std::string> expected{{"$CONTEUDO", "SEÇÕES TRANSVERSAIS"},
                                                      {"$CLIENTE", "DER-XX"},
                                                      {"$OBRA", "Duplicação"},
                                                      {"$MUNICIPIO", "Vila Nova"},
                                                      {"$LOCAL", "Serra"},
                                                      {"$TRECHO", "km 10 - km 60"},
                                                      {"$ARQUIVO", "trecho1"},
                                                      {"$EXTENSAO", "50.000 km"},
                                                      {"$MESANO", "03/26"},
                                                      {"$FOLHA", "7"},
                                                      {"$ESCALA", "200"}};
    EXPECT_EQ(Attributes(block), expected);
    // A following sheet names the block defined by the first.
    ASSERT_TRUE(PlaceBlock(doc, 20, SheetFormatBlock(MakeCadPoint(1104, 2000, 0), "A3", title, 0.2L, project, {})));
    // Still one definition after two insertions: the second call gave the bare name and reused the
    // block instead of adding another.
    EXPECT_EQ(doc.BlockTable().Count(), 1);
}

TEST_F(TitleBlockInsertion, TagsCompareWithoutCaseAndOthersKeepTheirText) {
    // The block is defined directly in the document, so no drawing file is involved. Each
    // definition carries a tag and its default text "original", which must survive where the tag
    // is not one of the title block's.
    CadBlock& block = doc.Blocks().Add("Meu");
    for (const char* tag : {"$Folha", "$outro"}) {
        CadEntityData d;
        d.kind = CadEntityKind::AttributeDefinition;
        d.attributes.push_back({tag, "original", "", {}, 2.5, 0});
        block.entities.push_back(d);
    }
    ASSERT_TRUE(PlaceBlock(doc, 15, SheetFormatBlock(MakeCadPoint(0, 0, 0), "Meu", title, 1, project, {})));
    const auto attributes = Attributes(doc.ModelSpace().Item(0));
    EXPECT_EQ(attributes.at("$Folha"), "7");
    EXPECT_EQ(attributes.at("$outro"), "original");
}

// Cells 40 wide from x 0 and 40; the values stand 2 in from their cell's left side,
// 3.5 high, each character as wide as it is high. "Duplicação da Rodovia" (21
// characters, 73.5) is longer than the 40 − 1 − 2 = 37 its cell leaves: it is written
// 37 / 21 high; "7" fits and keeps 3.5. Inserted at scale 2, both heights double.
TEST_F(TitleBlockInsertion, ValueLongerThanItsCellIsWrittenSmaller) {
    // The cells share the side at x 40, so the room for "$OBRA" must end at that nearer side and
    // not at 80, where the second cell ends.
    CadBlock& block = doc.Blocks().Add("Meu");
    for (const auto& [x, tag] : {std::pair{0.0, "$OBRA"}, std::pair{40.0, "$FOLHA"}}) {
        CadEntityData cell;
        for (const auto& [vx, vy] : {std::pair{x, 0.0}, {x + 40, 0.0}, {x + 40, 10.0}, {x, 10.0}})
            cell.vertices.push_back({vx, vy, 0, 0});
        cell.closed = true;
        block.entities.push_back(cell);
        CadEntityData d;
        d.kind = CadEntityKind::AttributeDefinition;
        d.attributes.push_back({tag, "", "", {x + 2, 2, 0}, 3.5, 0});
        block.entities.push_back(d);
    }
    // Its ç and ã count as one character each. Counting UTF-8 bytes would give 23 and a height of
    // 37 / 23 instead of 37 / 21, doubled to about 3.52 by the insertion.
    project.obra = "Duplicação da Rodovia";
    ASSERT_TRUE(PlaceBlock(doc, 20, SheetFormatBlock(MakeCadPoint(0, 0, 0), "Meu", title, 2, project, {})));
    std::map<std::string, double> heights;
    for (const CadAttribute& a : doc.ModelSpace().Item(0)->GetAttributes()) heights[a.tag] = a.height;
    EXPECT_NEAR(heights.at("$OBRA"), 2 * 37.0 / 21, 1e-12);
    EXPECT_NEAR(heights.at("$FOLHA"), 7, 1e-12);
}

// Both refusals return false without throwing and leave the model space empty. The second uses a
// drawing that exists, so there only the 13 can be the cause; the other tests place blocks with 15
// and 20.
TEST_F(TitleBlockInsertion, NoBlockOrAnOldProgramLeavesTheSheetWithoutIt) {
    EXPECT_FALSE(PlaceBlock(
        doc, 20, SheetFormatBlock(MakeCadPoint(0, 0, 0), PathOf("formatos/Padrao/A7.dwg"), title, 1, project, {})));
    SheetState sheet;
    ASSERT_EQ(LoadSheetFormat(sheet, "200", "A3"), std::nullopt);
    EXPECT_FALSE(
        PlaceBlock(doc, 13, SheetFormatBlock(MakeCadPoint(0, 0, 0), sheet.SheetFormatFile, title, 1, project, {})));
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
}

// A block whose layer the CAD program refuses (busy past its 7.5 s of retries)
// stops the placing with the program's error, which the drawing command reports;
// a missing block drawing, by contrast, is passed over.
TEST_F(TitleBlockInsertion, ALayerTheBusyProgramRefusesStopsThePlacing) {
    static ManualCadClock clock;  // outlives the CAD program, which keeps asking it
    app->SetClock(clock);
    app->SetBusy(true);
    BlockInsert format;
    format.layer = "Formato";
    format.block = "A3";
    EXPECT_THROW(PlaceBlock(doc, 20, format), CadError);
    // The program must answer again before the second call, or the layer would be refused once
    // more and the missing drawing never be reached.
    app->SetBusy(false);
    format.block = PathOf("formatos/Padrao/A7.dwg");
    EXPECT_FALSE(PlaceBlock(doc, 20, format));
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
}

// ---- The shipped drawings ---------------------------------------------------

// Each format drawing is the size padroes.cfg gives it (in mm), holds the eleven
// tags, and is read clean by an independent reader.
TEST_F(SheetFormats, ShippedDrawingsMatchTheirSizesAndHoldTheTitleBlock) {
    for (const char* format : {"A0", "A1", "A2", "A3", "A4", "Especial"}) {
        SCOPED_TRACE(format);
        SheetState sheet;
        ASSERT_EQ(LoadSheetFormat(sheet, "1000", format), std::nullopt);  // mm of paper
        const std::string path = CadDrawingFilePath(sheet.SheetFormatFile);
        const DxfDrawing drawing = ReadDxf(ReadFileBytes(path), path);
        // The maxima start at 0 and are compared with the full width and height, so the format's
        // lower left corner has to lie at the drawing's origin. Only vertices are measured, not
        // texts.
        double maxX = 0, maxY = 0;
        std::set<std::string> tags;
        for (const CadEntityData& e : drawing.entities) {
            for (const CadVertex& v : e.vertices) maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
            if (e.kind == CadEntityKind::AttributeDefinition) tags.insert(e.attributes.at(0).tag);
        }
        EXPECT_NEAR(maxX, static_cast<double>(sheet.SheetWidth), 1e-9);
        EXPECT_NEAR(maxY, static_cast<double>(sheet.SheetHeight), 1e-9);
        EXPECT_EQ(tags, kTitleTags);
        // The 16 characters are exactly the length of "errors 0 fixes 0"; whatever the audit
        // writes after them is not compared.
        EXPECT_EQ(test::EzdxfAudit(path).substr(0, 16), "errors 0 fixes 0");
    }
    // The culvert symbols have no size in padroes.cfg and no title block, so they need only hold
    // some entity and pass the same audit.
    for (const char* symbol : {"Bloco_Bueiro40", "Bloco_Bueiro60"}) {
        const std::string path = CadDrawingFilePath(CulvertSymbolPath(symbol));
        EXPECT_FALSE(ReadDxf(ReadFileBytes(path), path).entities.empty()) << symbol;
        EXPECT_EQ(test::EzdxfAudit(path).substr(0, 16), "errors 0 fixes 0") << symbol;
    }
}

}  // namespace
