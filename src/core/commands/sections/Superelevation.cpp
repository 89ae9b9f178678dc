#include "core/commands/sections/Superelevation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <optional>
#include <utility>

#include "core/common/CellText.h"
#include "core/common/FileIO.h"
#include "core/common/GridNumbers.h"
#include "core/common/LastValueText.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/project/Project.h"
#include "core/sections/CurveKeyPoints.h"
#include "core/commands/sections/CurveFaults.h"
#include "core/commands/sections/CurveStations.h"
#include "core/sections/CurveRadius.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/TemplatePlatform.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"

namespace vialtrix {

namespace {

long double SettingNumber(const std::string& text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) && std::isfinite(v) ? v : 0;
}

std::string Fixed(long double v, int width, int mode, int decimals) {
    return FormatRealField(v, width, mode, decimals);
}

constexpr const char* kNoMaximum = "SuperElev Não Calculada. Falta SE Máxima para o Projeto.";
constexpr const char* kNoRadius = "SuperElev Não Calculada. Falta Raio da Curva Circular";

void ClearSuperelevationRow(StringGrid& segrid, int r) {
    for (int c = se::kPaEntrada; c < se::kColumns; ++c) segrid.SetCell(c, r, "");
}

enum class DiagramEnd { Entry, Exit };

// One end of the diagram into segrid: its two progressivas, read back so the table and
// the stations agree, and beside them the lengths of its run-out and run-off.
void WriteDiagramEnd(StringGrid& se, int r, TElevacao& d, DiagramEnd end) {
    const bool entry = end == DiagramEnd::Entry;
    long double* const points[] = {entry ? &d.PAEntrada : &d.PNSaida, entry ? &d.PNEntrada : &d.PASaida};
    const int first = entry ? se::kPaEntrada : se::kPnSaida;
    for (int i = 0; i < 2; ++i) {
        se.SetCell(first + i, r, Fixed(*points[i], 10, 0, 5));
        *points[i] = StrToFloatDot(se.Cell(first + i, r));
    }
    const long double lengths[] = {entry ? d.PNEntrada - d.PAEntrada : d.PNSaida - d.DeslocSaida,
                                   entry ? d.DeslocEntrada - d.PNEntrada : d.PASaida - d.PNSaida};
    const int lengthsFirst = entry ? se::kCtaEntrada : se::kCtsSaida;
    for (int i = 0; i < 2; ++i) se.SetCell(lengthsFirst + i, r, Fixed(std::max(lengths[i], 0.0L), 15, 0, 2));
}

void WriteDiagramCells(StringGrid& se, int r, TElevacao& d) {
    WriteDiagramEnd(se, r, d, DiagramEnd::Entry);
    WriteDiagramEnd(se, r, d, DiagramEnd::Exit);
}

// The progressivas of the road's first and last stations.
std::pair<long double, long double> RoadEnds(const std::vector<long double>& progressivas) {
    std::pair<long double, long double> ends{0, 0};
    bool found = false;
    for (const long double p : progressivas) {
        if (std::isnan(p)) continue;
        ends = found ? std::pair{std::min(ends.first, p), std::max(ends.second, p)} : std::pair{p, p};
        found = true;
    }
    return ends;
}

constexpr const char* kShortNearStart = "Curva próxima ao início do trecho: rampa da superelevação excessiva";
constexpr const char* kShortNearEnd = "Curva próxima ao fim do trecho: rampa da superelevação excessiva";

class CurveSuperelevation {
public:
    CurveSuperelevation(Project& project, CurveStations& stations)
        : p_(project), stations_(stations), road_(RoadEnds(stations.Progressivas())) {}
    // The diagram of segrid row r; a refused curve's reason is added to `refusals`.
    void Calculate(int r, CurveFaults& refusals);

private:
    TElevacao& Diagram(int r) { return p_.Elevacoes[static_cast<size_t>(r - 1)]; }
    void Refuse(int r, const std::string& rowText) {
        ClearSuperelevationRow(p_.segrid, r);
        p_.segrid.SetCell(se::kStatus, r, rowText);
        Diagram(r) = TElevacao{};
    }
    const CurveKeyPoints& Keys(int pih) const { return stations_.KeysOf(pih); }

    Project& p_;
    CurveStations& stations_;
    std::pair<long double, long double> road_;  // first and last station
};

void CurveSuperelevation::Calculate(int r, CurveFaults& refusals) {
    StringGrid& se = p_.segrid;
    const int pih = r + 1;
    Diagram(r) = TElevacao{};
    const std::string type = Trim(se.Cell(se::kCurveType, r));
    if (type.empty()) return ClearSuperelevationRow(se, r);  // a PIH without a curve
    if (Trim(se.Cell(se::kRadius, r)).empty()) return Refuse(r, kNoRadius);
    if (!HoldsValue(se.Cell(se::kMaxRate, r))) return Refuse(r, kNoMaximum);
    long double direction = 0;
    TryStrToFloatDot(se.Cell(se::kDeflection, r), direction);
    const long double R = SmallestCurveRadius(p_.pihgrid, pih, direction);
    const long double e =
        SuperelevationRate(R, SettingNumber(se.Cell(se::kMaxRate, r)), SettingNumber(p_.settings.editvelocdiret),
                           SettingNumber(p_.settings.editraiomin));
    const CurveKeyPoints& k = Keys(pih);
    if (!(R > 0) || !(e > 0) || !k.found) return ClearSuperelevationRow(se, r);
    TElevacao d;
    d.Ls1 = SettingNumber(p_.pihgrid.Cell(pih::kParam2, pih));
    d.Ls2 = SettingNumber(p_.pihgrid.Cell(pih::kParam3, pih));
    d.ProgCurvaAnterior = Keys(pih - 1).end;
    d.ProgCurvaSeguinte = Keys(pih + 1).start;
    d.ProgInicioCurva = k.circularStart;
    d.ProgFimCurva = k.end;
    // The template of the curve's first station: the first carrying its PIH, or its
    // start where none does (the second arc of a reverse curve starts at the joining
    // point, which carries the first arc's PIH).
    const int first = k.firstRow > 0 ? k.firstRow : k.startRow;
    const int row = std::clamp(first, 1, std::max(1, p_.estgrid.RowCount() - 1));
    const int tpl = stations_.TemplateAt(row);
    const std::string& name = stations_.TemplateName(tpl);
    const std::string label = Trim(p_.estgrid.Cell(est::kLabel, row));
    const std::string curve = "Curva " + std::to_string(r) + " (" + Trim(p_.pihgrid.Cell(pih::kName, pih)) + ")";
    if (name.empty()) {
        refusals.Add("Seção tipo não definida.", curve, label);
        return Refuse(r, "SuperElev Não Calculada. Seção tipo não definida.");
    }
    const TemplatePlatform& platform = stations_.Platform(tpl);
    if (!platform.read) {
        refusals.Add(platform.unread, curve, label);
        return Refuse(r, platform.missing ? "SuperElev Não Calculada. Seção tipo não encontrada."
                                          : "SuperElev Não Calculada. Seção tipo recusada.");
    }
    d.LarguraGiro = platform.RotationWidth();
    d.Desnivel = platform.AxisDrop();
    d.Giro = platform.letter;
    if (!(d.LarguraGiro > 0)) {
        refusals.Add("Seção tipo " + name + " sem largura de giro (eixo e bordo esquerdo).", curve, label);
        return Refuse(r, "SuperElev Não Calculada. Seção tipo sem largura de giro.");
    }
    const long double n = d.Desnivel / d.LarguraGiro * 100;
    const long double V = SettingNumber(p_.settings.editvelocdiret);
    d.CTS = RunOffLength(d.Giro, e, d.LarguraGiro, R, V);
    d.CTA = n > 0 ? RunOutLength(e, n, d.CTS) : 0;
    d.SuperElevacao = e;
    const SharpEnd sharp = SharpEndOf(type);
    PlaceFullSuperelevation(WithSharpEnd(k, sharp), sharp, d);
    const ShortenedEnds shortened = LayWithinRoad(d, road_.first, road_.second);
    ClearSuperelevationRow(se, r);
    if (shortened.entry || shortened.exit)
        se.SetCell(se::kStatus, r, shortened.entry ? kShortNearStart : kShortNearEnd);
    se.SetCell(se::kRate, r, Fixed(e, 5, 1, 5));
    se.SetCell(se::kDeflection, r, FormatReal(direction));
    WriteDiagramCells(se, r, d);
    Diagram(r) = d;
}

// The crossfall cells of the left and the right side, each side's last text kept.
class CrossfallCells {
public:
    void Set(StringGrid& g, int col, int row, long double value) {
        g.SetCell(col, row, side_[col == crossfall::kLeft ? 0 : 1](value));
    }

private:
    static std::string Format(long double value) { return Fixed(value, 8, 1, 5); }
    LastValueText<std::string (*)(long double)> side_[2] = {LastValueText(&Format), LastValueText(&Format)};
};

}  // namespace

void FillSuperelevationCurveGrid(Project& project) {
    StringGrid& se = project.segrid;
    const StringGrid& pih = project.pihgrid;
    se.SetRowCount(std::max(2, pih.RowCount() - 2));
    for (int r = 1; r < se.RowCount(); ++r) {
        se.ClearRow(r);
        if (r + 1 >= pih.RowCount() - 1) continue;
        se.SetCell(se::kPih, r, std::to_string(r + 1));
        se.SetCell(se::kCurveType, r, pih.Cell(pih::kCurveType, r + 1));
        se.SetCell(se::kRadius, r, pih.Cell(pih::kParam1, r + 1));
        se.SetCell(se::kMaxRate, r, std::to_string(project.settings.SuperElevacaoMaxima));
        long double n[3], e[3];
        bool read = true;
        for (int i = 0; i < 3; ++i)
            read = read && TryStrToFloatDot(pih.Cell(pih::kNorte, r + i), n[i]) &&
                   TryStrToFloatDot(pih.Cell(pih::kEste, r + i), e[i]);
        if (read) se.SetCell(se::kDeflection, r, FormatReal(DeflectionOf3Points(n[0], e[0], n[1], e[1], n[2], e[2])));
    }
}

bool HasFirstTemplateSection(const Project& project) { return NamesTemplate(TemplateCell(project, 1)); }

bool CalculateSuperelevation(Project& project, Ui& ui, std::string& ultimoErro) {
    CurveStations stations(project);
    return CalculateSuperelevation(project, stations, ui, ultimoErro);
}

namespace {

// The curve's full superelevation as the crossfall of its left side: the outer side
// rises, and a curve to the right (positive deflection) has the left side outside.
long double LeftAtFull(const TElevacao& d, long double direction) {
    return direction > 0 ? d.SuperElevacao : -d.SuperElevacao;
}

// Platform width over which a change of crossfall raises an edge against the pivot:
// the rotation width about the axis, twice it about an edge.
long double TurnedWidth(const TElevacao& d) { return d.Giro == "c" ? d.LarguraGiro : 2 * d.LarguraGiro; }

// The runs of neighbouring curves (segrid rows a < b, both with a diagram) that
// overlap are joined: the crossfall passes linearly from a's full superelevation,
// where it ends, to b's, where it begins. Curves turning opposite ways pass through
// the level section, which ends one run and starts the other; curves turning the same
// way keep the outer side superelevated and share the middle. False when the joined
// ramp raises an edge against the pivot faster than the relative gradient `ramp` (%)
// allows, the tangent between the curves being too short.
bool JoinRuns(Project& p, int a, int b, long double ramp) {
    StringGrid& se = p.segrid;
    TElevacao& A = p.Elevacoes[static_cast<size_t>(a - 1)];
    TElevacao& B = p.Elevacoes[static_cast<size_t>(b - 1)];
    const long double fa = LeftAtFull(A, CellNumberOr(se, se::kDeflection, a, 0)),
                      fb = LeftAtFull(B, CellNumberOr(se, se::kDeflection, b, 0));
    long double from = A.DeslocSaida, to = B.DeslocEntrada;
    if (to < from) from = to = (from + to) / 2;  // full superelevations overlapping: one gives way at the middle
    const bool opposite = (fa > 0) != (fb > 0);
    const long double split =
        opposite && to > from ? from + (to - from) * std::fabs(fa) / (std::fabs(fa) + std::fabs(fb)) : (from + to) / 2;
    A.DeslocSaida = from;
    B.DeslocEntrada = to;
    A.PNSaida = A.PASaida = B.PAEntrada = B.PNEntrada = split;
    A.JoinedAfter = B.JoinedBefore = true;
    A.LeftFullAfter = fb, A.FullStartAfter = to;
    B.LeftFullBefore = fa, B.FullEndBefore = from;
    // Only the joined ends moved: the other ends' cells hold their values already.
    WriteDiagramEnd(se, a, A, DiagramEnd::Exit);
    WriteDiagramEnd(se, b, B, DiagramEnd::Entry);
    const long double change = std::fabs(fb - fa);
    if (change == 0) return true;
    if (!(to > from)) return false;
    const long double gradient = change * std::max(TurnedWidth(A), TurnedWidth(B)) / (to - from);
    return gradient <= ramp + 1e-9L;
}

std::string PihName(const Project& p, int r) { return "PIH " + Trim(p.segrid.Cell(se::kPih, r)); }

// Every pair of neighbouring curves with diagrams whose runs overlap joined; a pair
// whose tangent is too short for the joined ramp is marked in column 15 of both
// curves and listed in the process log.
void JoinOverlappingRuns(Project& p, Ui& ui) {
    StringGrid& se = p.segrid;
    const long double ramp = RunOffRamp(SettingNumber(p.settings.editvelocdiret));
    std::vector<std::string> steep;
    int previous = 0;
    for (int r = 1; r < se.RowCount() && static_cast<size_t>(r - 1) < p.Elevacoes.size(); ++r) {
        if (!p.Elevacoes[static_cast<size_t>(r - 1)].HasDiagram()) continue;
        if (previous > 0 &&
            p.Elevacoes[static_cast<size_t>(previous - 1)].PASaida >
                p.Elevacoes[static_cast<size_t>(r - 1)].PAEntrada &&
            !JoinRuns(p, previous, r, ramp)) {
            se.SetCell(se::kStatus, previous,
                       "Tangente curta até o " + PihName(p, r) + ": rampa da superelevação excessiva");
            se.SetCell(se::kStatus, r,
                       "Tangente curta desde o " + PihName(p, previous) + ": rampa da superelevação excessiva");
            steep.push_back("------> " + PihName(p, previous) + " e " + PihName(p, r));
        }
        previous = r;
    }
    if (steep.empty()) return;
    ui.AddLogLine(
        "Aviso -> Tangente curta entre curvas: a superelevação passa de uma curva à outra com rampa "
        "relativa acima de " +
        FormatReal(ramp) + " %");
    for (const std::string& line : steep) ui.AddLogLine(line);
}

}  // namespace

bool CalculateSuperelevation(Project& project, CurveStations& stations, Ui& ui, std::string& ultimoErro) {
    ui.SetStatusText(0, "Calculando Super Elevação . . .");
    ultimoErro = "Nenhum Erro";
    const int rows = project.segrid.RowCount();
    project.Elevacoes.assign(static_cast<size_t>(std::max(rows - 1, 0)), TElevacao{});
    CurveFaults refusals;
    CurveSuperelevation curves(project, stations);
    for (int r = 1; r < rows; ++r) curves.Calculate(r, refusals);
    JoinOverlappingRuns(project, ui);
    ui.SetStatusText(0, "");
    if (!refusals.Empty()) ultimoErro = refusals.Text();
    return rows >= 2 && refusals.Empty();
}

void FillCrossfallGrid(Project& project) {
    CurveStations stations(project);
    FillCrossfallGrid(project, stations);
}

StationRowsTable CrossfallRows(Project& project) {
    auto normals = [](const TemplatePlatform& platform) {
        return std::pair{Fixed(platform.Crossfall(true), 15, 0, 5), Fixed(platform.Crossfall(false), 15, 0, 5)};
    };
    return {&project.gridelevacao, normals, "n"};
}

void FillCrossfallGrid(Project& project, CurveStations& stations) {
    const StationRowsTable table = CrossfallRows(project);
    FillStationRows(project, stations, {&table, 1});
}

namespace {

// The crossfalls of the stations in the curves' diagrams, for the given rows of
// gridelevacao (rising). With `stations`, the rows are those just refilled from the
// same stations, whose progressivas were read already.
void ApplySuperelevation(Project& project, const CurveStations* stations, std::span<const int> rows) {
    StringGrid& g = project.gridelevacao;
    const StringGrid& se = project.segrid;
    size_t c = 0;  // index into Elevacoes: curve c + 1
    size_t directionOf = SIZE_MAX;
    long double direction = 0;
    CrossfallCells cells;
    LastTextNumber normals;  // the stations of one template share their normal crossfall
    const size_t curves = std::min(project.Elevacoes.size(), static_cast<size_t>(std::max(se.RowCount() - 1, 0)));
    for (size_t i = 0; i < rows.size() && c < curves; ++i) {
        const int r = rows[i];
        long double x = 0;
        if (!StationProgressiva(stations ? &stations->Progressivas() : nullptr, g, crossfall::kProgressiva, r, x))
            continue;
        // Past a curve's diagram (or at a curve without one): on to the next that may hold x.
        while (c < curves && (!project.Elevacoes[c].HasDiagram() || x > project.Elevacoes[c].PASaida)) ++c;
        if (c >= curves) break;
        const TElevacao& d = project.Elevacoes[c];
        // A joined end holds its last station: the run goes on into the neighbour's.
        if (x < d.PAEntrada || x > d.PASaida || (x == d.PAEntrada && !d.JoinedBefore) ||
            (x == d.PASaida && !d.JoinedAfter))
            continue;
        if (directionOf != c) {  // the curve's deflection, read once per curve
            direction = 0;
            TryStrToFloatDot(se.Cell(se::kDeflection, static_cast<int>(c) + 1), direction);
            directionOf = c;
        }
        const int outer = direction > 0 ? 3 : 4, inner = direction > 0 ? 4 : 3;
        // Between two joined curves the section turns as a plane, from one full
        // superelevation to the other.
        auto joined = [&](long double from, long double leftFrom, long double to, long double leftTo) {
            const long double t = to > from ? std::clamp((x - from) / (to - from), 0.0L, 1.0L) : (x > from ? 1 : 0);
            const long double left = leftFrom + (leftTo - leftFrom) * t;
            cells.Set(g, 3, r, left);
            cells.Set(g, 4, r, -left);
            g.SetCell(crossfall::kState, r, "s");
        };
        const long double full = LeftAtFull(d, direction);
        if (d.JoinedBefore && x <= d.DeslocEntrada) {
            joined(d.FullEndBefore, d.LeftFullBefore, d.DeslocEntrada, full);
            continue;
        }
        if (d.JoinedAfter && x > d.DeslocSaida) {
            joined(d.DeslocSaida, full, d.FullStartAfter, d.LeftFullAfter);
            continue;
        }
        auto rising = [&](long double h) {
            long double normal = 0;  // the station's normal crossfall, read before it is overwritten
            normals(g.Cell(crossfall::kLeft, r), normal);
            cells.Set(g, outer, r, h);
            if (h > std::fabs(normal)) cells.Set(g, inner, r, -h);
        };
        // Each stretch over its own length: a run laid within the road may have ends
        // shorter than the run-out and run-off.
        auto crownTurning = [&](long double fromCrown, long double length) {
            cells.Set(g, outer, r, -(d.Desnivel - d.Desnivel * fromCrown / length) * 100 / d.LarguraGiro);
        };
        if (x <= d.PNEntrada)
            crownTurning(x - d.PAEntrada, d.PNEntrada - d.PAEntrada);
        else if (x <= d.DeslocEntrada)
            rising(d.SuperElevacao * (x - d.PNEntrada) / (d.DeslocEntrada - d.PNEntrada));
        else if (x <= d.DeslocSaida) {
            cells.Set(g, outer, r, d.SuperElevacao);
            cells.Set(g, inner, r, -d.SuperElevacao);
        } else if (x <= d.PNSaida)
            rising(d.SuperElevacao * (d.PNSaida - x) / (d.PNSaida - d.DeslocSaida));
        else
            crownTurning(d.PASaida - x, d.PASaida - d.PNSaida);
        g.SetCell(crossfall::kState, r, "s");
    }
}

}  // namespace

void ApplySuperelevationToStations(Project& project) {
    ApplySuperelevation(project, nullptr, DataRows(project.gridelevacao));
}

void ApplySuperelevationToRows(Project& project, const CurveStations& stations, std::span<const int> rows) {
    ApplySuperelevation(project, &stations, rows);
}

bool SuperelevationDiagramsHeld(const Project& project) {
    const StringGrid& se = project.segrid;
    for (int r = 1; r < se.RowCount(); ++r) {
        if (!HoldsValue(se.Cell(se::kPaEntrada, r))) continue;
        const size_t i = static_cast<size_t>(r - 1);
        long double entry = 0;
        // The diagram was read back from the cell it wrote: the same number, when it is this cell's.
        if (i >= project.Elevacoes.size() || !project.Elevacoes[i].HasDiagram() ||
            !TryStrToFloatDot(se.Cell(se::kPaEntrada, r), entry) || project.Elevacoes[i].PAEntrada != entry)
            return false;
    }
    return true;
}

bool RecalculateSuperelevation(Project& project, Ui& ui, bool curveStations) {
    CurveStations stations(project);
    return RecalculateSuperelevation(project, stations, ui, curveStations);
}

bool RecalculateSuperelevation(Project& project, CurveStations& stations, Ui& ui, bool curveStations,
                               const StationRowsTable* alongside) {
    std::string ultimoErro;
    const bool ok = CalculateSuperelevation(project, stations, ui, ultimoErro);
    const bool diagrams = project.segrid.RowCount() >= 2;
    std::vector<StationRowsTable> tables;
    if (diagrams) tables.push_back(CrossfallRows(project));
    if (alongside) tables.push_back(*alongside);
    FillStationRows(project, stations, tables);
    if (diagrams && curveStations) ApplySuperelevation(project, &stations, DataRows(project.gridelevacao));
    if (!ok) ui.ErrorBox("Erro Calculo Super Elevação", ultimoErro + "\rSuper Elevação não calculada!");
    return diagrams;
}

void btncalcularClick(Project& project, Ui& ui) {
    if (!RecalculateSuperelevation(project, ui, true)) return;
    project.ProjetoSalvo = false;
    project.SuperElevacaoCalculadaNaSessao = true;
    project.SuperElevacaoCalculada = true;
    EndProcess(ui, true);  // shows the curves whose tangent is too short, when there are any
}

}  // namespace vialtrix
