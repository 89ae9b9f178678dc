#pragma once
// Paints the pages of a report (core/reports) with QPainter: to the print preview
// with its print button, to a printer, and to a PDF file. Every page is painted
// whole on the paper of its document (A4); the report's own margins are in its layout.
#include <QString>

#include "core/reports/ReportPages.h"

class QPagedPaintDevice;
class QWidget;

namespace vialtrix::ui {

// Paints every page on the device, a new page between them. The device is set
// to the document's paper, without margins of its own. False when the device
// cannot be painted on.
bool PaintReport(const ReportDocument& document, QPagedPaintDevice& device);

// Writes the report as a PDF file; false when the file cannot be written.
bool WriteReportPdf(const ReportDocument& document, const QString& path);

// The modal preview: pages, zoom, print, and "Salvar PDF".
void ShowReportPreview(const ReportDocument& document, const QString& title, QWidget* parent);

}  // namespace vialtrix::ui
