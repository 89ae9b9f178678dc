// The PIH phase of a plan strip: a small circle at every PIH on the strip, short
// ticks along its tangents, a leader on the outer bisector to the "PIH-" label and,
// under the label, the deflection and the elements of the PIH's curve.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/common/Angles.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/SheetFormat.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/geometry/horizontal/PihCurve.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// One line of the curve-data block: its text and how many text heights it stands
// below the block's reference line.
struct CurveDataLine {
    std::string text;
    long double depth = 0;
};

std::string Element(const char* label, long double value) {
    return std::string(label) + FormatRealField(value, 15, 0, 3);
}

// Lines "label1=v1  label2=v2", the parts joined by two blanks.
std::string Pair(const char* label1, long double v1, const char* label2, long double v2) {
    return Element(label1, v1) + "  " + Element(label2, v2);
}

bool Solved(const auto& solution) { return solution.status == CurveStatus::Ok; }

// The element lines of each curve type; none for a curve its solver refuses (its
// "AC=" line stays).
std::vector<CurveDataLine> ElementLines(std::monostate) { return {}; }

std::vector<CurveDataLine> ElementLines(const CircularSolution& s) {
    if (!Solved(s)) return {};
    const CircularElements& c = s.elements;
    return {{Element("R=", c.Radius), 4.5}, {Element("D=", c.ArcLength), 6}, {Element("T=", c.Tangent), 7.5}};
}

std::vector<CurveDataLine> ElementLines(const TransitionSolution& s) {
    if (!Solved(s)) return {};
    const TransitionElements& t = s.elements;
    return {{Element("R=", t.Radius), 4.5},
            {Element("D=", t.CircularLength), 6},
            {Element("LS1=", t.Entry.Ls), 7.5},
            {Element("LS2=", t.Exit.Ls), 9}};
}

std::vector<CurveDataLine> ElementLines(const CircularSpiralSolution& s) {
    if (!Solved(s.curve)) return {};
    const TransitionElements& t = s.curve.elements;
    return {{Element("R=", t.Radius), 4.5}, {Element("D=", t.CircularLength), 6}, {Element("LS=", t.Exit.Ls), 7.5}};
}

std::vector<CurveDataLine> ElementLines(const Compound2Solution& s) {
    if (!Solved(s)) return {};
    const Compound2Elements& k = s.elements;
    return {{Element("R1=", k.R1), 4.5},
            {Element("D1=", k.ArcLength1), 6},
            {Element("R2=", k.R2), 7.5},
            {Element("D2=", k.ArcLength2), 9}};
}

std::vector<CurveDataLine> ElementLines(const Compound3Solution& s) {
    if (!Solved(s)) return {};
    const Compound3Elements& k = s.elements;
    return {{Pair("R1=", k.R1, "D1=", k.ArcLength1), 4.5},
            {Pair("R2=", k.R2, "D2=", k.ArcLength2), 6},
            {Pair("R3=", k.R3, "D3=", k.ArcLength3), 7.5},
            {Element("T1=", k.T1), 9},
            {Element("T2=", k.T2), 10.5}};
}

std::vector<CurveDataLine> ElementLines(const ReverseSolution& s) {
    if (!Solved(s)) return {};
    const CircularElements &a = s.elements.First, &b = s.elements.Second;
    return {{Pair("R1=", a.Radius, "R2=", b.Radius), 4.5},
            {Pair("D1=", a.ArcLength, "D2=", b.ArcLength), 6},
            {Pair("T1=", a.Tangent, "T2=", b.Tangent), 7.5}};
}

std::vector<CurveDataLine> ElementLines(const SpiralSpiralSolution& s) {
    if (!Solved(s)) return {};
    const SpiralSpiralElements& e = s.elements;
    return {{Element("LS1=", e.First.Ls), 4.5},
            {Element("LS2=", e.Second.Ls), 6},
            {Element("T1=", e.First.Tangent), 7.5},
            {Element("T2=", e.Second.Tangent), 9}};
}

std::vector<CurveDataLine> ElementLines(const SingleSpiralSolution& s) {
    if (!Solved(s)) return {};
    const SingleSpiralElements& e = s.elements;
    return {{Element("LS=", e.Spiral.Ls), 4.5},
            {Element("T1=", e.Spiral.Tangent), 6},
            {Element("T2=", e.ForwardTangent), 7.5}};
}

std::vector<CurveDataLine> ElementLines(const OvalClothoidSolution&) { return {}; }

// The element lines of the curve at interior PIH row `row`; none for a type without
// data in plan. A parameter that is not a number stops the drawing.
std::vector<CurveDataLine> CurveElementLines(const StringGrid& pih, int row, long double deflection,
                                             const PihNeighbourhood& place) {
    // The oval clothoid shows no data in plan: its cells are not read.
    if (pih.Cell(pih::kCurveType, row) == "Clotóide Oval") return {};
    const auto number = [&](int col) -> std::optional<long double> { return CellNumber(pih, kPihTableName, col, row); };
    const std::optional<PihCurveSolution> curve = SolvePihCurve(pih, row, deflection, place, number);
    // Every other cell that is not a number has thrown already.
    if (!curve)
        throw DrawingInputError("Parâmetros inválidos da curva composta no PIH " + pih.Cell(pih::kName, row) + ".");
    return std::visit([](const auto& solution) { return ElementLines(solution); }, *curve);
}

// How many "PIH-" label heights the label is lifted above the leader's end when it
// points up the sheet: room for the curve-data block of the type below it.
long double LiftFactor(const std::string& type, bool curveData) {
    if (type == "Curva Circular" || type == "Curva Reversa" || type == "Espiral de Entrada" ||
        type == "Espiral de Saida" || type == "Curva Circular-Espiral")
        return 4.5;
    if (type == "Curva de Transição" || type == "Curva de Transição Inversa" || type == "Curva Composta (2 Centros)" ||
        type == "Curva Espiral-Espiral")
        return 6;
    if (type == "Curva Composta (3 Centros)" || type == "Curva Composta (acesso-tipo)") return 7.5;
    if (type.empty() && curveData) return 1.1;
    return 0.35;
}

long double AzimuthOf(const tPt& from, const tPt& to) { return Azimuth(from.Y, from.X, to.Y, to.X); }

// The direction of the PIH's label: the outer bisector of its tangents at an
// interior PIH, square to the tangent at the ends (left of the travel at the first
// PIH, right of it at the last).
long double LabelAzimuth(const tPt& before, const tPt& p, const tPt& after, bool first, bool last) {
    if (first) return NormalizeDegrees(AzimuthOf(p, after) + 270);
    if (last) return NormalizeDegrees(AzimuthOf(p, before) + 270);
    const long double in = AzimuthOf(before, p);
    long double delta = AzimuthOf(p, after) - in;
    if (delta < 0) delta += 360;
    return NormalizeDegrees(in + (delta - 180) / 2);
}

// A tick from PIH a toward PIH b, a tenth of the way.
std::vector<tPt> TangentTick(const tPt& a, const tPt& b) {
    return {DrawingPoint(a.X, a.Y), DrawingPoint(a.X + 0.1L * (b.X - a.X), a.Y + 0.1L * (b.Y - a.Y))};
}

}  // namespace

void DrawPlanPihMarks(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                      DrawingBatch& batch) {
    const Settings& s = project.settings;
    const StringGrid& pih = project.pihgrid;
    const int last = pih.RowCount() - 1;
    if (strip.StationCount() == 0 || last < 2 || !strip.pihs || strip.pihs->LastRow() != last) return;
    const std::string layer = Trim(s.ttldp);
    const long double scale = project.sheets.SheetHScale;
    const long double leader = ReadNumberSetting(s.ttafpi, "ttafpi (Afast. PIH)", true) / 100 * scale;
    const long double hPih = heights.pih, hDc = heights.curveData;
    for (const int r : PihRowsInStripWindow(strip)) {
        const tPt p = SheetPih(strip, r), before = SheetPih(strip, r - 1), after = SheetPih(strip, r + 1);
        batch.AddCircle(layer, DrawingPoint(p.X, p.Y), scale * 0.0005L);
        if (r >= 2) batch.AddPolyline(TangentTick(p, before), layer, -1);
        if (r < last) batch.AddPolyline(TangentTick(p, after), layer, -1);

        const long double L = LabelAzimuth(before, p, after, r == 1, r == last);
        tPt t = DrawingPoint(PointAlong(PlanOf(p), leader, L));
        const std::string& type = pih.Cell(pih::kCurveType, r);
        const long double f = (L > 270 || L < 90) ? LiftFactor(type, s.ttdc) : -1;
        const std::string label = "PIH-" + pih.Cell(pih::kName, r);
        long double labelY = t.Y + 1.5L * hPih * f;
        std::vector<CurveDataLine> lines;
        if (s.ttdc && r != 1 && r != last) {
            if (const std::optional<PihNeighbourhood> place = ReadPihNeighbourhood(pih, r)) {
                const long double deflection = DeflectionAt(*place);
                lines.push_back({"AC=" + FormatAngleText(DegToDmsNumber(4, deflection), 1, 15), 3});
                for (CurveDataLine& line : CurveElementLines(pih, r, deflection, *place))
                    lines.push_back(std::move(line));
            }
        }
        // The label and its block stay between the profile window and the top of the
        // sheet, 1.5 mm of paper clear of the border: moved down (or up) by what would
        // stick out, the leader's end with them.
        long double top = labelY + hPih, bottom = labelY - hPih / 3;
        for (const CurveDataLine& line : lines)
            bottom = std::min(bottom, labelY + 1.5L * hPih - line.depth * hDc - hDc / 3);
        const long double roof = strip.sheetTop - 1.5L * strip.paperMm;
        const long double shift = top > roof                   ? roof - top
                                  : bottom < strip.profileTopY ? strip.profileTopY - bottom
                                                               : 0;
        labelY += shift, t.Y += shift;
        batch.AddPolyline({DrawingPoint(p.X, p.Y), t}, layer, -1);
        batch.AddText(label, layer, DrawingPoint(t.X - TextCharacters(label) * 0.5L * hPih, labelY), hPih, 0, -1);
        t.Y = labelY + 1.5L * hPih;  // the block's reference line
        for (const CurveDataLine& line : lines)
            batch.AddText(line.text, layer,
                          DrawingPoint(t.X - TextCharacters(line.text) * 0.5L * hDc, t.Y - line.depth * hDc), hDc, 0,
                          -1);
    }
}

}  // namespace vialtrix
