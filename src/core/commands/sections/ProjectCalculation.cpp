#include "core/commands/sections/ProjectCalculation.h"

#include <cmath>
#include <unordered_set>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/project/DesignCriteria.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/sections/Template.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/DesignSection.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/StationTemplateCheck.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Volumes.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr const char* kProjectAbort = "------> Cálculo do Projeto Abortado. <------";
constexpr const char* kNoGroundSection =
    "------> Impossível continuar o cálculo do projeto sem antes interpolar ou definir o arquivo das seções "
    "transversais do primitivo.";
// A ground section belongs to its station when its axis lies within 1 cm of it
// (the small margin keeps 0.01 itself inside despite the binary fractions).
constexpr long double kAxisTolerance = 0.01L + 1e-9L;

// The calculation runs the widening again first ("Super Largura" ticked and calculated before).
bool RecalculatesWidening(const Project& project) {
    return project.settings.checklargura && project.SuperLarguraCalculada;
}

// Superelevation and widening brought up to date before the stations are walked,
// both from one reading of the stations' curves and templates.
void UpdateSuperelevationAndWidening(Project& project, Ui& ui) {
    const bool superelevation = project.settings.checkelevacao && project.SuperElevacaoCalculada;
    const bool widening = RecalculatesWidening(project);
    if (!superelevation && !widening) return;
    CurveStations stations(project);
    if (!superelevation) return RecalculateWidening(project, stations);
    // The crossfalls and the widths refilled in one pass over the stations.
    const StationRowsTable widths = WidthRows(project);
    RecalculateSuperelevation(project, stations, ui, true, widening ? &widths : nullptr);
    if (widening) WidenStations(project, stations);
}

bool Abort(Ui& ui, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) ui.AddLogLine(line);
    ui.AddLogLine(kProjectAbort);
    ui.SetProgress(-1, 0);
    return false;
}

std::string OutdatedTemplateText(const std::string& storedPath) {
    return "Erro -> A versão da seção tipo \"" + storedPath + "\" está desatualizada. Impossível calcular Projeto";
}

}  // namespace

bool StationTemplatesUsable(Project& project, Ui& ui) {
    // Read over a copy of the template state, so that the groups gather as the walk
    // gathers them and the template in force stays.
    TemplateState scratch = project.templateState;
    std::unordered_set<std::string> read;
    for (int r = 1; r < project.estgrid.RowCount(); ++r) {
        const std::string cell = TemplateCell(project, r);
        if (!NamesTemplate(cell) || !read.insert(cell).second) continue;
        const std::string stored = TemplateStoredPath(project, cell);
        const StationTemplateFinding finding = ReadStationTemplate(scratch, project.templateFiles, stored);
        switch (finding.kind) {
            case StationTemplateFinding::Kind::Usable:
            case StationTemplateFinding::Kind::Missing: break;  // the walk stops at its station
            case StationTemplateFinding::Kind::Outdated: return Abort(ui, {OutdatedTemplateText(stored)});
            case StationTemplateFinding::Kind::Refused: throw TemplateFileError(finding.reason);
            case StationTemplateFinding::Kind::InvalidPlatform:
                return Abort(ui, {"Erro -> A seção tipo \"" + finding.file + "\" não pode ser usada (" +
                                      finding.reason + "). Impossível calcular Projeto",
                                  "------> Redefinir os identificadores da plataforma na seção tipo."});
        }
    }
    return true;
}

namespace {

// A widening to run again needs the whole design vehicle (its missing sizes would count
// as 0 and widen no curve): without it the calculation is refused before it changes
// anything, and the log says which fields to fill.
bool RefusesIncompleteVehicle(const Project& project, Ui& ui) {
    if (!RecalculatesWidening(project)) return false;
    const auto problem = IncompleteVehicleProblem(project.settings);
    if (!problem) return false;
    Abort(ui, {"Erro -> " + *problem, "------> Impossível calcular a Super Largura sem o gabarito do veículo."});
    return true;
}

// The ground section of the row belongs to its station (same label, axis within 1 cm).
bool GroundSectionMatches(const Project& project, int row, const TSecao& ground) {
    long double norte = 0, este = 0;
    if (!TryStrToFloatDot(project.estgrid.Cell(est::kNorte, row), norte) ||
        !TryStrToFloatDot(project.estgrid.Cell(est::kEste, row), este))
        return false;
    return ground.Nome == project.estgrid.Cell(est::kLabel, row) &&
           std::fabs(ground.EixoNorte - norte) <= kAxisTolerance && std::fabs(ground.EixoEste - este) <= kAxisTolerance;
}

// The checks and the design section of one station; false after logging an abort.
bool DesignStation(Project& project, Ui& ui, StationTemplateWalk& walk, int r) {
    const std::string label = project.estgrid.Cell(est::kLabel, r);
    switch (walk.Step(r)) {
        case StationTemplateWalk::Result::Missing:
            return Abort(ui, {"Erro -> A seção tipo \"" + walk.StoredPath() +
                              "\" Não foi encontrada no diretório especificado. Impossível calcular Projeto"});
        case StationTemplateWalk::Result::Outdated: return Abort(ui, {OutdatedTemplateText(walk.StoredPath())});
        case StationTemplateWalk::Result::NoFirstTemplate:
            return Abort(ui, {"Erro -> Não existe a seção tipo da primeira estaca. Impossível calcular Projeto"});
        case StationTemplateWalk::Result::Ok: break;
    }
    const bool structure = walk.Structure();
    long double grade = 0;
    const bool hasGrade = TryStrToFloatDot(project.estgrid.Cell(est::kGrade, r), grade);
    const TSecao& ground = project.SecoesPrimitivo[static_cast<size_t>(r)];
    const bool hasGround = ground.NumPontos >= 2 && PointSlots(ground) > ground.NumPontos;
    TSecao& design = project.SecoesProjeto[static_cast<size_t>(r)];
    if (structure && (!hasGrade || !hasGround)) {
        // A structure without grade or ground has no earthwork section.
        design = TSecao{};
        design.Nome = label;
        design.NumPontos = 0;
        design.ObraDeArte = true;
        return true;
    }
    if (!hasGrade)
        return Abort(ui, {"Erro -> A cota do greide na estaca " + label + " não está indicada.",
                          "------> Impossível continuar o cálculo do projeto sem antes calcular o greide."});
    if (!hasGround)
        return Abort(ui, {"Erro -> A seção do primitivo da estaca " + label + " não existe.", kNoGroundSection});
    if (!structure && !GroundSectionMatches(project, r, ground))
        return Abort(ui, {"Erro -> A seção do primitivo na estaca " + label + " não existe.", kNoGroundSection});
    // Without its row the station's section would be built level with the template,
    // as on a tangent.
    if (walk.CrossfallRowMissing())
        return Abort(ui, {"Erro -> A estaca " + label + " está em curva e não tem a sua linha na Super Elevação.",
                          "------> Impossível continuar o cálculo do projeto sem antes calcular a Super Elevação."});
    design = DesignSectionAgainst(project.templateState.ElementosSecaoTipo, grade, ground, label, &ui.Log());
    design.ObraDeArte = structure;
    return true;
}

}  // namespace

StationTemplateWalk::StationTemplateWalk(Project& project, Ui* ui)
    : project_(project), ui_(ui), runs_(project.segrid) {}

StationTemplateWalk::Result StationTemplateWalk::Step(int row) {
    const std::string cell = TemplateCell(project_, row);
    structure_ = NextStructureFlag(structure_, cell);
    if (NamesTemplate(cell)) {
        path_ = TemplateStoredPath(project_, cell);
        switch (LoadTemplate(project_, cell)) {
            case TemplateLoad::Missing: return Result::Missing;
            case TemplateLoad::Outdated: return Result::Outdated;
            case TemplateLoad::Read: break;
        }
        adapted_ = false;
    }
    if (path_.empty()) return Result::NoFirstTemplate;
    // Stations in a row with the same crossfalls and widths (the full superelevation of
    // a curve) find the template adapted already by the station before.
    StationAdaptation adaptation = AdaptationAt(project_, row, &runs_);
    const bool repeated = adapted_ && SameAdaptation(adaptation, last_);
    // Adapting moved points only: bringing them back restores the template as read.
    if (adapted_ && !repeated) RestoreSavedPoints(project_.templateState);
    outcome_ = Adapt(adaptation, project_.templateState.ElementosSecaoTipo, ui_,
                     project_.estgrid.Cell(est::kLabel, row), repeated ? &outcome_ : nullptr);
    adapted_ = outcome_.changed;
    last_ = std::move(adaptation);
    return Result::Ok;
}

namespace {

// What a calculation needs before it changes anything: the whole design vehicle when
// the widening runs again, and templates that can be used.
bool CalculationCanStart(Project& project, Ui& ui) {
    return !RefusesIncompleteVehicle(project, ui) && StationTemplatesUsable(project, ui);
}

// The calculation proper, its checks passed.
bool DesignAllStations(Project& project, Ui& ui) {
    UpdateSuperelevationAndWidening(project, ui);
    ui.SetStatusText(0, "Calculando Projeto . . .");
    ui.SetBusy(true);
    const int rows = project.estgrid.RowCount();
    SizeSectionArray(project.SecoesProjeto, rows);
    SizeSectionArray(project.SecoesPrimitivo, rows);
    StationTemplateWalk walk(project, &ui);
    for (int r = 1; r < rows; ++r) {
        if (!DesignStation(project, ui, walk, r)) return false;
        ui.SetProgress(r, rows - 1);
    }
    ui.SetProgress(-1, 0);
    if (project.settings.volbox) CalculateVolumes(project, ui);
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
    return true;
}

}  // namespace

bool CalculateProject(Project& project, Ui& ui) {
    return CalculationCanStart(project, ui) && DesignAllStations(project, ui);
}

void CalculateOffsetAxisCoords(Project& project) {
    const TSegs& platform = project.templateState.ElementosSecaoTipo[0];
    const int n = std::min(platform.NumPontos, kMaxElementPoints);
    project.HasSecondAxis = project.SecondAxisOnLeft = false;
    long double axis = 0, second = 0;
    for (int i = 0; i < n; ++i)
        if (platform.Codigos[static_cast<size_t>(i)] == 0) {
            axis = platform.X[static_cast<size_t>(i)];
            break;
        }
    for (int i = 0; i < n; ++i)
        if (platform.Codigos[static_cast<size_t>(i)] == 9) {
            project.HasSecondAxis = true;
            second = platform.X[static_cast<size_t>(i)];
            project.SecondAxisDistance = std::fabs(axis - second);
            project.SecondAxisOnLeft = second < axis;
        }
    for (int i = 0; i < n; ++i) {
        const int code = platform.Codigos[static_cast<size_t>(i)];
        if (code == 5) project.SecondAxisRightWidth = std::fabs(second - platform.X[static_cast<size_t>(i)]);
        if (code == -5) project.SecondAxisLeftWidth = std::fabs(second - platform.X[static_cast<size_t>(i)]);
    }
    StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        long double norte = 0, este = 0, az = 0;
        const bool placed = project.HasSecondAxis && TryStrToFloatDot(est.Cell(est::kNorte, r), norte) &&
                            TryStrToFloatDot(est.Cell(est::kEste, r), este) &&
                            TryStrToFloatDot(est.Cell(est::kNormal, r), az);
        if (!placed) {
            est.SetCell(est::kSecondAxisNorte, r, "");
            est.SetCell(est::kSecondAxisEste, r, "");
            continue;
        }
        const long double rad = NormalizeDegrees(az - (project.SecondAxisOnLeft ? 180 : 0)) * std::acos(-1.0L) / 180;
        est.SetCell(est::kSecondAxisNorte, r,
                    FormatField(FloatToFixedText(norte + std::cos(rad) * project.SecondAxisDistance), 15, 0, 5));
        est.SetCell(est::kSecondAxisEste, r,
                    FormatField(FloatToFixedText(este + std::sin(rad) * project.SecondAxisDistance), 15, 0, 5));
    }
}

void ReportEmptiedVolumes(const Project& project, Ui& ui, bool heldVolumes, const std::string& why) {
    if (!heldVolumes || HoldsVolumes(project.volgrid)) return;
    ui.AddLogLine("Aviso -> Os volumes foram apagados: " + why + ".");
    ui.AddLogLine(
        "------> Calcule o projeto (\"Calcular Projeto\") para obtê-los de novo; com \"Projeto\" e \"Volume\" "
        "marcados nos processos automáticos, eles são recalculados.");
}

void RecalculateEmptiedVolumes(Project& project, Ui& ui, bool heldVolumes, const std::string& why) {
    if (!heldVolumes || HoldsVolumes(project.volgrid)) return;
    const Settings& s = project.settings;
    if (s.projbox && s.volbox && HasFirstTemplateSection(project)) {
        CalculateProject(project, ui);
        return;
    }
    ReportEmptiedVolumes(project, ui, heldVolumes, why);
}

namespace {

// The start of the commands that calculate anew: the checks first, so that a template
// that cannot be used or an incomplete vehicle leaves the project, its volumes above
// all, as it was.
bool StartCalculation(Project& project, Ui& ui) {
    if (!CalculationCanStart(project, ui)) return false;
    project.ProjetoSalvo = false;
    ClearVolumeTable(project.volgrid);
    return true;
}

}  // namespace

void bcalcprojClick(Project& project, Ui& ui) {
    if (StartCalculation(project, ui) && DesignAllStations(project, ui)) CalculateOffsetAxisCoords(project);
    EndProcess(ui, true);
}

void SpeedButton4Click(Project& project, Ui& ui) {
    if (StartCalculation(project, ui) && DesignAllStations(project, ui) && !project.settings.volbox)
        CalculateVolumes(project, ui);
    EndProcess(ui, true);
}

void cbvsargClick(Project& project, Ui& ui) {
    if (project.CarregandoProjeto) return;
    if (StartCalculation(project, ui)) DesignAllStations(project, ui);
    EndProcess(ui, true);
}

void checkvolumeinclinadoClick(Project& project, Ui& ui) {
    if (project.CarregandoProjeto || !project.settings.checkvolumeinclinado) return;
    if (ui.Ask("Aviso", "Deixando esta opção ativa, mudará o cálculo de terraplanagem.\r\nDeseja Continuar?",
               Buttons::YesNo, MessageIcon::Warning) != Answer::Yes) {
        project.settings.checkvolumeinclinado = false;
        return;
    }
    if (project.estgrid.RowCount() <= 2) return;
    project.ProjetoSalvo = false;
    InterpolateSections(project, ui, true, 0, 0);
    if (project.settings.projbox && HasFirstTemplateSection(project)) CalculateProject(project, ui);
    EndProcess(ui, true);
}

}  // namespace vialtrix
