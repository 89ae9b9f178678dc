#include <cmath>

#include "core/common/NumberText.h"
#include "core/drawings/PlanMarks.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/drawings/ProfileSheetWriter.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

// The stations of the sheet, each once (a station at a cut belongs to both parts),
// in order, with their places on the sheet and the columns of their upright band
// texts: a text at its station's tick unless it would overprint another, when the
// texts of close stations make way, a key point's the least.
std::vector<SheetStation> ProfileSheetWriter::SheetStations(const std::vector<ProfileWindowPart>& parts,
                                                            const SheetGeometry& g) const {
    std::vector<SheetStation> stations;
    for (const ProfileWindowPart& part : parts)
        for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
            const ProfileSheetPoint& p = part.points[k];
            if (stations.empty() || stations.back().row != p.Row)
                stations.push_back({p.Row, p.Progressiva, g.wx + (p.Progressiva - g.a), 0});
        }
    std::vector<RowText> row;
    for (const SheetStation& s : stations)
        row.push_back({s.x, UprightWidth(), !Trim(project_.estgrid.Cell(est::kDescription, s.row)).empty()});
    const std::vector<long double> columns = SpreadAlongRow(row, UprightGap());
    for (std::size_t i = 0; i < stations.size(); ++i) stations[i].column = columns[i];
    return stations;
}

// The tick of a station in a band, `length` down from `top`; when the station's
// texts stand aside, its lower half slants to their column.
void ProfileSheetWriter::BandTick(const SheetStation& s, long double top, long double length) {
    const std::string& q = c_.tableLayer.name;
    if (std::fabs(s.column - s.x) < 0.01L * c_.TH) {
        Line(s.x, top, s.x, top - length, q);
        return;
    }
    batch_.AddPolyline({Point(s.x, top), Point(s.x, top - length / 2), Point(s.column, top - length)}, q, -1);
}

// An upright band text of its station's column (its letters across the column).
void ProfileSheetWriter::UprightInColumn(const std::string& text, long double column, long double y) {
    Text(text, c_.tableLayer.name, column + 0.5L * c_.TH, y, c_.TH, 90);
}

void ProfileSheetWriter::StationBand(const std::vector<SheetStation>& stations, const SheetGeometry& g) {
    const long double th = c_.TH;
    const std::string& q = c_.tableLayer.name;
    const bool vertical = c_.bands.verticalLabels;
    if (vertical)
        Text("ESTACAS", q, g.x0 + 5 * th, g.wb - 11 * th, th, 90);
    else
        Text("ESTACAS", q, g.x0 + th, g.wb - 2 * th, th);
    if (vertical) {
        // Every name upright; a notable station's text (its name "=" its description)
        // stands in its place.
        for (const SheetStation& s : stations) {
            BandTick(s, g.wb, 0.5L * th);
            const std::optional<std::string> notable = c_.notable ? NotableText(s.row) : std::nullopt;
            const std::string text = notable ? *notable : project_.estgrid.Cell(est::kLabel, s.row);
            UprightInColumn(text, s.column, g.wb - 15 * th + (15 - Chars(text)) * th / 2);
        }
        return;
    }
    // The whole stations' names level, centred on their ticks, spread where they
    // would overprint.
    std::vector<const SheetStation*> named;
    std::vector<RowText> row;
    for (const SheetStation& s : stations) {
        Line(s.x, g.wb, s.x, g.wb - 0.5L * th, q);
        const std::string name = project_.estgrid.Cell(est::kLabel, s.row);
        if (name.find('+') != std::string::npos || !WholeStation(name)) continue;
        named.push_back(&s);
        row.push_back({s.x, Chars(name) * th, false});
    }
    const std::vector<long double> centres = SpreadAlongRow(row, UprightGap());
    for (std::size_t i = 0; i < named.size(); ++i) {
        const std::string name = project_.estgrid.Cell(est::kLabel, named[i]->row);
        Text(name, q, centres[i] - Chars(name) * th / 2, g.wb - 2 * th, th);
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
// The notable stations' texts of a part ("Horiz"), upright beside the grade, each
// clear of the part's lines, of the texts and symbols in `clear` and of the notable
// texts and leaders placed before it, which it adds to `clear`.
std::vector<NotablePlace> ProfileSheetWriter::NotablePlaces(const ProfileWindowPart& part, const WindowScale& ws,
                                                            UprightClearance& clear) const {
    std::vector<NotablePlace> places;
    if (!c_.table || !c_.bands.stations || !c_.notable || c_.bands.verticalLabels) return places;
    const long double tp = c_.TP;
    for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
        const std::optional<std::string> notable = NotableText(part.points[k].Row);
        if (!notable) continue;
        const long double x = ws.X(part.points[k].Progressiva), length = Chars(*notable) * tp;
        const long double yg = ws.Y(part.points[k].Grade);
        const NotableTextPlace at = PlaceNotableText(x, yg, length, tp, clear);
        places.push_back({*notable, x, at.start, LeaderRuns(x, yg, at.leaderEnd, clear.boxes)});
        clear.boxes.push_back(UprightTextBox(x + 0.5L * tp, at.start, length, tp));
        for (const auto& [from, to] : places.back().leader) clear.lines.push_back({Point(x, from), Point(x, to)});
    }
    return places;
}

void ProfileSheetWriter::NotableStations(const std::vector<NotablePlace>& places) {
    const std::string& q = c_.tableLayer.name;
    for (const NotablePlace& n : places) {
        Text(n.text, q, n.x + 0.5L * c_.TP, n.start, c_.TP, 90);
        for (const auto& [from, to] : n.leader) Line(n.x, from, n.x, to, q);
    }
}

// The elevation and distance bands: every station's grade and ground elevations in
// its column, and the distance from each station to the next one of the sheet over
// the middle of their stretch, spread where two would overprint.
void ProfileSheetWriter::ElevationBands(const std::vector<SheetStation>& stations, const SheetGeometry& g) {
    const long double th = c_.TH, y0 = g.y0;
    const std::string& q = c_.tableLayer.name;
    const bool gradeBand = c_.bands.gradeElevations, groundBand = c_.bands.groundElevations;
    const long double kT = gradeBand ? 20 : 10;
    const long double kD = 10 + (gradeBand ? 10 : 0) + (groundBand ? 10 : 0);
    const auto centred = [&](const std::string& text, long double top) {
        return y0 + (10 - Chars(text)) / 2 * th + (top - 10) * th;
    };
    if (gradeBand) {
        Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", 10), th, 90);
        Text("GREIDE", q, g.x0 + 6 * th, centred("GREIDE", 10), th, 90);
    }
    if (groundBand) {
        Text("COTAS DO", q, g.x0 + 4 * th, centred("COTAS DO", kT), th, 90);
        Text("TERRENO", q, g.x0 + 6 * th, centred("TERRENO", kT), th, 90);
    }
    if (c_.bands.distances) Text("DISTÂNCIA", q, g.x0 + 5 * th, centred("DISTÂNCIA", kD), th, 90);
    for (const SheetStation& s : stations) {
        if (gradeBand) {
            BandTick(s, y0 + 10 * th, th);
            const std::string t = project_.estgrid.Cell(est::kGrade, s.row);
            UprightInColumn(t, s.column, centred(t, 10));
        }
        if (groundBand) {
            BandTick(s, y0 + kT * th, th);
            const std::string t = project_.estgrid.Cell(est::kGround, s.row);
            UprightInColumn(t, s.column, centred(t, kT));
        }
        if (c_.bands.distances) Line(s.x, y0 + kD * th, s.x, y0 + (kD - 1) * th, q);
    }
    if (!c_.bands.distances || stations.size() < 2) return;
    std::vector<RowText> row;
    for (std::size_t k = 0; k + 1 < stations.size(); ++k)
        row.push_back({(stations[k].x + stations[k + 1].x) / 2, UprightWidth(), false});
    const std::vector<long double> columns = SpreadAlongRow(row, UprightGap());
    for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
        const std::string t = FormatRealField(stations[k + 1].p - stations[k].p, 10, 0, 3);
        UprightInColumn(t, columns[k], centred(t, kD));
    }
}

}  // namespace vialtrix
