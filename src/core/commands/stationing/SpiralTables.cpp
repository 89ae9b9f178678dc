// The spiral curve table (`SpiralCurves`) and the per-metre stationing
// (`MetreStationing`) that the plan drawings walk.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/NumberText.h"
#include "core/common/GridNumbers.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/geometry/horizontal/Clothoid.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/alignment/Alignment.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// Two stations further apart than this are not walked metre by metre (a broken table).
constexpr long double kMaxRowSpan = 100000;

struct SpiralType {
    std::string_view text;  // pihgrid column 10
    const char* code;
};

constexpr std::array<SpiralType, 8> kSpiralTypes = {{
    {"Curva de Transição", "ct"},
    {"Curva Circular-Espiral", "ces"},
    {"Curva de Transição Inversa", "cti"},
    {"Curva Espiral-Espiral", "ee"},
    {"Espiral-Composta-Espiral", "ece"},
    {"Espiral de Entrada", "en"},
    {"Espiral de Saida", "sa"},
    {"Clotóide Oval", "co"},
}};

const char* CodeOf(std::string_view type) {
    for (const SpiralType& t : kSpiralTypes)
        if (t.text == type) return t.code;
    return nullptr;
}

// a / b, or 0 when b is not positive.
long double Ratio(long double a, long double b) { return b > 0 ? a / b : 0; }

// Whether one of the "="-joined texts of a merged cell is `token`.
bool HasToken(const std::string& cell, std::string_view token) {
    std::string_view rest = cell;
    while (true) {
        const size_t eq = rest.find('=');
        if (Trim(rest.substr(0, eq)) == token) return true;
        if (eq == std::string_view::npos) return false;
        rest.remove_prefix(eq + 1);
    }
}

// The first row from `from` on that holds the key point `label` of the curve at
// pihgrid row `pih`; 0 when the stations table has none.
int FindKeyRow(const StringGrid& est, int from, std::string_view label, int pih) {
    const std::string pihText = std::to_string(pih);
    for (int r = std::max(from, 1); r < est.RowCount(); ++r)
        if (HasToken(est.Cell(est::kDescription, r), label) && HasToken(est.Cell(est::kPihIndex, r), pihText)) return r;
    return 0;
}

// The curve's parameters from its pihgrid row; each curve keeps its own radii.
TMatrizPtsEspiral ReadSpiralCurve(const StringGrid& g, Ui& ui, int row, const char* code) {
    auto c = [&](int col) { return CellNumberOr(g, col, row, 0); };
    TMatrizPtsEspiral e;
    e.Codigo = code;
    e.PihRow = row;
    e.Deflexao = DeflectionAtPIH(g, row, ui).value_or(0);
    if (const auto place = ReadPihNeighbourhood(g, row)) {
        e.AzimuteEntrada = Azimuth(place->previous.N, place->previous.E, place->pih.N, place->pih.E);
        e.AzimuteSaida = Azimuth(place->pih.N, place->pih.E, place->next.N, place->next.E);
    }
    const long double turn = DegToRad(std::fabs(e.Deflexao));
    const std::string_view k = code;
    if (k == "ct" || k == "cti") {
        e.Raio = c(11);
        e.LsEntrada = c(12);
        e.LsSaida = c(13);
    } else if (k == "ces") {
        e.Raio = c(11);
        e.LsSaida = c(13);
    } else if (k == "ee") {
        e.LsEntrada = c(11);
        e.LsSaida = c(12);
        // The radius at SS, as the spiral-spiral solver takes it for both spirals.
        e.Radius1 = e.Radius2 = Ratio(e.LsEntrada + e.LsSaida, 2 * turn);
    } else if (k == "ece") {
        e.Raio = c(11);
        e.LsEntrada = c(13);
        e.LsSaida = c(14);
        e.Radius2 = c(12);
    } else if (k == "en" || k == "sa") {
        e.LsEntrada = c(11);
        e.Raio = Ratio(e.LsEntrada, 2 * turn);
    } else {  // "co"
        e.Radius1 = c(13);
        e.Radius2 = c(15);
        e.LsEntrada = Ratio(c(12) * c(12), e.Radius1);
        e.LsSaida = Ratio(c(16) * c(16), e.Radius2);
        e.ParametroOval = c(17);
        e.ParametroOval2 = Ratio(c(14) * c(14), e.Radius2) - Ratio(c(14) * c(14), e.Radius1);
    }
    return e;
}

enum class PartKind { Entry, Exit, Connecting };

// One spiral of a curve: the key rows it runs between, how it is walked, the radius
// at its curved end and its length.
struct SpiralPart {
    const char* startLabel;
    const char* endLabel;
    PartKind kind;
    long double R;
    long double Ls;
};

std::vector<SpiralPart> PartsOf(const TMatrizPtsEspiral& e) {
    const std::string_view c = e.Codigo;
    if (c == "ces") return {{"CS", "ST", PartKind::Exit, e.Raio, e.LsSaida}};
    if (c == "ct" || c == "cti")
        return {{"TS", "SC", PartKind::Entry, e.Raio, e.LsEntrada}, {"CS", "ST", PartKind::Exit, e.Raio, e.LsSaida}};
    if (c == "ece")
        return {{"TS", "SC", PartKind::Entry, e.Raio, e.LsEntrada}, {"CS", "ST", PartKind::Exit, e.Radius2, e.LsSaida}};
    if (c == "ee")
        return {{"TS", "SS", PartKind::Entry, e.Radius1, e.LsEntrada},
                {"SS", "ST", PartKind::Exit, e.Radius2, e.LsSaida}};
    if (c == "en") return {{"TS", "ST", PartKind::Entry, e.Raio, e.LsEntrada}};
    if (c == "sa") return {{"TS", "ST", PartKind::Exit, e.Raio, e.LsEntrada}};
    return {{"TS", "SC", PartKind::Entry, e.Radius1, e.LsEntrada},
            {"CO", "OC", PartKind::Connecting, e.Radius2, e.ParametroOval2},
            {"CS", "ST", PartKind::Exit, e.Radius2, e.LsSaida}};
}

// The key point where a curve's first spiral part begins: the TS, or the CS of a
// circular-spiral curve.
const char* FirstKeyLabel(const TMatrizPtsEspiral& e) { return PartsOf(e).front().startLabel; }

// Whether the stationing stations curves of this pihgrid type.
bool Stationed(const std::string& type) {
    const CurveType* t = FindCurveType(type);
    return t && t->station;
}

}  // namespace

// Each curve is found by its own PIH in the key rows, so a curve the stationing did
// not station (or a table not restationed) never takes another curve's TS and ST.
bool LoadSpiralCurves(Project& project, Ui& ui) {
    std::vector<TMatrizPtsEspiral> curves;
    const StringGrid& pih = project.pihgrid;
    for (int r = 1; r < pih.RowCount(); ++r)
        if (const char* code = CodeOf(pih.Cell(pih::kCurveType, r)))
            curves.push_back(ReadSpiralCurve(pih, ui, r, code));
    const StringGrid& est = project.estgrid;
    bool placed = true;
    int cursor = 1;
    for (TMatrizPtsEspiral& e : curves) {
        const int ts = FindKeyRow(est, cursor, FirstKeyLabel(e), e.PihRow);
        const int st = ts ? FindKeyRow(est, ts + 1, "ST", e.PihRow) : 0;
        if (!st) {
            // A curve of a type the stationing leaves out has no stations to find.
            if (Stationed(pih.Cell(pih::kCurveType, e.PihRow))) placed = false;
            continue;
        }
        e.Progressiva = CellNumberOr(est, est::kProgressiva, ts, 0);
        e.NorteTS = CellNumberOr(est, est::kNorte, ts, 0);
        e.EsteTS = CellNumberOr(est, est::kEste, ts, 0);
        e.NorteST = CellNumberOr(est, est::kNorte, st, 0);
        e.EsteST = CellNumberOr(est, est::kEste, st, 0);
        cursor = st;
    }
    project.SpiralCurves = std::move(curves);
    if (!placed) ui.ShowMessage("Erro ao ler curva espiral. O estaqueamento precisa ser recalculado.");
    return placed;
}

// ---- Per-metre stationing ----

namespace {

TEstaqueamentoMetro RowRecord(const StringGrid& est, int row) {
    return {CellNumberOr(est, est::kProgressiva, row, 0),
            CellNumberOr(est, est::kNorte, row, 0),
            CellNumberOr(est, est::kEste, row, 0),
            0,
            {}};
}

// The part as its solver lays it, from its start row's station to its end row's; the
// walk counts from the TS or CO onward, from the ST back. Nothing when its values make
// no spiral.
std::optional<PathElement> PlacePart(const StringGrid& est, const TMatrizPtsEspiral& e, const SpiralPart& part,
                                     int startRow, int endRow) {
    if (!(part.R > 0 && part.Ls > 0 && std::isfinite(part.R * part.Ls))) return std::nullopt;
    const long double sigma = (e.Deflexao >= 0 ? 1 : -1) * (e.Codigo == "cti" ? -1 : 1);
    const long double from = CellNumberOr(est, est::kProgressiva, startRow, 0),
                      to = CellNumberOr(est, est::kProgressiva, endRow, 0);
    const auto stretch = [&](const PlacedClothoid& c, long double key) {
        return PathElement::Spiral(c, key, from, to - from);
    };
    switch (part.kind) {
        case PartKind::Entry:
            return stretch(EntrySpiralFrom({e.NorteTS, e.EsteTS}, e.AzimuteEntrada, sigma, part.R, part.Ls), from);
        case PartKind::Exit:
            return stretch(ExitSpiralBackFrom({e.NorteST, e.EsteST}, e.AzimuteSaida, sigma, part.R, part.Ls), to);
        case PartKind::Connecting: {
            // From CO, with the tangent at OC square to the OC station's normal.
            const PlanPoint co{CellNumberOr(est, est::kNorte, startRow, 0), CellNumberOr(est, est::kEste, startRow, 0)};
            const auto c = ConnectingClothoidFrom(co, CellNumberOr(est, est::kNormal, endRow, 0) - 90, sigma, e.Radius1,
                                                  part.R, part.Ls);
            if (!c) return std::nullopt;
            return stretch(*c, from);
        }
    }
    return std::nullopt;
}

// A row on a spiral: the points at every whole metre after its station and before
// the next, then the next station itself.
void WriteSpiralRow(TEstaqueamentoMetro& rec, const StringGrid& est, int row, const TMatrizPtsEspiral& e,
                    const std::optional<PathElement>& spiral) {
    std::vector<TPontoMetro> kept = std::move(rec.Pontos);
    rec = RowRecord(est, row);
    rec.Deflexao = e.Deflexao;
    if (e.SemMetros) {
        rec.Pontos = std::move(kept);
        return;
    }
    const long double p = rec.Progressiva, next = CellNumberOr(est, est::kProgressiva, row + 1, 0);
    if (spiral && next - p < kMaxRowSpan)
        for (long double m = std::floor(p) + 1; m < next; m += 1) {
            const AlignmentPoint q = spiral->AtProgressiva(m);
            rec.Pontos.push_back({q.at.N, q.at.E, q.normal});
        }
    rec.Pontos.push_back({CellNumberOr(est, est::kNorte, row + 1, 0), CellNumberOr(est, est::kEste, row + 1, 0),
                          CellNumberOr(est, est::kNormal, row + 1, 0)});
}

}  // namespace

// Every row is written: plain rows, and the rows of each spiral from the part's first
// key row up to the row before its end label. A label that the stations table lacks
// ends that curve's walk; the rows left are plain.
void BuildMetreStationing(Project& project) {
    const StringGrid& est = project.estgrid;
    std::vector<TEstaqueamentoMetro>& metres = project.MetreStationing;
    metres.resize(static_cast<size_t>(std::max(est.RowCount(), 0)));
    int next = 1;  // first row not written yet
    auto plainUpTo = [&](int end) {
        for (; next < end; ++next) metres[static_cast<size_t>(next - 1)] = RowRecord(est, next);
    };
    for (TMatrizPtsEspiral& e : project.SpiralCurves) {
        if (!FindKeyRow(est, next, FirstKeyLabel(e), e.PihRow)) continue;
        for (const SpiralPart& part : PartsOf(e)) {
            const int start = FindKeyRow(est, next, part.startLabel, e.PihRow);
            const int end = start ? FindKeyRow(est, start + 1, part.endLabel, e.PihRow) : 0;
            if (!end) break;
            plainUpTo(start);
            const auto spiral = PlacePart(est, e, part, start, end);
            for (; next < end; ++next) WriteSpiralRow(metres[static_cast<size_t>(next - 1)], est, next, e, spiral);
        }
        e.SemMetros = true;
    }
    plainUpTo(est.RowCount());
    if (!metres.empty()) metres.back() = {};
}

}  // namespace vialtrix
