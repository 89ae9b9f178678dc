#include "core/drawings/ProfileSheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/common/FileIO.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/GeologyDrawing.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanSheets.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/SheetFormat.h"
#include "core/drawings/SuperelevationGraph.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/project/Project.h"
#include "core/sections/ProjectCalculation.h"
#include "core/sections/StationTemplates.h"

namespace vialtrix {

namespace {

constexpr const char* kCaption = "Erro no desenho de Planta e Perfil";
constexpr const char* kAborted = "Desenho de Planta e Perfil Abortado!!!";
constexpr const char* kContent = "PLANTA E PERFIL";

long double NumberSetting(const std::string& text, const char* setting) {
    return ReadNumberSetting(text, setting, false);
}

// ---- Settings -----------------------------------------------------------------

struct ProfileSheetSettings {
    long double H = 0, V = 0, E = 1;
    long double TH = 0, TG = 0, TP = 0;  // band, elevation-label and PIV text heights
    long double P0 = 0, L = 0, A = 0, gap = 0;
    long double gridDistance = 0, gridElevation = 0, labelElevation = 0, stationStep = 0, pivOffset = 0;
    long double interval = 20;
    int notation = 0;
    ProfileBands bands;
    bool superelevationStrip = false, grid = false, ground = false, gradeLine = false;
    bool table = false, notable = false, pivs = false, curveData = false, culverts = false;
    bool formats = false, paperSpace = false;
    std::array<bool, 4> geology{};
    DrawingLayer tableLayer, gridLayer, groundLayer, gradeLayer, pivLayer, formatLayer, culvertLayer;
    std::array<DrawingLayer, 4> geologyLayers;
    std::vector<DrawingLayer> layers;  // the ticked layers of the command, in order
    std::string scaleText, formatName, block40, block60;
};

// The 24 layers of the command in their order, each only when ticked.
std::vector<DrawingLayer> CommandLayers(const Settings& s) {
    struct Row {
        bool ticked;
        const std::string &layer, &color;
        const char *ls, *cs;
    };
    const Row rows[] = {
        {s.ppdp, s.ppldp, s.ppcdp, "ppldp", "ppcdp"},       {s.ppcv, s.pplcv, s.ppccv, "pplcv", "ppccv"},
        {s.pp1c, s.ppl1c, s.ppc1c, "ppl1c", "ppc1c"},       {s.pp2c, s.ppl2c, s.ppc2c, "ppl2c", "ppc2c"},
        {s.pp3c, s.ppl3c, s.ppc3c, "ppl3c", "ppc3c"},       {s.ppdg, s.ppldg, s.ppcdg, "ppldg", "ppcdg"},
        {s.ppdm, s.ppldm, s.ppcdm, "ppldm", "ppcdm"},       {s.ppdq, s.ppldq, s.ppcdq, "ppldq", "ppcdq"},
        {s.ppdesf, s.pplfor, s.ppcfor, "pplfor", "ppcfor"}, {s.pppiv, s.pplpiv, s.ppcpiv, "pplpiv", "ppcpiv"},
        {s.ttde, s.ttlde, s.ttcde, "ttlde", "ttcde"},       {s.ttdr, s.ttldr, s.ttcdr, "ttldr", "ttcdr"},
        {s.ttdb, s.ttldb, s.ttcdb, "ttldb", "ttcdb"},       {s.ttdo, s.ttldo, s.ttcdo, "ttldo", "ttcdo"},
        {s.ttdp, s.ttldp, s.ttcdp, "ttldp", "ttcdp"},       {s.ttds, s.ttlds, s.ttcds, "ttlds", "ttcds"},
        {s.ttct, s.ttlct, s.ttcct, "ttlct", "ttcct"},       {s.ttdn, s.ttldn, s.ttcdn, "ttldn", "ttcdn"},
        {s.ttdm, s.ttldm, s.ttcdm, "ttldm", "ttcdm"},       {s.ttest, s.ttlest, s.ttcest, "ttlest", "ttcest"},
        {s.dbp, s.ppdbl, s.ppdbc, "ppdbl", "ppdbc"},        {s.ppgse, s.pplgse_ei, s.ppcgse_ei, "pplgse_ei", "ppcgse_ei"},
        {s.ppgse, s.pplgse_bd, s.ppcgse_bi, "pplgse_bd", "ppcgse_bi"},
        {s.ppgse, s.pplgse_be, s.ppcgse_be, "pplgse_be", "ppcgse_be"},
    };
    std::vector<DrawingLayer> layers;
    for (const Row& r : rows)
        if (r.ticked) layers.push_back(ReadDrawingLayer(r.layer, r.color, r.ls, r.cs));
    return layers;
}

ProfileSheetSettings ReadSettings(const Project& project) {
    const Settings& s = project.settings;
    ProfileSheetSettings c;
    c.scaleText = s.dehp;
    c.formatName = s.cbfp;
    c.H = ReadPositiveSetting(s.dehp, "dehp (Escala Horizontal)");
    c.V = ReadPositiveSetting(s.devp, "devp (Escala Vertical)");
    c.E = c.H / c.V;
    c.TH = ReadTextHeightSetting(s.atq, "atq (Tamanho do Texto do Quadro)", c.H);
    c.TG = ReadTextHeightSetting(s.ttm, "ttm (Tamanho do Texto das Cotas da Malha)", c.H);
    c.TP = ReadTextHeightSetting(s.ppttpiv, "ppttpiv (Tam. Texto dos PIV's)", c.H);
    c.L = ReadPositiveSetting(s.ppctp, "ppctp (Comprimento Total)");
    c.A = ReadPositiveSetting(s.ppatp, "ppatp (Altura Total)");
    c.gap = NumberSetting(s.ppef, "ppef (Esp. entre Formatos)") / 100 * c.H;
    c.gridDistance = ReadPositiveSetting(s.ppld, "ppld (Linha das distâncias)");
    c.gridElevation = ReadPositiveSetting(s.pplc, "pplc (Linhas das Cotas)");
    c.labelElevation = ReadPositiveSetting(s.pptc, "pptc (Texto das cotas)");
    c.stationStep = ReadPositiveSetting(s.ppiest, "ppiest (Intervalo do Estaqueamento)");
    c.pivOffset = NumberSetting(s.ppfpi, "ppfpi (Afast. PIV)") * c.H / 100;
    const std::optional<long double> interval = StationInterval(s);
    if (!interval) throw DrawingInputError("A distância entre estacas (incremento) não é um número positivo.");
    c.interval = *interval;
    c.notation = s.rgNotacaoEstaca;
    try {
        c.P0 = ParseStationLabel(s.estinicio, c.interval, c.notation);
    } catch (const std::exception&) {
        throw DrawingInputError("A estaca inicial (estinicio) não é uma estaca: \"" + s.estinicio + "\".");
    }
    c.bands = {s.ppcg, s.ppct, s.pppg, s.ppdec, s.ppest, s.rghv == 1};
    c.superelevationStrip = s.ppgse;
    c.grid = s.ppdm, c.ground = s.ppdp, c.gradeLine = s.ppdg;
    c.geology = {s.ppcv, s.pp1c, s.pp2c, s.pp3c};
    c.table = s.ppdq, c.notable = s.ppen, c.pivs = s.pppiv, c.curveData = s.ppdc, c.culverts = s.dbp;
    c.formats = s.ppdesf, c.paperSpace = s.rgspacep == 1;
    c.layers = CommandLayers(s);
    // The lines of the profile take their layer names even when not ticked (the
    // import makes a layer it does not know).
    const auto name = [](const std::string& text) { return DrawingLayer{Trim(text), 7}; };
    c.tableLayer = name(s.ppldq), c.gridLayer = name(s.ppldm), c.groundLayer = name(s.ppldp);
    c.gradeLayer = name(s.ppldg), c.pivLayer = name(s.pplpiv), c.formatLayer = name(s.pplfor);
    c.culvertLayer = name(s.ppdbl);
    c.geologyLayers = {name(s.pplcv), name(s.ppl1c), name(s.ppl2c), name(s.ppl3c)};
    c.block40 = Trim(s.ppdbb4), c.block60 = Trim(s.ppdbb6);
    return c;
}

// ---- Project data -------------------------------------------------------------

struct Piv {
    std::string name;
    long double p = 0, z = 0, grade = 0;
    bool hasCurve = false;
    long double l1 = 0, l2 = 0;
    std::string l1Text, l2Text;
};

std::vector<ProfileStation> ReadStations(const Project& project) {
    std::vector<ProfileStation> stations;
    const StringGrid& g = project.estgrid;
    for (int r = 1; r < g.RowCount(); ++r)
        stations.push_back({r, CellNumber(g, kStationTableName, 3, r), CellNumber(g, kStationTableName, 6, r),
                            CellNumber(g, kStationTableName, 7, r)});
    return stations;
}

std::vector<Piv> ReadPivs(const Project& project) {
    std::vector<Piv> pivs;
    const StringGrid& g = project.pivgrid;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (Trim(g.Cell(3, r)).empty()) continue;
        Piv v;
        v.name = g.Cell(1, r);
        v.p = CellNumber(g, kPivTableName, 3, r);
        v.z = CellNumber(g, kPivTableName, 4, r);
        // The last PIV has no grade after it: it takes the one before.
        v.grade = r + 1 < g.RowCount() || !Trim(g.Cell(5, r)).empty() ? CellNumber(g, kPivTableName, 5, r)
                  : pivs.empty()                                      ? 0
                                                                      : pivs.back().grade;
        v.l1Text = Trim(g.Cell(11, r)), v.l2Text = Trim(g.Cell(12, r));
        v.hasCurve = !v.l1Text.empty();
        if (v.hasCurve) v.l1 = CellNumber(g, kPivTableName, 11, r), v.l2 = CellNumber(g, kPivTableName, 12, r);
        pivs.push_back(std::move(v));
    }
    return pivs;
}

// The culvert report beside the project file: the k-th "SGDR" line belongs to
// station row k; reading stops after the first such line without a second value.
struct Culvert {
    std::string label;
    bool first = false, second = false;
};
std::vector<Culvert> ReadCulverts(const Project& project, int stationRows) {
    std::vector<Culvert> table(static_cast<std::size_t>(stationRows) + 1);
    if (project.ArquivoProjeto.size() <= 4) return table;
    const std::string path = project.ArquivoProjeto.substr(0, project.ArquivoProjeto.size() - 4) + ".rpr";
    if (!FileExists(path)) return table;
    const auto field = [](const std::string& line, std::size_t first, std::size_t last) {
        return line.size() < first ? std::string() : Trim(line.substr(first - 1, last - first + 1));
    };
    const auto nonZero = [&](const std::string& text, int line) {
        if (text.empty()) return false;
        long double v = 0;
        if (!TryStrToFloatDot(text, v))
            throw DrawingInputError("O relatório de bueiros " + path + " tem na linha " + std::to_string(line) +
                                    " um valor que não é um número: \"" + text + "\".");
        return v != 0;
    };
    std::size_t k = 0;
    int lineNumber = 0;
    for (const std::string& line : ReadTextLines(path)) {
        ++lineNumber;
        if (line.rfind("SGDR", 0) != 0) continue;
        // Lines beyond the last station belong to no station.
        if (++k >= table.size()) break;
        const std::string second = field(line, 85, 94);
        table[k] = {field(line, 6, 20), nonZero(field(line, 70, 79), lineNumber), nonZero(second, lineNumber)};
        if (second.empty()) break;
    }
    return table;
}

// ---- Drawing --------------------------------------------------------------------

struct BlockInsertion {
    tPt point;
    std::string block;  // a path or a block name
    long double scale = 1;
    int sheet = 0;      // a format's sheet number; 0 for a culvert symbol
};

struct SheetGeometry {
    long double sheetX0 = 0, sheetY0 = 0;  // sheet corner, where its format goes
    long double x0 = 0, y0 = 0;     // corner of the drawing area: inside the format's
                                    // border, above its title block
    long double width = 0;          // of the drawing area
    long double a = 0, b = 0;       // the sheet's stretch of road
    long double wx = 0, wb = 0, wh = 0;
    long double slopeRow = 0;       // s: slope texts at Wb − s × TH
};

class ProfileSheetWriter {
public:
    ProfileSheetWriter(Project& project, Ui& ui, const ProfileSheetSettings& c, DrawingBatch& batch)
        : project_(project), c_(c), batch_(batch), stations_(ReadStations(project)), pivs_(ReadPivs(project)) {
        if (c.culverts) culverts_ = ReadCulverts(project, project.estgrid.RowCount());
        const Settings& s = project.settings;
        if (c.superelevationStrip)
            graph_.emplace(project, c.gridDistance,
                           SuperelevationGraphLayers{Trim(s.pplgse_ei), Trim(s.pplgse_bd), Trim(s.pplgse_be)}, &ui);
    }
    const std::vector<ProfileStation>& Stations() const { return stations_; }
    std::vector<BlockInsertion> insertions;
    tPt windowTop;

    void Sheet(int number, long double x0, long double y0, const SheetState& sheet) {
        SheetGeometry g;
        const SheetDrawingArea area = DrawingAreaOf(sheet);
        g.sheetX0 = x0, g.sheetY0 = y0;
        g.x0 = x0 + area.left, g.y0 = y0 + area.bottom, g.width = area.Width();
        g.a = (number - 1) * c_.L + c_.P0;
        g.b = number * c_.L + c_.P0;
        Format(number, g, sheet);
        BandTable(g);
        graphRoom_.Clear(), slopeRoom_.Clear(), bandRoom_.Clear();
        // The window's own range: lowered by the superelevation strip when it is there.
        const ProfileFitting fitting{g.wh / c_.E, c_.gridElevation, c_.gradeLine};
        bool first = true;
        for (const ProfileWindowPart& part : ProfileSheetParts(stations_, g.a, g.b, fitting)) {
            Part(part, g, first);
            first = false;
            windowTop = Point(g.wx + (part.start - g.a), g.wb + g.wh);
        }
    }

private:
    static tPt Point(long double x, long double y) { return DrawingPoint(x, y); }
    void Line(long double x1, long double y1, long double x2, long double y2, const std::string& layer) {
        batch_.AddPolyline({Point(x1, y1), Point(x2, y2)}, layer, -1);
    }
    void Text(const std::string& text, const std::string& layer, long double x, long double y, long double h,
              long double rotation = 0) {
        batch_.AddText(text, layer, Point(x, y), h, rotation, -1);
    }
    static long double Chars(const std::string& text) { return TextCharacters(text); }

    void Format(int number, const SheetGeometry& g, const SheetState& sheet) {
        if (!c_.formats) return;
        if (c_.paperSpace) {
            batch_.AddSheetFrame({c_.scaleText, c_.formatLayer.name, g.sheetX0, g.sheetY0, sheet.SheetFormatIndex, number,
                                  sheet.SheetWidth, sheet.SheetHeight});
            return;
        }
        insertions.push_back({Point(g.sheetX0, g.sheetY0), sheet.SheetFormatFile, c_.H / 1000, number});
    }

    // The lines of the band table across the drawing area, and the window above it.
    void BandTable(SheetGeometry& g) {
        const long double sheetWidth = g.width;
        const long double th = c_.TH, strip = c_.superelevationStrip ? 40 : 0;
        const std::string& q = c_.tableLayer.name;
        Line(g.x0, g.y0, g.x0 + sheetWidth, g.y0, q);
        long double top = 0;
        for (const long double h : ProfileBandHeights(c_.bands)) {
            if (h == 0) continue;
            top += h * th;
            Line(g.x0, g.y0 + top + strip, g.x0 + sheetWidth, g.y0 + top + strip, q);
        }
        g.wb = g.y0 + top + strip;
        g.wh = c_.A * c_.E - strip;
        if (!(g.wh > 0))
            throw DrawingInputError("A Altura Total (ppatp) de " + FormatReal(c_.A) +
                                    " m não deixa lugar para a janela do perfil acima do Gráfico da S. Elevação.");
        g.wx = g.x0 + (sheetWidth - c_.L) / 2;
        g.slopeRow = !c_.bands.stations ? 1.5L : c_.bands.verticalLabels ? 18 : 4;
        if (c_.grid) {
            for (int k = 0; k * c_.gridDistance <= c_.L; ++k)
                Line(g.wx + k * c_.gridDistance, g.wb, g.wx + k * c_.gridDistance, g.wb + g.wh, c_.gridLayer.name);
            for (int k = 0; k * c_.gridElevation * c_.E <= g.wh; ++k)
                Line(g.wx, g.wb + k * c_.gridElevation * c_.E, g.wx + c_.L, g.wb + k * c_.gridElevation * c_.E,
                     c_.gridLayer.name);
        }
        Line(g.x0, g.wb, g.x0 + sheetWidth, g.wb, q);
        Line(g.x0, g.wb + g.wh, g.x0 + sheetWidth, g.wb + g.wh, q);
    }

    void Part(const ProfileWindowPart& part, const SheetGeometry& g, bool firstOfSheet) {
        const auto X = [&](long double p) { return g.wx + (p - g.a); };
        const auto Y = [&](long double z) { return g.wb + (z - part.datum) * c_.E; };
        const long double wx = X(part.start);
        // Elevation labels at the part's left edge. At a cut they stand inside the
        // window, where a PIV's data box (of the part before or of this one) may be:
        // a label that would fall on one goes to the right of the cut, or is left out.
        if (firstOfSheet) cutPivBoxes_.clear();
        const std::vector<TextBox> pivBoxes = PivBoxes(part, g, X, Y);
        TextRoom pivRoom;
        for (const std::vector<TextBox>* boxes : {&std::as_const(cutPivBoxes_), &pivBoxes})
            for (const TextBox& b : *boxes) pivRoom.Take(b);
        for (int k = 0; k * c_.gridElevation * c_.E <= g.wh; ++k) {
            const long double z = part.datum + k * c_.gridElevation;
            if (std::fmod(z, c_.labelElevation) != 0) continue;
            const std::string label = FormatReal(z);
            const long double width = Chars(label) * c_.TG, y = g.wb + k * c_.gridElevation * c_.E + c_.TG / 3;
            for (const long double x : {wx - width, wx}) {
                if (!pivRoom.Fits(TextOnSheet(x, y, width, c_.TG))) continue;
                Text(label, c_.gridLayer.name, x, y, c_.TG);
                break;
            }
        }
        cutPivBoxes_ = pivBoxes;
        std::vector<tPt> ground, grade;
        for (const ProfileSheetPoint& p : part.points) {
            ground.push_back(Point(X(p.Progressiva), Y(p.Ground)));
            grade.push_back(Point(X(p.Progressiva), Y(p.Grade)));
        }
        // Every profile line stays inside the window: a part that could not be fitted
        // to the window's range is cut where its lines leave it.
        const auto inWindow = [&](const std::vector<tPt>& line, const std::string& layer) {
            for (std::vector<tPt>& run : ClipToBand(line, g.wb, g.wb + g.wh)) batch_.AddPolyline(run, layer, -1);
        };
        if (c_.ground) {
            inWindow(ground, c_.groundLayer.name);
            GeologyLines(part, ground, inWindow);
        }
        if (c_.gradeLine) {
            for (std::size_t i = 0; i + 1 < part.points.size(); ++i) grade[i].Bulge = GradeBulge(part, i);
            inWindow(grade, c_.gradeLayer.name);
        }
        if (c_.table && c_.bands.stations) StationBand(part, g, X, firstOfSheet);
        if (graph_)
            graph_->Draw(batch_, part.points,
                         {g.x0, X(part.points.front().Progressiva), g.wb, c_.TH, c_.bands.verticalLabels, firstOfSheet,
                          g.wx, g.wx + c_.L, &graphRoom_, GraphAxisLevel(g)});
        if (c_.table && c_.bands.stations && c_.notable) NotableStations(part, g, X, Y, PivBoxes(part, g, X, Y));
        if (c_.table) ElevationBands(part, g, X, firstOfSheet);
        if (c_.bands.slopes && firstOfSheet)
            Text("RAMPAS (%)", c_.tableLayer.name, g.x0 + c_.TH, g.wb - g.slopeRow * c_.TH, c_.TH);
        if (c_.pivs) Pivs(part, g, X, Y);
        if (c_.culverts) Culverts(part, g, X);
    }

    // Layer lines under the ground: each point takes the depths of its own station; a
    // point at a window end, of no station, those of the station next to it.
    template <class Draw>
    void GeologyLines(const ProfileWindowPart& part, const std::vector<tPt>& ground, const Draw& draw) {
        const std::vector<TPerfilGeologico>& profiles = project_.PerfisGeologicos;
        if (profiles.size() <= 1) return;
        std::vector<TPerfilGeologico> depths;
        const std::size_t n = part.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            int row = part.points[i].Row;
            if (row == 0) row = part.points[i == 0 ? std::min<std::size_t>(1, n - 1) : n - 2].Row;
            const std::size_t k = row >= 1 ? static_cast<std::size_t>(row - 1) : 0;
            depths.push_back(k < profiles.size() ? profiles[k] : TPerfilGeologico{});
        }
        const long double e = static_cast<long double>(Round(c_.E));
        for (int k = 1; k <= 4; ++k)
            if (c_.geology[static_cast<std::size_t>(k - 1)])
                draw(BuildGeologicalLine(ground, depths, e, k), c_.geologyLayers[static_cast<std::size_t>(k - 1)].name);
    }

    // The graph's strip: the 40 units the raised band lines leave between the texts
    // of the elevation and distance bands (which stand on the sheet's foot) and those
    // of the slope and station bands (which hang from the window); the axis in its
    // middle, whatever bands are ticked.
    long double GraphAxisLevel(const SheetGeometry& g) const {
        const std::array<long double, 5> h = ProfileBandHeights(c_.bands);
        return g.y0 + (h[0] + h[1] + h[2]) * c_.TH + 20;
    }

    // The bulge of a vertical curve's stretch from a station to the next, with the
    // radius of column 17 shrunk to the exaggerated drawing.
    long double GradeBulge(const ProfileWindowPart& part, std::size_t i) const {
        const ProfileSheetPoint& p = part.points[i];
        if (p.Row == 0 || part.points[i + 1].Progressiva == p.Progressiva) return 0;
        const std::size_t k = static_cast<std::size_t>(p.Row - 1);
        if (k + 1 >= stations_.size()) return 0;
        const std::string radiusText = Trim(project_.estgrid.Cell(17, p.Row));
        if (radiusText.empty() || radiusText == "0") return 0;
        const long double radius = CellNumber(project_.estgrid, kStationTableName, 17, p.Row);
        const long double dx = stations_[k + 1].progressiva - stations_[k].progressiva;
        const long double dz = stations_[k + 1].grade - stations_[k].grade;
        const long double f = dx != 0 && dz != 0 ? std::fabs(dz / dx) * c_.E + 1 : 1;
        const long double r = radius / c_.E * f;
        return r != 0 ? std::tan(-dx / (4 * r)) : 0;
    }

    template <class XOf>
    void StationBand(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X, bool firstOfSheet) {
        const long double th = c_.TH;
        const std::string& q = c_.tableLayer.name;
        const bool vertical = c_.bands.verticalLabels;
        if (firstOfSheet) {
            if (vertical) Text("ESTACAS", q, g.x0 + 5 * th, g.wb - 11 * th, th, 90);
            else Text("ESTACAS", q, g.x0 + th, g.wb - 2 * th, th);
        }
        // Upright names stand a text height apart at most: the notable stations'
        // texts (written after the names, over the same place) keep theirs, and a
        // name that would overprint another is left out.
        const bool notables = vertical && c_.table && c_.notable;
        if (notables)
            for (std::size_t k = 1; k + 1 < part.points.size(); ++k)
                if (const std::optional<std::string> text = NotableText(part.points[k].Row))
                    bandRoom_.Take(UprightBox(X(part.points[k].Progressiva) + 0.5L * th,
                                              g.wb - 15 * th + (15 - Chars(*text)) * th / 2, Chars(*text) * th, th));
        for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
            const int row = part.points[k].Row;
            const long double x = X(part.points[k].Progressiva);
            Line(x, g.wb, x, g.wb - 0.5L * th, q);
            const std::string name = project_.estgrid.Cell(1, row);
            const long double m = Chars(name);
            if (vertical) {
                if (notables && NotableText(row)) continue;
                UprightIfRoom(name, q, x + 0.5L * th, g.wb - 15 * th + (15 - m) * th / 2);
            } else if (name.find('+') == std::string::npos && WholeStation(name)) {
                Text(name, q, x - m * th / 2, g.wb - 2 * th, th);
            }
        }
    }
    bool WholeStation(const std::string& name) const {
        try {
            const long double p = ParseStationLabel(StationAfterEquation(name), c_.interval, c_.notation);
            return std::fmod(p, c_.stationStep) == 0;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The text of a notable station (its name "=" its description, naming a PCV, a
    // PTV, the road's start or end), none for another station.
    std::optional<std::string> NotableText(int row) const {
        std::string text = project_.estgrid.Cell(1, row) + "=" + project_.estgrid.Cell(2, row);
        if (!PosNoCase("PCV", text) && !PosNoCase("PTV", text) && !PosNoCase("PP", text) && !PosNoCase("PF", text))
            return std::nullopt;
        return text;
    }
    // The room of an upright text (rotation 90) of `length` along its baseline: its
    // letters to the left of the baseline, a third of its height to the right.
    static TextBox UprightBox(long double x, long double y, long double length, long double h) {
        return {x - h, y, x + h / 3, y + length};
    }
    // An upright band text of height TH, left out when it would overprint one already
    // written in the band table on this sheet.
    void UprightIfRoom(const std::string& text, const std::string& layer, long double x, long double y) {
        const TextBox box = UprightBox(x, y, Chars(text) * c_.TH, c_.TH);
        if (!bandRoom_.Fits(box)) return;
        bandRoom_.Take(box);
        Text(text, layer, x, y, c_.TH, 90);
    }

    template <class XOf, class YOf>
    void NotableStations(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X, const YOf& Y,
                         const std::vector<TextBox>& pivBoxes) {
        const std::string& q = c_.tableLayer.name;
        for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
            const int row = part.points[k].Row;
            const std::optional<std::string> notable = NotableText(row);
            if (!notable) continue;
            const std::string& text = *notable;
            const long double x = X(part.points[k].Progressiva), m = Chars(text);
            if (c_.bands.verticalLabels) {
                Text(text, q, x + 0.5L * c_.TH, g.wb - 15 * c_.TH + (15 - m) * c_.TH / 2, c_.TH, 90);
                continue;
            }
            const long double tp = c_.TP, yg = Y(part.points[k].Grade);
            const bool below = yg - (m + 2) * tp >= g.wb;
            const long double start = NotableStart(x + 0.5L * tp, yg, m * tp, below, g, pivBoxes);
            Text(text, q, x + 0.5L * tp, start, tp, 90);
            Line(x, yg, x, start < yg ? yg - 2 * tp : yg + 2 * tp, q);
        }
    }
    // The start (lower end) of an upright notable text of `length` at x: under the
    // grade when `below`, else over it; where that falls on a PIV's data (a PIV at or
    // near the station) the other side when the text lies there in the window and
    // free, else past the PIV's box on the same side.
    long double NotableStart(long double x, long double yg, long double length, bool below, const SheetGeometry& g,
                             const std::vector<TextBox>& pivBoxes) const {
        const long double tp = c_.TP;
        const auto start = [&](bool under) { return under ? yg - 2 * tp - length : yg + 3 * tp; };
        const auto hit = [&](long double y) -> const TextBox* {
            const TextBox box = UprightBox(x, y, length, tp);
            for (const TextBox& b : pivBoxes)
                if (box.left < b.right && b.left < box.right && box.bottom < b.top && b.bottom < box.top) return &b;
            return nullptr;
        };
        const TextBox* taken = hit(start(below));
        if (!taken) return start(below);
        const long double other = start(!below);
        if (other >= g.wb && other + length <= g.wb + g.wh && !hit(other)) return other;
        return below ? taken->bottom - tp - length : taken->top + tp;
    }

    template <class XOf>
    void ElevationBands(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X, bool firstOfSheet) {
        const long double th = c_.TH, y0 = g.y0;
        const std::string& q = c_.tableLayer.name;
        const bool gradeBand = c_.bands.gradeElevations, groundBand = c_.bands.groundElevations;
        const long double kT = gradeBand ? 20 : 10;
        const long double kD = 10 + (gradeBand ? 10 : 0) + (groundBand ? 10 : 0);
        const auto centred = [&](const std::string& text, long double top) {
            return y0 + (10 - Chars(text)) / 2 * th + (top - 10) * th;
        };
        if (firstOfSheet) {
            if (gradeBand) {
                Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", 10), th, 90);
                Text("GREIDE", q, g.x0 + 6 * th, centred("GREIDE", 10), th, 90);
            }
            if (groundBand) {
                Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", kT), th, 90);
                Text("TERRENO", q, g.x0 + 6 * th, centred("TERRENO", kT), th, 90);
            }
            if (c_.bands.distances) Text("DISTÂNCIA", q, g.x0 + 5 * th, centred("DISTÂNCIA", kD), th, 90);
        }
        const std::size_t n = part.points.size() - 2;
        const int lastRow = project_.estgrid.RowCount() - 1;
        for (std::size_t k = 1; k <= n; ++k) {
            const ProfileSheetPoint& p = part.points[k];
            const long double x = X(p.Progressiva);
            // Stations closer than a text height keep the first value in each band.
            if (gradeBand) {
                Line(x, y0 + 10 * th, x, y0 + 9 * th, q);
                const std::string t = project_.estgrid.Cell(7, p.Row);
                UprightIfRoom(t, q, x + 0.5L * th, centred(t, 10));
            }
            if (groundBand) {
                Line(x, y0 + kT * th, x, y0 + (kT - 1) * th, q);
                const std::string t = project_.estgrid.Cell(6, p.Row);
                UprightIfRoom(t, q, x + 0.5L * th, centred(t, kT));
            }
            if (c_.bands.distances) {
                Line(x, y0 + kD * th, x, y0 + (kD - 1) * th, q);
                const ProfileSheetPoint& next = part.points[k + 1];
                if (k < n && next.Row != 0 && next.Row != lastRow) {
                    const long double d = next.Progressiva - p.Progressiva;
                    const std::string t = FormatRealField(d, 10, 0, 3);
                    UprightIfRoom(t, q, x + 0.5L * th + d / 2, centred(t, kD));
                }
            }
        }
    }

    // Where a PIV's data go: the PIV on the sheet, the side of its data, the top of
    // their box, its lines (text, and the part that centres it) and its outline.
    struct PivPlace {
        long double x = 0, yp = 0;
        int side = 1;
        long double r = 0, above = 0;
        std::vector<std::pair<std::string, std::string>> lines;
        TextBox box;
    };
    template <class XOf, class YOf>
    PivPlace PlacePiv(std::size_t j, const SheetGeometry& g, const XOf& X, const YOf& Y) const {
        const long double th = c_.TH, tp = c_.TP;
        const Piv& v = pivs_[j];
        const Piv& prev = pivs_[j == 0 ? 0 : j - 1];
        const long double gin = prev.grade, gout = j + 1 < pivs_.size() ? v.grade : gin;
        PivPlace place;
        place.x = X(v.p), place.yp = Y(v.z);
        const long double offset = c_.pivOffset + th + (v.hasCurve ? 5.3L : 1.3L) * th;
        place.side = PivDataSide(gin, gout, place.yp, offset, g.wb, g.wb + g.wh);
        const bool data = v.hasCurve && c_.curveData;
        PivCurveTexts t;
        if (data) t = PivCurveData(gin, gout, v.l1, v.l2, v.l1Text, v.l2Text);
        const long double lambda = !data ? 1.3L : t.length.empty() ? 6.3L : 5.3L;
        place.above = place.side == 1 ? lambda * th : 0;
        place.r = (c_.pivOffset + th) * place.side + place.yp + place.above;
        const std::string name = "PIV-" + v.name;
        place.lines = {{name, name}};
        if (data) {
            if (!t.length.empty()) place.lines.push_back({"L=" + t.length, t.length});
            else place.lines.push_back({"L1=" + t.l1, t.l1}), place.lines.push_back({"L2=" + t.l2, t.l2});
            place.lines.push_back({"i=" + t.i, t.i});
            place.lines.push_back({"e=" + t.e, t.e});
            place.lines.push_back({"k=" + t.k, t.k});
        }
        long double w = 0;
        for (const auto& line : place.lines) w = std::max(w, Chars(line.second));
        w += 2;
        const long double bottom = place.r - static_cast<long double>(place.lines.size()) * th - 0.3L * th;
        place.box = {place.x - w / 2 * tp, bottom, place.x + w / 2 * tp, place.r};
        return place;
    }
    // The boxes of the PIVs' data in a window part (none when the PIVs are not drawn).
    template <class XOf, class YOf>
    std::vector<TextBox> PivBoxes(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X,
                                  const YOf& Y) const {
        std::vector<TextBox> boxes;
        if (!c_.pivs) return boxes;
        const long double from = part.points.front().Progressiva, to = part.points.back().Progressiva;
        for (std::size_t j = 0; j < pivs_.size(); ++j)
            if (pivs_[j].p >= from && pivs_[j].p <= to) boxes.push_back(PlacePiv(j, g, X, Y).box);
        return boxes;
    }

    template <class XOf, class YOf>
    void Pivs(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X, const YOf& Y) {
        const long double th = c_.TH, tp = c_.TP, H = c_.H;
        const std::string& layer = c_.pivLayer.name;
        const long double from = part.points.front().Progressiva, to = part.points.back().Progressiva;
        for (std::size_t j = 0; j < pivs_.size(); ++j) {
            const Piv& v = pivs_[j];
            if (v.p < from || v.p > to) continue;
            const Piv& prev = pivs_[j == 0 ? 0 : j - 1];
            const Piv& next = pivs_[j + 1 < pivs_.size() ? j + 1 : j];
            const long double gin = prev.grade, gout = j + 1 < pivs_.size() ? v.grade : gin;
            const PivPlace place = PlacePiv(j, g, X, Y);
            const long double x = place.x, yp = place.yp;
            batch_.AddCircle(layer, Point(x, yp), 0.0005L * H);
            for (const Piv* n : {&prev, &next}) {
                const long double dx = X(n->p) - x;
                if (dx != 0) Line(x, yp, x + 0.1L * dx, yp + 0.1L * (Y(n->z) - yp), layer);
            }
            Line(x, yp + 0.0005L * H * place.side, x, place.r - place.above, layer);
            for (std::size_t i = 0; i < place.lines.size(); ++i) {
                const long double m = Chars(place.lines[i].second);
                Text(place.lines[i].first, layer, x - m / 2 * tp, place.r - static_cast<long double>(i + 1) * th, tp);
            }
            const TextBox& b = place.box;
            batch_.AddPolyline({Point(b.left, b.top), Point(b.left, b.bottom), Point(b.right, b.bottom),
                                Point(b.right, b.top), Point(b.left, b.top)},
                               layer, -1);
            if (c_.bands.slopes) {
                // The grade's text over its stretch, kept on the sheet's window and
                // clear of the texts already in the row (a PIV at a window cut is met
                // by both parts).
                const std::string slope = FormatReal(gout);
                const long double ys = g.wb - g.slopeRow * th, w = Chars(slope) * th;
                long double xs = x + (next.p - v.p) / 2 - (Chars(slope) / 2 - 1) * th;
                xs = std::max(g.wx, std::min(xs, g.wx + c_.L - w));
                if (const TextBox box = TextOnSheet(xs, ys, w, th); slopeRoom_.Fits(box)) {
                    Text(slope, c_.tableLayer.name, xs, ys, th);
                    slopeRoom_.Take(box);
                }
                Line(x, ys - 0.5L * th, x, ys + 1.5L * th, c_.tableLayer.name);
            }
        }
    }

    template <class XOf>
    void Culverts(const ProfileWindowPart& part, const SheetGeometry& g, const XOf& X) {
        const long double th = c_.TH;
        for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
            const std::size_t row = static_cast<std::size_t>(part.points[k].Row);
            if (row >= culverts_.size()) continue;
            const Culvert& culvert = culverts_[row];
            const long double x = X(part.points[k].Progressiva) + 0.5L * th, m = Chars(culvert.label);
            for (const auto& [drawn, block] : {std::pair{culvert.first, &c_.block40}, {culvert.second, &c_.block60}}) {
                if (!drawn) continue;
                Text(culvert.label, c_.culvertLayer.name, x, g.wb + th, th, 90);
                insertions.push_back({Point(x, g.wb + th + m * th), CulvertSymbolPath(*block), 0.01L * c_.H, 0});
            }
        }
    }

    const Project& project_;
    const ProfileSheetSettings& c_;
    DrawingBatch& batch_;
    std::vector<ProfileStation> stations_;
    std::vector<Piv> pivs_;
    std::vector<Culvert> culverts_;
    std::optional<SuperelevationGraph> graph_;
    TextRoom graphRoom_, slopeRoom_, bandRoom_;  // texts written so far on the sheet
    std::vector<TextBox> cutPivBoxes_;           // the PIV data boxes of the sheet's part before
};

// Blocks go in over the CAD program once the transfer is imported: formats on the
// formats layer, culvert symbols on theirs. A block that cannot be inserted is
// left out and the sheet drawn on.
void InsertBlocks(Project& project, DrawingFrame& frame, const ProfileSheetSettings& c,
                  const std::vector<BlockInsertion>& insertions, const std::string& length, const ReportDate& today) {
    CadDocument& document = frame.Document();
    const int major = frame.MajorVersion();
    const TitleBlockProject title{project.Edit1, project.Edit2, project.Edit3, project.Edit57, project.Edit4,
                                  project.ArquivoProjeto};
    for (const BlockInsertion& b : insertions) {
        const CadPoint at = MakeCadPoint(static_cast<double>(b.point.X), static_cast<double>(b.point.Y), 0);
        if (b.sheet > 0) {
            document.SetActiveLayer(c.formatLayer.name);
            InsertSheetFormatBlock(document, major, at, b.block, {std::to_string(b.sheet), c.scaleText, kContent, length},
                                   b.scale, title, today);
            continue;
        }
        if (major < 14) continue;
        document.SetActiveLayer(c.culvertLayer.name);
        try {
            const double s = static_cast<double>(b.scale);
            document.ModelSpace().InsertBlock(at, b.block, s, s, major == 14 ? 1.0 : s, 0);
        } catch (const std::exception&) {
            // A missing symbol leaves the culvert with its label only.
        }
    }
}

void DrawPlanAndProfileSheets(Project& project, Ui& ui, const ProfileSheetSettings& c, const ReportClock& clock) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    DrawingBatch batch;
    std::vector<BlockInsertion> insertions;
    std::vector<PlanStrip> northArrows;
    std::string length;
    const bool built = RunGuardedDrawing(ui, kCaption, kAborted, [&] {
        ProfileSheetWriter writer(project, ui, c, batch);
        const std::vector<ProfileStation>& stations = writer.Stations();
        if (stations.empty()) throw DrawingInputError("Não há estacas para desenhar.");
        const long double last = stations.back().progressiva;
        length = SheetLengthText(stations.front().progressiva, last) ;
        frame.Status("Selecione no AutoCAD ...");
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
        long double x0 = p0.x;
        for (int s = 1; s <= sheets; ++s) {
            ui.SetStatusText(1, "Configurando Escalas . . .");
            writer.Sheet(s, x0, p0.y, project.sheets);
            frame.Progress(s + 1, progressMax);
            x0 += project.sheets.SheetWidth + c.gap;
        }
        project.sheets.SheetTextHeight = c.TH;  // the bands' text height from here on
        project.sheets.ProfileWindowTopX = writer.windowTop.X;
        project.sheets.ProfileWindowTopY = writer.windowTop.Y;
        northArrows = DrawPlanSheets(project, ui, batch, p0.x, p0.y);
        if (c.formats && c.paperSpace) frame.Document().RegisteredApplications().Add("FORMATO");
        insertions = std::move(writer.insertions);
        frame.Import(std::move(batch), {}, {});
    });
    if (built) {
        InsertBlocks(project, frame, c, insertions, length, clock());
        for (const PlanStrip& strip : northArrows)
            InsertPlanNorthArrow(project, strip, frame.Document(), frame.MajorVersion());
    }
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
    for (int r = 1; r < g.RowCount(); ++r) {
        for (const auto& n : needed)
            if (Trim(g.Cell(n.col, r)).empty()) return n.text;
        const std::string name = TemplateCell(project, r);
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
    if (!TryStrToFloatDot(Trim(s.dehp), h) || !(h > 0) || !TryStrToFloatDot(Trim(s.devp), v) || !(v > 0) ||
        !TryStrToFloatDot(Trim(s.dcbbp.substr(0, 4)), th) || !(th > 0))
        return;  // still being typed: the command says what is wrong when it runs
    if (const std::optional<std::string> failed = LoadCommandSheet(project)) {
        ui.ShowMessage(*failed);
        return;
    }
    const ProfileBands bands{s.ppcg, s.ppct, s.pppg, s.ppdec, s.ppest, s.rghv == 1};
    const SheetState& sheet = project.sheets;
    const SheetDrawingArea area = DrawingAreaOf(sheet);
    const ProfileWindowSize size =
        SizeProfileWindowFor(area.Width(), area.Height(), sheet.SheetHScale, sheet.SheetVScale,
                             ProfileBandsHeight(bands, sheet.SheetTextHeight), ProfileTitleColumn(sheet.SheetTextHeight));
    project.settings.ppatp = FormatReal(size.height);
    project.settings.ppctp = FormatReal(size.length);
}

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
        c = ReadSettings(project);
    } catch (const DrawingInputError& e) {
        ui.ErrorBox(kCaption, std::string(e.what()) + "\n" + kAborted);
        return;
    }
    CalculateOffsetAxisCoords(project);
    DrawPlanAndProfileSheets(project, ui, c, clock);
}

}  // namespace vialtrix
