#include "core/drawings/ProfileSheetWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/drawings/GeologyDrawing.h"
#include "core/drawings/GradeDrawing.h"
#include "core/geometry/profile/Profile.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// Every station with its ground elevation and the profile's grade elevation.
std::vector<ProfileStation> ReadStations(const Project& project) {
    std::vector<ProfileStation> stations;
    const StringGrid& g = project.estgrid;
    const std::vector<long double> grade = StationGradeElevations(project);
    for (int r = 1; r < g.RowCount(); ++r)
        stations.push_back({r, CellNumber(g, kStationTableName, est::kProgressiva, r),
                            CellNumber(g, kStationTableName, est::kGround, r), grade[static_cast<std::size_t>(r - 1)]});
    return stations;
}

// The profile's grade at a progressiva between the stations (which it reaches).
long double GradeAt(const Profile& profile, long double p) {
    if (const std::optional<long double> z = profile.ElevationAt(p)) return *z;
    throw DrawingInputError("Os PIVs não dão a cota do greide na progressiva " + FormatReal(p) + ".");
}

}  // namespace

ProfileSheetWriter::ProfileSheetWriter(Project& project, Ui& ui, const ProfileSheetSettings& c, DrawingBatch& batch)
    : project_(project), c_(c), batch_(batch), stations_(ReadStations(project)), pivs_(ReadProfilePivs(project)) {
    if (c.culverts) culverts_ = ReadCulverts(project, project.estgrid.RowCount());
    const Settings& s = project.settings;
    if (c.superelevationStrip)
        graph_.emplace(project, c.gridDistance,
                       SuperelevationGraphLayers{Trim(s.pplgse_ei), Trim(s.pplgse_bd), Trim(s.pplgse_be)}, &ui);
}

void ProfileSheetWriter::Sheet(int number, long double x0, long double y0, const SheetState& sheet) {
    SheetGeometry g;
    const SheetDrawingArea area = DrawingAreaOf(sheet);
    g.sheetX0 = x0, g.sheetY0 = y0;
    g.x0 = x0 + area.left, g.y0 = y0 + area.bottom, g.width = area.Width();
    g.a = (number - 1) * c_.L + c_.P0;
    g.b = number * c_.L + c_.P0;
    Format(number, g, sheet);
    BandTable(g);
    graphRoom_.Clear(), slopeRoom_.Clear();
    // The window's own range: lowered by the superelevation strip when it is there.
    const ProfileFitting fitting{g.wh / c_.E, c_.gridElevation, c_.gradeLine};
    const std::vector<ProfileWindowPart> parts = FittedParts(g, fitting);
    FindSlopeTicks(parts, g);
    bool first = true;
    for (const ProfileWindowPart& part : parts) {
        Part(part, g, first);
        first = false;
        windowTop = Point(g.wx + (part.start - g.a), g.wb + g.wh);
    }
    if (!c_.table) return;
    const std::vector<SheetStation> stations = SheetStations(parts, g);
    if (c_.bands.stations) StationBand(stations, g);
    ElevationBands(stations, g);
}

// The window parts of the sheet; a stretch no window holds stops the command with
// the stations around it.
std::vector<ProfileWindowPart> ProfileSheetWriter::FittedParts(const SheetGeometry& g, const ProfileFitting& f) const {
    try {
        const Profile& profile = project_.profile();
        return ProfileSheetParts(
            stations_, [&](long double p) { return GradeAt(profile, p); }, g.a, g.b, f);
    } catch (const UnfittableProfile& u) {
        const auto byP = [](const ProfileStation& s, long double p) { return s.progressiva < p; };
        auto after = std::lower_bound(stations_.begin(), stations_.end(), u.to, byP);
        if (after == stations_.end()) --after;
        auto before = std::upper_bound(stations_.begin(), stations_.end(), u.from,
                                       [](long double p, const ProfileStation& s) { return p < s.progressiva; });
        if (before != stations_.begin()) --before;
        const auto name = [&](const ProfileStation& s) { return Trim(project_.estgrid.Cell(est::kLabel, s.row)); };
        throw DrawingInputError("O terreno e o greide entre as estacas " + name(*before) + " e " + name(*after) +
                                " não cabem na janela do perfil de " + FormatReal(f.range) +
                                " m: aumente a Altura Total (ppatp).");
    }
}

void ProfileSheetWriter::Format(int number, const SheetGeometry& g, const SheetState& sheet) {
    if (!c_.formats) return;
    if (c_.paperSpace) {
        batch_.AddSheetFrame({c_.scaleText, c_.formatLayer.name, g.sheetX0, g.sheetY0, sheet.SheetFormatIndex, number,
                              sheet.SheetWidth, sheet.SheetHeight});
        return;
    }
    insertions.push_back({Point(g.sheetX0, g.sheetY0), sheet.SheetFormatFile, c_.H / 1000, number});
}

// The lines of the band table across the drawing area, and the window above it.
// The superelevation graph's strip lies between the elevation and distance bands,
// whose texts stand on the sheet's foot, and the slope and station bands, which
// hang from the window: it raises only the lines above it, and has a line of its own
// on top.
void ProfileSheetWriter::BandTable(SheetGeometry& g) {
    const long double sheetWidth = g.width;
    const long double th = c_.TH, strip = c_.superelevationStrip ? 40 : 0;
    const std::string& q = c_.tableLayer.name;
    Line(g.x0, g.y0, g.x0 + sheetWidth, g.y0, q);
    long double top = 0;
    const std::array<long double, 5> heights = ProfileBandHeights(c_.bands);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (i == kGraphStripBand && strip > 0) {
            top += strip;
            Line(g.x0, g.y0 + top, g.x0 + sheetWidth, g.y0 + top, q);
        }
        if (heights[i] == 0) continue;
        top += heights[i] * th;
        Line(g.x0, g.y0 + top, g.x0 + sheetWidth, g.y0 + top, q);
    }
    g.wb = g.y0 + top;
    g.wh = c_.A * c_.E - strip;
    if (!(g.wh > 0))
        throw DrawingInputError("A Altura Total (ppatp) de " + FormatReal(c_.A) +
                                " m não deixa lugar para a janela do perfil acima do Gráfico da S. Elevação.");
    g.wx = g.x0 + (sheetWidth - c_.L) / 2;
    g.slopeRow = !c_.bands.stations ? 1.5L : c_.bands.verticalLabels ? 18 : 4;
    Grid(g);
    Line(g.x0, g.wb, g.x0 + sheetWidth, g.wb, q);
    Line(g.x0, g.wb + g.wh, g.x0 + sheetWidth, g.wb + g.wh, q);
}

// The window's grid: distance lines and elevation lines, when ticked. A window
// whose length is no whole number of distance lines is closed by a last one at its
// end, so that the elevation lines end on a distance line.
void ProfileSheetWriter::Grid(const SheetGeometry& g) {
    if (!c_.grid) return;
    int k = 0;
    for (; k * c_.gridDistance <= c_.L; ++k)
        Line(g.wx + k * c_.gridDistance, g.wb, g.wx + k * c_.gridDistance, g.wb + g.wh, c_.gridLayer.name);
    if ((k - 1) * c_.gridDistance < c_.L) Line(g.wx + c_.L, g.wb, g.wx + c_.L, g.wb + g.wh, c_.gridLayer.name);
    for (int k = 0; k * c_.gridElevation * c_.E <= g.wh; ++k)
        Line(g.wx, g.wb + k * c_.gridElevation * c_.E, g.wx + c_.L, g.wb + k * c_.gridElevation * c_.E,
             c_.gridLayer.name);
}

void ProfileSheetWriter::Part(const ProfileWindowPart& part, const SheetGeometry& g, bool firstOfSheet) {
    const WindowScale ws{g.wx, g.a, g.wb, part.datum, c_.E};
    if (firstOfSheet) cutBoxes_.clear();
    // The lines first: the PIVs' data, the culverts' labels, the notable texts and
    // the elevation labels keep clear of them and of each other, in that order.
    partLines_.clear();
    ProfileLines(part, g, ws);
    UprightClearance taken = PivClearance(part, g, ws);
    const std::vector<CulvertPlace> culverts = CulvertPlaces(part, g, ws, taken);
    const std::vector<NotablePlace> notables = NotablePlaces(part, ws, taken);
    ElevationLabels(part, g, ws, taken, firstOfSheet);
    if (graph_) {
        const GraphStrip strip = GraphStripOf(g);
        graph_->Draw(batch_, part.points,
                     {g.x0, ws.X(part.points.front().Progressiva), g.wb, c_.TH, c_.bands.verticalLabels, firstOfSheet,
                      g.wx, g.wx + c_.L, &graphRoom_, strip.bottom, strip.top, (strip.bottom + strip.top) / 2});
    }
    NotableStations(notables);
    if (c_.bands.slopes && firstOfSheet)
        Text("RAMPAS (%)", c_.tableLayer.name, g.x0 + c_.TH, g.wb - g.slopeRow * c_.TH, c_.TH);
    if (c_.pivs) Pivs(part, g, ws);
    Culverts(culverts);
}

// Elevation labels at the part's left edge: the sheet's first part's left of the
// window (or just inside it where a PIV's data box or a notable station's text is
// in the way). At a cut they stand right of it, over the part they belong to, clear
// of its lines (the PIVs' marks and the notable leaders among them) and of the PIV
// data boxes, culvert labels and notable texts (of the part before or of this one,
// `taken`): a label moves along its grid line, a text height at a time for up to
// three times its width, or is left out.
void ProfileSheetWriter::ElevationLabels(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws,
                                         const UprightClearance& taken, bool firstOfSheet) {
    const long double wx = ws.X(part.start);
    TextRoom pivRoom;
    for (const std::vector<TextBox>* boxes : {&std::as_const(cutBoxes_), &taken.boxes})
        for (const TextBox& b : *boxes) pivRoom.Take(b);
    for (int k = 0; k * c_.gridElevation * c_.E <= g.wh; ++k) {
        const long double z = part.datum + k * c_.gridElevation;
        if (std::fmod(z, c_.labelElevation) != 0) continue;
        const std::string label = FormatReal(z);
        const long double width = Chars(label) * c_.TG, y = g.wb + k * c_.gridElevation * c_.E + c_.TG / 3;
        std::vector<long double> places{wx};
        if (firstOfSheet) places.insert(places.begin(), wx - width);
        for (long double shift = c_.TG; !firstOfSheet && shift <= 3 * width; shift += c_.TG)
            places.push_back(wx + shift);
        for (const long double x : places) {
            const TextBox box = TextOnSheet(x, y, width, c_.TG);
            if (!pivRoom.Fits(box) || (!firstOfSheet && AnyLineCrosses(taken.lines, box))) continue;
            Text(label, c_.gridLayer.name, x, y, c_.TG);
            break;
        }
    }
    cutBoxes_ = taken.boxes;
}

// Layer lines under the ground: each point takes the depths of its own station; a
// point at a window end, of no station, those of the station next to it.
template <class Draw>
void ProfileSheetWriter::GeologyLines(const ProfileWindowPart& part, const std::vector<tPt>& ground, const Draw& draw) {
    const std::vector<TPerfilGeologico>& profiles = project_.PerfisGeologicos;
    if (profiles.size() <= 1) return;
    std::vector<TPerfilGeologico> depths;
    const std::size_t n = part.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        int row = part.points[i].Row;
        if (row == 0) row = part.points[i == 0 ? std::min<std::size_t>(1, n - 1) : n - 2].Row;
        const std::size_t k = row >= 1 ? static_cast<std::size_t>(row - 1) : 0;
        depths.push_back(k < profiles.size() ? profiles[k] : TPerfilGeologico{});
    }
    const long double e = static_cast<long double>(Round(c_.E));
    for (int k = 1; k <= 4; ++k)
        if (c_.geology[static_cast<std::size_t>(k - 1)])
            draw(BuildGeologicalLine(ground, depths, e, k), c_.geologyLayers[static_cast<std::size_t>(k - 1)].name);
}

// The graph's strip: the 40 units over the elevation and distance bands, under the
// slope and station bands; the axis in its middle, whatever bands are ticked.
GraphStrip ProfileSheetWriter::GraphStripOf(const SheetGeometry& g) const {
    const std::array<long double, 5> h = ProfileBandHeights(c_.bands);
    const long double bottom = g.y0 + (h[0] + h[1] + h[2]) * c_.TH;
    return {bottom, bottom + 40};
}

// The ground with the geological layers under it and the grade with its vertical
// curves. The fitting keeps the ground and the grade inside the window; the layer
// bottoms under the ground are cut where they leave it.
void ProfileSheetWriter::ProfileLines(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws) {
    std::vector<tPt> ground, grade;
    for (const ProfileSheetPoint& p : part.points) {
        ground.push_back(Point(ws.X(p.Progressiva), ws.Y(p.Ground)));
        grade.push_back(Point(ws.X(p.Progressiva), ws.Y(p.Grade)));
    }
    const auto inWindow = [&](const std::vector<tPt>& line, const std::string& layer) {
        for (std::vector<tPt>& run : ClipToBand(line, g.wb, g.wb + g.wh)) {
            partLines_.push_back(run);
            batch_.AddPolyline(std::move(run), layer, -1);
        }
    };
    if (c_.ground) {
        inWindow(ground, c_.groundLayer.name);
        GeologyLines(part, ground, inWindow);
    }
    if (c_.gradeLine) {
        // A vertical curve's stretch bends, between two stations as from or to a window end.
        const Profile& profile = project_.profile();
        for (std::size_t i = 0; i + 1 < part.points.size(); ++i) {
            const long double from = part.points[i].Progressiva, to = part.points[i + 1].Progressiva;
            if (to != from) grade[i].Bulge = profile.ArcBulge(from, to, c_.E).value_or(0);
        }
        inWindow(grade, c_.gradeLayer.name);
    }
}

// The culverts' labels of a part, each at its station upright from a text height
// over the window's foot, or up its station's vertical where a line of the profile
// runs through it there; each label with its symbols' room is added to `clear`.
// The room kept for a symbol: its drawings are made in centimetres of paper and
// inserted at 0.01 × H, standing on the label's end, at most 1.6 cm wide and 1.2 cm
// high (the program's own symbols; a larger one of an installation may reach past it).
std::vector<CulvertPlace> ProfileSheetWriter::CulvertPlaces(const ProfileWindowPart& part, const SheetGeometry& g,
                                                            const WindowScale& ws, UprightClearance& clear) const {
    std::vector<CulvertPlace> places;
    if (!c_.culverts) return places;
    const long double th = c_.TH, cm = 0.01L * c_.H;
    const TextBox symbol{-0.8L * cm, 0, 0.8L * cm, 1.2L * cm};
    for (std::size_t k = 1; k + 1 < part.points.size(); ++k) {
        const std::size_t row = static_cast<std::size_t>(part.points[k].Row);
        if (row >= culverts_.size()) continue;
        const Culvert& culvert = culverts_[row];
        if (!culvert.first && !culvert.second) continue;
        const long double x = ws.X(part.points[k].Progressiva) + 0.5L * th, length = Chars(culvert.label) * th;
        const long double start = PlaceCulvertLabel(x, g.wb + th, length, th, symbol, clear);
        for (const auto& [drawn, block] : {std::pair{culvert.first, &c_.block40}, {culvert.second, &c_.block60}})
            if (drawn) places.push_back({culvert.label, x, start, block});
        clear.boxes.push_back(UprightTextBox(x, start, length, th));
        const long double end = start + length;
        clear.boxes.push_back({x + symbol.left, end + symbol.bottom, x + symbol.right, end + symbol.top});
    }
    return places;
}

void ProfileSheetWriter::Culverts(const std::vector<CulvertPlace>& places) {
    const long double th = c_.TH;
    for (const CulvertPlace& c : places) {
        Text(c.label, c_.culvertLayer.name, c.x, c.start, th, 90);
        insertions.push_back(
            {Point(c.x, c.start + Chars(c.label) * th), CulvertSymbolPath(*c.block), 0.01L * c_.H, 0});
    }
}

}  // namespace vialtrix
