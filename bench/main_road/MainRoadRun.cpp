#include "MainRoadRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/commands/cadlink/CadLink.h"
#include "cad/CadModel.h"
#include "core/common/BackgroundRelease.h"
#include "core/common/CellText.h"
#include "core/common/HugePageHeap.h"
#include "core/common/NumberText.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/drawings/SectionsInPlan.h"
#include "core/common/ProgramFolder.h"
#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/drawings/CrossSectionSheets.h"
#include "core/drawings/ProfileSheets.h"
#include "core/commands/stationing/Stationing.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/SectionFiles.h"
#include "core/reports/CurveReports.h"
#include "core/reports/ReportPages.h"
#include "core/reports/ServiceNotes.h"
#include "core/reports/SettingOutFile.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/commands/sections/Widening.h"
#include "core/commands/sections/Volumes.h"
#include "tools/synthetic/SyntheticRoad.h"
#include "Meters.h"

namespace vialtrix::bench {

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it when the run ends.
struct RemovedAtEnd {
    fs::path folder;
    ~RemovedAtEnd() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// A stage that produced nothing, or a command that refused.
struct StageFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a stage produced, as one line; throws StageFailure when nothing.
using StageReport = std::function<std::string()>;

struct MeasuredStage {
    StageTime time;
    std::string produced;
};

struct Stage {
    const char* name;
    const char* key;                // one word, for the machine-readable line
    std::function<void()> prepare;  // untimed, when given: undoes earlier results so the stage does its whole work
    // Timed: the command as the window runs it; throws StageFailure when it refuses. Its
    // report, read after the clock stops, checks and says what the command produced.
    std::function<StageReport()> run;
    // Seconds of a target of its own, when given: the stage stays out of the sum.
    std::function<double()> ownTarget = {};
    // For the yardstick: the key of the program's stage it measures and the most that
    // stage may take, in multiples of it. The yardstick stays out of the sum and the peak.
    const char* measures = nullptr;
    double targetRatio = 0;
    // Instead of `run`: the stage run in a process of its own, with its times and peak
    // as that process measured them.
    std::function<MeasuredStage()> apart = {};
};

// The log and error boxes of a command that refused.
[[noreturn]] void Refused(const char* command, const TestUi& ui) {
    std::string text = std::string(command) + " refused";
    for (const auto& box : ui.errors) text += "\n  " + box.caption + ": " + box.text;
    for (const auto& line : ui.Log().Lines()) text += "\n  " + line;
    throw StageFailure(text);
}

int CountSections(const std::vector<TSecao>& sections) {
    return static_cast<int>(
        std::count_if(sections.begin(), sections.end(), [](const TSecao& s) { return s.NumPontos > 0; }));
}

void ForgetSections(std::vector<TSecao>& sections) {
    for (TSecao& s : sections) s.NumPontos = 0;
}

int Stations(const Project& p) { return std::max(p.estgrid.RowCount() - 1, 0); }

// Rows of a per-station table in a curve's diagram (state other than normal).
int RowsInCurves(const StringGrid& table) {
    int n = 0;
    for (int r = 1; r < table.RowCount(); ++r) n += table.Cell(5, r) != "n" && table.Cell(5, r) != "nn";
    return n;
}

// The design criteria of a class with superelevation (80 km/h, Rmin 230 m, 8 %, the
// CO vehicle) where the road has none of its own.
void UseDesignCriteria(Project& p) {
    Settings& s = p.settings;
    if (s.SuperElevacaoMaxima <= 0) s.SuperElevacaoMaxima = 8, s.editsuperelevperc = "8";
    for (auto [field, value] : {std::pair{&Settings::editvelocdiret, "80"},
                                {&Settings::editraiomin, "230"},
                                {&Settings::editlargurafisica, "2.60"},
                                {&Settings::editdistanciaeixo, "6.10"},
                                {&Settings::editbalancodireito, "1.20"}})
        if (!HoldsValue(s.*field)) s.*field = value;  // empty, blank or a run of "*"
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int GradedStations(const Project& p) {
    int graded = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) graded += !p.estgrid.Cell(7, r).empty();
    return graded;
}

long double VolumeCell(const Project& p, int column) {
    long double v = 0;
    TryStrToFloatDot(p.volgrid.Cell(column, p.volgrid.RowCount() - 2), v);
    return v;
}

std::string Counted(int done, int of, const char* what) {
    return std::to_string(done) + " of " + std::to_string(of) + " " + what;
}

void Check(bool produced, const std::string& what) {
    if (!produced) throw StageFailure(what);
}

// Everything the child writes to `from` until it closes it, once the child has
// ended; throws with `what` when the child failed.
std::string OutputOf(pid_t child, int from, const std::string& what) {
    std::string text;
    char block[4096];
    for (ssize_t n; (n = read(from, block, sizeof block)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(block, static_cast<size_t>(n));
    }
    close(from);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(what + " failed");
    return text;
}

// Runs `work` in a child process and returns the text it returned; throws with
// `what` when the child fails or stops before handing its whole text over.
std::string InChild(const std::function<std::string()>& work, const std::string& what) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error(what + ": no pipe");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error(what + ": fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        int code = 0;
        try {
            const std::string text = work();
            for (size_t sent = 0; sent < text.size();) {
                const ssize_t n = write(pipeEnds[1], text.data() + sent, text.size() - sent);
                if (n <= 0) std::_Exit(1);
                sent += static_cast<size_t>(n);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", what.c_str(), e.what());
            code = 1;
        }
        std::fflush(stdout);
        std::_Exit(code);
    }
    close(pipeEnds[1]);
    return OutputOf(child, pipeEnds[0], what);
}

// What the program `args` (its path first) printed on stdout; throws with `what`
// when it cannot be started or fails.
std::string ProgramOutput(const std::vector<std::string>& args, const std::string& what) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error(what + ": no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::fflush(stdout);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (started != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error(what + ": " + args[0] + " could not be started: " + std::strerror(started));
    }
    return OutputOf(child, pipeEnds[0], what);
}

// The project generated in a child process, so that none of its memory stays with
// the measured process. Returns the project file's path.
std::string GenerateProject(const RoadSize& size, const fs::path& folder) {
    synthetic::RoadSpec spec;
    spec.length = static_cast<long double>(size.km) * 1000;
    spec.pihCount = size.pihs;
    spec.terrain.triangleTarget = size.triangles;
    spec.superelevation = false;  // the stages below tick and calculate it themselves
    const std::string path = (folder / (spec.name + ".prj")).string();
    InChild(
        [&] {
            TestUi ui;
            Project project;
            synthetic::BuildRoadProject(spec, folder.string(), ui, project);
            return std::string();
        },
        "generating the project");
    if (!fs::exists(path)) throw std::runtime_error("the project was not generated");
    return path;
}

// Seconds of one "Calcular Projeto" as the stages run it, without the volumes.
double CalculateProjectSeconds(Project& project, TestUi& ui) {
    project.settings.volbox = false;
    ForgetSections(project.SecoesProjeto);
    const auto start = std::chrono::steady_clock::now();
    if (!CalculateProject(project, ui)) Refused("Calcular Projeto", ui);
    CalculateOffsetAxisCoords(project);
    return SecondsSince(start);
}

// "Calcular Projeto" with superelevation and widening over the same command without
// them (options unticked, the curves' tables set aside), in alternated pairs after a
// first run of each: the median of the pairs' ratios holds under a varying load,
// where the ratio of two single runs, one of them the first after opening, does not.
double SuperelevationWideningRatio(Project& project, TestUi& ui) {
    constexpr int kPairs = 5;
    auto run = [&](bool curves) {
        project.settings.checkelevacao = project.settings.checklargura = curves;
        if (curves) return CalculateProjectSeconds(project, ui);
        StringGrid aside[3];
        StringGrid* tables[3] = {&project.segrid, &project.gridelevacao, &project.gridlargura};
        for (int i = 0; i < 3; ++i) std::swap(*tables[i], aside[i]);
        const double seconds = CalculateProjectSeconds(project, ui);
        for (int i = 0; i < 3; ++i) std::swap(*tables[i], aside[i]);
        return seconds;
    };
    run(false), run(true);
    std::vector<double> ratios;
    for (int i = 0; i < kPairs; ++i) {
        const double without = run(false);
        ratios.push_back(run(true) / std::max(without, 1e-9));
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[kPairs / 2];
}

// The stand-in CAD program attached for the drawing stages, its imports synchronous:
// one for each run of the road, so a run draws into an empty drawing.
std::shared_ptr<CadApplication>& DrawingCadOfThisRun() {
    static std::shared_ptr<CadApplication> app;
    return app;
}

std::shared_ptr<CadApplication> DrawingCad() {
    std::shared_ptr<CadApplication>& app = DrawingCadOfThisRun();
    if (!app) {
        app = std::make_shared<CadApplication>("20.1s");
        app->Documents().Add();
        auto picks = std::make_shared<ScriptedPickProvider>();
        picks->points.assign(64, CadPoint{0, -5000, 0});  // the profile's start and the sheets' origin
        app->SetPickProvider(picks);
        RunningCadPrograms().Register("AutoCAD.Application", app);
        app->ActiveDocument().SetVariable("TEXTSIZE", 2.5);
    }
    return app;
}

// Closes an earlier run's CAD program: the road is generated without it.
void ForgetDrawingCad() {
    DrawingCadOfThisRun().reset();
    RunningCadPrograms().Clear();
}

// The entities of the drawing, counted without copying the list of them (a copy
// touches every entity: a second and more at a million entities).
std::size_t DrawnEntities() { return static_cast<std::size_t>(DrawingCad()->ActiveDocument().Entities().Count()); }

// A drawing stage: the entities it added to the drawing, with its speed target.
std::string Drawn(std::size_t before, const TestUi& ui, const char* command) {
    if (!ui.errors.empty()) Refused(command, ui);
    const std::size_t after = DrawnEntities();
    Check(after > before, std::string(command) + " drew nothing");
    return std::to_string(after - before) + " entities";
}

// The plan phases of the plan-and-profile sheets, all on as shipped (sections in plan
// excepted) or all off.
void PlanPhases(Project& project, bool on) {
    Settings& s = project.settings;
    s.ttde = s.ttdr = s.ttdb = s.ttdo = s.ttdp = s.ttest = s.ttdm = s.ttdn = s.ttct = on;
    s.ttds = false;
}

double RoadKilometres(const Project& project) {
    long double length = 0;
    TryStrToFloatDot(project.estgrid.Cell(3, project.estgrid.RowCount() - 1), length);
    return static_cast<double>(length) / 1000;
}

// A drawing command's stage: its report is the count of entities it added.
std::function<StageReport()> Drawing(TestUi& ui, const char* command, std::function<void()> draw,
                                     std::string note = {}) {
    return [&ui, command, draw = std::move(draw), note = std::move(note)]() -> StageReport {
        const std::size_t before = DrawnEntities();
        draw();
        return [&ui, command, before, note] { return Drawn(before, ui, command) + note; };
    };
}

// The project file and its six section files of the project STEM.prj in `folder`.
std::vector<std::string> ProjectSet(const fs::path& folder, const std::string& stem) {
    std::vector<std::string> paths{(folder / (stem + ".prj")).string()};
    for (const SectionSurface& surface : kSectionSurfaces) paths.push_back(SectionFilePath(paths.front(), surface));
    return paths;
}

// The yardstick run in a process of its own on the files `read`, written again to
// `written`: its stages by key. Throws std::runtime_error when it fails.
std::map<std::string, MeasuredStage> RunYardstick(const std::vector<std::string>& read,
                                                  const std::vector<std::string>& written) {
    std::vector<std::string> args{BenchProgram("main_road_minimal_files")};
    args.insert(args.end(), read.begin(), read.end());
    args.insert(args.end(), written.begin(), written.end());
    const std::string what = "the minimal reader and writer";
    std::istringstream lines(ProgramOutput(args, what));
    std::map<std::string, MeasuredStage> stages;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        MeasuredStage stage;
        if (!(fields >> stage.time.name >> stage.time.seconds >> stage.time.cpuSeconds >> stage.time.megabytes))
            throw std::runtime_error(what + " printed \"" + line + "\"");
        std::getline(fields >> std::ws, stage.produced);
        stages[stage.time.name] = stage;
    }
    for (const char* key : {"minimal_reader", "minimal_writer"})
        if (!stages.contains(key)) throw std::runtime_error(what + " gave no time for " + key);
    return stages;
}

std::vector<Stage> Stages(Project& project, TestUi& ui, const fs::path& folder) {
    const std::string saved = (folder / "salvo.prj").string();
    // The yardstick's stages as its process measured them, by key.
    auto yardstick = std::make_shared<std::map<std::string, MeasuredStage>>();
    // "Calcular Projeto" with superelevation and widening over its time without them.
    auto ratio = std::make_shared<double>(0);
    // The saved project file and its six section files ("salvo-Primitivo.scc" ...).
    auto savedFiles = [saved]() {
        std::pair<int, std::uintmax_t> files{0, 0};
        for (const auto& entry : fs::directory_iterator(fs::path(saved).parent_path()))
            if (entry.path().filename().string().starts_with("salvo")) ++files.first, files.second += entry.file_size();
        return files;
    };
    auto designSections = [&project] {
        const int done = CountSections(project.SecoesProjeto);
        Check(done > 0, "\"Calcular Projeto\" produced no design section");
        return Counted(done, Stations(project), "design sections");
    };
    return {
        {"terrain load", "terrain_load", [&] { project.ModeloDigital.reset(); },
         [&]() -> StageReport {
             const TDelaunay* model = LoadTerrainModel(project, ui);
             return [&, model] {
                 Check(model && model->TriangleCount() > 0,
                       "no terrain model was loaded from " + TerrainModelPath(project));
                 return std::to_string(model->TriangleCount()) + " triangles";
             };
         }},
        {"stationing",
         "stationing",
         {},
         [&]() -> StageReport {
             if (!CalculateStationing(project, ui)) Refused("Calcular Estaqueamento", ui);
             return [&] {
                 Check(Stations(project) > 1, "the stationing produced no stations");
                 return std::to_string(Stations(project)) + " stations";
             };
         }},
        {"grade",
         "grade",
         {},
         [&]() -> StageReport {
             if (!CalculateGrade(project, ui)) Refused("Calcular Greide", ui);
             return [&] {
                 const int done = GradedStations(project);
                 Check(done > 0, "the grade gave no station an elevation");
                 return Counted(done, Stations(project), "stations graded");
             };
         }},
        {"section interpolation", "section_interpolation", [&] { ForgetSections(project.SecoesPrimitivo); },
         [&]() -> StageReport {
             ReinterpolateStationsAndSections(project, ui);
             return [&] {
                 const int done = CountSections(project.SecoesPrimitivo);
                 Check(done > 0, "no ground section was interpolated");
                 return Counted(done, Stations(project), "ground sections");
             };
         }},
        {"\"Calcular Projeto\"", "calcular_projeto",
         [&] {
             project.settings.volbox = false;  // the volumes are the next stage
             ForgetSections(project.SecoesProjeto);
             ClearVolumeTable(project.volgrid);
         },
         [&, designSections]() -> StageReport {
             if (!CalculateProject(project, ui)) Refused("Calcular Projeto", ui);
             CalculateOffsetAxisCoords(project);
             return designSections;
         }},
        {"volumes", "volumes", [&] { ClearVolumeTable(project.volgrid); },
         [&]() -> StageReport {
             if (!CalculateVolumes(project, ui)) Refused("Calcular Volume", ui);
             return [&] {
                 const long double cut = VolumeCell(project, 30), fill = VolumeCell(project, 31);
                 Check(cut + fill > 0, "the volumes are zero");
                 return "cut " + std::to_string(static_cast<long long>(cut)) + " m3, fill " +
                        std::to_string(static_cast<long long>(fill)) + " m3";
             };
         }},
        {"mass-haul diagram",
         "mass_haul",
         {},
         [&]() -> StageReport {
             const auto request = ResolveMassHaulRange(project, {}, ui);
             Check(request.has_value(), "the mass-haul range was refused");
             const MassHaulDiagram diagram = BuildMassHaulDiagram(project, *request);
             return [stations = diagram.stations.size(), lines = diagram.segments.size()] {
                 return std::to_string(stations) + " stations, " + std::to_string(lines) + " balance lines";
             };
         }},
        {"superelevation", "superelevation", [&] { UseDesignCriteria(project); },
         [&]() -> StageReport {
             btncalcularClick(project, ui);
             return [&] {
                 const int stations = RowsInCurves(project.gridelevacao);
                 Check(project.SuperElevacaoCalculada && stations > 0, "no station was superelevated");
                 int curves = 0;
                 for (const TElevacao& d : project.Elevacoes) curves += d.HasDiagram();
                 return std::to_string(curves) + " curves, " +
                        Counted(stations, Stations(project), "stations in curves");
             };
         }},
        {"widening",
         "widening",
         {},
         [&]() -> StageReport {
             btncalclarguraClick(project, ui);
             return [&] {
                 const int stations = RowsInCurves(project.gridlargura);
                 Check(project.SuperLarguraCalculada && stations > 0, "no station was widened");
                 return Counted(stations, Stations(project), "stations widened");
             };
         }},
        {"\"Calcular Projeto\" SE+SL", "calcular_projeto_se_sl",
         [&, ratio] {
             *ratio = SuperelevationWideningRatio(project, ui);
             project.settings.volbox = false;
             project.settings.checkelevacao = project.settings.checklargura = true;
             ForgetSections(project.SecoesProjeto);
         },
         [&, ratio, designSections]() -> StageReport {
             if (!CalculateProject(project, ui)) Refused("Calcular Projeto", ui);
             CalculateOffsetAxisCoords(project);
             return [designSections, ratio] {
                 char text[96];
                 std::snprintf(text, sizeof text, ", %.2f x without (median of alternated pairs; target 1.2: %s)",
                               *ratio, *ratio <= 1.2 ? "met" : "MISSED");
                 return designSections() + text;
             };
         }},
        {"project save", "project_save", [&, saved] { project.ArquivoProjeto = saved; },
         [&, savedFiles]() -> StageReport {
             if (!WriteProjectFile(project, ui)) Refused("Salvar", ui);
             return [savedFiles] {
                 const auto [files, bytes] = savedFiles();
                 Check(files == 7 && bytes > 0, "the project and its six section files were not written");
                 return std::to_string(bytes / 1000000) + " MB in 7 files";
             };
         }},
        {"project open",
         "project_open",
         {},
         [&, saved]() -> StageReport {
             const int stations = Stations(project);
             if (!OpenProject(project, ui, saved)) Refused("Abrir", ui);
             return [&, stations] {
                 Check(Stations(project) == stations, "the saved project came back with other stations");
                 return std::to_string(Stations(project)) + " stations";
             };
         }},
        // The yardstick of opening and saving: the same files read and written with no road
        // logic, in a process of its own (one for both stages).
        {"minimal reader",
         "minimal_reader",
         {},
         {},
         {},
         "project_open",
         2,
         [&folder, yardstick] {
             *yardstick = RunYardstick(ProjectSet(folder, "salvo"), ProjectSet(folder, "minimo"));
             return yardstick->at("minimal_reader");
         }},
        {"minimal writer",
         "minimal_writer",
         {},
         {},
         {},
         "project_save",
         3,
         [yardstick] { return yardstick->at("minimal_writer"); }},
        // The reports laid out on their pages; painting them to PDF is measured in bench_plots.
        {"alignment report",
         "alignment_report",
         {},
         [&]() -> StageReport {
             const std::size_t pages = LayOutReport(AlignmentReport(project, SystemReportClock(), ui)).pages.size();
             return [pages] { return std::to_string(pages) + " pages"; };
         }},
        {"setting-out notes",
         "setting_out_notes",
         {},
         [&]() -> StageReport {
             const std::string layout = std::string(VIALTRIX_SOURCE_DIR) + "/data/relatorios/" + kNotesTemplateName;
             const auto document = ServiceNotesReport(project, layout, SystemReportClock(), ui);
             Check(document.has_value(), "the setting-out notes were refused");
             const std::size_t pages = document->pages.size();
             return [&, pages] {
                 return std::to_string(IndicePontosNota(project).size()) + " points, " + std::to_string(pages) +
                        " pages";
             };
         }},
        {"setting-out file (.coo)",
         "setting_out_file",
         {},
         [&]() -> StageReport {
             SettingOutChoice choice;
             choice.lastRow = Stations(project);
             const std::string coo = (folder / "locacao.coo").string();
             WriteSettingOutFile(coo, project, choice);
             return [coo] { return std::to_string(fs::file_size(coo) / 1000) + " kB"; };
         }},
        // The drawings into the stand-in CAD program (target: each under 1 s, all under 3 s).
        {"drawing: alignment", "draw_alignment", [&] { DrawingCad(), ui.errors.clear(); },
         Drawing(
             ui, "Desenhar Traçado", [&] { DrawAlignment(project, ui, 0); }, " (with the stationing)")},
        {"drawing: profile+grid", "draw_profile", [&] { project.PerfilReferenciaDeformacao = "10"; },
         Drawing(ui, "Desenhar Perfil", [&] { DrawProfile(project, ui, 0, 0, ProfileDrawingOptions{}); })},
        {"drawing: grade",
         "draw_grade",
         {},
         Drawing(
             ui, "Desenhar Greide", [&] { DrawGrade(project, ui, 0); }, " (with the vertical stationing)")},
        {"drawing: sections in plan",
         "draw_sections_plan",
         {},
         Drawing(ui, "Desenhar Seções na Planimetria", [&] { DrawSectionsInPlan(project, ui); })},
        // The sheets, with targets of their own outside the sum.
        {"cross-section sheets",
         "cross_section_sheets",
         {},
         Drawing(ui, "Desenhar Seções Transversais", [&] { bdstClick(project, ui); }),
         // 5 s for 2,500 stations.
         [&] { return 5.0 * Stations(project) / 2500; }},
        {"profile sheets", "profile_sheets",
         [&] { project.settings.ppctp = "700", project.settings.ppgse = true, PlanPhases(project, false); },
         Drawing(
             ui, "Desenhar Planta e Perfil", [&] { dppClick(project, ui); }, " (no plan)"),
         // 3 s for the 72 sheets of 50 km, the superelevation graph under each profile.
         [&] { return 3.0 * RoadKilometres(project) / 50; }},
        {"plan-and-profile sheets", "plan_profile_sheets",
         [&] { project.settings.ppctp = "700", PlanPhases(project, true); },
         Drawing(ui, "Desenhar Planta e Perfil", [&] { dppClick(project, ui); }),
         // 10 s for the 72 sheets of 50 km.
         [&] { return 10.0 * RoadKilometres(project) / 50; }},
    };
}

// The stages whose instructions callgrind counts, from the environment variable
// set by CountInstructions: "key,key,...".
constexpr const char* kCountedStages = "VIALTRIX_COUNTED_STAGES";

bool CountedStage(const char* key) {
    const char* keys = std::getenv(kCountedStages);
    if (!keys || !RUNNING_ON_VALGRIND) return false;
    const std::string list = std::string(",") + keys + ",";
    return list.find(std::string(",") + key + ",") != std::string::npos;
}

// A stage run in this process: its times, the peak of the process while it ran,
// and what it produced.
MeasuredStage MeasureHere(const Stage& stage, PeakMemory& memory) {
    memory.Reset();
    const bool counted = CountedStage(stage.key);
    if (counted) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const StageReport report = stage.run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
    if (counted) {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(stage.key);  // one part per stage, named by its key
    }
    // What the stage freed in the background (a project it replaced) is freed before
    // the next stage starts: no stage runs beside another's work.
    FinishBackgroundRelease();
    const double megabytes = memory.Megabytes();
    return {{stage.key, seconds, cpuSeconds, megabytes}, report()};
}

StageTime RunStage(const Stage& stage, TestUi& ui, PeakMemory& memory) {
    if (stage.prepare) stage.prepare();
    ui.errors.clear();
    ui.Log().Clear();
    const MeasuredStage measured = stage.apart ? stage.apart() : MeasureHere(stage, memory);
    const double seconds = measured.time.seconds;
    std::string verdict;
    if (stage.ownTarget) {
        char text[96];
        const double target = stage.ownTarget();
        std::snprintf(text, sizeof text, " (own target under %.1f s: %s, not in the sum)", target,
                      seconds < target ? "met" : "MISSED");
        verdict = text;
    }
    std::printf("%-24s %8.3f s %8.0f MB   %s%s\n", stage.name, seconds, measured.time.megabytes,
                measured.produced.c_str(), verdict.c_str());
    for (const auto& box : ui.errors) std::printf("%24s message: %s: %s\n", "", box.caption.c_str(), box.text.c_str());
    std::fflush(stdout);
    return measured.time;
}

// The program's stage that the yardstick just run measures, beside it in multiples
// of it: wall time (judged) and CPU time of every thread.
void PrintYardstick(const Stage& yardstick, const RoadRun& run) {
    const StageTime& measured = run.stages.back();
    for (const StageTime& stage : run.stages) {
        if (stage.name != yardstick.measures) continue;
        const double ratio = stage.seconds / std::max(measured.seconds, 1e-9);
        const double cpuRatio = stage.cpuSeconds / std::max(measured.cpuSeconds, 1e-9);
        std::printf("%-24s %8.2f x                %s / %s (target under %.0f x: %s; CPU time %.2f x)\n", "", ratio,
                    stage.name.c_str(), measured.name.c_str(), yardstick.targetRatio,
                    ratio < yardstick.targetRatio ? "met" : "MISSED", cpuRatio);
    }
    std::fflush(stdout);
}

RoadRun RunIn(const RoadSize& size, const fs::path& folder) {
    std::printf("Main road: %g km, %d PIHs, terrain of %d triangles (generating, untimed) ...\n", size.km, size.pihs,
                size.triangles);
    const std::string path = GenerateProject(size, folder);
    // The CAD program is running before the project opens, as at a designer's desk:
    // opening attaches to it instead of telling that none was found.
    DrawingCad();
    TestUi ui;
    Project project;
    if (!OpenProject(project, ui, path)) Refused("Abrir", ui);

    PeakMemory memory;
    RoadRun run;
    std::printf("%-24s %10s %11s   %s\n", "stage", "wall time", "peak memory", "produced");
    for (const Stage& stage : Stages(project, ui, folder)) {
        run.stages.push_back(RunStage(stage, ui, memory));
        if (stage.measures) {
            PrintYardstick(stage, run);
            continue;
        }
        if (!stage.ownTarget) run.seconds += run.stages.back().seconds;
        run.megabytes = std::max(run.megabytes, run.stages.back().megabytes);
    }
    run.perStagePeak = memory.PerStage();
    return run;
}

}  // namespace

std::string BenchProgram(const std::string& name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

RoadSize RoadSize::Scaled(double factor) const {
    return {km * factor, static_cast<int>(pihs * factor), static_cast<int>(triangles * factor)};
}

bool ParseRoadArguments(int argc, char** argv, RoadSize& size, std::string& keep, const char* moreOptions) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && option == "--km")
            ok = ParsePositive(value, size.km);
        else if (ok && option == "--pihs")
            ok = ParsePositive(value, size.pihs);
        else if (ok && option == "--triangles")
            ok = ParsePositive(value, size.triangles);
        else if (ok && option == "--keep")
            keep = value;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: %s [--km KM] [--pihs N] [--triangles N] [--keep FOLDER]%s\n", argv[0],
                         moreOptions);
            return false;
        }
        ++i;
    }
    return true;
}

RoadRun RunMainRoad(const RoadSize& size, const std::string& keep) {
    static int runs = 0;
    const fs::path folder =
        fs::temp_directory_path() / ("vialtrix-main-road-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    const RemovedAtEnd cleanup{folder};
    ForgetDrawingCad();
    fs::create_directories(folder / "programa");
    // A program folder of its own: saving adds to the recent projects there.
    setenv("VIALTRIX_HOME", (folder / "programa").c_str(), 1);
    SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data");
    RoadRun run = RunIn(size, folder);
    if (!keep.empty()) {
        fs::create_directories(keep);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    return run;
}

RoadRun RunMainRoadInChild(const RoadSize& size) {
    // One line per stage, "name seconds cpu_seconds megabytes", then "process seconds megabytes per_stage_peak".
    const std::string text = InChild(
        [&] {
            const RoadRun run = RunMainRoad(size);
            std::string lines;
            char line[96];
            for (const StageTime& stage : run.stages) {
                std::snprintf(line, sizeof line, "%s %.17g %.17g %.17g\n", stage.name.c_str(), stage.seconds,
                              stage.cpuSeconds, stage.megabytes);
                lines += line;
            }
            std::snprintf(line, sizeof line, "process %.17g %.17g %d\n", run.seconds, run.megabytes, run.perStagePeak);
            return lines + line;
        },
        "the main road");
    RoadRun run;
    std::istringstream lines(text);
    for (std::string name; lines >> name;) {
        if (name == "process") {
            int perStage = 0;
            if (!(lines >> run.seconds >> run.megabytes >> perStage)) break;
            run.perStagePeak = perStage != 0;
            return run;
        }
        StageTime& stage = run.stages.emplace_back();
        stage.name = name;
        if (!(lines >> stage.seconds >> stage.cpuSeconds >> stage.megabytes)) break;
    }
    throw std::runtime_error("the main road's run ended before its last line");
}

std::map<std::string, double> CountInstructions(const std::string& mainRoadProgram, const RoadSize& size,
                                                const std::vector<std::string>& stageKeys) {
    std::map<std::string, double> counts;
    if (stageKeys.empty()) return counts;
    const fs::path folder = fs::temp_directory_path() / ("vialtrix-instructions-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const RemovedAtEnd cleanup{folder};
    std::string keys;
    for (const std::string& key : stageKeys) keys += (keys.empty() ? "" : ",") + key;
    std::printf("Counting the instructions of %s at %g km under callgrind (slow) ...\n", keys.c_str(), size.km);
    std::fflush(stdout);
    const std::string outFile = "--callgrind-out-file=" + (folder / "stages.%p").string();
    const std::string km = std::to_string(size.km), pihs = std::to_string(size.pihs),
                      triangles = std::to_string(size.triangles);
    std::vector<const char*> args = {"valgrind",   "--tool=callgrind", "--instr-atstart=no",
                                     "--quiet",    outFile.c_str(),    mainRoadProgram.c_str(),
                                     "--km",       km.c_str(),         "--pihs",
                                     pihs.c_str(), "--triangles",      triangles.c_str(),
                                     nullptr};
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("counting instructions: fork failed");
    if (child == 0) {
        setenv(kCountedStages, keys.c_str(), 1);
        // Started with the heap tunables already set, the program does not start
        // itself again: a restart would run outside callgrind and count nothing.
        if (const auto tunables = HugePageTunables(std::getenv("GLIBC_TUNABLES")))
            setenv("GLIBC_TUNABLES", tunables->c_str(), 1);
        // The run's own lines stay out of the table; its errors still show.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(127);
        execvp(args[0], const_cast<char* const*>(args.data()));
        std::fprintf(stderr, "valgrind could not be started: %s\n", std::strerror(errno));
        std::_Exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the main road under callgrind failed (is valgrind installed?)");
    // Each counted stage is a part of its own: "desc: Trigger: Client Request: KEY", then "totals: N".
    const std::string trigger = "desc: Trigger: Client Request: ";
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream part(entry.path());
        std::string line, key;
        while (std::getline(part, line)) {
            if (line.rfind(trigger, 0) == 0)
                key = line.substr(trigger.size());
            else if (!key.empty() && line.rfind("totals:", 0) == 0)
                counts[key] += std::strtod(line.c_str() + 7, nullptr);
        }
    }
    for (const std::string& key : stageKeys)
        if (!counts.contains(key)) throw std::runtime_error("callgrind counted nothing for the stage " + key);
    return counts;
}

std::string MachineLine(const RoadRun& run) {
    std::string line = "stages:";
    char field[64];
    for (const StageTime& stage : run.stages) {
        std::snprintf(field, sizeof field, " %s=%.3f", stage.name.c_str(), stage.seconds);
        line += field;
    }
    std::snprintf(field, sizeof field, " sum=%.3f peak_mb=%.0f", run.seconds, run.megabytes);
    return line + field;
}

}  // namespace vialtrix::bench
