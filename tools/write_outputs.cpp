// Opens a project, calculates it as a designer would ("Calcular Estaqueamento",
// "Calcular Greide", "Calcular Projeto", the volumes) and writes every output of the program
// into a folder, so that the outputs of two builds can be compared file by file
// (tools/check_outputs.sh):
//
//   projeto.prj, projeto-*.scc      the project saved again, last
//   locacao.coo                     the setting-out file of every station
//   *.dxf                           every drawing, each in a drawing of its own
//   *.pdf                           every report, dated 12/12/2026
//
//     build/tools/synthetic/write_outputs PROJECT.prj FOLDER
//
// The project's folder is left as it was: its files are copied into FOLDER/obra
// and opened there. That path is printed in the drawings and reports: outputs
// compared are written to the same FOLDER. The stand-in CAD program runs headless with its picks
// scripted at (0, -5000), the point the profile and the sheets start from.
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/CrossSectionSheets.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/GradeDrawing.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/drawings/ProfileSheets.h"
#include "core/drawings/SectionsInPlan.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/reports/CurveReports.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"
#include "core/reports/ServiceNotes.h"
#include "core/reports/SettingOutFile.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Volumes.h"
#include "ui/reports/ReportPrinting.h"

namespace {

namespace fs = std::filesystem;
using vialtrix::Project;
using vialtrix::TestUi;

// Every report carries this date, so that reports of two days compare equal.
const vialtrix::ReportClock kClock = [] { return vialtrix::ReportDate{2026, 12, 12}; };

struct Outputs {
    fs::path folder;
    Project project;
    TestUi ui;
    std::shared_ptr<vialtrix::CadApplication> cad = std::make_shared<vialtrix::CadApplication>("20.1s");
    std::shared_ptr<vialtrix::ScriptedPickProvider> picks = std::make_shared<vialtrix::ScriptedPickProvider>();
    int failures = 0;

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Runs one step; what it said in error boxes, or threw, is printed and counted.
    void Step(const std::string& name, const std::function<bool()>& step) {
        ui.errors.clear();
        bool done = false;
        try {
            done = step();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        }
        for (const auto& box : ui.errors)
            std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), box.caption.c_str(), box.text.c_str());
        if (!done || !ui.errors.empty()) {
            std::fprintf(stderr, "write_outputs: %s was not written\n", name.c_str());
            ++failures;
        }
    }

    // A drawing made in a new document of the CAD program and saved as NAME.
    void Drawing(const std::string& name, const std::function<void()>& draw) {
        Step(name, [&] {
            cad->Documents().Add().SetVariable("TEXTSIZE", 2.5);
            picks->points.assign(16, vialtrix::CadPoint{0, -5000, 0});
            draw();
            cad->ActiveDocument().SaveAs(Path(name));
            return true;
        });
    }

    void Report(const std::string& name, const std::function<std::optional<vialtrix::ReportDocument>()>& layOut) {
        Step(name, [&] {
            const std::optional<vialtrix::ReportDocument> document = layOut();
            return document && vialtrix::ui::WriteReportPdf(*document, QString::fromStdString(Path(name)));
        });
    }
};

// The files of the project's folder (its terrain model and culvert report may bear
// another name) copied into `to`.
std::string CopyProject(const fs::path& prj, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(prj.parent_path()))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    return (to / prj.filename()).string();
}

void Calculate(Outputs& out, const std::string& prj) {
    Project& p = out.project;
    out.Step("Abrir", [&] { return vialtrix::OpenProject(p, out.ui, prj); });
    out.Step("Calcular Estaqueamento", [&] { return vialtrix::CalculateStationing(p, out.ui); });
    out.Step("Calcular Greide", [&] { return vialtrix::CalculateGrade(p, out.ui); });
    out.Step("Calcular Projeto", [&] { return vialtrix::CalculateProject(p, out.ui); });
    // Without "Calcular Volumes" ticked, the volumes are the designer's next command.
    if (!p.settings.volbox) out.Step("Calcular Volume", [&] { return vialtrix::CalculateVolumes(p, out.ui); });
}

void SetOut(Outputs& out) {
    Project& p = out.project;
    out.Step("locacao.coo", [&] {
        vialtrix::SettingOutChoice choice;
        choice.lastRow = p.estgrid.RowCount() - 1;
        vialtrix::WriteSettingOutFile(out.Path("locacao.coo"), p, choice);
        return true;
    });
}

// A check box ticked for one drawing, as it was after it.
class Ticked {
public:
    explicit Ticked(bool& box) : box_(box), was_(box) { box = true; }
    ~Ticked() { box_ = was_; }
    Ticked(const Ticked&) = delete;
    Ticked& operator=(const Ticked&) = delete;

private:
    bool& box_;
    bool was_;
};

void Drawings(Outputs& out) {
    Project& p = out.project;
    TestUi& ui = out.ui;
    out.Drawing("tracado.dxf", [&] {
        vialtrix::DrawPihs(p, ui);
        vialtrix::DrawAlignment(p, ui, 0);
    });
    out.Drawing("perfil.dxf", [&] {
        p.PerfilReferenciaDeformacao = "10";
        vialtrix::ProfileDrawingOptions options;
        options.desfuros = true;
        vialtrix::DrawProfile(p, ui, 0, 0, options);
        vialtrix::DrawPivs(p, ui);
        vialtrix::DrawGrade(p, ui, 0);
    });
    out.Drawing("secoes-na-planta.dxf", [&] { vialtrix::DrawSectionsInPlan(p, ui); });
    out.Drawing("secoes.dxf", [&] { vialtrix::bdstClick(p, ui, kClock); });
    out.Drawing("secoes-areas-inclinacoes.dxf", [&] {
        Ticked areas(p.settings.cbav), crossfalls(p.settings.checkelevplat);
        vialtrix::bdstClick(p, ui, kClock);
    });
    out.Drawing("planta-e-perfil.dxf", [&] { vialtrix::dppClick(p, ui, kClock); });
    out.Drawing("planta-e-perfil-bueiros.dxf", [&] {
        Ticked culverts(p.settings.dbp);
        vialtrix::dppClick(p, ui, kClock);
    });
}

void Reports(Outputs& out) {
    Project& p = out.project;
    TestUi& ui = out.ui;
    using vialtrix::LayOutReport;
    out.Report("curvas-horizontais.pdf", [&] { return LayOutReport(vialtrix::HorizontalCurvesReport(p, kClock, ui)); });
    out.Report("curvas-verticais.pdf", [&] { return LayOutReport(vialtrix::VerticalCurvesReport(p, kClock, ui)); });
    out.Report("alinhamento.pdf", [&] { return LayOutReport(vialtrix::AlignmentReport(p, kClock, ui)); });
    out.Report("nota-de-servico.pdf",
               [&] { return vialtrix::ServiceNotesReport(p, vialtrix::DefaultNotesTemplatePath(), kClock, ui); });
    out.Report("movimento-de-terra.pdf", [&]() -> std::optional<vialtrix::ReportDocument> {
        const auto request = vialtrix::ResolveMassHaulRange(p, {}, ui);
        if (!request) return std::nullopt;
        const auto content =
            vialtrix::MassHaulReport(p, vialtrix::BuildMassHaulDiagram(p, *request).segments, kClock, ui);
        if (!content) return std::nullopt;
        return LayOutReport(*content);
    });
}

// Last, as it recalculates the superelevation: the sheets with its graph under
// every profile.
void SuperelevationSheets(Outputs& out) {
    Project& p = out.project;
    out.Drawing("planta-e-perfil-superelevacao.dxf", [&] {
        if (!vialtrix::RecalculateSuperelevation(p, out.ui, true)) return;
        p.settings.ppgse = true;
        vialtrix::dppClick(p, out.ui, kClock);
    });
}

// Last: the drawings and reports find the project's culvert report and print its
// name, which the save changes.
void Save(Outputs& out) {
    out.Step("projeto.prj", [&] {
        out.project.ArquivoProjeto = out.Path("projeto.prj");
        return vialtrix::WriteProjectFile(out.project, out.ui);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROJECT.prj FOLDER\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    Outputs out;
    out.folder = fs::absolute(argv[2]);
    const fs::path prj = fs::absolute(argv[1]);
    fs::create_directories(out.folder);
    // A program folder of its own, as shipped: saving adds to its recent projects.
    const fs::path home = fs::temp_directory_path() / ("vialtrix-outputs-" + std::to_string(::getpid()));
    fs::create_directories(home);
    ::setenv("VIALTRIX_HOME", home.c_str(), 1);
    vialtrix::SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data");
    vialtrix::InstallFollowUps();  // as the program does at start-up
    out.cad->Documents().Add();
    out.cad->SetPickProvider(out.picks);
    vialtrix::RunningCadPrograms().Register("AutoCAD.Application", out.cad);

    Calculate(out, CopyProject(prj, out.folder / "obra"));
    if (out.failures == 0) {
        SetOut(out);
        Drawings(out);
        Reports(out);
        SuperelevationSheets(out);
        Save(out);
    }
    vialtrix::RunningCadPrograms().Clear();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    fs::remove_all(out.folder / "obra", ignored);
    return out.failures == 0 ? 0 : 1;
}
