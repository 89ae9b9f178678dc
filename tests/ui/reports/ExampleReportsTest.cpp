// End to end: every report of the bundled example written to PDF and read back
// by pdftotext, and the example's setting-out coordinate file.
#include <QFile>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "core/common/FileIO.h"
#include "core/common/RunCommand.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/reports/CurveReports.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"
#include "core/reports/ServiceNotes.h"
#include "core/reports/SettingOutFile.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/sections/Secao.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ProjectFolderTest.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/reports/ReportsPages.h"

namespace vialtrix::ui {
namespace {

namespace fs = std::filesystem;

const ReportClock kClock = [] { return ReportDate{2026, 12, 12}; };

class ExampleReports : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        fs::copy(fs::path(VIALTRIX_SOURCE_DIR) / "examples", root / "obras", fs::copy_options::recursive);
        SeedShippedProgramFolder();
        ASSERT_TRUE(OpenProject(p, ui, Obra("BR-Exemplo.prj")));
        ASSERT_TRUE(CalculateProject(p, ui));
        ASSERT_GT(p.estgrid.RowCount(), 400);
        ui.errors.clear();  // the calculation's notice that no CAD program is running
    }

    // The report written to PDF (kept under VIALTRIX_SHOTS when set) and its text;
    // `preview`: painted on the printer of the report preview instead.
    QString PdfText(const ReportDocument& document, const std::string& name, bool preview = false) {
        const QString path = QString::fromStdString(Obra(name));
        if (preview) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setFullPage(true);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            EXPECT_TRUE(PaintReport(document, printer));
        } else {
            EXPECT_TRUE(WriteReportPdf(document, path));
        }
        if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS"))
            QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/" + QString::fromStdString(name));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return {};
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    static int Count(const QString& text, const char* pattern) {
        return static_cast<int>(text.count(QRegularExpression(QString::fromUtf8(pattern))));
    }

    Project p;
};

TEST_F(ExampleReports, EveryReportToPdf) {
    const std::string extension = "Extensão: " + ExtensionText(p.estgrid);
    const QString h = PdfText(LayOutReport(HorizontalCurvesReport(p, kClock, ui)), "curvas-horizontais.pdf");
    ASSERT_FALSE(h.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    EXPECT_TRUE(h.contains(QString::fromUtf8("RELATÓRIO DE CURVAS HORIZONTAIS")));
    EXPECT_TRUE(h.contains(QString::fromStdString(extension)));
    EXPECT_EQ(Count(h, "PIH-"), p.pihgrid.RowCount() - 1);
    EXPECT_EQ(Count(h, "INÍCIO"), 1);
    EXPECT_EQ(Count(h, "FINAL"), 1);
    // Every curve of the example begins and ends on a station of its own.
    EXPECT_GE(Count(h, "\\b(PC|TS)="), 5);
    EXPECT_EQ(Count(h, "Não Encontrada"), 0) << h.toStdString();

    const QString v = PdfText(LayOutReport(VerticalCurvesReport(p, kClock, ui)), "curvas-verticais.pdf");
    EXPECT_TRUE(v.contains(QString::fromUtf8("RELATÓRIO DE CURVAS VERTICAIS")));
    EXPECT_EQ(Count(v, "PIV-"), p.pivgrid.RowCount() - 1);
    EXPECT_EQ(Count(v, "PCV="), Count(v, "PTV="));

    const QString a = PdfText(LayOutReport(AlignmentReport(p, kClock, ui)), "alinhamento.pdf");
    EXPECT_TRUE(a.contains(QString::fromUtf8("RELATÓRIO DE ALINHAMENTO")));
    const int last = p.estgrid.RowCount() - 1;
    EXPECT_TRUE(a.contains(QString::fromStdString(p.estgrid.Cell(est::kLabel, last))));
    EXPECT_EQ(Count(a, "Folha: \\d+"), Count(a, "SISTEMA MERIVOX"));

    const auto range = ResolveMassHaulRange(p, {}, ui);
    ASSERT_TRUE(range);
    const auto massHaul = MassHaulReport(p, BuildMassHaulDiagram(p, *range).segments, kClock, ui);
    ASSERT_TRUE(massHaul);
    EXPECT_TRUE(PdfText(LayOutReport(*massHaul), "movimento-de-terra.pdf")
                    .contains(QString::fromUtf8("RELATÓRIO DE MOVIMENTO DE TERRA")));

    const auto notes = ServiceNotesReport(p, DefaultNotesTemplatePath(), kClock, ui);
    ASSERT_TRUE(notes);
    const QString n = PdfText(*notes, "nota-de-servico.pdf");
    EXPECT_TRUE(n.contains(QString::fromUtf8("NOTA DE SERVIÇO")));
    const std::string pages = std::to_string(notes->pages.size());
    EXPECT_EQ(Count(n, ("Página \\d+ de " + pages).c_str()), static_cast<int>(notes->pages.size()));
    for (const TestUi::Box& box : ui.errors) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A firm name of 60 characters and every curve type of the example are printed
// whole in each report, on paper and in the preview alike.
TEST_F(ExampleReports, NoCurveTypeNorFirmNameIsCut) {
    const QString firm = QString::fromUtf8("Construtora Vale do Paraíba Terraplenagem e Pavimentação Ltd");
    ASSERT_EQ(firm.size(), 60);
    p.NomeEmpresa = firm.toStdString();
    std::set<QString> types;
    for (int r = 2; r < p.pihgrid.RowCount() - 1; ++r)
        if (!p.pihgrid.Cell(pih::kCurveType, r).empty())
            types.insert(QString::fromStdString(p.pihgrid.Cell(pih::kCurveType, r)));
    ASSERT_TRUE(types.count(QString::fromUtf8("Curva Composta (acesso-tipo)")));
    const auto range = ResolveMassHaulRange(p, {}, ui);
    ASSERT_TRUE(range);
    const auto massHaul = MassHaulReport(p, BuildMassHaulDiagram(p, *range).segments, kClock, ui);
    ASSERT_TRUE(massHaul);
    const auto notes = ServiceNotesReport(p, DefaultNotesTemplatePath(), kClock, ui);
    ASSERT_TRUE(notes);
    const std::pair<const char*, ReportDocument> reports[] = {
        {"curvas-horizontais", LayOutReport(HorizontalCurvesReport(p, kClock, ui))},
        {"curvas-verticais", LayOutReport(VerticalCurvesReport(p, kClock, ui))},
        {"alinhamento", LayOutReport(AlignmentReport(p, kClock, ui))},
        {"movimento-de-terra", LayOutReport(*massHaul)},
        {"nota-de-servico", *notes}};
    for (const auto& [name, document] : reports)
        for (bool preview : {false, true}) {
            const std::string file = std::string(name) + (preview ? "-previa" : "") + ".pdf";
            const QString text = PdfText(document, file, preview);
            ASSERT_FALSE(text.isEmpty()) << file;
            EXPECT_GE(text.count(firm), 1) << file;
            EXPECT_FALSE(text.contains(QChar(0x2026))) << file << ": a text cut";
            if (name == std::string("curvas-horizontais")) {
                for (const QString& type : types) EXPECT_TRUE(text.contains(type)) << file << ": " << type.toStdString();
            }
            if (name == std::string("curvas-verticais")) {
                EXPECT_TRUE(text.contains(QString::fromUtf8("Curva Parábola"))) << file;
            }
        }
}

TEST_F(ExampleReports, SettingOutFileOfTheExample) {
    SettingOutChoice choice;
    choice.lastRow = p.estgrid.RowCount() - 1;
    const std::string path = Obra("BR-Exemplo.coo");
    std::vector<std::string> names;
    WriteSettingOutFile(path, p, choice, [&](const std::string& name) { names.push_back(name); });
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.rfind("$Tipo            Topogr\xE1"
                          "fico\r\n",
                          0),
              0u);
    // A total station loads the file by name: over the whole road no name stands twice.
    std::map<std::string, int> uses;
    for (const std::string& name : names) ++uses[name];
    for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(uses.size(), names.size());
    // One line per design point of a written kind, each of at least 69 bytes.
    size_t expected = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        const TSecao& s = p.SecoesProjeto[static_cast<size_t>(r)];
        if (s.NumPontos == 0) ++expected;
        for (int i = 1; i <= s.NumPontos; ++i) {
            SettingOutKind kind;
            std::string description;
            expected += SettingOutPointKind(s.Codigos[static_cast<size_t>(i)], kind, description);
        }
    }
    size_t lines = 0, start = bytes.find("\r\n") + 2;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF";
        EXPECT_GE(end - start, 69u);
        ++lines;
        start = end + 2;
    }
    EXPECT_GT(expected, 1000u);
    EXPECT_EQ(lines, expected);
}

// The example's equation 185 = 190 renumbers from progressiva 185 x 20 = 3700 m on:
// the PCV at 3865.189 m lies 165.189 m past station 190, that is 8 stations and
// 5.189 m, so it is 198+5.189 (not 193+5.189, its label without the equation),
// between 198 and 198+12.908 TS; restationed here so the label is made, not read.
TEST_F(ExampleReports, StationsOfTheRenumberedStretchAreNamedSoInTheFiles) {
    ASSERT_TRUE(CalculateStationing(p, ui));
    int pcv = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (p.estgrid.Cell(est::kProgressiva, r) == "3865.189") pcv = r;
    ASSERT_GT(pcv, 1);
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, pcv), "198+5.189");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, pcv), "PCV");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, pcv - 1), "198");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, pcv + 1), "198+12.908");

    const QString a = PdfText(LayOutReport(AlignmentReport(p, kClock, ui)), "alinhamento.pdf");
    EXPECT_TRUE(a.contains(QStringLiteral("198+5.189")));
    EXPECT_FALSE(a.contains(QStringLiteral("193+5.189")));

    SettingOutChoice choice;
    choice.firstRow = choice.lastRow = pcv;
    const std::string path = Obra("BR-Exemplo.coo");
    WriteSettingOutFile(path, p, choice);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("198+5.189"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("193+5.189"), std::string::npos);
}

// "Arquivo" writes the notes to the text file chosen in the save dialog (which
// asks before replacing it) and to no other file: a PDF of the same name beside
// it is left as it was.
TEST_F(ExampleReports, NotesToAFileWriteOnlyTheChosenTextFile) {
    std::unique_ptr<QWidget> page(
        MakeServiceNotesPage(p, ui, [&](const std::function<void()>& c) { RunCommand(ui, c); }));
    page->findChild<QGroupBox*>("rgdest")->findChildren<QRadioButton*>()[2]->click();  // "Arquivo"
    WriteTextLines(Obra("keep.pdf"), {"a PDF of the designer"});
    const std::string kept = ReadFileBytes(Obra("keep.pdf"));
    ui.fileChoices = {Obra("keep.txt")};
    page->findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(ui.fileChoices.empty());
    EXPECT_NE(ReadFileBytes(Obra("keep.txt")).find("NOTA DE SERVI"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(Obra("keep.pdf")), kept);
    for (const TestUi::Box& box : ui.errors) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace vialtrix::ui
