#pragma once
// The frame every printed report of the program shares, as content without Qt:
//
//   page header   company at the top left; "Data: dd/mm/yyyy" and "Folha: n" at
//                 the top right; two rules around the centred title; the
//                 information lines (work, client, file, extension ...) below
//   column header optional group titles spanning columns ("Corte" over two), then
//                 one line of column titles per header layout, and a rule
//   detail        one entry per record: one or more lines, each laid out by one
//                 of the report's line layouts, with a rule below each entry
//   totals        entries printed once after the last record
//   page footer   two rules, the footer company at the left, "SISTEMA MERIVOX"
//                 at the right
//
// on A4 paper, portrait, with the report's margins. A report builds a
// ReportContent (its before-print texts and its rows); LayOutReport (ReportPages.h)
// places it on pages in millimetres, and ui/reports paints those pages to the
// preview, a printer or a PDF file. Entries are never split across pages; the
// header, column header and footer repeat on every page.
//
// A report with several kinds of line (a curve and its key points, a PIV and its
// PCV/PTV) gives each kind a layout of its own and lists the titles of each kind
// that has a header line in `headerLayouts`.
#include <functional>
#include <string>
#include <vector>

namespace vialtrix {

// The calendar date a report prints; reports take it from a clock so that tests
// print a fixed date.
struct ReportDate {
    int year = 2000, month = 1, day = 1;
};
using ReportClock = std::function<ReportDate()>;
// Today's local date.
ReportClock SystemReportClock();
// "dd/mm/yyyy".
std::string ReportDateText(const ReportDate& date);
// The length of the road from its first to its last station in km: "1.234 km".
std::string RoadLengthText(long double firstProgressiva, long double lastProgressiva);

enum class ReportAlign { Left, Center, Right };

struct ReportColumn {
    std::string title;  // its column-header text
    double width = 20;  // mm
    ReportAlign align = ReportAlign::Center;
};

// Columns laid side by side from the left margin, and the height of one line.
struct ReportLineLayout {
    std::vector<ReportColumn> columns;
    double height = 5;  // mm
};

// A title over columns first .. first + count − 1 of the first header layout.
struct ReportColumnGroup {
    std::string title;
    int firstColumn = 0;
    int columnCount = 1;
};

// One printed line: its layout and the text of each of its columns.
struct ReportLine {
    int layout = 0;
    std::vector<std::string> cells;
};
// One record: its lines, kept together on one page.
struct ReportEntry {
    std::vector<ReportLine> lines;
};

struct ReportMargins {
    double left = 10, top = 10, right = 10, bottom = 10;  // mm
};

// A4 paper, portrait, in mm: the paper of the program's users.
inline constexpr double kA4Width = 210;
inline constexpr double kA4Height = 297;
inline constexpr const char* kReportFooterSystem = "SISTEMA MERIVOX";

struct ReportContent {
    std::string title;
    std::string company;        // page header, top left
    std::string footerCompany;  // page footer, left
    std::string date;           // "Data: ..." as printed
    std::vector<std::string> informationLines;
    std::vector<ReportLineLayout> layouts;
    std::vector<ReportColumnGroup> groups;
    std::vector<int> headerLayouts;  // the layouts whose titles make the column header
    std::vector<ReportEntry> entries;
    std::vector<ReportEntry> totals;
    ReportMargins margins;
};

}  // namespace vialtrix
