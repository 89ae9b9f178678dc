#include "core/drawings/ProfileDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/CellText.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/GeologyDrawing.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"
#include "core/commands/sections/Geology.h"

namespace vialtrix {

namespace {

// More grid lines than this come from a step far too small for the profile.
constexpr long double kMaxGridLines = 100000;

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

// Every station outside a structure needs its ground elevation; a station under
// "Obra de Arte" without one takes the lowest ground. False (the log shown) when
// one is missing.
bool CheckProfileGround(Project& project, Ui& ui) {
    StringGrid& est = project.estgrid;
    const long double zmin = LowestGround(est);
    std::string templateName;
    bool ok = true;
    for (int r = 1; r < est.RowCount(); ++r) {
        if (!Trim(est.Cell(est::kTemplate, r)).empty()) templateName = Trim(est.Cell(est::kTemplate, r));
        if (HoldsValue(est.Cell(est::kGround, r))) continue;
        if (templateName == "Obra de Arte") {
            est.SetCell(est::kGround, r, FormatReal(zmin));
        } else {
            ui.AddLogLine("Erro -> Não encontrada a cota do terreno da estaca " + est.Cell(est::kLabel, r) + ".");
            ok = false;
        }
    }
    if (!ok) {
        ui.AddLogLine("    ----> Desenho do perfil abortado. <----");
        EndProcess(ui, true);
    }
    return ok;
}

// The number of lines a grid step gives over a range; refused when far too many.
void CheckGridLines(long double range, long double step, const char* setting) {
    if (range / step > kMaxGridLines)
        throw DrawingInputError(std::string("O intervalo da grade (") + setting + ") é pequeno demais para o perfil.");
}

}  // namespace

long double LowestGround(const StringGrid& est) {
    long double zmin = 100000;
    for (int r = 1; r < est.RowCount(); ++r)
        if (HoldsValue(est.Cell(est::kGround, r))) zmin = std::min(zmin, Number(est, est::kGround, r));
    return Int(zmin * 10) / 10;
}

void AddProfileGrid(DrawingBatch& batch, const ProfileFrame& f, long double firstProgressiva,
                    long double lastProgressiva, long double zlo, long double zhi, long double dx, long double dz,
                    const std::string& layer) {
    const long double g0 = Int(firstProgressiva);
    const long double g1 = Int(lastProgressiva) + dx;
    const long double u0 = Int(zlo);
    CheckGridLines(zhi + dz - u0, dz, "eic");
    CheckGridLines(g1 - g0, dx, "eid");
    // Each value from its index, so a long series does not drift.
    for (long i = 0;; ++i) {
        const long double u = u0 + static_cast<long double>(i) * dz;
        if (!(u < zhi + dz)) break;
        const tPt left = DrawingPoint(f.X(g0), f.Y(u));
        batch.AddPolyline({left, DrawingPoint(f.X(g1), f.Y(u))}, layer, -1);
        batch.AddText(FormatReal(u), layer, left, dx / 2, 0, -1);
    }
    for (long i = 0;; ++i) {
        const long double p = g0 + static_cast<long double>(i) * dx;
        if (!(p < g1)) break;
        batch.AddPolyline({DrawingPoint(f.X(p), f.Y(zlo)), DrawingPoint(f.X(p), f.Y(zhi))}, layer, -1);
        batch.AddText(FormatReal(p), layer, DrawingPoint(f.X(p), f.Y(zlo) - dz * f.E), dz / 2 * f.E, 270, -1);
    }
}

namespace {

// The settings of the drawing, all read before anything is drawn.
struct ProfileSettings {
    DrawingLayer profile;
    DrawingLayer elevated;
    DrawingLayer grid;
    long double dx = 0;
    long double dz = 0;
    long double exaggeration = 10;
};

ProfileSettings ReadProfileSettings(const Project& project, bool grid) {
    const Settings& s = project.settings;
    ProfileSettings p;
    p.profile = ReadDrawingLayer(s.Edit13, s.Edit14, "Edit13", "Edit14");
    p.elevated = ReadDrawingLayer(s.Edit22, s.Edit23, "Edit22", "Edit23");
    if (grid) {
        p.grid = ReadDrawingLayer(s.Edit25, s.Edit26, "Edit25", "Edit26");
        p.dx = ReadPositiveSetting(s.eid, "\"Intervalo Dist.\" (eid)");
        p.dz = ReadPositiveSetting(s.eic, "\"Intervalo Cotas\" (eic)");
    }
    p.exaggeration = ReadPositiveSetting(project.PerfilReferenciaDeformacao, "\"Exagero Vertical\"");
    return p;
}

// The elevation range of the grid: the ground and the ticked layers' bottoms.
std::pair<long double, long double> GridRange(const Project& project, const std::vector<long double>& ground,
                                              const ProfileDrawingOptions& options) {
    long double zlo = 9.99e101L, zhi = -9.99e101L;
    const std::vector<TPerfilGeologico>& geology = project.PerfisGeologicos;
    for (std::size_t i = 0; i < ground.size(); ++i) {
        zlo = std::min(zlo, ground[i]);
        zhi = std::max(zhi, ground[i]);
        if (geology.size() <= 1 || i >= geology.size()) continue;
        for (int k = 1; k <= 4; ++k) {
            if (!options.Layer(k)) continue;
            const long double z = ground[i] - GeologicalDepth(geology[i], k);
            zlo = std::min(zlo, z);
            zhi = std::max(zhi, z);
        }
    }
    return {zlo, zhi};
}

// The layer lines and boreholes of the ticked boxes (only with geology at more than
// one station).
void AddGeology(const Project& project, DrawingBatch& batch, const std::vector<tPt>& profile, long double e,
                const ProfileDrawingOptions& options, const std::vector<std::string>& tail) {
    const std::vector<TPerfilGeologico>& geology = project.PerfisGeologicos;
    if (geology.size() <= 1) return;
    const auto xdata = [&](const char* application) {
        std::vector<std::string> x{application, project.ArquivoProjeto};
        x.insert(x.end(), tail.begin(), tail.end());
        return x;
    };
    std::array<std::vector<tPt>, 4> lines;  // topsoil, first, second and third category
    for (int k = 1; k <= 4; ++k) {
        const bool drawn = options.Layer(k);
        std::vector<tPt>& line = lines[static_cast<std::size_t>(k - 1)];
        if (drawn || options.desfuros) line = BuildGeologicalLine(profile, geology, e, k);
        if (drawn) AddProfileLines(batch, line, geology, k, xdata(GeologicalLayerOf(k).application));
    }
    if (options.desfuros) AddBoreholes(batch, profile, geology, lines, xdata(kBoreholeApplication));
}

}  // namespace

void DrawProfile(Project& project, Ui& ui, int mode, long double offset,
                 const std::optional<ProfileDrawingOptions>& options) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Status("Desenhando Perfil ...");
    if (!CheckProfileGround(project, ui)) return;
    frame.Busy();
    const StringGrid& est = project.estgrid;
    const bool grid = options && options->desgrade && mode == 0;
    const ProfileSettings settings = ReadProfileSettings(project, grid);
    std::vector<long double> progressivas, ground;
    for (int r = 1; r < est.RowCount(); ++r) {
        progressivas.push_back(Number(est, est::kProgressiva, r));
        ground.push_back(Number(est, est::kGround, r));
    }
    if (progressivas.size() < 2) throw DrawingInputError("A tabela de estacas não tem estacas para desenhar.");

    // The origin and exaggeration: of the located profile, or picked for a new one.
    LocateReferenceProfile(project, ui, 1);
    ProfileFrame pf;
    DrawingLayer layer = settings.profile;
    if (offset != 0 || mode == 1 || project.PerfilReferenciaLocalizado) {
        LocateReferenceProfile(project, ui, 0);
        // The first station's ground point in the located frame (the origin itself
        // unless the reference was drawn for another first elevation or lifted).
        const ProfileFrame reference = ReferenceProfileFrame(project);
        pf.OrigemX = reference.X(progressivas.front());
        pf.OrigemY = reference.Y(ground.front());
        pf.E = reference.E;
        if (offset != 0 || mode == 1) layer = settings.elevated;
    } else {
        const CadPoint origin = frame.Document().Utility().GetPoint("Selecione o Ponto do Início do Perfil: ");
        ui.BringToFront();
        pf.OrigemX = origin.x;
        pf.OrigemY = origin.y;
        pf.E = settings.exaggeration;
    }
    pf.P1 = progressivas.front();
    pf.Z1 = ground.front() - offset;  // lifts an elevated profile by offset · E
    std::vector<DrawingErase> erase;
    if (mode == 1 && offset == 0) {
        erase.push_back(EraseApplication(kProfileApplication));
        layer = settings.profile;
    }
    frame.ReadTextStyle();

    DrawingBatch batch;
    batch.AddLayer(layer);
    // The elevation at the polyline's own first vertex: an elevated profile's is lifted
    // by the offset, so a reference located from it maps elevations as the ground's.
    const std::string firstElevation = offset == 0 ? est.Cell(est::kGround, 1) : FormatReal(ground.front() + offset);
    const std::vector<std::string> tail{FormatReal(pf.E), firstElevation, est.Cell(est::kProgressiva, 1)};
    std::vector<std::string> xdata{kProfileApplication, project.ArquivoProjeto};
    xdata.insert(xdata.end(), tail.begin(), tail.end());
    std::vector<tPt> profile;
    for (std::size_t i = 0; i < ground.size(); ++i)
        profile.push_back(DrawingPoint(pf.X(progressivas[i]), pf.Y(ground[i])));
    batch.AddPolyline(profile, layer.name, batch.AddXData(xdata));

    CalculateGeologicalLevels(project, ui);
    if (options) {
        AddGeology(project, batch, profile, pf.E, *options, tail);
        if (grid) {
            ProfileFrame gridFrame = pf;
            gridFrame.Z1 = ground.front();
            const auto [zlo, zhi] = GridRange(project, ground, *options);
            batch.AddLayer(settings.grid);
            AddProfileGrid(batch, gridFrame, progressivas.front(), progressivas.back(), zlo, zhi, settings.dx,
                           settings.dz, settings.grid.name);
        }
    }
    frame.Import(
        std::move(batch), erase,
        {kProfileApplication, "PERFILCVMERIVOX", "PERFILCAT1MERIVOX", "PERFILCAT2MERIVOX", "PERFILCAT3MERIVOX"});
    project.PerfilReferenciaDeformacao = tail[0];
    project.PerfilReferenciaCotaInicial = est.Cell(est::kGround, 1);
    project.PerfilReferenciaProgressivaInicial = tail[2];
    project.PerfilReferenciaOrigemX = pf.OrigemX;
    project.PerfilReferenciaOrigemY = pf.OrigemY;
    project.PerfilReferenciaLocalizado = true;
    project.drawButtons.zper = true;
}

void redperfClick(Project& project, Ui& ui) {
    if (Trim(project.estgrid.Cell(est::kGround, 1)).empty()) return;
    if (!project.PerfilReferenciaLocalizado) LocateReferenceProfile(project, ui, 1);
    if (project.PerfilReferenciaLocalizado) DrawProfile(project, ui, 1, 0, std::nullopt);
}

}  // namespace vialtrix
