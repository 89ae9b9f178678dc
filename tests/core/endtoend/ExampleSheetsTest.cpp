// The bundled example's sheets: cross sections and plan-and-profile drawn into the
// stand-in CAD program after the project is calculated, saved as DXF, read clean
// by ezdxf and plotted by LibreCAD. One sheet of each kind is kept as a picture in
// the tests' folder (pictures/) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <filesystem>
#include <map>
#include <string>

#include "core/commands/cadlink/CadLink.h"
#include "cad/CadModel.h"
#include "core/common/FileIO.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/drawings/CrossSectionSheets.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/ProfileSheets.h"
#include "core/drawings/SheetFormat.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "support/DxfCheck.h"
#include "support/ExampleCadFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

const ReportClock kClock = [] { return ReportDate{2026, 12, 12}; };

using test::Said;

// The whole alignment as one strip, unturned: the sheet frame is the real one.
PlanStrip WholeRoad(const Project& project) {
    PlanStrip strip;
    const StringGrid& est = project.estgrid;
    long double low = 1e300L, high = -1e300L;
    for (int r = 1; r < est.RowCount(); ++r) {
        tPt w = DrawingPoint(CellNumber(est, kStationTableName, est::kEste, r),
                             CellNumber(est, kStationTableName, est::kNorte, r));
        w.LinhaEstaca = r;
        low = std::min(low, w.Y), high = std::max(high, w.Y);
        strip.window.push_back(w);
        strip.real.push_back(w);
        strip.sections.push_back(project.SecoesProjeto[static_cast<std::size_t>(r)]);
    }
    strip.window.push_back(strip.window.back());
    strip.window.push_back(strip.window.back());
    strip.pihs = std::make_shared<const PlanPihs>(project.pihgrid);
    strip.profileTopY = low - 200, strip.sheetBottom = low - 300, strip.sheetTop = high + 200;
    strip.xLeft = strip.window[0].X;
    strip.pStart = 0, strip.pEnd = strip.window[static_cast<std::size_t>(strip.Last())].X - strip.xLeft;
    return strip;
}

class ExampleSheets : public test::ExampleWithCad {
protected:
    void SetUp() override {
        ExampleWithCad::SetUp();
        ASSERT_TRUE(OpenProject(project, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
        ASSERT_TRUE(CalculateStationing(project, ui)) << Said(ui);
        ASSERT_TRUE(CalculateGrade(project, ui)) << Said(ui);
        ASSERT_TRUE(CalculateProject(project, ui)) << Said(ui);
        ASSERT_TRUE(ui.errors.empty()) << Said(ui);
        ui.Log().Clear();
    }
    // The entities of the sheet whose lower left corner is (x0, y0) as a drawing of
    // their own, plotted to pictures/<name>.png.
    void KeepPicture(const std::string& name, double x0, double y0) {
        CadDocument& all = app->ActiveDocument();
        CadDocument& one = app->Documents().Add();
        const double w = static_cast<double>(project.sheets.SheetWidth),
                     h = static_cast<double>(project.sheets.SheetHeight);
        const auto inside = [&](double x, double y) {
            return x >= x0 - 1e-6 && x <= x0 + w && y >= y0 - 1e-6 && y <= y0 + h;
        };
        for (const CadEntityPtr& e : all.ModelSpace().Entities()) {
            const CadEntityData& d = e->Data();
            const bool in =
                d.vertices.empty() ? inside(d.point.x, d.point.y) : inside(d.vertices[0].x, d.vertices[0].y);
            if (!in) continue;
            if (d.kind == CadEntityKind::Insert)
                one.Blocks().Add(d.blockName).entities = all.Blocks().Find(d.blockName)->entities;
            one.AddEntity(d);
        }
        // Beside the test program (reading a project moves the working folder).
        const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "pictures";
        fs::create_directories(folder);
        const std::string dxf = (folder / (name + ".dxf")).string();
        one.SaveAs(dxf);
        // Plotted without units, so that LibreCAD fits the sheet to its page instead of
        // laying out a page hundreds of metres wide.
        std::string bytes = ReadFileBytes(dxf);
        const std::string metres = "$INSUNITS\r\n 70\r\n6\r\n";
        if (const std::size_t at = bytes.find(metres); at != std::string::npos)
            bytes.replace(at, metres.size(), "$INSUNITS\r\n 70\r\n0\r\n");
        WriteFileAtomically(dxf, bytes);
        ASSERT_GT(test::LibreCadPdfSize(dxf), 0) << name;
        const std::string pdf = (folder / (name + ".pdf")).string();
        EXPECT_EQ(
            std::system(
                ("pdftoppm -png -singlefile -scale-to 1600 '" + pdf + "' '" + (folder / name).string() + "'").c_str()),
            0);
        EXPECT_TRUE(fs::exists(folder / (name + ".png")));
    }
    // The whole drawing saved and read clean by ezdxf.
    void ExpectCleanDrawing(const std::string& name) {
        const std::string saved = (root / (name + ".dxf")).string();
        app->ActiveDocument().SaveAs(saved);
        EXPECT_EQ(test::EzdxfAudit(saved).substr(0, 16), "errors 0 fixes 0") << name;
    }
    // The whole drawing saved under `name` and put through the layout check (ezdxf
    // and its bounding boxes): everything inside the inner border of its sheet and
    // clear of the title block, no two texts (and, with `sections`, no two cross
    // sections) over each other, no unplottable bulge, the drawing no larger than
    // its sheets. LibreCAD's plots and a picture of the first sheet go to
    // pictures/layout beside the test program.
    void ExpectSheetsLaidOut(const std::string& name, bool sections, bool textsApart = true,
                             bool linesClearOfTexts = true, const std::string& backgroundLayer = "") {
        ASSERT_TRUE(ui.errors.empty()) << Said(ui);
        const std::string saved = (root / (name + ".dxf")).string();
        app->ActiveDocument().SaveAs(saved);
        const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "pictures" / "layout";
        const std::string report =
            test::SheetLayoutReport(saved, folder.string(), sections, textsApart, linesClearOfTexts, backgroundLayer);
        EXPECT_TRUE(test::SheetLayoutPassed(report)) << name << ":\n" << report;
    }

    // The plan strips' station numbers of the drawing saved as `dxf`, read by ezdxf: on
    // every sheet as many numbers as whole stations' (double) ticks, each on the line of
    // its own tick, crossed by no line and over no text; every whole station of the
    // road (a label of digits, or the station after " = ", a multiple of the labelled
    // interval) on some sheet.
    void ExpectEveryStationNumbered(const std::string& dxf) {
        const long double interval = std::stold(project.settings.ttie);
        std::string whole;
        for (int r = 1; r < project.estgrid.RowCount(); ++r) {
            const std::string label = Trim(project.estgrid.Cell(est::kLabel, r));
            const std::string station = label.substr(label.rfind(' ') == std::string::npos ? 0 : label.rfind(' ') + 1);
            if (label.empty() || label.find_first_not_of("0123456789 =") != std::string::npos) continue;
            if (std::fmod(std::stold(station), interval) == 0) whole += label + "\n";
        }
        const std::string list = dxf + ".estacas.txt";
        WriteFileAtomically(list, whole);
        const std::string report = test::PlanStationNumbersReport(dxf, project.settings.ttlest, list);
        EXPECT_TRUE(test::SheetLayoutPassed(report)) << dxf << ":\n" << report;
    }

    Project project;
};

// The example's sections reach 20 m each side: columns 50 m apart (25 cm at 1:200)
// on A1 sheets, as a designer would set them.
TEST_F(ExampleSheets, CrossSectionSheetsOfTheWholeRoad) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.cbf = "A1";
    project.settings.eeh = "25";
    bdstClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    int sections = 0, formats = 0;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) {
        sections += CadUpper(e->Data().layer) == "SECAO_PROJETO";
        formats += e->Data().kind == CadEntityKind::Insert;
    }
    int withDesign = 0;
    for (int r = 1; r < project.estgrid.RowCount(); ++r)
        withDesign += project.SecoesProjeto[static_cast<size_t>(r)].NumPontos > 1;
    EXPECT_EQ(sections, withDesign);
    EXPECT_GT(formats, 1);
    ExpectCleanDrawing("secoes");
    KeepPicture("folha-secoes", 0, 0);
}

// The layout check over every cross-section sheet: the example's own settings (A3,
// 1:200, columns 7 cm apart), the same on A1, and on A3 with the cut and fill areas
// and the crossfalls written under every section.
TEST_F(ExampleSheets, CrossSectionSheetsLaidOutOnA3) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.cbf = "A3";
    bdstClick(project, ui, kClock);
    ExpectSheetsLaidOut("secoes-A3", true);
}

TEST_F(ExampleSheets, CrossSectionSheetsLaidOutOnA1) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.cbf = "A1";
    bdstClick(project, ui, kClock);
    ExpectSheetsLaidOut("secoes-A1", true);
}

TEST_F(ExampleSheets, CrossSectionSheetsWithAreasAndCrossfallsLaidOut) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.cbf = "A3";
    project.settings.cbav = true;
    project.settings.checkelevplat = true;
    bdstClick(project, ui, kClock);
    ExpectSheetsLaidOut("secoes-A3-areas", true);
}

TEST_F(ExampleSheets, PlanAndProfileSheetsOfTheWholeRoad) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    int formats = 0;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities())
        formats += e->Data().kind == CadEntityKind::Insert;
    EXPECT_GT(formats, 1);
    ExpectCleanDrawing("perfil");
    KeepPicture("folha-perfil", 0, 0);
}

// The example's culvert report: with "Desenhar Bueiros no perfil" ticked the profile
// windows show its cell culvert at the inserted station "Bueiro" (second type) and
// its pipes (first type), each label with its symbol.
TEST_F(ExampleSheets, PlanAndProfileSheetsShowTheExampleCulverts) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.dbp = true;
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    std::map<std::string, int> labels, symbols;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) {
        const CadEntityData& d = e->Data();
        if (CadUpper(d.layer) != "PERFIL_BUEIRO") continue;
        if (d.kind == CadEntityKind::Text) ++labels[d.text];
        if (d.kind == CadEntityKind::Insert) ++symbols[CadUpper(d.blockName)];
    }
    EXPECT_GE(labels["BSCC 1.00x1.00"], 1);
    EXPECT_GE(labels["BSTC D=0.80"], 6);
    EXPECT_EQ(symbols["BLOCO_BUEIRO60"], labels["BSCC 1.00x1.00"]);
    EXPECT_EQ(symbols["BLOCO_BUEIRO40"], labels["BSTC D=0.80"]);
    EXPECT_EQ(labels.size(), 2u);
}

// With "Gráfico da S. Elevação" ticked and the superelevation calculated, every
// window part gets the axis and the two edge lines under its profile (besides the
// upright leaders of the values that stand away from their lines).
TEST_F(ExampleSheets, PlanAndProfileSheetsWithTheSuperelevationGraph) {
    ASSERT_TRUE(RecalculateSuperelevation(project, ui, true)) << Said(ui);
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.ppgse = true;
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    std::map<std::string, int> lines;
    std::vector<double> axis;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) {
        const CadEntityData& d = e->Data();
        if (d.kind != CadEntityKind::LwPolyline || d.vertices.front().x == d.vertices.back().x) continue;
        ++lines[CadUpper(d.layer)];
        if (CadUpper(d.layer) == "PERFIL_SUPELEV_EI")
            for (const auto& v : d.vertices) axis.push_back(v.y);
    }
    const int axes = lines["PERFIL_SUPELEV_EI"];
    EXPECT_GT(axes, 0);
    EXPECT_EQ(lines["PERFIL_SUPELEV_BD"], axes);
    EXPECT_EQ(lines["PERFIL_SUPELEV_BE"], axes);
    ExpectCleanDrawing("perfil-superelevacao");
    KeepPicture("folha-perfil-superelevacao", 0, 0);
}

// Everything the plan-and-profile command draws stands inside the format's border
// and above its title block (the drawing area of its sheet), on every size, with and
// without the superelevation graph, the window sized to the format as a change of
// format does; only the format blocks themselves lie outside.
// A text takes its characters × its height along its direction and from a third of
// its height under its baseline to its height over it; a symbol its block's points.
struct SheetCase {
    const char* format;
    bool graph;
    bool bands = false;     // the grade, ground and distance bands too
    bool vertical = false;  // station names upright ("Vert")
};
std::string SheetCaseName(const testing::TestParamInfo<SheetCase>& info) {
    return std::string(info.param.format) + (info.param.graph ? "WithGraph" : "") +
           (info.param.bands ? "AndBands" : "") + (info.param.vertical ? "Vert" : "");
}
// The example's plan-and-profile sheets drawn on the case's format, with the
// superelevation graph when the case asks for it.
class SheetCaseFixture : public ExampleSheets, public testing::WithParamInterface<SheetCase> {
protected:
    void DrawPlanAndProfileSheets(bool culverts) {
        if (GetParam().graph) {
            ASSERT_TRUE(RecalculateSuperelevation(project, ui, true)) << Said(ui);
            project.settings.ppgse = true;
        }
        project.settings.cbfp = GetParam().format;
        project.settings.ppcg = project.settings.ppct = project.settings.pppg = GetParam().bands;
        project.settings.rghv = GetParam().vertical ? 1 : 0;
        project.settings.dbp = culverts;
        SizeProfileWindow(project, ui);
        picks->points = {MakeCadPoint(0, 0, 0)};
        dppClick(project, ui, kClock);
    }
};
class ExampleSheetAreas : public SheetCaseFixture {};
TEST_P(ExampleSheetAreas, EverythingInsideTheDrawingAreaOfItsSheet) {
    ASSERT_NO_FATAL_FAILURE(DrawPlanAndProfileSheets(project.settings.dbp));
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    const SheetState& sheet = project.sheets;
    const SheetDrawingArea area = DrawingAreaOf(sheet);
    const double pitch = static_cast<double>(sheet.SheetWidth) +
                         std::stod(project.settings.ppef) / 100 * static_cast<double>(sheet.SheetHScale);
    CadDocument& doc = app->ActiveDocument();
    int outside = 0, checked = 0;
    for (const CadEntityPtr& e : doc.ModelSpace().Entities()) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Insert && CadUpper(d.layer) == CadUpper(project.settings.pplfor)) continue;
        std::vector<std::pair<double, double>> points;
        const auto turned = [&](double x, double y, double along, double across) {
            const double a = d.rotation * 3.14159265358979323846 / 180;
            points.emplace_back(x + along * std::cos(a) - across * std::sin(a),
                                y + along * std::sin(a) + across * std::cos(a));
        };
        switch (d.kind) {
            case CadEntityKind::Text: {
                const double n = TextCharacters(d.text) * d.height;
                for (const double along : {0.0, n})
                    for (const double across : {-d.height / 3, d.height}) turned(d.point.x, d.point.y, along, across);
                break;
            }
            case CadEntityKind::Circle:
                points = {{d.point.x - d.radius, d.point.y - d.radius}, {d.point.x + d.radius, d.point.y + d.radius}};
                break;
            case CadEntityKind::Insert:
                for (const CadEntityData& b : doc.Blocks().Find(d.blockName)->entities) {
                    for (const CadVertex& v : b.vertices)
                        turned(d.point.x, d.point.y, v.x * d.scale.x, v.y * d.scale.y);
                    if (b.vertices.empty()) turned(d.point.x, d.point.y, b.point.x * d.scale.x, b.point.y * d.scale.y);
                }
                break;
            default:
                for (const CadVertex& v : d.vertices) points.emplace_back(v.x, v.y);
        }
        if (points.empty()) continue;
        ++checked;
        const double x0 = std::floor((points[0].first + 1e-6) / pitch) * pitch;
        for (const auto& [x, y] : points) {
            const double tol = 1e-6;
            if (x < x0 + area.left - tol || x > x0 + area.right + tol || y < area.bottom - tol || y > area.top + tol) {
                if (++outside <= 10)
                    ADD_FAILURE() << d.layer << " " << d.text << " at (" << x - x0 << ", " << y << ") outside "
                                  << static_cast<double>(area.left) << " … " << static_cast<double>(area.right) << " × "
                                  << static_cast<double>(area.bottom) << " … " << static_cast<double>(area.top);
                break;
            }
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(outside, 0);
}
INSTANTIATE_TEST_SUITE_P(Formats, ExampleSheetAreas,
                         testing::Values(SheetCase{"A3", false}, SheetCase{"A3", true}, SheetCase{"A1", false},
                                         SheetCase{"A0", true}, SheetCase{"A2", true}, SheetCase{"A4", true},
                                         SheetCase{"A1", true}),
                         SheetCaseName);

// The layout check over every plan-and-profile sheet, A3 (the example's format) and
// A1, with the culverts of the example's report, without and with the superelevation
// graph and the three elevation and distance bands (whose windows are cut more
// often), no two texts over each other and no line through a text, in the plan or
// in the profile. The profile window's full grid is the squared paper its texts
// stand on, not a line through them.
class PlanProfileLayout : public SheetCaseFixture {};
TEST_P(PlanProfileLayout, SheetsLaidOut) {
    ASSERT_NO_FATAL_FAILURE(DrawPlanAndProfileSheets(true));
    const std::string name = std::string("perfil-") + GetParam().format + (GetParam().graph ? "-superelevacao" : "") +
                             (GetParam().bands ? "-cotas" : "") + (GetParam().vertical ? "-vert" : "");
    ExpectSheetsLaidOut(name, false, true, true, project.settings.ppldm);
    ExpectEveryStationNumbered((root / (name + ".dxf")).string());
}
INSTANTIATE_TEST_SUITE_P(Formats, PlanProfileLayout,
                         testing::Values(SheetCase{"A3", false}, SheetCase{"A3", true}, SheetCase{"A1", false},
                                         SheetCase{"A1", true}, SheetCase{"A1", false, true},
                                         SheetCase{"A3", true, true}, SheetCase{"A3", false, true},
                                         SheetCase{"A3", false, true, true}, SheetCase{"A1", true, true, true}),
                         SheetCaseName);

// The plan strips of the plan-and-profile sheets, A3 and A1: no text of the plan
// (station numbers, notable stations, PIH data, grid coordinates) has a line of the
// plan through it (the road's lines, the slope ticks, PIH marks, the grid, the north
// arrow), lies on another text or stands within a millimetre of the border. The
// profile half is left to its own checks.
bool PlanFault(const std::string& upper) {
    const std::size_t text = upper.find(" ON PLANTA_");
    const std::size_t other = std::min(upper.find(" IS CROSSED BY "), upper.find(" OVERLAPS "));
    if (text == std::string::npos || text > other) return false;
    return other == std::string::npos || upper.find(" ON PLANTA_", other) != std::string::npos;
}
class PlanStripLayout : public SheetCaseFixture {};
TEST_P(PlanStripLayout, PlanTextsClear) {
    ASSERT_NO_FATAL_FAILURE(DrawPlanAndProfileSheets(false));
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    const std::string saved = (root / (std::string("planta-") + GetParam().format + ".dxf")).string();
    app->ActiveDocument().SaveAs(saved);
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "pictures" / "layout";
    std::istringstream report(test::SheetLayoutFaults(saved, folder.string()));
    std::string plan;
    for (std::string line; std::getline(report, line);)
        if (PlanFault(CadUpper(line))) plan += line + "\n";
    EXPECT_EQ(plan, "");
    ExpectEveryStationNumbered(saved);
}
INSTANTIATE_TEST_SUITE_P(Formats, PlanStripLayout, testing::Values(SheetCase{"A3", false}, SheetCase{"A1", false}),
                         SheetCaseName);

// What the plan-and-profile sheets show of the road, measured in the saved drawing
// by tests/scripts/profile_sheet_check.py (ezdxf): on every sheet the ground and
// the grade inside the window over the whole of the sheet's road, each station drawn
// at a labelled whole-metre datum, and every station's band values and name beside
// it. A3 (the example's format) and A1, with and without the three elevation and
// distance bands and the superelevation graph, and with the names upright ("Vert").
struct ProfileCase {
    const char* format;
    bool bands, graph, vertical;
    bool sized = true;  // the window sized to the format; else the example's own sizes
};
std::string ProfileCaseName(const testing::TestParamInfo<ProfileCase>& info) {
    const ProfileCase& c = info.param;
    return std::string(c.format) + (c.bands ? "Bands" : "") + (c.graph ? "Graph" : "") + (c.vertical ? "Vert" : "") +
           (c.sized ? "" : "AsStored");
}
std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
    }
    return out + "\"";
}
class ExampleProfileSheets : public ExampleSheets, public testing::WithParamInterface<ProfileCase> {
protected:
    // With the superelevation graph, the crossfalls of station row r its values show.
    std::string Crossfalls(int r) const {
        const StringGrid& g = project.gridelevacao;
        if (!project.settings.ppgse || r >= g.RowCount()) return "";
        const auto number = [&](int column) {
            const std::string cell = Trim(g.Cell(column, r));
            return cell.empty() ? std::string("0") : cell;
        };
        return ", \"left\": " + number(crossfall::kLeft) + ", \"right\": " + number(crossfall::kRight);
    }
    // The stations, the sheets' stretch and scales, the bands and the layers.
    std::string RoadJson() const {
        const Settings& s = project.settings;
        const StringGrid& est = project.estgrid;
        const double h = std::stod(s.dehp), th = std::stod(s.atq.substr(0, 4)) / 1000 * h;
        std::string json =
            "{\"length\": " + s.ppctp + ", \"start\": " +
            std::to_string(
                static_cast<double>(ParseStationLabel(s.estinicio, std::stold(s.incremento), s.rgNotacaoEstaca))) +
            ", \"exaggeration\": " + std::to_string(h / std::stod(s.devp)) + ", \"textHeight\": " + std::to_string(th) +
            ", \"labelHeight\": " + std::to_string(std::stod(s.ttm.substr(0, 4)) / 1000 * h) +
            ", \"bands\": {\"grade\": " + (s.ppcg ? "true" : "false") + ", \"ground\": " + (s.ppct ? "true" : "false") +
            ", \"distances\": " + (s.pppg ? "true" : "false") + ", \"stations\": " + (s.ppest ? "true" : "false") +
            ", \"vertical\": " + (s.rghv == 1 ? "true" : "false") + "}" +
            ", \"drawn\": {\"ground\": " + (s.ppdp ? "true" : "false") + ", \"grade\": " + (s.ppdg ? "true" : "false") +
            "}" + ", \"layers\": {\"format\": " + JsonText(s.pplfor) + ", \"grid\": " + JsonText(s.ppldm) +
            ", \"table\": " + JsonText(s.ppldq) + ", \"ground\": " + JsonText(s.ppldp) +
            ", \"grade\": " + JsonText(s.ppldg) + ", \"piv\": " + JsonText(s.pplpiv) + ", \"geology\": [" +
            JsonText(s.pplcv) + ", " + JsonText(s.ppl1c) + ", " + JsonText(s.ppl2c) + ", " + JsonText(s.ppl3c) + "]" +
            (s.ppgse ? ", \"graph\": [" + JsonText(s.pplgse_ei) + ", " + JsonText(s.pplgse_bd) + ", " +
                           JsonText(s.pplgse_be) + "]"
                     : std::string()) +
            "}, \"stations\": [";
        for (int r = 1; r < est.RowCount(); ++r)
            json += std::string(r > 1 ? ", " : "") + "{\"name\": " + JsonText(est.Cell(est::kLabel, r)) +
                    ", \"description\": " + JsonText(est.Cell(est::kDescription, r)) +
                    ", \"p\": " + Trim(est.Cell(est::kProgressiva, r)) +
                    ", \"ground\": " + JsonText(est.Cell(est::kGround, r)) +
                    ", \"grade\": " + JsonText(est.Cell(est::kGrade, r)) + Crossfalls(r) + "}";
        return json + "]}";
    }
};
TEST_P(ExampleProfileSheets, WholeRoadAndEveryBandValueOnTheSheets) {
    const ProfileCase& c = GetParam();
    if (c.graph) {
        ASSERT_TRUE(RecalculateSuperelevation(project, ui, true)) << Said(ui);
    }
    project.settings.cbfp = c.format;
    project.settings.ppcg = project.settings.ppct = project.settings.pppg = c.bands;
    project.settings.ppgse = c.graph;
    project.settings.rghv = c.vertical ? 1 : 0;
    if (c.sized) SizeProfileWindow(project, ui);
    picks->points = {MakeCadPoint(0, 0, 0)};
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    const std::string name = "perfil-" + ProfileCaseName({c, 0});
    const std::string dxf = (root / (name + ".dxf")).string(), json = (root / (name + ".json")).string();
    app->ActiveDocument().SaveAs(dxf);
    WriteFileAtomically(json, RoadJson());
    const std::string report = test::ProfileSheetReport(dxf, json);
    EXPECT_TRUE(test::SheetLayoutPassed(report)) << name << ":\n" << report;
}
INSTANTIATE_TEST_SUITE_P(Variants, ExampleProfileSheets,
                         testing::Values(ProfileCase{"A3", false, false, false}, ProfileCase{"A3", true, false, false},
                                         ProfileCase{"A3", false, true, false}, ProfileCase{"A3", true, true, false},
                                         ProfileCase{"A1", false, false, false}, ProfileCase{"A1", true, false, false},
                                         ProfileCase{"A1", false, true, false}, ProfileCase{"A1", true, true, false},
                                         ProfileCase{"A3", true, false, true}, ProfileCase{"A1", true, true, true},
                                         ProfileCase{"A3", false, false, false, false}),
                         ProfileCaseName);

// The plan half: a strip of road on every sheet, lying between the profile window
// and the top of its sheet, every station of the road on the axis of some strip.
TEST_F(ExampleSheets, PlanStripsOnEverySheet) {
    picks->points = {MakeCadPoint(0, 0, 0)};
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    const SheetState& sheet = project.sheets;
    const double pitch = static_cast<double>(sheet.SheetWidth) +
                         std::stod(project.settings.ppef) / 100 * static_cast<double>(sheet.SheetHScale);
    std::set<int> formats, plans;
    std::size_t axisVertices = 0;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Insert && CadUpper(d.layer) == CadUpper(project.settings.pplfor))
            formats.insert(static_cast<int>(std::floor(d.point.x / pitch + 1e-9)));
        if (CadUpper(d.layer) != "PLANTA_EIXO") continue;
        plans.insert(static_cast<int>(std::floor(d.vertices.front().x / pitch)));
        for (const auto& v : d.vertices) {
            EXPECT_GT(v.y, static_cast<double>(sheet.ProfileWindowTopY));
            EXPECT_LT(v.y, static_cast<double>(sheet.SheetHeight));
        }
        axisVertices += d.vertices.size();
    }
    EXPECT_EQ(plans, formats);
    EXPECT_GE(axisVertices, static_cast<std::size_t>(project.estgrid.RowCount() - 1));
    ExpectCleanDrawing("planta");
    KeepPicture("folha-planta", pitch, 0);
}

// North arrows go into the drawing with the sheets: one per strip when the command
// succeeds, none when a later phase of a strip stops it (a grid interval that is not
// a number), so a failed command leaves the drawing as it was.
TEST_F(ExampleSheets, NorthArrowsOnlyWithSheetsThatWereDrawn) {
    const auto arrows = [&] {
        int n = 0;
        for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities())
            n += e->Data().kind == CadEntityKind::Insert && CadUpper(e->Data().layer) == "PLANTA_NORTE";
        return n;
    };
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.ttim = "x";
    dppClick(project, ui, kClock);
    EXPECT_FALSE(ui.errors.empty());
    EXPECT_EQ(app->ActiveDocument().ModelSpace().Count(), 0);
    ui.errors.clear();
    picks->points = {MakeCadPoint(0, 0, 0)};
    project.settings.ttim = "100";
    dppClick(project, ui, kClock);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    EXPECT_GE(arrows(), 1);
    int axes = 0;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities())
        axes += CadUpper(e->Data().layer) == "PLANTA_EIXO";
    EXPECT_EQ(arrows(), axes);  // one axis polyline and one arrow per strip
}

// The plan marks over the whole alignment laid unturned as one strip: PIH marks
// with curve data, stations, grid and north arrow, read clean and plotted.
TEST_F(ExampleSheets, PlanMarksOfTheWholeRoadUnturned) {
    project.sheets.SheetHScale = 2000;
    project.settings.ttim = "500";  // a grid the size of the whole road's, kept light
    const PlanStrip strip = WholeRoad(project);
    const PlanTextHeights heights{2, 2, 2};  // 1 mm at 1:2000
    DrawingFrame frame(project, ui);
    ASSERT_TRUE(frame.Attach());
    frame.ReadTextStyle();
    DrawingBatch batch;
    for (const char* layer : {"Planta_Pihs", "Planta_Estaqueamento", "Planta_Malha"}) batch.AddLayer({layer, 7});
    DrawPlanPihMarks(project, strip, heights, batch);
    DrawPlanStations(project, strip, heights, batch);
    DrawPlanGrid(project, strip, heights, batch);
    PlaceBlock(frame.Document(), frame.MajorVersion(), PlanNorthArrow(project, strip));
    frame.Import(batch, {}, {});
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);

    int pihLabels = 0, curveData = 0, arrows = 0;
    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) {
        const CadEntityData& d = e->Data();
        pihLabels += d.kind == CadEntityKind::Text && d.text.starts_with("PIH-");
        curveData += d.kind == CadEntityKind::Text && d.text.starts_with("AC=");
        arrows += d.kind == CadEntityKind::Insert && CadUpper(d.layer) == "PLANTA_NORTE";
    }
    EXPECT_EQ(pihLabels, project.pihgrid.RowCount() - 1);  // the strip holds the whole road
    EXPECT_EQ(curveData, project.pihgrid.RowCount() - 3);  // every interior PIH
    EXPECT_EQ(arrows, 1);

    ExpectCleanDrawing("marcas");
    EXPECT_NE(test::LibreCadPdfSize((root / "marcas.dxf").string()), 0);
}

}  // namespace
}  // namespace vialtrix
