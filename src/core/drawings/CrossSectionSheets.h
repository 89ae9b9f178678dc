#pragma once
// "Desenhar Seções Transversais": the cross section of every station drawn on
// sheets ready to plot. Sections stand in columns, each above the previous one;
// columns fill a sheet from left to right and the sheets follow each other to the
// right of the point the designer picks. Each sheet gets its format block with the
// title block filled, or a plain sheet frame when formats go to paper space.
#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;
class Ui;

// The button: scales, text height and sheet size first (a bad setting or a failed
// load of the sheet size says why and draws nothing), then the drawing.
void bdstClick(Project& project, Ui& ui, const ReportClock& clock = SystemReportClock());

}  // namespace vialtrix
