#pragma once
// Independent readers of the DXF files the program writes: ezdxf (recover and
// audit) and LibreCAD's dxf2pdf.
#include <string>

namespace vialtrix::test {

// "errors E fixes F entities N" as ezdxf's recover and audit report them together,
// or the reader's own failure text.
std::string EzdxfAudit(const std::string& dxfPath);

// The layout check of a drawing of sheets (tests/scripts/sheet_layout_check.py):
// its fault lines, then "ok N sheets" when it passed. `folder` receives LibreCAD's
// plots and the picture of the first sheet; `sections` adds the check that no two
// cross sections overlap; `textsApart` false leaves out the check that no two texts
// overlap, `linesClearOfTexts` false the check that no line crosses a text. The lines
// of `backgroundLayer` (the profile window's full grid) count as the paper under the
// texts, not as lines through them.
std::string SheetLayoutReport(const std::string& dxfPath, const std::string& folder, bool sections,
                              bool textsApart = true, bool linesClearOfTexts = true,
                              const std::string& backgroundLayer = "");
// The same check's every fault line (not a few of each kind), then its last line.
std::string SheetLayoutFaults(const std::string& dxfPath, const std::string& folder,
                              const std::string& backgroundLayer = "");
// The layout check of a drawing without sheets (the alignment and its stationing): no
// two texts over each other and no line through a text; "ok ..." when it passed.
std::string TextLayoutReport(const std::string& dxfPath, const std::string& folder);
// What the plan-and-profile sheets of a drawing show of the road described by
// `roadJson` (tests/scripts/profile_sheet_check.py): its fault lines and totals,
// then "ok N sheets" when nothing is missing.
std::string ProfileSheetReport(const std::string& dxfPath, const std::string& roadJson);
// The station labels of a drawing (tests/scripts/station_labels_check.py), its fault
// lines, then "ok ..." when it passed. The plan strips of plan-and-profile sheets: on
// every sheet a number on the line of each whole station's tick of `layer`, none
// crossed by a line or over a text, and every station of the file `wholeStations`
// (one label a line) on some sheet.
std::string PlanStationNumbersReport(const std::string& dxfPath, const std::string& layer,
                                     const std::string& wholeStations);
// The alignment's stationing on `layer`: every label along its own tick, crossed by
// no other line, over no other text, none upside down.
std::string AlignmentStationLabelsReport(const std::string& dxfPath, const std::string& layer);
// Whether the report ends in "ok".
bool SheetLayoutPassed(const std::string& report);

// Renders the drawing to FILE.pdf beside it with LibreCAD; the PDF's size in bytes
// (0 when none was written); −1 when LibreCAD is not installed.
long LibreCadPdfSize(const std::string& dxfPath);

}  // namespace vialtrix::test
