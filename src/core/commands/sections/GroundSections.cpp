#include "core/commands/sections/GroundSections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/Parallel.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"
#include "core/geometry/PlanCellIndex.h"
#include "core/project/SettingBounds.h"
#include "core/project/Project.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kSameCrossing = 0.001L;  // crossings closer than this in Este and Norte are one
constexpr long double kSameAxis = 1e-4L;       // a station this close to an old one keeps its sections
constexpr long double kSameAzimuth = 0.001L;
constexpr long double kAxisMarkDistance = 10;  // LinhaEixo lies this far from the axis
constexpr long double kNoUpperBound = 1e8L;
constexpr int kProgressStep = 64;
const char* kCaption = "Erro ao Interpolar Seções";

// A point of the section line (a crossing of a triangle edge, or the axis) and its
// offset from the axis.
struct CrossingPoint {
    PlanPoint point;
    long double offset = 0;
};

// The crossings in their order, a crossing within kSameCrossing of one kept before
// it left out.
std::vector<CrossingPoint> DistinctCrossings(const std::vector<EdgeCrossing>& crossings) {
    std::vector<CrossingPoint> kept;
    PlanCellIndex index(kSameCrossing);
    for (const EdgeCrossing& crossing : crossings) {
        const PlanPoint& c = crossing.point;
        bool seen = false;
        index.ForEachNear(c, [&](int id) {
            const PlanPoint& o = kept[static_cast<size_t>(id)].point;
            seen = seen || (std::fabs(o.E - c.E) < kSameCrossing && std::fabs(o.N - c.N) < kSameCrossing);
        });
        if (seen) continue;
        index.Add(c, static_cast<int>(kept.size()));
        kept.push_back({c});
    }
    return kept;
}

// The triangles of the crossings in their order, each once.
TriangleList CrossedTriangles(const std::vector<EdgeCrossing>& crossings) {
    TriangleList triangles;
    for (const EdgeCrossing& c : crossings)
        if (triangles.empty() || triangles.back() != c.triangle) triangles.push_back(c.triangle);
    return triangles;
}

void SetPoint(TSecao& s, int i, const PlanPoint& p, long double offset) {
    const auto k = static_cast<size_t>(i);
    s.Este[k] = p.E;
    s.Norte[k] = p.N;
    s.Afastamentos[k] = offset;
    s.Cotas[k] = 0;
    s.Rotulos[k].clear();
    s.Codigos[k] = 0;
}

// The elevation at (x, y) from the first listed triangle that holds the point.
std::optional<long double> ElevationAt(const TriangleList& triangles, const TDelaunay& model, long double x,
                                       long double y) {
    for (std::int32_t t : triangles) {
        const TinTriangle& tr = model.Triangles[static_cast<size_t>(t)];
        const TinVertex &v1 = model.VertexOf(tr, 0), &v2 = model.VertexOf(tr, 1), &v3 = model.VertexOf(tr, 2);
        if (x < std::min({v1.X, v2.X, v3.X}) || x > std::max({v1.X, v2.X, v3.X})) continue;
        const long double d = (long double)(v2.X - v1.X) * (v3.Y - v1.Y) - (long double)(v2.Y - v1.Y) * (v3.X - v1.X);
        if (d == 0) continue;
        const long double w1 = ((v2.X - x) * (v3.Y - y) - (v2.Y - y) * (v3.X - x)) / d;
        const long double w2 = ((v3.X - x) * (v1.Y - y) - (v3.Y - y) * (v1.X - x)) / d;
        const long double w3 = ((v1.X - x) * (v2.Y - y) - (v1.Y - y) * (v2.X - x)) / d;
        constexpr long double kInside = -1e-5L;
        if (w1 < kInside || w2 < kInside || w3 < kInside) continue;
        const long double z = w1 * v1.Z + w2 * v2.Z + w3 * v3.Z;
        if (std::isfinite(z)) return z;
    }
    return std::nullopt;
}

// Copies point `from` over point `to` in all six arrays.
void MovePoint(TSecao& s, int from, int to) {
    const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
    s.Este[t] = s.Este[f];
    s.Norte[t] = s.Norte[f];
    s.Rotulos[t] = s.Rotulos[f];
    s.Afastamentos[t] = s.Afastamentos[f];
    s.Cotas[t] = s.Cotas[f];
    s.Codigos[t] = s.Codigos[f];
}

// One station row: its axis point and the azimuth of its section line.
struct StationAxis {
    long double N = 0, E = 0, az = 0;
};

std::optional<StationAxis> ReadStationAxis(const StringGrid& est, int row) {
    StationAxis a;
    if (!TryStrToFloatDot(est.Cell(est::kNorte, row), a.N) || !TryStrToFloatDot(est.Cell(est::kEste, row), a.E) ||
        !TryStrToFloatDot(est.Cell(est::kNormal, row), a.az))
        return std::nullopt;
    return a;
}

// The five sections of a station cut from the terrain model: ground and the
// bottoms of the topsoil and of the three categories.
using StationSections = std::array<TSecao, 5>;

std::array<std::vector<TSecao>*, 5> SectionArrays(Project& p) {
    return {&p.SecoesPrimitivo, &p.SecoesCamadaVegetal, &p.SecoesPrimeiraCategoria, &p.SecoesSegundaCategoria,
            &p.SecoesTerceiraCategoria};
}

// The sections held before the interpolation, moved out of the project's arrays:
// a station may take an unchanged station's, and every entry that is not written
// again gets its own back.
class OldSections {
public:
    explicit OldSections(Project& project) : index_(kSameAxis) {
        auto arrays = SectionArrays(project);
        for (size_t a = 0; a < arrays.size(); ++a) {
            sections_[a] = std::move(*arrays[a]);
            arrays[a]->assign(sections_[a].size(), TSecao{});
        }
        written_.assign(sections_[0].size(), false);
        uses_.assign(written_.size(), 0);
        for (int k = 1; k < project.estgrid.RowCount(); ++k) {
            const TSecao& g = sections_[0][static_cast<size_t>(k)];
            // A section of fewer than two points gives no direction to compare: it is cut again.
            if (g.NumPontos >= 2 && g.NumPontos < PointSlots(g)) index_.Add({g.EixoNorte, g.EixoEste}, k);
        }
    }

    // The first old station at this axis point with this section azimuth; 0 when none.
    int Find(const StationAxis& a) const {
        if (a.E == 0 && a.N == 0) return 0;
        int best = 0;
        index_.ForEachNear({a.N, a.E}, [&](int k) {
            const TSecao& g = sections_[0][static_cast<size_t>(k)];
            const auto n = static_cast<size_t>(g.NumPontos);
            if (std::fabs(g.EixoEste - a.E) < kSameAxis && std::fabs(g.EixoNorte - a.N) < kSameAxis &&
                std::fabs(Azimuth(g.Norte[1], g.Este[1], g.Norte[n], g.Este[n]) - a.az) < kSameAzimuth &&
                (best == 0 || k < best))
                best = k;
        });
        return best;
    }

    // Before the walk, for each row it writes: from old station `same` when not 0.
    void Planned(int row, int same) {
        if (static_cast<size_t>(row) < written_.size()) written_[static_cast<size_t>(row)] = true;
        if (same != 0) ++uses_[static_cast<size_t>(same)];
    }

    // The old sections of station k for a new row: moved out on their last use when
    // row k is written anew (nothing restores them then), else copied.
    StationSections Take(int k) {
        const auto u = static_cast<size_t>(k);
        const bool last = --uses_[u] == 0 && written_[u];
        StationSections s;
        for (size_t a = 0; a < s.size(); ++a) {
            if (last)
                s[a] = std::move(sections_[a][u]);
            else
                s[a] = sections_[a][u];
        }
        return s;
    }
    // Gives every entry that was not written its old sections back.
    void RestoreUnwritten(Project& project) {
        auto arrays = SectionArrays(project);
        for (size_t i = 0; i < written_.size(); ++i)
            if (!written_[i])
                for (size_t a = 0; a < arrays.size(); ++a) (*arrays[a])[i] = std::move(sections_[a][i]);
    }

private:
    PlanCellIndex index_;
    std::array<std::vector<TSecao>, 5> sections_;
    std::vector<bool> written_;  // rows the walk writes
    std::vector<int> uses_;      // new rows still to take each old station
};

std::string AxisElevationText(const TSecao& ground) {
    return ground.HasAxisElevation ? FormatField(FloatToFixedText(ground.CotaEixo), 15, 0, 3) : "********";
}

// Lowers a copy of the ground section by a layer's depth at every point.
TSecao LayerSection(const TSecao& ground, long double depth) {
    TSecao layer = CopySecao(ground);
    for (int i = 1; i <= ground.NumPontos; ++i) layer.Cotas[static_cast<size_t>(i)] -= std::fabs(depth);
    return layer;
}

// The lowest and highest elevation of the section's points. A section without
// points has no range: both stay 0, a value its file can hold (the running
// minimum's start values are far beyond any elevation a file takes).
void SetElevationRange(TSecao& g) {
    g.CotaMinima = g.CotaMaxima = 0;
    for (int i = 1; i <= g.NumPontos; ++i) {
        const long double z = g.Cotas[static_cast<size_t>(i)];
        g.CotaMinima = i == 1 ? z : std::min(g.CotaMinima, z);
        g.CotaMaxima = i == 1 ? z : std::max(g.CotaMaxima, z);
    }
}

struct SectionWidths {
    long double left = 0, right = 0;
};

StationSections CutStation(const Project& project, const TDelaunay& model, const StationAxis& a, const SectionWidths& w,
                           int row) {
    TSecao g;
    g.Nome = project.estgrid.Cell(est::kLabel, row);
    g.EixoEste = a.E;
    g.EixoNorte = a.N;
    g.LinhaEixo = PointAlong(a.N, a.E, kAxisMarkDistance, Below360(a.az + 90));
    g.LinhaInicio = PointAlong(a.N, a.E, -w.left, a.az);
    g.LinhaFim = PointAlong(a.N, a.E, w.right, a.az);

    std::vector<EdgeCrossing> crossings;
    CrossingsOnLine(g.LinhaInicio, g.LinhaFim, crossings, model);
    BuildGroundSectionPoints(crossings, w.left, w.right, g);
    InterpolateGroundElevations(CrossedTriangles(crossings), model, g);

    StationSections s;
    const auto& perfis = project.PerfisGeologicos;
    const bool layers = perfis.size() > 1 && static_cast<size_t>(row - 1) < perfis.size();
    const TPerfilGeologico none;
    const TPerfilGeologico& depth = layers ? perfis[static_cast<size_t>(row - 1)] : none;
    s[1] = LayerSection(g, depth.ProfCamadaVegetal);
    s[2] = LayerSection(g, depth.Prof1Categoria);
    s[3] = LayerSection(g, depth.Prof2Categoria);
    s[4] = LayerSection(g, depth.Prof3Categoria);

    SetElevationRange(g);
    g.Azimute = a.az;
    s[0] = std::move(g);
    return s;
}

void StoreStation(Project& project, int row, StationSections s) {
    const std::string& label = project.estgrid.Cell(est::kLabel, row);
    project.estgrid.SetCell(est::kGround, row, AxisElevationText(s[0]));
    auto arrays = SectionArrays(project);
    for (size_t a = 0; a < arrays.size(); ++a) {
        s[a].Nome = label;
        (*arrays[a])[static_cast<size_t>(row)] = std::move(s[a]);
    }
}

std::optional<SectionWidths> ReadWidths(const Settings& settings, Ui& ui) {
    for (std::string Settings::*field : {&Settings::Edit31, &Settings::Edit32}) {
        if (const auto problem = SettingProblem(field, settings.*field)) {
            ui.ErrorBox(kCaption, *problem + ".");
            return std::nullopt;
        }
    }
    SectionWidths w;
    if (!TryStrToFloatDot(settings.Edit31, w.right)) {
        ui.ErrorBox(kCaption, "Largura da Seção à Direita inválida: \"" + settings.Edit31 + "\"");
        return std::nullopt;
    }
    if (!TryStrToFloatDot(settings.Edit32, w.left)) {
        ui.ErrorBox(kCaption, "Largura da Seção à Esquerda inválida: \"" + settings.Edit32 + "\"");
        return std::nullopt;
    }
    return w;
}

void EndInterpolation(Ui& ui) {
    ui.SetProgress(-1, 0);
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
}

// A station row to interpolate, and the old station whose sections it copies (0: none).
struct StationWork {
    int row = 0;
    StationAxis axis;
    int same = 0;
};

constexpr size_t kStationsAtOnce = 512;  // stations cut side by side before they are stored

// Every station row in [from, to]: a copy of an unchanged station's sections
// (without reinterpolateAll), else its sections cut from the model. A row that
// cannot be read stops the walk. The cuts of a run of stations are made side by
// side, each on its own; they are stored in row order.
void InterpolateStations(Project& project, Ui& ui, const TDelaunay& model, OldSections* old, long double from,
                         long double to, const SectionWidths& widths) {
    const int rows = project.estgrid.RowCount();
    std::vector<StationWork> work;
    int unreadable = 0;
    for (int r = 1; r < rows && unreadable == 0; ++r) {
        long double p = 0;
        const bool readable = TryStrToFloatDot(project.estgrid.Cell(est::kProgressiva, r), p);
        if (readable && (p < from || p > to)) continue;
        const auto axis = readable ? ReadStationAxis(project.estgrid, r) : std::nullopt;
        if (axis) {
            work.push_back({r, *axis, old ? old->Find(*axis) : 0});
            if (old) old->Planned(r, work.back().same);
        } else
            unreadable = r;
    }
    model.Index();     // built once, before the cuts share it
    int reported = 0;  // progress up to this row
    auto progressTo = [&](int row) {
        for (int r = (reported / kProgressStep + 1) * kProgressStep; r <= row; r += kProgressStep)
            ui.SetProgress(r, rows - 1);
        reported = std::max(reported, row);
    };
    for (size_t first = 0; first < work.size(); first += kStationsAtOnce) {
        const size_t count = std::min(kStationsAtOnce, work.size() - first);
        const auto run = work.begin() + static_cast<std::ptrdiff_t>(first);
        const bool anyToCut = std::any_of(run, run + static_cast<std::ptrdiff_t>(count),
                                          [](const StationWork& w) { return w.same == 0; });
        std::vector<StationSections> cut(anyToCut ? count : 0);
        if (anyToCut)  // a run whose stations all keep their sections starts no threads
            ParallelFor(count, [&](size_t i) {
                const StationWork& w = work[first + i];
                if (w.same == 0) cut[i] = CutStation(project, model, w.axis, widths, w.row);
            });
        for (size_t i = 0; i < count; ++i) {
            const StationWork& w = work[first + i];
            progressTo(w.row);
            if (w.same != 0) {
                StoreStation(project, w.row, old->Take(w.same));
                continue;
            }
            StoreStation(project, w.row, std::move(cut[i]));
            project.SecoesProjeto[static_cast<size_t>(w.row)].Azimute = w.axis.az;
        }
    }
    if (unreadable == 0) {
        progressTo(rows - 1);
        return;
    }
    progressTo(unreadable);
    ui.AddLogLine("A seção na estaca: " + project.estgrid.Cell(est::kLabel, unreadable) + " não pode ser interpolada.");
    ui.AddLogLine("------> Cálculo da Interpolação Abortado. <------");
}

}  // namespace

void BuildGroundSectionPoints(const std::vector<EdgeCrossing>& crossings, long double widthLeft, long double widthRight,
                              TSecao& s) {
    std::vector<CrossingPoint> points = DistinctCrossings(crossings);
    const PlanPoint axis{s.EixoNorte, s.EixoEste};
    // Offsets are positive towards LinhaFim, on the right of the direction of travel.
    for (auto& c : points) c.offset = -PointLineDistance(axis, s.LinhaEixo, c.point);
    points.push_back({axis});
    std::stable_sort(points.begin(), points.end(),
                     [](const CrossingPoint& a, const CrossingPoint& b) { return a.offset < b.offset; });
    const int m = static_cast<int>(points.size());
    s = ResizeSecao(s, m + 3);
    SetPoint(s, 1, s.LinhaInicio, -widthLeft);
    int i = 2;
    for (const CrossingPoint& p : points) SetPoint(s, i++, p.point, p.offset);
    SetPoint(s, m + 2, s.LinhaFim, widthRight);
    s.NumPontos = m + 2;
}

void InterpolateGroundElevations(const TriangleList& triangles, const TDelaunay& model, TSecao& s) {
    s.Este[0] = s.EixoEste;
    s.Norte[0] = s.EixoNorte;
    s.CotaEixo = 0;
    s.HasAxisElevation = false;
    s.Cotas[0] = 0;
    if (auto z = ElevationAt(triangles, model, s.EixoEste, s.EixoNorte)) {
        s.Cotas[0] = s.CotaEixo = *z;
        s.HasAxisElevation = true;
    }
    int kept = 0;
    for (int i = 1; i <= s.NumPontos; ++i) {
        auto z = ElevationAt(triangles, model, s.Este[static_cast<size_t>(i)], s.Norte[static_cast<size_t>(i)]);
        if (!z) continue;
        MovePoint(s, i, ++kept);
        s.Cotas[static_cast<size_t>(kept)] = *z;
    }
    s.NumPontos = kept;
}

namespace {

// Every section array holds an entry for each station row, and more.
void GrowSectionArrays(Project& project) {
    const int rows = project.estgrid.RowCount();
    for (auto* array : SectionArrays(project))
        if (array->size() < static_cast<size_t>(rows + 10)) SizeSectionArray(*array, rows);
    if (project.SecoesProjeto.size() < static_cast<size_t>(rows + 10)) SizeSectionArray(project.SecoesProjeto, rows);
}

}  // namespace

void InterpolateSections(Project& project, Ui& ui, bool reinterpolateAll, long double from, long double to) {
    ui.SetBusy(true);
    const int rows = project.estgrid.RowCount();
    for (auto* array : SectionArrays(project)) SizeSectionArray(*array, rows);
    if (project.SecoesProjeto.size() < static_cast<size_t>(rows + 10)) SizeSectionArray(project.SecoesProjeto, rows);
    if (to == 0) to = kNoUpperBound;
    const TDelaunay* model = EnsureTerrainModel(project, ui);
    ui.SetStatusText(0, "Interpolando Seções . . .");
    if (!model) {
        // A file that is there was refused by its reader, which said why.
        if (!FileExists(TerrainModelPath(project))) ui.ErrorBox(kCaption, MissingTerrainModelText(project));
        EndInterpolation(ui);
        return;
    }
    const auto widths = ReadWidths(project.settings, ui);
    // Reading the terrain model shows its progress and the widths may ask: a stationing
    // run meanwhile may have added rows to the table.
    GrowSectionArrays(project);
    if (widths && model->TriangleCount() > 0) {
        std::optional<OldSections> old;
        if (!reinterpolateAll) old.emplace(project);
        InterpolateStations(project, ui, *model, old ? &*old : nullptr, from, to, *widths);
        if (old) old->RestoreUnwritten(project);
    }
    EndInterpolation(ui);
}

void Button3Click(Project& project, Ui& ui) {
    const auto chosen = ui.ChooseOpenFile("Arquivo de Modelo Digital", "Arquivo de Modelo Digital (*.mdt)");
    if (!chosen) return;
    // Folder names are compared as they are: on this system "Obras" and "obras" are two folders.
    const bool projectFolder = ExtractFilePath(*chosen) == ExtractFilePath(project.ArquivoProjeto);
    std::string name = projectFolder ? ExtractFileName(*chosen) : *chosen;
    if (name == project.settings.Edit15) return;
    project.settings.Edit15 = std::move(name);
    Edit15Change(project);
}

void Edit15Change(Project& project) {
    project.ProjetoSalvo = false;
    if (!project.settings.Edit15.empty() && !project.settings.nmdt) project.settings.cbinter = true;
}

}  // namespace vialtrix
