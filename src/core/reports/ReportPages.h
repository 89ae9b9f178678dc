#pragma once
// A report laid out on its pages: every text in its box and every rule, in
// millimetres from the top left corner of the paper. The painter of ui/reports
// draws exactly this; the layout is here so that pagination is tested without Qt.
#include <string>
#include <vector>

#include "core/reports/ReportContent.h"

namespace vialtrix {

struct ReportText {
    std::string text;
    double x = 0, y = 0, width = 0, height = 0;  // its box, mm
    ReportAlign align = ReportAlign::Left;
    double points = 9;  // font size
    bool bold = false;
};

struct ReportRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ReportPage {
    std::vector<ReportText> texts;
    std::vector<ReportRule> rules;
};

struct ReportDocument {
    double pageWidth = kA4Width;
    double pageHeight = kA4Height;
    std::vector<ReportPage> pages;  // at least one: a report prints its headers even without rows
};

ReportDocument LayOutReport(const ReportContent& content);

// Adds a page to the document with room for as many texts and rules as the page before
// it holds: the pages of a report are alike, and their lists then grow without moving.
ReportPage& AddPage(ReportDocument& document);

}  // namespace vialtrix
