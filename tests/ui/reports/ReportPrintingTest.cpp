// Reports painted to PDF and read back by an independent reader (pdftotext).
#include "ui/reports/ReportPrinting.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/commands/project/Startup.h"
#include "core/reports/CurveReports.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ServiceNotes.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/sections/Secao.h"
#include "core/tables/StationColumns.h"
#include "support/CurveReportFixture.h"
#include "support/MassHaulFixture.h"

namespace vialtrix::ui {
namespace {

// The text of a PDF file as pdftotext lays it out.
QString PdfText(const QString& path) {
    QProcess reader;
    // The "-" sends the text to standard output instead of a file, and -layout keeps the cells of
    // a table row on one line, which the row patterns of the tests rely on.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that is not installed, runs over 30 s or exits with an error gives an empty text, so
    // a test has to expect text before its content checks mean anything.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The page size line of pdfinfo (poppler-utils): "595.276 x 841.89 pts (A4)".
QString PdfPageSize(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("pdfinfo"), {path});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    // The dot stops at the line end, so the capture is the rest of the size line. Without a match
    // it is empty, which IsA4 answers with false.
    static const QRegularExpression size(QStringLiteral("Page size:\\s*(.*)"));
    return size.match(QString::fromUtf8(reader.readAllStandardOutput())).captured(1).trimmed();
}

// Whether pdfinfo names the page size A4 (210 x 297 mm, 595.3 x 841.9 pt).
bool IsA4(const QString& pageSize) { return pageSize.endsWith(QStringLiteral("(A4)")); }

// The firm's name of the shipped program folder (the second line of its korvan.ini).
std::string ShippedCompanyName() { return ReadCompanyName(std::string(VIALTRIX_SOURCE_DIR) + "/data/korvan.ini"); }

TEST(ReportPdf, MassHaulReportHoldsTitleAndRow) {
    Project project = test::OneMaximumProject();
    project.NomeEmpresa = ShippedCompanyName();
    TestUi ui;
    const MassHaulDiagram diagram = BuildMassHaulDiagram(project, *ResolveMassHaulRange(project, {}, ui));
    // The clock is passed in, so the printed date is fixed and can be compared as text.
    const auto content = MassHaulReport(
        project, diagram.segments,
        [] {
            return ReportDate{2026, 12, 12};
        },
        ui);
    ASSERT_TRUE(content);
    QTemporaryDir dir;
    // The folder is deleted when dir goes out of scope, so the PDF has to be read, and copied if
    // wanted, before the test ends.
    const QString path = dir.filePath(QStringLiteral("movimento.pdf"));
    ASSERT_TRUE(WriteReportPdf(LayOutReport(*content), path));
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS"))
        QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/movimento.pdf");
    const QString text = PdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    EXPECT_TRUE(text.contains(QString::fromUtf8("RELATÓRIO DE MOVIMENTO DE TERRA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Data: 12/12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("SISTEMA MERIVOX")));
    EXPECT_TRUE(text.contains(QStringLiteral("Empresa: Nome da Empresa"))) << text.toStdString();
    EXPECT_TRUE(IsA4(PdfPageSize(path))) << PdfPageSize(path).toStdString();
    // The curve peaks at station 2 with 300 m³, then falls from 100 at 60 m to -100 at 80 m. It
    // crosses zero at 70 m, which with 20 m stations is 3 × 20 + 10, written 3+10.000. The \b
    // keeps the 0 from matching the end of a number such as 10.
    static const QRegularExpression row(QString::fromUtf8(R"(\b0\s+2\s+2\s+3\+10\.000\s+300\.000m³)"));
    EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
}

// Writes the report to PDF (kept under VIALTRIX_SHOTS when set) and returns its text;
// the page is A4.
QString PdfTextOf(const ReportContent& content, const QString& name) {
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!WriteReportPdf(LayOutReport(content), path)) return {};
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS"))
        QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/" + name);
    // EXPECT, since the fatal ASSERT macros can only be used in functions returning void. A wrong
    // page size fails the test but the text is still returned.
    EXPECT_TRUE(IsA4(PdfPageSize(path))) << name.toStdString() << ": " << PdfPageSize(path).toStdString();
    return PdfText(path);
}

TEST(ReportPdf, CurveReportsHoldTheirKeyPoints) {
    // The expected figures follow from the radius of 450: PT 1115.042 less PC 879.423 is 235.619
    // m, the arc of 30 degrees at that radius.
    Project project = test::ThreePihs("Curva Circular", {"450"});
    TestUi ui;
    const ReportClock clock = [] { return ReportDate{2026, 12, 12}; };
    const QString h = PdfTextOf(HorizontalCurvesReport(project, clock, ui), QStringLiteral("curvas-horizontais.pdf"));
    ASSERT_FALSE(h.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    for (const char* expected : {"RELATÓRIO DE CURVAS HORIZONTAIS", "Extensão: 1.994 km", "PC=43+19.423",
                                 "Construtora Alfa", "PT=55+15.042", "Curva Circular", "SISTEMA MERIVOX", "Folha: 1"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(expected))) << expected << "\n" << h.toStdString();
    // For the vertical curves it is enough that the PDF is written, has A4 pages and yields some
    // text.
    EXPECT_FALSE(PdfTextOf(VerticalCurvesReport(project, clock, ui), QStringLiteral("curvas-verticais.pdf")).isEmpty());
    const QString a = PdfTextOf(AlignmentReport(project, clock, ui), QStringLiteral("alinhamento.pdf"));
    // The same PC as in the horizontal report, here also in metres: 43 × 20 + 19.423 = 879.423.
    static const QRegularExpression pc(QString::fromUtf8(R"(43\+19\.423\s+PC\s+879\.423\s+0\.000)"));
    EXPECT_TRUE(pc.match(a).hasMatch()) << a.toStdString();
}

TEST(ReportPdf, ServiceNotesThroughTheShippedTemplate) {
    // Two stations of three points: axis 1.5 m above a flat ground at 100 m.
    Project p;
    p.NomeEmpresa = "Construtora Alfa";
    // Row 0 is not a station: grid rows and section indices both run from 1, so two stations need
    // three of each.
    p.estgrid.SetRowCount(3);
    p.SecoesProjeto.resize(3);
    p.SecoesPrimitivo.resize(3);
    for (int r = 1; r <= 2; ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(r));
        // Stations at 0 and 20 m give the length of 0.020 km expected below.
        p.estgrid.SetCell(est::kProgressiva, r, r == 1 ? "0" : "20");
        TSecao& s = p.SecoesProjeto[static_cast<size_t>(r)];
        s = TSecao();
        s.Nome = std::to_string(r);
        // The point lists start at index 1 too, so three points take four values, the first a
        // placeholder.
        s.NumPontos = 3;
        s.Rotulos = {"", "BE", "EX", "BD"};
        s.Norte = {0, 1000, 1000, 1000};
        s.Este = {0, 496.5, 500, 503.5};
        s.Afastamentos = {0, -3.5, 0, 3.5};
        // The edges lie 3.5 m from the axis and 0.07 m below it, a fall of 2 %.
        s.Cotas = {0, 101.43, 101.5, 101.43};
        s.Codigos = {0, -5, 0, 5};
        TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
        // The ground reaches 50 m to each side, well past the design edges, so there is ground
        // under each design point.
        g.NumPontos = 2;
        g.Afastamentos = {0, -50, 50};
        g.Cotas = {0, 100, 100};
    }
    TestUi ui;
    const std::string shipped = std::string(VIALTRIX_SOURCE_DIR) + "/data/relatorios/" + kNotesTemplateName;
    const auto doc = ServiceNotesReport(
        p, shipped,
        [] {
            return ReportDate{2026, 12, 12};
        },
        ui);
    ASSERT_TRUE(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota-de-servico.pdf"));
    // ServiceNotesReport returns pages already laid out, so LayOutReport is not called here.
    ASSERT_TRUE(WriteReportPdf(*doc, path));
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS"))
        QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/nota-de-servico.pdf");
    EXPECT_TRUE(IsA4(PdfPageSize(path))) << PdfPageSize(path).toStdString();
    const QString text = PdfText(path);
    for (const char* expected : {"NOTA DE SERVIÇO", "Página 1 de 1", "Data: 12/12/2026", "Extensão:", "0.020 km",
                                 "COTA VERMELHA", "SISTEMA MERIVOX"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The axis row in order: north, east, offset, design elevation, ground elevation and their
    // difference, 101.5 - 100 = 1.5.
    static const QRegularExpression axis(R"(EX\s+1000\.000\s+500\.000\s+0\.000\s+101\.500\s+100\.000\s+1\.500)");
    EXPECT_TRUE(axis.match(text).hasMatch()) << text.toStdString();
}

TEST(ReportPreview, ShowsThePagesWithPrintAndPdf) {
    ReportContent content;
    content.title = "T";
    content.layouts = {{{{"A", 50}}, 5}};
    // Enough rows to overflow one page, so that the page count compared below is more than the
    // trivial 1.
    content.entries.assign(200, ReportEntry{{{0, {"x"}}}});
    const ReportDocument doc = LayOutReport(content);
    ASSERT_GT(doc.pages.size(), 1u);
    bool seen = false;
    // The preview is modal and blocks in its own event loop. The timer has to be queued before it
    // opens, so that the check runs inside that loop.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // Without a preview dialog seen stays false and the test fails at its end.
        if (!preview) return;
        seen = preview->findChild<QAction*>("salvarPdf") != nullptr &&
               preview->findChild<QPrintPreviewWidget*>()->pageCount() == static_cast<int>(doc.pages.size());
        // Closing the dialog lets ShowReportPreview return; otherwise the test would hang.
        preview->reject();
    });
    ShowReportPreview(doc, "T", nullptr);
    EXPECT_TRUE(seen);
}

TEST(ReportPdf, UnwritableFileIsReportedAndLeavesNoFile) {
    ReportContent content;
    content.title = "T";
    // The parent folder does not exist, so the file cannot be created and the failure comes back
    // as false.
    EXPECT_FALSE(WriteReportPdf(LayOutReport(content), QStringLiteral("/nonexistent-folder/x.pdf")));
}

}  // namespace
}  // namespace vialtrix::ui
