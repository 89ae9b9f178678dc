#include "core/commands/sections/StationAdaptation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/common/CellText.h"
#include "core/common/LastValueText.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {

namespace {

// Curves whose arcs meet the tangents (and one another) directly are turned before
// they are widened, as the circular curve; curves with spirals are widened first, as
// the transition curve.
bool TurnedBeforeWidened(std::string_view type) {
    return type == "Curva Circular" || type == "Curva Reversa" || type.starts_with("Curva Composta");
}

// What a width loses in its cell of the widths table. Stations in a row share
// their template, so the last width's answer is kept (one per thread).
long double CutOffByWidthCell(long double width) {
    thread_local long double lastWidth = 0, lastCutOff = 0;
    thread_local bool known = false;
    if (!known || width != lastWidth) {
        lastCutOff = width - StrToFloatDot(WidthCell(width));
        lastWidth = width;
        known = true;
    }
    return lastCutOff;
}

// The step in status panel 0 and the station in panel 1 ("... Estaca 12+5.000 . . ."),
// its text put together in a buffer kept for the next station.
void ShowStation(Ui& ui, const std::string& step, std::string_view station, const std::string& label) {
    thread_local std::string text;
    text.assign(station).append(label).append(" . . .");
    ui.SetStatusText(0, step);
    ui.SetStatusText(1, text);
}
const std::string kElevating = "Elevando Plataformas . . .";
const std::string kWidening = "Aplicando Super Largura . . .";

}  // namespace

CurveRuns::CurveRuns(const StringGrid& segrid) {
    for (int r = 1; r < segrid.RowCount(); ++r) {
        if (!HoldsValue(segrid.Cell(se::kPaEntrada, r))) continue;
        Run run;
        run.entry = StrToFloatDot(segrid.Cell(se::kPaEntrada, r));
        run.exit = HoldsValue(segrid.Cell(se::kPaSaida, r)) ? StrToFloatDot(segrid.Cell(se::kPaSaida, r)) : run.entry;
        long double direction = 0;
        run.direction = TryStrToFloatDot(segrid.Cell(se::kDeflection, r), direction) ? direction : 0;
        run.type = Trim(segrid.Cell(se::kCurveType, r));
        runs_.push_back(std::move(run));
    }
    // A run whose exit lies before its entry holds nothing.
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].entry <= runs_[i].exit) byEntry_.push_back(static_cast<int>(i));
    std::stable_sort(byEntry_.begin(), byEntry_.end(), [&](int a, int b) { return RunAt(a).entry < RunAt(b).entry; });
    long double farthest = 0;
    for (size_t k = 0; k < byEntry_.size(); ++k) {
        const long double exit = RunAt(byEntry_[k]).exit;
        farthest = k == 0 ? exit : std::max(farthest, exit);
        farthest_.push_back(farthest);
    }
}

std::pair<int, int> CurveRuns::Holding(long double p) const {
    // The runs entered at or before p, latest entry first, as long as one of them reaches p.
    auto entered =
        std::upper_bound(byEntry_.begin(), byEntry_.end(), p, [&](long double x, int i) { return x < RunAt(i).entry; });
    std::pair<int, int> holding{-1, -1};
    for (auto k = static_cast<size_t>(entered - byEntry_.begin()); k-- > 0 && farthest_[k] >= p;) {
        const int i = byEntry_[k];
        if (RunAt(i).exit < p) continue;
        if (holding.first < 0 || i < holding.first) holding.first = i;
        holding.second = std::max(holding.second, i);
    }
    return holding;
}

CurveRuns::Holder CurveRuns::At(long double p) const {
    static const std::string none;
    const auto [first, last] = Holding(p);
    return {first < 0 ? none : RunAt(first).type, last < 0 ? 0 : RunAt(last).direction};
}

const std::string& CurveRuns::TypeAt(long double p) const { return At(p).type; }

long double CurveRuns::DirectionAt(long double p) const { return At(p).direction; }

bool StationCrossfalls(const Project& project, int row, SideCrossfalls& crossfalls) {
    const StringGrid& g = project.gridelevacao;
    if (!RowOfStation(g, project.estgrid, row) || TrimView(g.Cell(crossfall::kState, row)) != "s") return false;
    // Stations of full superelevation repeat their cells: each text is read once per run.
    thread_local LastTextNumber left, right;
    return left(g.Cell(crossfall::kLeft, row), crossfalls.left) &&
           right(g.Cell(crossfall::kRight, row), crossfalls.right);
}

bool StationWidths(const Project& project, int row, SideWidths& widths) {
    const StringGrid& g = project.gridlargura;
    if (g.RowCount() <= 2 || !RowOfStation(g, project.estgrid, row)) return false;
    const std::string_view state = TrimView(g.Cell(width::kState, row));
    if (state != "se" && state != "sm" && state != "ss") return false;
    thread_local LastTextNumber left, right;  // widened stretches repeat their widths
    return left(g.Cell(width::kLeft, row), widths.left) && right(g.Cell(width::kRight, row), widths.right);
}

bool SameAdaptation(const StationAdaptation& a, const StationAdaptation& b) {
    auto same = [](long double x, long double y) { return x == y && std::signbit(x) == std::signbit(y); };
    auto sameSides = [&](const auto& x, const auto& y) {
        return x.has_value() == y.has_value() && (!x || (same(x->left, y->left) && same(x->right, y->right)));
    };
    return a.turnedFirst == b.turnedFirst && same(a.direction, b.direction) && sameSides(a.crossfalls, b.crossfalls) &&
           sameSides(a.widths, b.widths);
}

StationAdaptation AdaptationAt(const Project& project, int row, const CurveRuns* runs) {
    StationAdaptation adaptation;
    const std::string& cell = project.estgrid.Cell(est::kProgressiva, row);
    if (project.segrid.RowCount() < 2 || TrimView(cell).empty()) return adaptation;
    const long double p = StrToFloatDot(cell);
    std::optional<CurveRuns> own;
    const CurveRuns::Holder curve = (runs ? *runs : own.emplace(project.segrid)).At(p);
    if (curve.type.empty()) return adaptation;  // on a tangent
    adaptation.turnedFirst = TurnedBeforeWidened(curve.type);
    adaptation.direction = curve.direction;
    if (SideCrossfalls e; StationCrossfalls(project, row, e)) adaptation.crossfalls = e;
    adaptation.crossfallRowMissing = !RowOfStation(project.gridelevacao, project.estgrid, row);
    if (SideWidths w; StationWidths(project, row, w)) adaptation.widths = w;
    return adaptation;
}

AdaptationOutcome Adapt(const StationAdaptation& adaptation, std::vector<TSegs>& elements, Ui* ui,
                        const std::string& label, const AdaptationOutcome* repeated) {
    AdaptationOutcome outcome = repeated ? *repeated : AdaptationOutcome{};
    auto elevate = [&] {
        if (!adaptation.crossfalls) return;
        if (ui) ShowStation(*ui, kElevating, "Elevando Plataforma da Estaca ", label);
        if (repeated) return;
        ElevatePlatform(elements, *adaptation.crossfalls, adaptation.direction);
        outcome.changed = true;
    };
    auto widen = [&] {
        if (!adaptation.widths) return;
        if (ui) ShowStation(*ui, kWidening, "Aplicando Super Largura na Estaca ", label);
        if (!repeated) {
            // The table holds the template's half widths as cut to its cells: measure the
            // widening from the same text, so a width equal to the template's adds nothing.
            const SideWidths half = TemplateHalfWidths(elements);
            SideWidths w = *adaptation.widths;
            w.left += CutOffByWidthCell(half.left);
            w.right += CutOffByWidthCell(half.right);
            if (ApplyWidening(elements, w))
                outcome.changed = true;
            else
                outcome.wideningRefused = true;
        }
        if (outcome.wideningRefused && ui)
            ui->AddLogLine("Redefinir Seção Tipo da Estaca " + label + "!!!\r\nPlataforma não Identificada !!!");
    };
    if (adaptation.turnedFirst) {
        elevate();
        widen();
    } else {
        widen();
        elevate();
    }
    return outcome;
}

bool AdaptTemplateToStation(const Project& project, int row, std::vector<TSegs>& elements, Ui* ui,
                            const CurveRuns* runs) {
    return Adapt(AdaptationAt(project, row, runs), elements, ui, project.estgrid.Cell(est::kLabel, row)).changed;
}

long double SuperelevationAt(const Project& project, const std::string& side, long double progressiva) {
    const StringGrid& g = project.gridelevacao;
    for (int r = 1; r < g.RowCount(); ++r) {
        long double x = 0;
        if (!TryStrToFloatDot(g.Cell(crossfall::kProgressiva, r), x) || std::fabs(x - progressiva) >= 0.001L) continue;
        long double e = 0;
        return TryStrToFloatDot(g.Cell(side == "e" ? 3 : 4, r), e) ? e : 0;
    }
    return 0;
}

}  // namespace vialtrix
