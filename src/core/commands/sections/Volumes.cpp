/*
 * Turns the section areas of the stations into volumes between neighbouring stations and keeps the
 * spoil mark of a station. CalculateVolumes works in a fixed order: it measures all areas, writes
 * the base columns, then adds the drain and group columns, which read the half distances already
 * in the grid. Later steps take their inputs from the grid cells, so the sums agree with the
 * figures shown. Row 0 is the heading and stations start at row 1; the last station has no next
 * one and so no volume. A refused template ends the run with false and a log entry.
 */
#include "core/commands/sections/Volumes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/common/FileIO.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/sections/CutFillAreas.h"
#include "core/commands/sections/DesignSection.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/project/SettingBounds.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

namespace {

constexpr const char* kNoValue = "********";
constexpr const char* kVolumeAbort = "------> Cálculo do Volume Abortado. <------";
constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000;

// A volumes cell: the value with 3 decimals; returns the value as the cell holds it.
long double Put(StringGrid& g, int col, int row, long double value) {
    // The caller goes on with the rounded figure: 12.3456 is stored as 12.346, and 12.346 is what
    // enters the sums. Adding up the visible cells therefore gives the visible totals.
    const std::string text = FormatField(FloatToFixedText(value), 15, 0, 3);
    g.SetCell(col, row, text);
    long double back = 0;
    TryStrToFloatDot(text, back);
    return back;
}

long double Progressiva(const StringGrid& est, int row) { return StrToFloatDot(est.Cell(est::kProgressiva, row)); }

// Half the distance from station row r to the next, along the grade when inclined
// (the horizontal half distance when a grade cannot be read).
long double SemiDistance(const StringGrid& est, int r, const VolumeOptions& options) {
    // Row r + 1 must exist. With stations 20 m apart and grades of 100 and 115, the inclined half
    // distance is sqrt(400 + 225) / 2 = 12.5 instead of 10.
    const long double dp = Progressiva(est, r + 1) - Progressiva(est, r);
    long double g0 = 0, g1 = 0;
    if (options.inclined && TryStrToFloatDot(est.Cell(est::kGrade, r), g0) &&
        TryStrToFloatDot(est.Cell(est::kGrade, r + 1), g1))
        return std::sqrt(dp * dp + (g1 - g0) * (g1 - g0)) / 2;
    return dp / 2;
}

void ColourBySign(StringGrid& g, int col, int row, long double value) {
    // Zero is black. The colour is written both ways, so a cell that was red in an earlier
    // calculation is reset.
    g.SetCellColor(col, row, value < 0 ? kRed : kBlack);
}

// Columns 1-15 of one station row; `acc` carries the running areas.
void WriteAreas(StringGrid& g, int r, const StationAreas& a, long double swell, long double acc[2]) {
    // A structure gets written zeros, which also replace the areas of an earlier calculation; the
    // running areas pass through it unchanged.
    if (a.structure) {
        for (int c = vol::kCutArea; c <= vol::kEffectiveFillArea; ++c) Put(g, c, r, 0);
    } else {
        // The derived columns below use the values returned by Put, not the raw areas. With a cut
        // of 10 and an effective cut of 8.5, the topsoil cut is 1.5.
        const long double cut = Put(g, vol::kCutArea, r, a.cut), fill = Put(g, vol::kFillArea, r, a.fill);
        const long double effective = Put(g, vol::kEffectiveCutArea, r, a.effectiveCut),
                          geometry = Put(g, vol::kGeometricFillArea, r, a.geometryFill);
        Put(g, vol::kTopsoilCutArea, r, cut - effective);
        Put(g, vol::kTopsoilFillArea, r, geometry - fill);
        const long double second = Put(g, vol::kCat2CutArea, r, a.secondCategory),
                          third = Put(g, vol::kCat3CutArea, r, a.thirdCategory);
        // The first category is the remainder of the rounded cells, so the three categories add up
        // exactly to the effective cut. An effective cut of 1.000 in equal thirds gives 0.333 and
        // 0.333 for the second and third, and 0.334 here.
        Put(g, vol::kCat1CutArea, r, effective - second - third);
        for (int c : {6, 8, 10}) Put(g, c, r, 0);
        // The swell factor enlarges only the fill: 10 m² at a factor of 1.30 become 13 m², the
        // figure that the fill volumes and the balance work with.
        Put(g, vol::kEffectiveFillArea, r, geometry * swell);
    }
    // Read back from the cells so that both branches above feed the running areas in the same way;
    // a structure adds 0.
    long double value = 0;
    TryStrToFloatDot(g.Cell(vol::kEffectiveCutArea, r), value);
    acc[0] = Put(g, vol::kCumulativeCutArea, r, acc[0] + value);
    TryStrToFloatDot(g.Cell(vol::kEffectiveFillArea, r), value);
    acc[1] = Put(g, vol::kCumulativeFillArea, r, acc[1] + value);
}

// Volumes between row r and the next: categories, totals and the running sums.
void WriteVolumes(StringGrid& g, int r, long double run[3]) {
    const long double semi = CellNumberOr(g, vol::kHalfDistance, r, 0);
    // The half distance times the sum of both end areas equals the whole distance times their
    // mean: 10 × (4 + 6) = 100 m³ over 20 m. Row r + 1 must already hold its areas.
    auto between = [&](int c) { return semi * (CellNumberOr(g, c, r, 0) + CellNumberOr(g, c, r + 1, 0)); };
    // Each volume column is found by a fixed shift from its area column, so both column ranges
    // must stay contiguous and in the same order.
    for (int c = vol::kTopsoilCutArea; c <= vol::kCat3FillArea; ++c)
        Put(g, c - vol::kTopsoilCutArea + vol::kTopsoilCutVolume, r, between(c));
    // The totals take the cut below the topsoil and the fill after swelling, so the balance leaves
    // the topsoil cut out.
    const long double cut = Put(g, vol::kCutVolume, r, between(vol::kEffectiveCutArea)),
                      fill = Put(g, vol::kFillVolume, r, between(vol::kEffectiveFillArea));
    const long double balance = Put(g, vol::kCutMinusFill, r, cut - fill);
    // The smaller of the two can be used within the same stretch: a cut of 100 and a fill of 60
    // compensate 60, and the balance of +40 goes into the running ordinate.
    Put(g, vol::kLateralCompensation, r, std::min(cut, fill));
    run[0] = Put(g, vol::kMassHaulOrdinate, r, run[0] + balance);
    run[1] = Put(g, vol::kCumulativeCut, r, run[1] + cut);
    run[2] = Put(g, vol::kCumulativeFill, r, run[2] + fill);
    ColourBySign(g, vol::kCutMinusFill, r, balance);
    ColourBySign(g, vol::kMassHaulOrdinate, r, run[0]);
}

// A section polygon of (offset, elevation) points.
long double PolygonArea(const std::vector<std::pair<long double, long double>>& points) {
    // The cross products of neighbouring points are summed, the last point joined to the first.
    // The sign depends only on the direction of travel, hence the absolute value. The corners
    // (0,0), (1,0), (0,1) give 1 / 2 = 0.5; fewer than three points give 0.
    long double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& [x0, y0] = points[i];
        const auto& [x1, y1] = points[(i + 1) % points.size()];
        sum += x0 * y1 - x1 * y0;
    }
    return std::fabs(sum / 2);
}

}  // namespace

void SplitCategories(StationAreas& a, const LayerCuts& l) {
    // The locals hold the area below a bottom, not that of a category. With an effective cut of
    // 10, 6 below the first bottom and 2 below the second, the parts are 4, 4 and 2. If only the
    // third bottom is given, with 3 below it, they are 7, 0 and 3.
    long double second = l.secondGiven ? l.belowSecond : l.thirdGiven ? l.belowThird : 0;
    long double first = l.firstGiven ? l.belowFirst : second;
    // Each layer is measured on its own, so a deeper one can come out larger than the one above.
    // The limits keep the parts from going negative: 12 below the first bottom with an effective
    // cut of 10 counts as 10. The inner max keeps the upper limit from falling under the lower
    // one, which std::clamp requires.
    first = std::clamp(first, 0.0L, std::max(a.effectiveCut, 0.0L));
    second = std::clamp(second, 0.0L, first);
    a.firstCategory = a.effectiveCut - first;
    a.secondCategory = first - second;
    a.thirdCategory = second;
}

void FillVolumeRows(StringGrid& g, const StringGrid& est, const std::vector<StationAreas>& areas,
                    const VolumeOptions& options) {
    const int rows = est.RowCount();
    // The grid keeps a heading and at least one row, even without stations.
    g.SetRowCount(std::max(rows, 2));
    if (rows < 2) return;  // no stations
    long double acc[2] = {0, 0};
    for (int r = 1; r < rows; ++r) {
        g.SetCell(vol::kLabel, r, est.Cell(est::kLabel, r));
        WriteAreas(g, r, areas[static_cast<size_t>(r)], options.swell, acc);
        if (r < rows - 1) Put(g, vol::kHalfDistance, r, SemiDistance(est, r, options));
    }
    long double run[3] = {0, 0, 0};
    // A second pass, because each volume needs the areas of the next row. With stations in rows 1
    // to 3, volumes are written in rows 1 and 2.
    for (int r = 1; r < rows - 1; ++r) WriteVolumes(g, r, run);
    // The last station gets the mark in every column from the half distance on, so no volume of an
    // earlier, longer or shorter table is left there.
    for (int c = vol::kHalfDistance; c < kVolumeBaseColumns; ++c) g.SetCell(c, rows - 1, kNoValue);
}

long double DrainArea(const Project& project, int row) {
    // A row without a design section has no drain, so callers may ask for any row.
    if (row < 0 || static_cast<size_t>(row) >= project.SecoesProjeto.size()) return 0;
    const TSecao& s = project.SecoesProjeto[static_cast<size_t>(row)];
    // The last usable point, limited by both the stated count and the slots present. The search
    // stops before it, so a drain point always has a following neighbour.
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    long double total = 0;
    // The two codes are measured apart, so that two drains are not joined into one polygon across
    // the section.
    for (int code : {-7, 7}) {
        // Points are searched from index 1, which leaves 0 free to mean that none was found.
        int first = 0, last = 0;
        for (int i = 1; i < n; ++i)
            if (s.Codigos[static_cast<size_t>(i)] == code) {
                if (first == 0) first = i;
                last = i;
            }
        if (first == 0) continue;
        std::vector<std::pair<long double, long double>> polygon;
        // The polygon takes in the neighbour on either side of the coded points: if 5 and 6 carry
        // the code, it runs through 4, 5, 6 and 7. Points of other codes in between are left out.
        // A drain that starts at point 1 has no neighbour before it.
        for (int i = std::max(first - 1, 1); i <= last + 1; ++i)
            if (i == first - 1 || i == last + 1 || s.Codigos[static_cast<size_t>(i)] == code)
                polygon.push_back({s.Afastamentos[static_cast<size_t>(i)], s.Cotas[static_cast<size_t>(i)]});
        total += PolygonArea(polygon);
    }
    return total;
}

namespace {

bool Given(long double depth) { return depth != 0; }

// The areas of one station against the ground and, with geology, against the layer
// bottoms: there the design is the station's template (as the project calculation
// placed it) run to each bottom.
StationAreas AreasOf(const Project& p, int r, bool geology) {
    StationAreas a;
    const bool drains = p.settings.cbvsarg;
    const CutFill ground = CutFillAreas(SectionAt(p.SecoesProjeto, r), SectionAt(p.SecoesPrimitivo, r), drains);
    a.cut = ground.cut;
    a.fill = ground.fill;
    // Without layers the effective cut is the whole cut, so the topsoil columns come to 0 and all
    // of the cut is first category.
    a.effectiveCut = a.cut;
    a.geometryFill = a.fill;
    LayerCuts layers;
    long double grade = 0;
    // A station whose grade cannot be read is measured against the ground only, as if it had no
    // geology.
    if (geology && TryStrToFloatDot(p.estgrid.Cell(est::kGrade, r), grade)) {
        const std::string label = p.estgrid.Cell(est::kLabel, r);
        // The template of this station must already be in `templateState`; StationAreasAll brings
        // it there with the walk before calling.
        auto against = [&](const std::vector<TSecao>& layer) {
            const TSecao& bottom = SectionAt(layer, r);
            return CutFillAreas(DesignSectionAgainst(p.templateState.ElementosSecaoTipo, grade, bottom, label, nullptr),
                                bottom, drains);
        };
        // The profiles count from 0 and the station rows from 1; the caller has checked that this
        // entry exists.
        const TPerfilGeologico& depths = p.PerfisGeologicos[static_cast<size_t>(r - 1)];
        const CutFill topsoil = against(p.SecoesCamadaVegetal);
        a.effectiveCut = topsoil.cut;
        // The fill against the topsoil bottom counts only where there is none against the ground:
        // 0 and 2.5 give 2.5, while 4 and 6 give 4.
        a.geometryFill = a.fill > 0 ? a.fill : topsoil.fill;
        layers.firstGiven = Given(depths.Prof1Categoria);
        layers.secondGiven = Given(depths.Prof2Categoria);
        layers.thirdGiven = Given(depths.Prof3Categoria);
        // A bottom that is not given is not measured; its area stays 0 and SplitCategories passes
        // over it by its flag.
        if (layers.firstGiven) layers.belowFirst = against(p.SecoesPrimeiraCategoria).cut;
        if (layers.secondGiven) layers.belowSecond = against(p.SecoesSegundaCategoria).cut;
        if (layers.thirdGiven) layers.belowThird = against(p.SecoesTerceiraCategoria).cut;
    }
    SplitCategories(a, layers);
    return a;
}

bool RefusedTemplate(Ui& ui, const std::string& storedPath) {
    ui.AddLogLine("Erro -> A versão da seção tipo \"" + storedPath +
                  "\" está desatualizada. Impossível calcular Volumes");
    ui.AddLogLine(kVolumeAbort);
    // CalculateVolumes returns at once on a refusal, so the busy cursor has to be cleared here.
    // The constant false lets callers return this call directly.
    ui.SetBusy(false);
    return false;
}

// The areas of every station; false when a template could not be brought into force.
bool StationAreasAll(Project& p, Ui& ui, std::vector<StationAreas>& areas) {
    const int rows = p.estgrid.RowCount();
    // Entries are numbered like the station rows, with entry 0 standing for the heading.
    areas.assign(static_cast<size_t>(std::max(rows, 1)), {});
    const bool geology = p.settings.nccv && p.PerfisGeologicos.size() > 2;
    StationTemplateWalk walk(p);
    bool structure = false;
    for (int r = 1; r < rows; ++r) {
        // The flag is carried from station to station, so a structure can span stations whose own
        // cell does not name it.
        structure = NextStructureFlag(structure, TemplateCell(p, r));
        areas[static_cast<size_t>(r)].structure = structure;
        if (structure) continue;
        // Stations beyond the last profile are still calculated, against the ground only.
        const bool withLayers = geology && static_cast<size_t>(r - 1) < p.PerfisGeologicos.size();
        if (withLayers) {
            // Only the layer comparison needs the template itself, as the one against the ground
            // uses the stored design sections. The step must come before AreasOf.
            const auto step = walk.Step(r);
            if (step == StationTemplateWalk::Result::Outdated) return RefusedTemplate(ui, walk.StoredPath());
            if (step != StationTemplateWalk::Result::Ok) {
                ui.AddLogLine("Erro -> A seção tipo \"" + walk.StoredPath() +
                              "\" Não foi encontrada no diretório especificado.");
                ui.AddLogLine(kVolumeAbort);
                ui.SetBusy(false);
                return false;
            }
        }
        areas[static_cast<size_t>(r)] = AreasOf(p, r, withLayers);
        areas[static_cast<size_t>(r)].structure = false;
    }
    return true;
}

using GroupList = std::vector<TGrupoVol>;

// The fixed-area groups of each template named on the stations, read once each.
class TemplateGroups {
public:
    explicit TemplateGroups(Project& p) : p_(p) {}
    // False when the template's file is refused.
    bool Read(const std::string& name, const GroupList*& groups) {
        auto it = lists_.find(name);
        if (it == lists_.end()) {
            GroupList list;
            const std::string file = TemplateFilePath(TemplateStoredPath(p_, name));
            // A missing file is not a refusal: the name gets an empty list, which is kept so that
            // the file is not looked for again.
            if (FileExists(file)) {
                // Cleared first so that groups of the template read before cannot pass into this
                // list. Reading also replaces the template in force, which the caller has to
                // restore.
                ClearVolumeGroups(p_.templateState);
                if (!ReadTpoFile(p_.templateState, p_.templateFiles, file)) return false;
                list.assign(p_.templateState.GruposVolume.begin(),
                            p_.templateState.GruposVolume.begin() + p_.templateState.NumGruposVolume);
            }
            it = lists_.emplace(name, std::move(list)).first;
        }
        // Adding to a std::map does not move its entries, so the pointers handed out stay valid as
        // long as this object lives.
        groups = &it->second;
        return true;
    }

private:
    Project& p_;
    std::map<std::string, GroupList> lists_;
};

long double GroupArea(const GroupList* groups, const std::string& name) {
    // No list, or a list without the name, gives 0; of several groups with the same name the first
    // counts.
    if (groups)
        for (const TGrupoVol& g : *groups)
            if (g.Nome == name) return g.Area;
    return 0;
}

void StyleExtraColumn(StringGrid& g, int col, const std::string& title, int width) {
    g.SetCell(col, 0, title);
    g.Column(col).width = width;
    g.Column(col).alignment = CellAlignment::Center;
    g.Column(col).editable = false;
}

// A pair of columns (value, running sum) from per-row values between row r and r + 1.
template <class Value>
void FillPair(StringGrid& g, int col, int rows, Value&& valueBetween) {
    long double sum = 0;
    // The inner Put writes the value and returns it rounded, and the outer one writes the sum. Two
    // values of 1.0004 show as 1.000 each and add up to 2.000, not 2.001.
    for (int r = 1; r < rows - 1; ++r) sum = Put(g, col + 1, r, sum + Put(g, col, r, valueBetween(r)));
    g.SetCell(col, rows - 1, kNoValue);
    g.SetCell(col + 1, rows - 1, kNoValue);
}

// The drain columns and a pair of columns per fixed-area group. Each group's volume
// between two stations pairs its own areas at both: a template without the group
// gives it no area.
bool FillGroupAndDrainColumns(Project& p, Ui& ui) {
    StringGrid& g = p.volgrid;
    const int rows = p.estgrid.RowCount();
    // Must outlive `inForce`, whose pointers lead into its lists.
    TemplateGroups templates(p);
    std::vector<const GroupList*> inForce(static_cast<size_t>(std::max(rows, 1)), nullptr);
    std::vector<std::string> names;
    std::string lastNamed;
    for (int r = 1; r < rows; ++r) {
        const std::string cell = TemplateCell(p, r);
        // A station that names no template keeps the one before it: A in row 1 and B in row 4 put
        // rows 1 to 3 under A. Entry 0 is null, so stations ahead of the first named template have
        // no groups.
        inForce[static_cast<size_t>(r)] = inForce[static_cast<size_t>(r - 1)];
        if (!NamesTemplate(cell)) continue;
        // Kept for the reload after the loop. With A, B, A the second A comes from the stored
        // list, which would leave B in `templateState`.
        lastNamed = cell;
        if (!templates.Read(cell, inForce[static_cast<size_t>(r)]))
            return RefusedTemplate(ui, TemplateStoredPath(p, cell));
        // Names are collected once each, in the order of first appearance, which is also the order
        // of their columns.
        for (const TGrupoVol& group : *inForce[static_cast<size_t>(r)])
            if (std::find(names.begin(), names.end(), group.Nome) == names.end()) names.push_back(group.Nome);
    }
    // The template of the last named station stays in force, as read.
    if (!lastNamed.empty()) LoadTemplate(p, lastNamed);

    if (rows < 2) return true;
    const bool drains = p.settings.cbvsarg;
    const int base = drains ? vol::kFirstGroupWithDrains : kVolumeBaseColumns;
    // Sets the count anew on each run, so columns of groups no longer named disappear.
    g.SetColCount(base + 2 * static_cast<int>(names.size()));
    // Relies on FillVolumeRows having written the half distances.
    auto semi = [&](int r) { return CellNumberOr(g, vol::kHalfDistance, r, 0); };
    if (drains) {
        StyleExtraColumn(g, vol::kDrainVolume, "SARJETAS", 100);
        StyleExtraColumn(g, vol::kCumulativeDrain, "ACUM SARJETAS", 150);
        FillPair(g, vol::kDrainVolume, rows, [&](int r) { return semi(r) * (DrainArea(p, r) + DrainArea(p, r + 1)); });
    }
    for (size_t k = 0; k < names.size(); ++k) {
        // Each group takes two columns: the third one (k = 2) starts at base + 4.
        const int col = base + 2 * static_cast<int>(k);
        StyleExtraColumn(g, col, names[k], 100);
        StyleExtraColumn(g, col + 1, "ACUM " + names[k], 150);
        // A group present at only one end still gives a volume: with a half distance of 10 and
        // areas of 0.5 and 0, it is 5 m³.
        FillPair(g, col, rows, [&](int r) {
            return semi(r) * (GroupArea(inForce[static_cast<size_t>(r)], names[k]) +
                              GroupArea(inForce[static_cast<size_t>(r + 1)], names[k]));
        });
    }
    return true;
}

}  // namespace

bool CalculateVolumes(Project& p, Ui& ui) {
    ui.SetStatusText(0, "Calculando Volumes . . .");
    ui.SetBusy(true);
    VolumeOptions options;
    // Checked before the factor is converted and before the table is touched, so a bad setting
    // leaves the earlier volumes standing.
    if (const auto problem = SettingProblem(&Settings::fatempolcv, p.settings.fatempolcv)) {
        ui.AddLogLine("Erro -> " + *problem);
        ui.AddLogLine(kVolumeAbort);
        ui.SetStatusText(0, "");
        ui.SetBusy(false);
        return false;
    }
    options.swell = StrToFloatDot(p.settings.fatempolcv);
    options.inclined = p.settings.checkvolumeinclinado;
    std::vector<StationAreas> areas;
    // All areas are measured before anything is written, so a refusal here also keeps the old
    // table. One during the group columns comes after the base columns were replaced.
    if (!StationAreasAll(p, ui, areas)) return false;
    FillVolumeRows(p.volgrid, p.estgrid, areas, options);
    if (!FillGroupAndDrainColumns(p, ui)) return false;
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
    return true;
}

void BotaFora1Click(Project& project, int row) {
    // Row 0 is the heading, and a row outside the table is passed over without marking the project
    // unsaved.
    if (row < 1 || row >= project.estgrid.RowCount()) return;
    project.estgrid.SetCell(est::kSpoil, row, "Bota Fora");
    project.ProjetoSalvo = false;
}

void ApagarBotaFora1Click(Project& project, int row) {
    if (row < 1 || row >= project.estgrid.RowCount()) return;
    // An empty text removes the mark. As when it is set, only the station table changes; the
    // volumes are not recalculated.
    project.estgrid.SetCell(est::kSpoil, row, "");
    project.ProjetoSalvo = false;
}

}  // namespace vialtrix
