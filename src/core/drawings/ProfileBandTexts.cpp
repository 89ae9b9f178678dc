#include <cmath>

#include "core/common/NumberText.h"
#include "core/drawings/PlanMarks.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/drawings/ProfileSheetWriter.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// The room of an upright text (rotation 90) of `length` along its baseline: its
// letters to the left of the baseline, a third of its height to the right.
TextBox UprightBox(long double x, long double y, long double length, long double h) {
    return {x - h, y, x + h / 3, y + length};
}

}  // namespace

void ProfileSheetWriter::StationBand(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws, bool firstOfSheet) {
    const long double th = c_.TH;
    const std::string& q = c_.tableLayer.name;
    const bool vertical = c_.bands.verticalLabels;
    if (firstOfSheet) {
        if (vertical) Text("ESTACAS", q, g.x0 + 5 * th, g.wb - 11 * th, th, 90);
        else Text("ESTACAS", q, g.x0 + th, g.wb - 2 * th, th);
    }
    // Upright names stand a text height apart at most: the notable stations'
    // texts (written after the names, over the same place) keep theirs, and a
    // name that would overprint another is left out.
    const bool notables = vertical && c_.table && c_.notable;
    if (notables)
        for (std::size_t k = 1; k + 1 < part.points.size(); ++k)
            if (const std::optional<std::string> text = NotableText(part.points[k].Row))
                bandRoom_.Take(UprightBox(ws.X(part.points[k].Progressiva) + 0.5L * th,
                                          g.wb - 15 * th + (15 - Chars(*text)) * th / 2, Chars(*text) * th, th));
    for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
        const int row = part.points[k].Row;
        const long double x = ws.X(part.points[k].Progressiva);
        Line(x, g.wb, x, g.wb - 0.5L * th, q);
        const std::string name = project_.estgrid.Cell(est::kLabel, row);
        const long double m = Chars(name);
        if (vertical) {
            if (notables && NotableText(row)) continue;
            UprightIfRoom(name, q, x + 0.5L * th, g.wb - 15 * th + (15 - m) * th / 2);
        } else if (name.find('+') == std::string::npos && WholeStation(name)) {
            Text(name, q, x - m * th / 2, g.wb - 2 * th, th);
        }
    }
}
bool ProfileSheetWriter::WholeStation(const std::string& name) const {
    try {
        const long double p = ParseStationLabel(StationAfterEquation(name), c_.interval, c_.notation);
        return std::fmod(p, c_.stationStep) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The text of a notable station (its name "=" its description, naming a PCV, a
// PTV, the road's start or end), none for another station.
std::optional<std::string> ProfileSheetWriter::NotableText(int row) const {
    std::string text = project_.estgrid.Cell(est::kLabel, row) + "=" + project_.estgrid.Cell(est::kDescription, row);
    if (!PosNoCase("PCV", text) && !PosNoCase("PTV", text) && !PosNoCase("PP", text) && !PosNoCase("PF", text))
        return std::nullopt;
    return text;
}
// An upright band text of height TH, left out when it would overprint one already
// written in the band table on this sheet.
void ProfileSheetWriter::UprightIfRoom(const std::string& text, const std::string& layer, long double x, long double y) {
    const TextBox box = UprightBox(x, y, Chars(text) * c_.TH, c_.TH);
    if (!bandRoom_.Fits(box)) return;
    bandRoom_.Take(box);
    Text(text, layer, x, y, c_.TH, 90);
}

void ProfileSheetWriter::NotableStations(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws,
                     const std::vector<TextBox>& pivBoxes) {
    const std::string& q = c_.tableLayer.name;
    for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
        const int row = part.points[k].Row;
        const std::optional<std::string> notable = NotableText(row);
        if (!notable) continue;
        const std::string& text = *notable;
        const long double x = ws.X(part.points[k].Progressiva), m = Chars(text);
        if (c_.bands.verticalLabels) {
            Text(text, q, x + 0.5L * c_.TH, g.wb - 15 * c_.TH + (15 - m) * c_.TH / 2, c_.TH, 90);
            continue;
        }
        const long double tp = c_.TP, yg = ws.Y(part.points[k].Grade);
        const bool below = yg - (m + 2) * tp >= g.wb;
        const long double start = NotableStart(x + 0.5L * tp, yg, m * tp, below, g, pivBoxes);
        Text(text, q, x + 0.5L * tp, start, tp, 90);
        Line(x, yg, x, start < yg ? yg - 2 * tp : yg + 2 * tp, q);
    }
}
// The start (lower end) of an upright notable text of `length` at x: under the
// grade when `below`, else over it; where that falls on a PIV's data (a PIV at or
// near the station) the other side when the text lies there in the window and
// free, else past the PIV's box on the same side.
long double ProfileSheetWriter::NotableStart(long double x, long double yg, long double length, bool below, const SheetGeometry& g,
                         const std::vector<TextBox>& pivBoxes) const {
    const long double tp = c_.TP;
    const auto start = [&](bool under) { return under ? yg - 2 * tp - length : yg + 3 * tp; };
    const auto hit = [&](long double y) -> const TextBox* {
        const TextBox box = UprightBox(x, y, length, tp);
        for (const TextBox& b : pivBoxes)
            if (box.left < b.right && b.left < box.right && box.bottom < b.top && b.bottom < box.top) return &b;
        return nullptr;
    };
    const TextBox* taken = hit(start(below));
    if (!taken) return start(below);
    const long double other = start(!below);
    if (other >= g.wb && other + length <= g.wb + g.wh && !hit(other)) return other;
    return below ? taken->bottom - tp - length : taken->top + tp;
}

void ProfileSheetWriter::ElevationBands(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws, bool firstOfSheet) {
    const long double th = c_.TH, y0 = g.y0;
    const std::string& q = c_.tableLayer.name;
    const bool gradeBand = c_.bands.gradeElevations, groundBand = c_.bands.groundElevations;
    const long double kT = gradeBand ? 20 : 10;
    const long double kD = 10 + (gradeBand ? 10 : 0) + (groundBand ? 10 : 0);
    const auto centred = [&](const std::string& text, long double top) {
        return y0 + (10 - Chars(text)) / 2 * th + (top - 10) * th;
    };
    if (firstOfSheet) {
        if (gradeBand) {
            Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", 10), th, 90);
            Text("GREIDE", q, g.x0 + 6 * th, centred("GREIDE", 10), th, 90);
        }
        if (groundBand) {
            Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", kT), th, 90);
            Text("TERRENO", q, g.x0 + 6 * th, centred("TERRENO", kT), th, 90);
        }
        if (c_.bands.distances) Text("DISTÂNCIA", q, g.x0 + 5 * th, centred("DISTÂNCIA", kD), th, 90);
    }
    const std::size_t n = part.points.size() - 2;
    const int lastRow = project_.estgrid.RowCount() - 1;
    for (std::size_t k = 1; k <= n; ++k) {
        const ProfileSheetPoint& p = part.points[k];
        const long double x = ws.X(p.Progressiva);
        // Stations closer than a text height keep the first value in each band.
        if (gradeBand) {
            Line(x, y0 + 10 * th, x, y0 + 9 * th, q);
            const std::string t = project_.estgrid.Cell(est::kGrade, p.Row);
            UprightIfRoom(t, q, x + 0.5L * th, centred(t, 10));
        }
        if (groundBand) {
            Line(x, y0 + kT * th, x, y0 + (kT - 1) * th, q);
            const std::string t = project_.estgrid.Cell(est::kGround, p.Row);
            UprightIfRoom(t, q, x + 0.5L * th, centred(t, kT));
        }
        if (c_.bands.distances) {
            Line(x, y0 + kD * th, x, y0 + (kD - 1) * th, q);
            const ProfileSheetPoint& next = part.points[k + 1];
            if (k < n && next.Row != 0 && next.Row != lastRow) {
                const long double d = next.Progressiva - p.Progressiva;
                const std::string t = FormatRealField(d, 10, 0, 3);
                UprightIfRoom(t, q, x + 0.5L * th + d / 2, centred(t, kD));
            }
        }
    }
}

}  // namespace vialtrix
