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
#include "core/reports/CurveReports.h"
#include "core/reports/MassHaulReport.h"
#include "core/sections/MassHaulCommands.h"
#include "support/CurveReportFixture.h"
#include "support/MassHaulFixture.h"

namespace vialtrix::ui {
namespace {

// The text of a PDF file as pdftotext lays it out.
QString PdfText(const QString& path) {
    // The "-" sends the text to standard output, and -layout keeps the cells of a report row on
    // one line, which the row patterns below rely on.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // An empty string stands for every failure: the program did not start, took over 30 seconds or
    // returned an error. Callers therefore check for empty text before they look for content.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST(ReportPdf, MassHaulReportHoldsTitleAndRow) {
    const Project project = test::OneMaximumProject();
    TestUi ui;
    const MassHaulDiagram diagram = BuildMassHaulDiagram(project, *ResolveMassHaulRange(project, {}, ui));
    // A fixed clock makes the printed date predictable.
    const auto content = MassHaulReport(project, diagram.segments, [] { return ReportDate{2026, 12, 12}; }, ui);
    ASSERT_TRUE(content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("movimento.pdf"));
    ASSERT_TRUE(WriteReportPdf(LayOutReport(*content), path));
    // The temporary folder is deleted when the test ends, so a PDF to be looked at later has to be
    // copied out here.
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS")) QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/movimento.pdf");
    const QString text = PdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    EXPECT_TRUE(text.contains(QString::fromUtf8("RELATÓRIO DE MOVIMENTO DE TERRA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Data: 12/12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("SISTEMA MERIVOX")));
    // The gaps between columns depend on the layout, so the pattern accepts any run of blanks
    // between the cells.
    static const QRegularExpression row(QString::fromUtf8(R"(\b0\s+2\s+2\s+3\+10\.000\s+300\.000m³)"));
    EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
}

// Writes the report to PDF (kept under VIALTRIX_SHOTS when set) and returns its text.
QString PdfTextOf(const ReportContent& content, const QString& name) {
    // The text must be read before this folder goes out of scope and takes the PDF with it.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!WriteReportPdf(LayOutReport(content), path)) return {};
    if (qEnvironmentVariableIsSet("VIALTRIX_SHOTS")) QFile::copy(path, qEnvironmentVariable("VIALTRIX_SHOTS") + "/" + name);
    return PdfText(path);
}

TEST(ReportPdf, CurveReportsHoldTheirKeyPoints) {
    Project project = test::ThreePihs("Curva Circular", {"450"});
    TestUi ui;
    const ReportClock clock = [] { return ReportDate{2026, 12, 12}; };
    const QString h = PdfTextOf(HorizontalCurvesReport(project, clock, ui), QStringLiteral("curvas-horizontais.pdf"));
    ASSERT_FALSE(h.isEmpty()) << "pdftotext (poppler-utils) read nothing";
    // Stations are 20 m apart, so PC=43+19.423 lies at 43 * 20 + 19.423 = 879.423 m and
    // PT=55+15.042 at 1115.042 m. The 235.619 m between them is a 30-degree arc of radius 450.
    for (const char* expected : {"RELATÓRIO DE CURVAS HORIZONTAIS", "Extensão: 1.994 km", "PC=43+19.423",
                                 "PT=55+15.042", "Curva Circular", "SISTEMA MERIVOX", "Folha: 1"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(expected))) << expected << "\n" << h.toStdString();
    const QString a = PdfTextOf(AlignmentReport(project, clock, ui), QStringLiteral("alinhamento.pdf"));
    // The same PC must appear in the alignment report, here with its distance of 879.423 spelled
    // out beside the station.
    static const QRegularExpression pc(QString::fromUtf8(R"(43\+19\.423\s+PC\s+879\.423\s+0\.000)"));
    EXPECT_TRUE(pc.match(a).hasMatch()) << a.toStdString();
}

TEST(ReportPreview, ShowsThePagesWithPrintAndPdf) {
    ReportContent content;
    content.title = "T";
    content.layouts = {{{{"A", 50}}, 5}};
    // 200 short entries are enough to run past the first page, which makes the page count below
    // worth comparing.
    content.entries.assign(200, ReportEntry{{{0, {"x"}}}});
    const ReportDocument doc = LayOutReport(content);
    ASSERT_GT(doc.pages.size(), 1u);
    bool seen = false;
    // ShowReportPreview does not return while its dialog is open, so the check is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // If some other window or none is in front, seen stays false and the test fails at the
        // end.
        if (!preview) return;
        seen = preview->findChild<QAction*>("salvarPdf") != nullptr &&
               preview->findChild<QPrintPreviewWidget*>()->pageCount() == static_cast<int>(doc.pages.size());
        // Closes the dialog, without which ShowReportPreview would not return.
        preview->reject();
    });
    ShowReportPreview(doc, "T", nullptr);
    EXPECT_TRUE(seen);
}

TEST(ReportPdf, UnwritableFileIsReportedAndLeavesNoFile) {
    ReportContent content;
    content.title = "T";
    // The folder does not exist, so the file cannot be created. A report with nothing but a title
    // is enough to reach that point.
    EXPECT_FALSE(WriteReportPdf(LayOutReport(content), QStringLiteral("/nonexistent-folder/x.pdf")));
}

}  // namespace
}  // namespace vialtrix::ui
