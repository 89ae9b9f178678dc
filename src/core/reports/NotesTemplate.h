#pragma once
// Report templates of our own, a text file of one item per line:
//
//   MODELO VIALTRIX 1
//   PAGINA <width> <height> <left> <top> <right> <bottom>        mm
//   BANDA CABECALHO|TITULOS|DETALHE|RODAPE <height>             the items below belong to it
//   TEXTO  <x> <y> <w> <h> <align> <points> <bold> "<text>"
//   CAMPO  <x> <y> <w> <h> <align> <points> <bold> <pipeline> "<field>" ["<format>"]
//   MEMO   <x> <y> <w> <h> <align> <points> <bold> <pipeline> "<field>"   its lines grow the band
//   DATA   <x> <y> <w> <h> <align> <points> <bold> "<prefix>"
//   FOLHA  <x> <y> <w> <h> <align> <points> <bold> "<prefix>"     "<prefix>n de m"
//   LINHA  <x1> <y1> <x2> <y2>
//
// Positions are mm from the band's top left corner inside the margins; align is
// E (left), C (centre) or D (right); bold 0 or 1; blank lines and lines starting
// with '#' are ignored. A format such as "#0.000;-#0.000" gives the decimals of a
// number and the sign of a negative one. The header prints on every page above
// the titles, the detail once per record, the footer at the foot of every page.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reports/ReportContent.h"
#include "core/reports/ReportPages.h"

namespace vialtrix {

enum class TemplateItemKind { Text, Field, Memo, Date, PageNumber, Rule };

struct TemplateItem {
    TemplateItemKind kind = TemplateItemKind::Text;
    double x = 0, y = 0, width = 0, height = 0;  // a rule: x, y to width, height (its end)
    ReportAlign align = ReportAlign::Left;
    double points = 8;
    bool bold = false;
    std::string text;  // the text, or the prefix of a date or page number
    std::string pipeline, field, format;
};

struct TemplateBand {
    double height = 0;
    std::vector<TemplateItem> items;
};

struct ReportTemplate {
    double pageWidth = kA4Width, pageHeight = kA4Height;
    ReportMargins margins{6.35, 6.35, 6.35, 6.35};
    TemplateBand header, titles, detail, footer;
};

// The template of a text; nothing, with `error` naming the line, when it is not one.
std::optional<ReportTemplate> ParseReportTemplate(std::string_view text, std::string& error);

// The value of a number field in a display format: "#0.000;-#0.000" gives three
// decimals, a negative value taking the second section's sign.
std::string FormatDisplayNumber(long double value, std::string_view format);

// The data of a report: one record of its header pipeline, its detail records; a
// field without a value prints empty.
using TemplateRecord = std::map<std::string, std::optional<std::string>>;
struct TemplateData {
    std::map<std::string, TemplateRecord> single;  // pipelines of one record ("Cabecalho")
    std::string detailPipeline;                    // the pipeline of the detail band ("Detalhes")
    std::vector<TemplateRecord> details;
};

// Lays the report out on its pages; `date` is the date printed by DATA items.
ReportDocument RenderReportTemplate(const ReportTemplate& layout, const TemplateData& data, const std::string& date);

// The pages as plain text lines, each text at the column of its box (the text-file
// output of a report); an empty line after each page.
std::vector<std::string> ReportDocumentText(const ReportDocument& document);

}  // namespace vialtrix
