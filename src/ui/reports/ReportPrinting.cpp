/*
 * Paints laid-out reports, whose positions are in millimetres, onto paged devices. One routine
 * does the painting for whichever device it is given, and the PDF file and the preview both go
 * through it, so they share geometry and text fitting. Each run takes its scale from the device's
 * resolution and starts its own font cache, so no measurement passes from one device to another.
 * The PDF path wraps that painting in a save file that replaces the target once everything has
 * succeeded.
 */
#include "ui/reports/ReportPrinting.h"

#include <QAction>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <utility>

namespace vialtrix::ui {

namespace {

Qt::Alignment HorizontalAlignment(ReportAlign align) {
    switch (align) {
        case ReportAlign::Left: return Qt::AlignLeft;
        case ReportAlign::Center: return Qt::AlignHCenter;
        case ReportAlign::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// The fonts of a report, each made once: a report sets thousands of texts in a few sizes.
class ReportFonts {
public:
    // The device is borrowed and must outlive the cache; measuring against it gives widths in the
    // same units as the boxes in PaintPage.
    explicit ReportFonts(QPaintDevice* device) : device_(device) {}
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };
    // The reference stays valid while further sizes are added, because a std::map does not move
    // its elements. PaintPage depends on this when it keeps the address of the last entry.
    const Entry& Of(double points, bool bold) {
        const auto key = std::make_pair(points, bold);
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(points);
            font.setBold(bold);
            it = entries_.emplace(key, Entry{font, QFontMetricsF(font, device_)}).first;
        }
        return it->second;
    }

private:
    QPaintDevice* device_;
    std::map<std::pair<double, bool>, Entry> entries_;
};

// The share of its box a text may fill: the preview and the paper measure a text a
// little differently, so a text is fitted with room to spare.
constexpr double kFitShare = 0.96;

void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMm, ReportFonts& fonts) {
    auto at = [dotsPerMm](double mm) { return mm * dotsPerMm; };
    painter.setPen(QPen(Qt::black, at(0.2)));
    for (const ReportRule& rule : page.rules)
        painter.drawLine(QPointF(at(rule.x1), at(rule.y1)), QPointF(at(rule.x2), at(rule.y2)));
    const ReportFonts::Entry* current = nullptr;
    for (const ReportText& t : page.texts) {
        const ReportFonts::Entry& entry = fonts.Of(t.points, t.bold);
        // Neighbouring texts often share a size, so the font is set again just when the cache
        // entry differs.
        if (&entry != current) painter.setFont(entry.font);
        current = &entry;
        const QRectF box(at(t.x), at(t.y), at(t.width), at(t.height));
        const QString text = QString::fromStdString(t.text);
        const int flags = int(HorizontalAlignment(t.align) | Qt::AlignVCenter) | Qt::TextSingleLine;
        // A text wider than its box is printed whole in a smaller size, never cut
        // and never run into its neighbour.
        const double width = entry.metrics.horizontalAdvance(text);
        if (width <= box.width() * kFitShare) {
            painter.drawText(box, flags, text);
            continue;
        }
        QFont smaller = entry.font;
        // A 10 point text measuring 120 in a box 100 wide is set at 10 * 96 / 120 = 8 points. The
        // floor of 1 keeps the size above zero, as setPointSizeF requires.
        smaller.setPointSizeF(std::max(1.0, t.points * box.width() * kFitShare / width));
        painter.setFont(smaller);
        painter.drawText(box, flags, text);
        // The painter now holds the reduced font, so forgetting the entry makes the next text set
        // its own font even if it has the same nominal size.
        current = nullptr;
    }
}

QPageLayout PaperPage(const ReportDocument& document) {
    return QPageLayout(QPageSize(QSizeF(document.pageWidth, document.pageHeight), QPageSize::Millimeter),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

bool PaintReport(const ReportDocument& document, QPagedPaintDevice& device) {
    // The paper is set before the painter begins, so that the first page already has the
    // document's size.
    device.setPageLayout(PaperPage(document));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    ReportFonts fonts(&device);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // The device starts with one page open, so three pages need two calls; a call before the
        // first would leave a blank sheet.
        if (i > 0) device.newPage();
        PaintPage(painter, document.pages[i], dotsPerMm, fonts);
    }
    return painter.end();
}

bool WriteReportPdf(const ReportDocument& document, const QString& path) {
    // Written beside the old file and renamed over it: a failure leaves the old one whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        // The inner block destroys the writer before commit, so nothing is still holding the file
        // when it replaces the old one.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Vialtrix"));
        if (!PaintReport(document, writer)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

void ShowReportPreview(const ReportDocument& document, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // Puts the origin at the corner of the sheet instead of the printable area, which the report's
    // own coordinates assume.
    printer.setFullPage(true);
    printer.setPageLayout(PaperPage(document));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The signal comes again whenever the preview needs its pages, so the document is painted anew
    // each time. Holding it by reference works because exec() below does not return before the
    // dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* p) { PaintReport(document, *p); });
    // The button is added to the dialog's own toolbar, found among its children; if there is none,
    // the preview opens without it.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        QAction* pdf = bar->addAction(QStringLiteral("Salvar PDF"));
        pdf->setObjectName(QStringLiteral("salvarPdf"));
        QObject::connect(pdf, &QAction::triggered, &preview, [&document, &preview, title] {
            const QString path = QFileDialog::getSaveFileName(&preview, QStringLiteral("Salvar PDF"), title + ".pdf",
                                                              QStringLiteral("PDF (*.pdf)"));
            if (!path.isEmpty() && !WriteReportPdf(document, path))
                QMessageBox::critical(&preview, QStringLiteral("Salvar PDF"),
                                      QString::fromUtf8("Não foi possível gravar o arquivo ") + path);
        });
    }
    preview.exec();
}

}  // namespace vialtrix::ui
