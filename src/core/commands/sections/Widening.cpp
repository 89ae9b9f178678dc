#include "core/commands/sections/Widening.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <optional>
#include <vector>

#include "core/common/CellText.h"
#include "core/common/LastValueText.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/DesignCriteria.h"
#include "core/project/Project.h"
#include "core/sections/CurveKeyPoints.h"
#include "core/sections/CurveRadius.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/TemplatePlatform.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {

namespace {

long double Number(const std::string& text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) && std::isfinite(v) ? v : 0;
}

// The transitions of one curve's widening.
struct WideningRun {
    long double P1 = 0, P2 = 0, P3 = 0, P4 = 0, S = 0, direction = 0;
};

// The widening added at progressiva x, with its state; "nn" outside the run.
std::string WideningAt(const WideningRun& w, long double x, long double& added) {
    auto ratio = [](long double d, long double L) { return L > 0 ? d / L : 1; };
    if (w.P1 < x && x <= w.P2) {
        added = w.S * ratio(x - w.P1, w.P2 - w.P1);
        return "se";
    }
    if (w.P2 < x && x < w.P3) {
        added = w.S;
        return "sm";
    }
    if (w.P3 <= x && x < w.P4) {
        added = w.S * ratio(w.P4 - x, w.P4 - w.P3);
        return "ss";
    }
    added = 0;
    return "nn";
}

}  // namespace

std::string WidthCell(long double width) { return FormatRealField(width, 5, 1, 3); }

long double WideningFormula(long double LB, long double V, long double R, long double F, long double E, long double U) {
    if (!(R > 0)) return 0;
    constexpr long double kTol = 1e-9L;
    const long double GL = LB >= 7 - kTol ? 0.90L : (LB >= 6.6L - kTol && LB <= 6.8L + kTol ? 0.75L : 0.60L);
    long double S =
        2 * (U + E * E / (2 * R) + GL) + (std::sqrt(R * R + F * (F + 2 * E)) - R) + V / (10 * std::sqrt(R)) - LB;
    if (!std::isfinite(S) || S < 0) return 0;
    const long double h = 100 * S;
    long double k = std::trunc(static_cast<long double>(Round(h)) / 10);
    if (h > 10 * k + 1e-6L) k += 1;
    return k / 10;
}

void FillWideningCurveGrid(Project& project) {
    StringGrid& sl = project.slgrid;
    const StringGrid& pih = project.pihgrid;
    sl.SetRowCount(std::max(2, pih.RowCount() - 2));
    for (int r = 1; r < sl.RowCount(); ++r) {
        sl.ClearRow(r);
        if (r + 1 >= pih.RowCount() - 1) continue;
        sl.SetCell(widening::kPih, r, std::to_string(r + 1));
        sl.SetCell(widening::kCurveType, r, pih.Cell(pih::kCurveType, r + 1));
        sl.SetCell(widening::kRadius, r, pih.Cell(pih::kParam1, r + 1));
    }
}

void FillWidthGrid(Project& project) {
    CurveStations stations(project);
    FillWidthGrid(project, stations);
}

StationRowsTable WidthRows(Project& project) {
    auto halves = [](const TemplatePlatform& t) {
        const SideWidths half = t.read ? t.halfWidths : SideWidths{};
        return std::pair{WidthCell(half.left), WidthCell(half.right)};
    };
    return {&project.gridlargura, halves, "nn"};
}

void FillWidthGrid(Project& project, CurveStations& stations) {
    const StationRowsTable table = WidthRows(project);
    FillStationRows(project, stations, {&table, 1});
}

namespace {

// The widening of slgrid row r, its curve's start found in the key-station index.
void CurveWidening(Project& project, int r, const std::vector<CurveKeyPoints>& keys) {
    StringGrid& sl = project.slgrid;
    long double S = 0;
    if (HoldsValue(project.segrid.Cell(se::kPaEntrada, r))) {
        const int pih = r + 1;
        const int row = pih < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(pih)].startRow : 0;
        const long double LB =
            Number(project.gridlargura.Cell(width::kLeft, row)) + Number(project.gridlargura.Cell(width::kRight, row));
        const Settings& s = project.settings;
        const long double R =
            SmallestCurveRadius(project.pihgrid, pih, Number(project.segrid.Cell(se::kDeflection, r)));
        if (LB > 0)
            S = WideningFormula(LB, Number(s.editvelocdiret), R, Number(s.editbalancodireito),
                                Number(s.editdistanciaeixo), Number(s.editlargurafisica));
    }
    sl.SetCell(widening::kWidening, r, FormatRealField(S, 4, 1, 2));
}

// The widening runs of the curves with a superelevation diagram, their transition
// points worked out from the curves' key stations and diagrams and written into slgrid.
std::vector<WideningRun> CurveWideningRuns(Project& project, const std::vector<CurveKeyPoints>& keys) {
    StringGrid& sl = project.slgrid;
    std::vector<WideningRun> runs;
    for (int r = 1; r < sl.RowCount(); ++r) {
        if (!HoldsValue(project.segrid.Cell(se::kPaEntrada, r))) continue;  // a curve without a diagram
        WideningRun w;
        const TElevacao* d = static_cast<size_t>(r - 1) < project.Elevacoes.size()
                                 ? &project.Elevacoes[static_cast<size_t>(r - 1)]
                                 : nullptr;
        if (Trim(sl.Cell(widening::kCurveType, r)) == "Curva Circular") {
            if (!d) continue;
            w = {d->PAEntrada, d->DeslocEntrada, d->DeslocSaida, d->PASaida};
        } else {
            const int pih = r + 1;
            if (pih >= static_cast<int>(keys.size()) || !keys[static_cast<size_t>(pih)].found) continue;
            // A single spiral widens along itself up to its sharp end, as a transition
            // curve up to its arc.
            const CurveKeyPoints k =
                WithSharpEnd(keys[static_cast<size_t>(pih)], SharpEndOf(sl.Cell(widening::kCurveType, r)));
            w = {k.start, k.circularStart, k.circularEnd, k.end};
            // An end where an arc meets the tangent (a compound or reverse curve) has no
            // spiral to widen along: it widens along its superelevation run, as the
            // circular curve does, rather than all at once.
            if (d && d->HasDiagram() && !(k.circularStart > k.start)) w.P1 = d->PAEntrada, w.P2 = d->DeslocEntrada;
            if (d && d->HasDiagram() && !(k.circularEnd < k.end)) w.P3 = d->DeslocSaida, w.P4 = d->PASaida;
        }
        // In order, so that the widening only grows up to the full stretch and only
        // shrinks after it: where a joined run moved a point past the next one, the
        // later point holds.
        w.P2 = std::max(w.P2, w.P1);
        w.P3 = std::max(w.P3, w.P2);
        w.P4 = std::max(w.P4, w.P3);
        const long double points[] = {w.P1, w.P2, w.P3, w.P4};
        for (int c = widening::kP1; c <= widening::kP4; ++c) sl.SetCell(c, r, FormatReal(points[c - widening::kP1]));
        sl.SetCell(widening::kDeflection, r, project.segrid.Cell(se::kDeflection, r));
        w.S = Number(sl.Cell(widening::kWidening, r));
        w.direction = Number(sl.Cell(widening::kDeflection, r));
        runs.push_back(w);
    }
    return runs;
}

// The widening runs as slgrid holds them: the curves with a superelevation diagram
// whose transition points are given.
std::vector<WideningRun> TableWideningRuns(const Project& project) {
    const StringGrid& sl = project.slgrid;
    std::vector<WideningRun> runs;
    for (int r = 1; r < sl.RowCount(); ++r) {
        if (!HoldsValue(project.segrid.Cell(se::kPaEntrada, r))) continue;
        long double points[4] = {};
        bool given = true;
        for (int c = widening::kP1; c <= widening::kP4; ++c)
            given = given && HoldsValue(sl.Cell(c, r)) && TryStrToFloatDot(sl.Cell(c, r), points[c - widening::kP1]);
        if (!given) continue;
        runs.push_back({points[0], points[1], points[2], points[3], Number(sl.Cell(widening::kWidening, r)),
                        Number(sl.Cell(widening::kDeflection, r))});
    }
    return runs;
}

// The widening of the runs (in alignment order) added to the widths of the given rows
// of gridlargura (rising), which hold their templates' half widths. With `stations`,
// the rows are those just refilled from the same stations.
void WidenRows(Project& project, const std::vector<WideningRun>& runs, const CurveStations* stations,
               std::span<const int> rows) {
    StringGrid& g = project.gridlargura;
    const bool symmetric = project.settings.groupsimetriasl == 0;
    LastValueText leftCell(&WidthCell), rightCell(&WidthCell);  // widened stretches repeat their widths
    LastTextNumber leftBase, rightBase;                         // and the stations of one template their template's
    for (const int r : rows) {
        long double x = 0;
        if (!StationProgressiva(stations ? &stations->Progressivas() : nullptr, g, width::kProgressiva, r, x)) continue;
        long double left = 0, right = 0;
        std::string state = "nn";
        // Runs are in alignment order: only those that may hold x are looked at.
        auto it = std::lower_bound(runs.begin(), runs.end(), x,
                                   [](const WideningRun& w, long double v) { return w.P4 <= v; });
        for (; it != runs.end() && it->P1 < x; ++it) {
            long double added = 0;
            const std::string s = WideningAt(*it, x, added);
            if (s == "nn") continue;
            state = s;
            if (symmetric)
                left += added / 2, right += added / 2;
            else
                (it->direction > 0 ? right : left) += added;
        }
        if (state == "nn") continue;
        long double baseLeft = 0, baseRight = 0;
        leftBase(g.Cell(width::kLeft, r), baseLeft);
        rightBase(g.Cell(width::kRight, r), baseRight);
        g.SetCell(width::kLeft, r, leftCell(baseLeft + left));
        g.SetCell(width::kRight, r, rightCell(baseRight + right));
        g.SetCell(width::kState, r, state);
    }
}

// The widening of every curve added to the widths of its stations, the curves'
// key stations found in the index. With `stations`, the rows of gridlargura are those
// just refilled from the same stations, whose progressivas were read already.
void DistributeWidening(Project& project, const std::vector<CurveKeyPoints>& keys,
                        const CurveStations* stations = nullptr) {
    WidenRows(project, CurveWideningRuns(project, keys), stations, DataRows(project.gridlargura));
}

}  // namespace

void DistributeWidening(Project& project) {
    DistributeWidening(project, IndexCurveKeyPoints(project.estgrid, project.pihgrid.RowCount()));
}

void RecalculateWidening(Project& project) {
    CurveStations stations(project);
    RecalculateWidening(project, stations);
}

void RecalculateWidening(Project& project, CurveStations& stations) {
    FillWidthGrid(project, stations);
    WidenStations(project, stations);
}

void WidenStations(Project& project, CurveStations& stations) {
    for (int r = 1; r < project.slgrid.RowCount(); ++r) CurveWidening(project, r, stations.Keys());
    DistributeWidening(project, stations.Keys(), &stations);
}

void WidenStationRows(Project& project, const CurveStations& stations, std::span<const int> rows) {
    WidenRows(project, TableWideningRuns(project), &stations, rows);
}

void btncalclarguraClick(Project& project, Ui& ui) {
    // Without the whole vehicle the formula would take the missing sizes as 0 and give
    // no widening on any curve.
    if (const auto problem = IncompleteVehicleProblem(project.settings)) {
        ui.ErrorBox("Erro Calculo Super Largura", *problem + "\r\nSuper Largura não calculada!");
        return;
    }
    if (!project.SuperElevacaoCalculadaNaSessao) {
        ui.ErrorBox("Erro Calculo Super Largura",
                    "Calcule primeiro a Super Elevação: a Super Largura segue os seus diagramas.");
        return;
    }
    if (project.gridelevacao.RowCount() <= 2) {
        ui.ErrorBox("Erro Calculo Super Largura",
                    "A tabela de Super Elevação nas estacas está vazia: calcule o estaqueamento e a Super Elevação.");
        return;
    }
    project.ProjetoSalvo = false;
    ui.SetStatusText(0, "Calculando Super Largura . . .");
    FillWideningCurveGrid(project);
    RecalculateWidening(project);
    ui.SetStatusText(0, "");
    project.SuperLarguraCalculada = true;
}

}  // namespace vialtrix
