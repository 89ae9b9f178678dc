/*
 * Draws the cross sections of the stations and arranges them on sheets. bdstClick checks the
 * settings and loads the sheet format first, so a bad value stops the command before drawing
 * starts. BuildSections then draws each station about its own axis, because its place depends on
 * extents known only once it is drawn. PlaceSections turns the extents into sheet positions and
 * moves everything into one DrawingBatch, imported in a single step at the end. The template in
 * force lives in the project and changes from row to row, so a station's lines and texts must be
 * made before the walk steps on.
 */
#include "core/drawings/CrossSectionSheets.h"

#include <exception>
#include <utility>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/SectionSheetLayout.h"
#include "core/drawings/SheetFormat.h"
#include "core/project/Project.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/TemplatePlatform.h"
#include "core/commands/sections/Volumes.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

namespace {

constexpr const char* kCaption = "Erro no Desenho das Seções Transversais";
constexpr const char* kContent = "SEÇÕES TRANSVERSAIS";
// The paper (metres) every text of a sheet keeps clear of the inner border.
constexpr long double kBorderMargin = 0.0015L;

// One surface of the sections: its tick box, its layer and its per-station array.
struct SurfaceLayer {
    bool drawn = false;
    DrawingLayer layer;
    // Points at the project's own array, not a copy, so the project must outlive the settings.
    const std::vector<TSecao>* sections = nullptr;
};

// The settings as checked numbers. Lengths for the sheet are already in drawing units; the sheet
// size and drawing area inside `spacing` are filled in later by bdstClick, once the format is
// loaded.
struct SectionSheetSettings {
    long double H = 0, V = 0, TH = 0;
    long double margin = 0, C = 0, D = 0;
    SectionSheetSpacing spacing;
    std::vector<SurfaceLayer> surfaces;  // ground, design, topsoil, categories 1-3
    bool pavement = false, grid = false, formats = false, paperSpace = false;
    bool areas = false, crossfalls = false, drains = false, topsoilInBox = false;
    DrawingLayer pavementLayer, frameLayer, gridLayer, formatLayer;
    std::string scaleText, formatName;
    bool frameTicked = false;
};

// Throws DrawingInputError at the first bad setting, so the order of the reads decides which one
// the designer is told about.
SectionSheetSettings ReadSettings(const Project& project) {
    const Settings& s = project.settings;
    SectionSheetSettings c;
    c.scaleText = s.deh;
    c.formatName = s.cbf;
    c.H = ReadPositiveSetting(s.deh, "deh (Escala Horizontal)");
    c.V = ReadPositiveSetting(s.dev, "dev (Escala Vertical)");
    // Needs c.H, so the horizontal scale has to be read before it.
    c.TH = ReadTextHeightSetting(s.dcbb, "dcbb (Tamanho do Texto)", c.H);
    c.margin = ReadNumberSetting(s.dpap, "dpap (Distância do Primitivo após Projeto)", true);
    c.C = ReadPositiveSetting(s.edit53, "edit53 (Malha: Cotas)");
    c.D = ReadPositiveSetting(s.edit54, "edit54 (Malha: Distancia)");
    // The three spacings are hundredths of a paper unit brought to drawing units: 10 at a
    // horizontal scale of 200 gives 10 / 100 * 200 = 20.
    c.spacing.columnSpacing = ReadPositiveSetting(s.eeh, "eeh (Espaçamento Horizontal entre Eixos)") / 100 * c.H;
    c.spacing.verticalGap = ReadNumberSetting(s.eev, "eev (Espaçamento Vertical entre Seções)", false) / 100 * c.H;
    c.spacing.sheetGap = ReadNumberSetting(s.eeef, "eeef (Espaçamento entre Formatos)", false) / 100 * c.H;
    c.spacing.textHeight = c.TH;
    const auto surface = [&](const LayerSetting& layer, const std::vector<TSecao>& sections) {
        // An unticked surface gets a blank layer without its texts being read, so a bad name or
        // colour there does not stop the command.
        c.surfaces.push_back({layer.ticked, ReadTickedLayer(layer), &sections});
    };
    surface({s.dpri, s.Edit41, s.edit44, "Edit41", "edit44"}, project.SecoesPrimitivo);
    surface({s.dpro, s.Edit49, s.edit50, "Edit49", "edit50"}, project.SecoesProjeto);
    surface({s.dcv, s.Edit51, s.edit52, "Edit51", "edit52"}, project.SecoesCamadaVegetal);
    surface({s.d1categ, s.editsecaocateg1, s.aecorcateg1, "editsecaocateg1", "aecorcateg1"},
            project.SecoesPrimeiraCategoria);
    surface({s.d2categ, s.editsecaocateg2, s.aecorcateg2, "editsecaocateg2", "aecorcateg2"},
            project.SecoesSegundaCategoria);
    surface({s.d3categ, s.editsecaocateg3, s.aecorcateg3, "editsecaocateg3", "aecorcateg3"},
            project.SecoesTerceiraCategoria);
    // The topsoil counts towards the size of the section box only when it is drawn.
    c.topsoilInBox = s.dcv;
    c.pavement = s.drev;
    c.pavementLayer = ReadTickedLayer({c.pavement, s.Edit55, s.edit56, "Edit55", "edit56"});
    // The texts under each section go to the "Quadro" layer whether it is ticked or not.
    c.frameTicked = s.dqua;
    // Read even when unticked, so this name and colour must be valid in either case.
    c.frameLayer = ReadDrawingLayer(s.Edit42, s.edit45, "Edit42", "edit45");
    c.grid = s.dgra;
    c.gridLayer = ReadTickedLayer({c.grid, s.Edit43, s.edit46, "Edit43", "edit46"});
    c.formats = s.dfor;
    c.formatLayer = ReadTickedLayer({c.formats, s.Edit47, s.edit48, "Edit47", "edit48"});
    c.paperSpace = s.rgspace == 1;
    c.areas = s.cbav;
    c.crossfalls = s.checkelevplat;
    c.drains = s.cbvsarg;
    return c;
}

// The layers in the order the command registers them.
void AddLayers(DrawingBatch& batch, const SectionSheetSettings& c) {
    // Where two ticked settings share a layer name, the batch keeps one layer with the colour of
    // the later one, so this order decides the colour.
    for (const SurfaceLayer& s : c.surfaces)
        if (s.drawn) batch.AddLayer(s.layer);
    if (c.pavement) batch.AddLayer(c.pavementLayer);
    if (c.frameTicked) batch.AddLayer(c.frameLayer);
    if (c.grid) batch.AddLayer(c.gridLayer);
    if (c.formats) batch.AddLayer(c.formatLayer);
}

// A text `n` characters long is estimated 1.3 × TH × n wide.
long double TextWidth(const std::string& text, long double th) { return TextCharacters(text) * 1.3L * th; }

void AddSectionTexts(SectionDrawing& drawing, const Project& project, const SectionSheetSettings& c, int row,
                     const TSecao& design) {
    const long double h = 1.3L * c.TH;
    const std::string& layer = c.frameLayer.name;
    const auto text = [&](const std::string& t, long double x, long double dy) {
        drawing.texts.push_back({{t, DrawingPoint(x, -dy * c.TH), h, 0}, layer});
    };
    // Starts the text half its estimated width left of the axis: ten characters at TH 0.5 are
    // taken as 6.5 wide and start at x -3.25.
    const auto centred = [&](const std::string& t, long double dy) { text(t, -TextWidth(t, c.TH) / 2, dy); };
    centred("EST: " + design.Nome, 4.5L);
    if (c.areas) {
        // The cut is read as a number because the drain's area may be added to it; the fill is
        // shown just as its cell holds it.
        long double cut = CellNumber(project.volgrid, "de volumes", vol::kCutArea, row);
        if (c.drains) cut += DrainArea(project, row);
        centred("ÁREA CORTE= " + FormatRealField(cut, 10, 0, 3) + "m2", 6.5L);
        centred("ÁREA ATERRO= " + project.volgrid.Cell(vol::kFillArea, row) + "m2", 8.5L);
    }
    if (c.crossfalls) {
        // The crossfalls of the template in force, as turned for this station: those the
        // section is drawn with, whatever the crossfall table holds besides.
        const TemplatePlatform platform = PlatformOf(project.templateState.ElementosSecaoTipo);
        const std::string left = "e= " + FormatRealField(platform.Crossfall(true), 10, 0, 2) + "%";
        const std::string right = "e= " + FormatRealField(platform.Crossfall(false), 10, 0, 2) + "%";
        // Both texts keep one text width clear of the axis, on the station label's line: a width
        // of 4 puts the left one from -8 to -4 and the right one from 4 to 8.
        text(left, -2 * TextWidth(left, c.TH), 4.5L);
        text(right, TextWidth(right, c.TH), 4.5L);
    }
}

// The lines of one station about axis 0 and base 0.
void AddSection(SectionDrawing& drawing, const Project& project, const SectionSheetSettings& c, int row,
                const SectionBox& box, const SectionFrame& frame) {
    for (const SurfaceLayer& s : c.surfaces) {
        // A surface array may be shorter than the station table; a row beyond its end has no line.
        if (!s.drawn || row >= static_cast<int>(s.sections->size())) continue;
        std::vector<tPt> line = SectionLineVertices((*s.sections)[static_cast<std::size_t>(row)], box, frame);
        // Fewer than two vertices make no line.
        if (line.size() >= 2) drawing.lines.push_back({std::move(line), s.layer.name});
    }
    if (c.pavement) {
        const TemplateState& t = project.templateState;
        // The grade comes from the station table, while the pavement elements come from the
        // template in force for this row.
        const long double grade = CellNumber(project.estgrid, kStationTableName, est::kGrade, row);
        for (auto& line : PavementLayerLines(t.ElementosSecaoTipo, t.NumElementosSecaoTipo, grade, box, frame))
            drawing.lines.push_back({std::move(line), c.pavementLayer.name});
    }
    if (c.grid) {
        // The distance step goes in before the elevation step.
        SheetLines grid = SectionGridLines(box, frame, c.D, c.C, c.TH);
        for (auto& line : grid.lines) drawing.lines.push_back({std::move(line), c.gridLayer.name});
        // The labels join the section's own drawing, so AddPlaced shifts them together with the
        // lines.
        for (SheetText& t : grid.texts) drawing.texts.push_back({std::move(t), c.gridLayer.name});
    }
}

// Moves a station's drawing onto its place in the sheets.
void AddPlaced(DrawingBatch& batch, SectionDrawing& drawing, const SectionPlacement& at) {
    for (SectionDrawing::Line& line : drawing.lines) {
        // Shifts the points in place, which is allowed because they are moved into the batch right
        // after and not used here again.
        for (tPt& p : line.points) p.X += at.axisX, p.Y += at.baseY;
        batch.AddPolyline(std::move(line.points), line.layer, -1);
    }
    for (SectionDrawing::Text& t : drawing.texts)
        batch.AddText(std::move(t.text.text), t.layer,
                      DrawingPoint(t.text.point.X + at.axisX, t.text.point.Y + at.baseY), t.text.height, 0, -1);
    // Leaves the station empty, so it can be placed only once; its extent has to be measured
    // before.
    drawing = {};
}

// The volume groups of the project stay as the volumes left them: the templates
// read for the sheets change only the template in force.
class VolumeGroupsKept {
public:
    // Copies the groups and their counts when made; the destructor puts them back on every way out
    // of the scope, an early return or an exception included.
    explicit VolumeGroupsKept(TemplateState& t)
        : t_(t),
          groups_(t.GruposVolume),
          count_(t.NumGruposVolume),
          previous_(t.GruposVolumeAnterior),
          previousCount_(t.NumGruposVolumeAnterior) {}
    ~VolumeGroupsKept() {
        t_.GruposVolume = groups_, t_.NumGruposVolume = count_;
        t_.GruposVolumeAnterior = previous_, t_.NumGruposVolumeAnterior = previousCount_;
    }

private:
    // A reference, so the template state must outlive this object.
    TemplateState& t_;
    std::vector<TGrupoVol> groups_;
    int count_;
    std::vector<TGrupoVol> previous_;
    int previousCount_;
};

// Keeps the table row beside the drawing, since skipped stations make the position in the list
// differ from the row.
struct StationDrawing {
    int row = 0;
    SectionDrawing drawing;
};

// Builds every section about its own axis; false when an outdated template stopped
// it (the process log says which).
bool BuildSections(Project& project, Ui& ui, DrawingFrame& frame, const SectionSheetSettings& c,
                   std::vector<StationDrawing>& stations) {
    // The vertical exaggeration: horizontal scale 200 and vertical scale 100 give 2, so heights
    // are drawn twice as large as widths.
    const long double e = c.H / c.V;
    const int rows = project.estgrid.RowCount();
    // Made before the walk, so it copies the groups before a template is read and, being destroyed
    // after the walk, restores them last.
    VolumeGroupsKept kept(project.templateState);
    StationTemplateWalk walk(project, &ui);
    // Stations are rows 1 to rows - 1. The walk steps through each of them in order, also those
    // skipped below, so that the template in force follows the table.
    for (int r = 1; r < rows; ++r) {
        frame.Progress(r, rows - 1);
        if (walk.Step(r) == StationTemplateWalk::Result::Outdated) {
            ui.AddLogLine("Erro -> A versão da seção tipo \"" + walk.StoredPath() + "\" está desatualizada.");
            ui.AddLogLine("------> Desenho das Seções Abortado. <------");
            // The sections built so far are dropped: the caller returns before the import.
            return false;
        }
        const TSecao* design = r < static_cast<int>(project.SecoesProjeto.size())
                                   ? &project.SecoesProjeto[static_cast<std::size_t>(r)]
                                   : nullptr;
        // A section needs two points and more slots than points, so that index NumPontos exists: 5
        // points in 5 slots are refused, in 6 accepted. A refused station is logged and the others
        // go on.
        if (!design || design->NumPontos < 2 || PointSlots(*design) <= design->NumPontos) {
            ui.AddLogLine("Estaca " + project.estgrid.Cell(est::kLabel, r) +
                          ": sem seção de projeto calculada; a seção não foi desenhada.");
            continue;
        }
        const TSecao& ground = SectionAt(project.SecoesPrimitivo, r);
        // Stays null when the topsoil is not drawn or its array ends before this row.
        const TSecao* topsoil = c.topsoilInBox && r < static_cast<int>(project.SecoesCamadaVegetal.size())
                                    ? &project.SecoesCamadaVegetal[static_cast<std::size_t>(r)]
                                    : nullptr;
        const SectionBox box = ComputeSectionBox(*design, ground, topsoil, c.margin, c.C);
        TemplateState& t = project.templateState;
        // The box is also kept in the template state, where each drawn station overwrites the one
        // before.
        t.SecaoTipoXMin = box.XMin, t.SecaoTipoXMax = box.XMax, t.SecaoTipoYMin = box.YMin, t.SecaoTipoYMax = box.YMax;
        StationDrawing& station = stations.emplace_back();
        station.row = r;
        AddSection(station.drawing, project, c, r, box, SectionFrame{0, 0, e});
        AddSectionTexts(station.drawing, project, c, r, *design);
    }
    ui.SetStatusText(1, "");
    return true;
}

// Where a sheet stands and its number, counted from 1. All sheets share the y of the picked point.
struct SheetPlace {
    long double x = 0, y = 0;
    int sheet = 1;
};

// Lays the sections out on the sheets and moves them into the batch; a section too
// big for the drawing area is told in the process log.
void PlaceSections(Project& project, Ui& ui, const SectionSheetSettings& c, const CadPoint& p0,
                   std::vector<StationDrawing>& stations, DrawingBatch& batch, std::vector<SheetPlace>& sheets) {
    std::vector<SectionExtent> extents;
    extents.reserve(stations.size());
    for (const StationDrawing& s : stations) extents.push_back(ExtentOf(s.drawing));
    // Gives one placement per extent in the same order, so index i means the same station in
    // `stations`, `extents` and `placed`.
    const std::vector<SectionPlacement> placed = LayOutSections(extents, p0.x, p0.y, c.spacing);
    // The first sheet is there from the start, so it gets its format even when no station could be
    // drawn.
    sheets.push_back({p0.x, p0.y, 1});
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const SectionPlacement& at = placed[i];
        // A sheet is added when the number changes from that of the last one: sections on sheets
        // 1, 1, 2 give two entries.
        if (at.sheet != sheets.back().sheet) sheets.push_back({at.sheetX, p0.y, at.sheet});
        if (at.alone)
            ui.AddLogLine("Estaca " + project.estgrid.Cell(est::kLabel, stations[i].row) + ": a seção (" +
                          FormatRealField(extents[i].Width(), 10, 0, 2) + " x " +
                          FormatRealField(extents[i].Height(), 10, 0, 2) +
                          " no desenho) não cabe numa coluna da folha; foi desenhada numa folha só para ela.");
        AddPlaced(batch, stations[i].drawing, at);
    }
}

// The format of every sheet on the formats layer, with its title block.
void AddFormatBlocks(DrawingBatch& batch, const Project& project, const SectionSheetSettings& c,
                     const std::vector<SheetPlace>& sheets, const std::string& length, const ReportDate& today) {
    const TitleBlockProject title = TitleBlockProjectOf(project);
    for (const SheetPlace& s : sheets) {
        // Sheet 1 takes its block from the file in the project's sheet state, later sheets from
        // the format name in the settings. Import places the blocks in the order added, so sheet 1
        // goes in first.
        const std::string block = s.sheet == 1 ? project.sheets.SheetFormatFile : c.formatName;
        BlockInsert format =
            SheetFormatBlock(MakeCadPoint(s.x, s.y, 0), block, {std::to_string(s.sheet), c.scaleText, kContent, length},
                             c.H / 1000, title, today);
        format.layer = c.formatLayer.name;
        batch.AddBlock(std::move(format));
    }
}

// The frame is declared outside the guarded body, so the status, progress and busy state are
// undone after an error or a cancelled pick too.
void DrawCrossSectionSheets(Project& project, Ui& ui, const SectionSheetSettings& c, const ReportClock& clock) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Status("Desenhando Seções Transversais ...");
    const int rows = project.estgrid.RowCount();
    DrawingBatch batch;
    RunGuardedDrawing(ui, kCaption, "Desenho das Seções Transversais Abortado!!!", [&] {
        std::string length;
        // Without station rows there is no first and last cell to read, and the length stays
        // empty.
        if (rows > 1) {
            // Read in row order, so a bad first cell is the one named whatever the compiler.
            const long double first = CellNumber(project.estgrid, kStationTableName, est::kProgressiva, 1);
            const long double last = CellNumber(project.estgrid, kStationTableName, est::kProgressiva, rows - 1);
            length = RoadLengthText(first, last);
        }
        ui.BringToFront();
        // A cancelled pick leaves through an exception, before anything has been built.
        const CadPoint p0 = frame.Document().Utility().GetPoint("Selecione o Ponto do Início do Primeiro Formato: ");
        ui.BringToFront();
        // Import writes the texts with the style name this call stores in the project, so it must
        // come first.
        frame.ReadTextStyle();
        AddLayers(batch, c);
        // An outdated template ends the command with nothing imported; the log says why.
        std::vector<StationDrawing> stations;
        if (!BuildSections(project, ui, frame, c, stations)) return;
        std::vector<SheetPlace> sheets;
        PlaceSections(project, ui, c, p0, stations, batch, sheets);
        // Paper space frames travel in the transfer file with the lines and texts; the blocks of
        // the other case are placed after the import.
        if (c.formats && c.paperSpace)
            for (const SheetPlace& s : sheets)
                batch.AddSheetFrame({c.scaleText, c.formatLayer.name, s.x, s.y, project.sheets.SheetFormatIndex,
                                     s.sheet, project.sheets.SheetWidth, project.sheets.SheetHeight});
        if (c.formats && !c.paperSpace) AddFormatBlocks(batch, project, c, sheets, length, clock());
        // Added here and not through Import's list, which is registered for major version 14 only.
        if (c.formats && c.paperSpace) frame.Document().RegisteredApplications().Add("FORMATO");
        // The erase list is empty, so sheets drawn by earlier runs stay.
        frame.Import(std::move(batch), {}, {});
    });
    // Also reached after an error or a cancellation, because RunGuardedDrawing catches them.
    EndProcess(ui, false);
}

}  // namespace

void bdstClick(Project& project, Ui& ui, const ReportClock& clock) {
    SectionSheetSettings c;
    // The format is loaded into a copy, so a failure leaves the project's sheet state as it was.
    SheetState staged = project.sheets;
    try {
        c = ReadSettings(project);
    } catch (const DrawingInputError& e) {
        ui.ErrorBox(kCaption, e.what());
        return;
    }
    if (const std::optional<std::string> failed = LoadSheetFormat(staged, c.scaleText, c.formatName)) {
        ui.ErrorBox(kCaption, *failed);
        return;
    }
    staged.SheetHScale = c.H, staged.SheetVScale = c.V, staged.SheetTextHeight = c.TH;
    c.spacing.sheetWidth = staged.SheetWidth, c.spacing.sheetHeight = staged.SheetHeight;
    // The sections keep a margin of paper inside the border, so that no grid label
    // or text under a section stands on the border line.
    const SheetDrawingArea area = DrawingAreaOf(staged);
    // Paper to drawing units: at scale 200 the margin is 0.0015 * 200 = 0.3.
    const long double margin = kBorderMargin * c.H;
    c.spacing.areaLeft = area.left + margin, c.spacing.areaBottom = area.bottom + margin;
    // Right and top are kept as distances from the sheet's edge, not as positions: width 160,
    // area.right 158 and margin 0.3 give 160 - 158 + 0.3 = 2.3.
    c.spacing.areaRight = staged.SheetWidth - area.right + margin;
    c.spacing.areaTop = staged.SheetHeight - area.top + margin;
    // Stored before the drawing, which reads the format file and sheet size from the project; it
    // stays stored even if the drawing is then cancelled.
    project.sheets = staged;
    DrawCrossSectionSheets(project, ui, c, clock);
}

}  // namespace vialtrix
