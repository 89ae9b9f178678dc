/*
 * Runs the plan-and-profile command and keeps the profile window's size in step with its settings.
 * The command loads scales and sheet size into project.sheets, checks the stations, reads the
 * drawing settings and calculates the offset axis, and only then asks AutoCAD for an insertion
 * point. Profile sheets, their blocks and the plan sheets all go into one DrawingBatch, which is
 * imported as the last step. project.sheets is the state both halves share, so the profile half
 * writes its results there before the plan half is drawn.
 */
#include "core/drawings/ProfileSheets.h"

#include <utility>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanSheets.h"
#include "core/drawings/ProfileSheetBlocks.h"
#include "core/drawings/ProfileSheetSettings.h"
#include "core/drawings/ProfileSheetWriter.h"
#include "core/drawings/SheetFormat.h"
#include "core/project/Project.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/StationTemplates.h"

namespace vialtrix {

namespace {

constexpr const char* kCaption = "Erro no desenho de Planta e Perfil";
constexpr const char* kAborted = "Desenho de Planta e Perfil Abortado!!!";

void DrawPlanAndProfileSheets(Project& project, Ui& ui, const ProfileSheetSettings& c, const ReportClock& clock) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    DrawingBatch batch;
    // An exception inside this body leaves before Import, so a half-filled batch is never handed
    // to the frame.
    RunGuardedDrawing(ui, kCaption, kAborted, [&] {
        ProfileSheetWriter writer(project, ui, c, batch);
        const std::vector<ProfileStation>& stations = writer.Stations();
        // front() and back() below need at least one station.
        if (stations.empty()) throw DrawingInputError("Não há estacas para desenhar.");
        const long double last = stations.back().progressiva;
        const std::string length = RoadLengthText(stations.front().progressiva, last);
        frame.Status("Selecione no AutoCAD ...");
        // The bar's maximum is estimated from the road length, with two steps added because sheet
        // s reports s + 1. With last = 2000 and L = 500 it is 6, and a fourth sheet reports 5.
        const int progressMax = static_cast<int>(Round(last / c.L)) + 2;
        frame.Progress(0, progressMax);
        ui.BringToFront();
        const CadPoint p0 = frame.Document().Utility().GetPoint("Selecione o Ponto do Início do Primeiro Formato: ");
        ui.BringToFront();
        frame.Status("Iniciando desenho ...");
        ui.SetStatusText(1, "Registrando Layers . . .");
        frame.ReadTextStyle();
        for (const DrawingLayer& layer : c.layers) batch.AddLayer(layer);
        ui.SetStatusText(0, "Desenhando Perfil ...");
        const int sheets = ProfileSheetCount(c.P0, last, c.L);
        // Sheets stand in one row: y stays at the picked point and x moves by a sheet width plus
        // the gap, so width 841 and gap 50 put the second corner 891 further right.
        long double x0 = p0.x;
        for (int s = 1; s <= sheets; ++s) {
            ui.SetStatusText(1, "Configurando Escalas . . .");
            writer.Sheet(s, x0, p0.y, project.sheets);
            frame.Progress(s + 1, progressMax);
            x0 += project.sheets.SheetWidth + c.gap;
        }
        // Has to follow the loop, since it takes the insertions the writer holds once its sheets
        // are written.
        AddSheetBlocks(batch, project, c, writer.insertions, length, clock(), frame.MajorVersion());
        project.sheets.SheetTextHeight = c.TH;  // the bands' text height from here on
        project.sheets.ProfileWindowTopX = writer.windowTop.X;
        project.sheets.ProfileWindowTopY = writer.windowTop.Y;
        // Starts from the same picked corner and adds to the same batch. It comes after the three
        // assignments above so that project.sheets already holds this run's text height and window
        // top.
        DrawPlanSheets(project, ui, batch, p0.x, p0.y);
        if (c.formats && c.paperSpace) frame.Document().RegisteredApplications().Add("FORMATO");
        // The batch is moved from here, so anything to be drawn must have been added before this
        // line.
        frame.Import(std::move(batch), {}, {});
    });
    ui.SetStatusText(1, "");
}

// The first station that cannot be drawn, as the box says it; empty when all can.
std::string StationProblem(const Project& project) {
    const StringGrid& g = project.estgrid;
    const struct {
        int col;
        const char* text;
    } needed[] = {{3, "Não Existe a progressiva para desenhar o perfil"},
                  {4, "Não Existe a coodenada N para desenhar traçado"},
                  {5, "Não Existe a coodenada E para desenhar traçado"},
                  {6, "Não Existe a cota do terreno para desenhar o perfil"},
                  {7, "Não Existe a cota do greide para desenhar o perfil"}};
    // Row 0 is not examined. Each row is checked completely before the next, so the message
    // belongs to the topmost incomplete row and, within it, to the first empty column in the
    // table's order. Only emptiness is tested: text that is not a number passes.
    for (int r = 1; r < g.RowCount(); ++r) {
        for (const auto& n : needed)
            if (Trim(g.Cell(n.col, r)).empty()) return n.text;
        const std::string name = TemplateCell(project, r);
        // A row that names no template needs no file, so only its five cells count.
        if (!NamesTemplate(name)) continue;
        const std::string stored = TemplateStoredPath(project, name) + ".tpo";
        if (!FileExists(TemplateFilePath(TemplateStoredPath(project, name))))
            return "Arquivo de seção tipo " + stored + " Não Existe.";
    }
    return {};
}

// Scales, text height and sheet size of the command; false with the reason.
std::optional<std::string> LoadCommandSheet(Project& project) {
    const Settings& s = project.settings;
    SheetState staged = project.sheets;
    try {
        staged.SheetHScale = ReadPositiveSetting(s.dehp, "dehp (Escala Horizontal)");
        staged.SheetVScale = ReadPositiveSetting(s.devp, "devp (Escala Vertical)");
        // The text height is read against the horizontal scale, so SheetHScale must be staged
        // first.
        staged.SheetTextHeight = ReadTextHeightSetting(s.dcbbp, "dcbbp (Tamanho do Texto)", staged.SheetHScale);
    } catch (const DrawingInputError& e) {
        return std::string(e.what());
    }
    if (std::optional<std::string> failed = LoadSheetFormat(staged, s.dehp, s.cbfp)) return failed;
    project.sheets = staged;
    return std::nullopt;
}

}  // namespace

void SizeProfileWindow(Project& project, Ui& ui) {
    const Settings& s = project.settings;
    long double h = 0, v = 0, th = 0;
    // substr(0, 4) passes at most the first four characters of the text size to the number test; a
    // shorter or empty string is taken as it is.
    if (!TryStrToFloatDot(Trim(s.dehp), h) || !(h > 0) || !TryStrToFloatDot(Trim(s.devp), v) || !(v > 0) ||
        !TryStrToFloatDot(Trim(s.dcbbp.substr(0, 4)), th) || !(th > 0))
        return;  // still being typed: the command says what is wrong when it runs
    // Success also stores the new scales, text height and format in project.sheets, which the
    // sizing below reads back.
    if (const std::optional<std::string> failed = LoadCommandSheet(project)) {
        ui.ShowMessage(*failed);
        return;
    }
    const ProfileBands bands{s.ppcg, s.ppct, s.pppg, s.ppdec, s.ppest, s.rghv == 1};
    const SheetState& sheet = project.sheets;
    const SheetDrawingArea area = DrawingAreaOf(sheet);
    const ProfileWindowSize size = SizeProfileWindowFor(
        area.Width(), area.Height(), sheet.SheetHScale, sheet.SheetVScale,
        ProfileBandsHeight(bands, sheet.SheetTextHeight), ProfileTitleColumn(sheet.SheetTextHeight));
    project.settings.ppatp = FormatReal(size.height);
    project.settings.ppctp = FormatReal(size.length);
}

// The checks run in order and the first failure ends the command with a box. The sheet state
// loaded by the first step stays in the project even when a later check fails.
void dppClick(Project& project, Ui& ui, const ReportClock& clock) {
    if (const std::optional<std::string> failed = LoadCommandSheet(project)) {
        ui.ErrorBox(kCaption, *failed + "\n" + kAborted);
        return;
    }
    if (const std::string problem = StationProblem(project); !problem.empty()) {
        ui.ErrorBox(kCaption, problem + "\n" + kAborted);
        return;
    }
    ProfileSheetSettings c;
    try {
        c = ReadProfileSheetSettings(project);
    } catch (const DrawingInputError& e) {
        ui.ErrorBox(kCaption, std::string(e.what()) + "\n" + kAborted);
        return;
    }
    CalculateOffsetAxisCoords(project);
    DrawPlanAndProfileSheets(project, ui, c, clock);
}

}  // namespace vialtrix
