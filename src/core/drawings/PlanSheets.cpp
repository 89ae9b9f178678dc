/*
 * Lays out the road's plan in the band between each sheet's profile window and its top, then draws
 * it. DrawPlanSheets turns the settings into a frame, and PlanSheetStrips divides the stationing
 * by sheet and, where the road bends too much for the band, into several strips. LayOutPlanStrip
 * gives each strip its stations, shift and turn; IntoStrip and OutOfStrip reuse that shift and
 * turn for other points. Planning ends before any strip is drawn, and a strip's phases run in a
 * fixed order because later ones keep clear of what earlier ones put in the batch.
 */
#include "core/drawings/PlanSheets.h"

#include <algorithm>
#include <cmath>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanLinework.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/PlanSlopeTicks.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/SheetFormat.h"
#include "core/tables/StationColumns.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

constexpr long double kOneSided = 999999;  // the score of a line with every station on one side

}  // namespace

// Tabulates, for 360 whole degrees, the running extremes of the stations' distances from a line
// through the first one, so that For(k) can judge the first k + 1 points without visiting them
// again. Entry g * n + i covers points 0 to i at degree firstDegree_ + g.
StripRotationSearch::StripRotationSearch(const std::vector<XY>& points, long double a0)
    : firstDegree_(static_cast<long double>(Round(a0 - 180))), count_(static_cast<int>(points.size())) {
    const std::size_t n = points.size();
    prefixMax_.resize(360 * n);
    prefixMin_.resize(360 * n);
    if (n == 0) return;
    for (int g = 0; g < 360; ++g) {
        const long double a = DegToRad(NormalizeDegrees(firstDegree_ + g));
        const long double c = std::cos(a), s = std::sin(a);
        // Signed distance from the line through the first point along azimuth a,
        // positive on its right.
        long double hi = -999999, lo = 999999;
        // Point 0 lies at distance 0 from its own line, so from the first entry on hi >= 0 and lo
        // <= 0, and the starting values are gone.
        for (std::size_t i = 0; i < n; ++i) {
            const long double d = (points[i].X - points[0].X) * c - (points[i].Y - points[0].Y) * s;
            hi = std::max(hi, d), lo = std::min(lo, d);
            prefixMax_[static_cast<std::size_t>(g) * n + i] = hi;
            prefixMin_[static_cast<std::size_t>(g) * n + i] = lo;
        }
    }
}

// Picks the degree whose line best halves the spread of points 0 to k, with the band they take up
// across it; k must be a valid point index. With hi = 8 and lo = -6 the score is 2 and the band
// 14.
StripRotationSearch::Best StripRotationSearch::For(int k) const {
    Best best{firstDegree_, 0};
    // Larger than kOneSided, so a degree is still taken when each one leaves the points on one
    // side.
    long double bestScore = 9999999;
    const std::size_t n = static_cast<std::size_t>(count_);
    for (int g = 0; g < 360; ++g) {
        const long double hi = prefixMax_[static_cast<std::size_t>(g) * n + static_cast<std::size_t>(k)];
        const long double lo = prefixMin_[static_cast<std::size_t>(g) * n + static_cast<std::size_t>(k)];
        long double score = std::fabs(lo + hi);
        const bool onLine = hi == 0 && lo == 0;
        // As hi >= 0 >= lo, this holds when exactly one of them is 0. Two stations score so at
        // practically any degree; the first one tried then wins, which runs along the line joining
        // them to within the rounding.
        if (!onLine && ((hi >= 0 && lo >= 0) || (hi <= 0 && lo <= 0))) score = kOneSided;
        // The strict comparison keeps the earliest degree among equals. Opposite degrees describe
        // the same line, and OrientStrip settles which way it points.
        if (score < bestScore) bestScore = score, best = {firstDegree_ + g, std::fabs(lo) + hi};
    }
    return best;
}

// With rot = 90 a point due north of the centre ends up due east of it.
XY TurnAbout(const XY& centre, long double rot, const XY& point) {
    // Clockwise: the azimuth of the point seen from the centre grows by rot.
    const long double a = DegToRad(rot);
    const long double c = std::cos(a), s = std::sin(a);
    const long double dx = point.X - centre.X, dy = point.Y - centre.Y;
    return {centre.X + dx * c + dy * s, centre.Y - dx * s + dy * c};
}

// Shift first, then turn: the centre is the first station after its shift, a point the turn leaves
// in place, so it can be read from the finished window.
XY IntoStrip(const PlanStrip& strip, const XY& real) {
    const XY centre{strip.window[0].X, strip.window[0].Y};
    return TurnAbout(centre, strip.rot, {real.X + strip.dX, real.Y + strip.dY});
}

// Undoes IntoStrip in the reverse order; subtracting the shift before turning back would give
// another point.
XY OutOfStrip(const PlanStrip& strip, const XY& sheet) {
    const XY centre{strip.window[0].X, strip.window[0].Y};
    const XY turned = TurnAbout(centre, -strip.rot, sheet);
    return {turned.X - strip.dX, turned.Y - strip.dY};
}

// Turns the best line to azimuth 90, level on the sheet: a degree of 120 gives 330, and 120 + 330
// is 90 after a full circle. Both points are shifted but not yet turned.
long double OrientStrip(long double bestDegree, const tPt& first, const tPt& lookAhead) {
    long double rot = NormalizeDegrees(90 - bestDegree);
    const XY q = TurnAbout({first.X, first.Y}, rot, {lookAhead.X, lookAhead.Y});
    // The road runs on to the right of its first station. A look-ahead station
    // below the profile window or above the sheet turns nothing more: a further
    // quarter turn would stand the strip on end across its band.
    if (q.X < first.X) rot = Below360(rot + 180);
    // q is not recomputed after the half turn above, so at most one of the two corrections
    // applies.
    if (q.X == first.X) rot = Below360(rot + 90);
    return rot;
}

namespace {

tPt StationPoint(const PlanStation& s) {
    tPt p;
    p.X = s.este, p.Y = s.norte, p.LinhaEstaca = s.row;
    return p;
}

}  // namespace

// Chooses the longest run of stations from pStart on whose band fits, then shifts and turns it.
// The stations must ascend by progressiva, as the binary search relies on it. Both ends of the
// range are inclusive, so a station on the boundary of two strips belongs to both.
StripLayout LayOutPlanStrip(const std::vector<PlanStation>& stations, const StripFrame& f) {
    StripLayout out;
    const auto first = std::lower_bound(stations.begin(), stations.end(), f.pStart,
                                        [](const PlanStation& s, long double p) { return s.progressiva < p; });
    auto end = first;
    while (end != stations.end() && end->progressiva <= f.pEnd) ++end;
    const std::size_t from = static_cast<std::size_t>(first - stations.begin());
    const int n = static_cast<int>(end - first);
    if (n == 0) {
        out.fit = StripFit::NoStation;
        return out;
    }
    // The next station of the table after `index`, the last repeated where it ends.
    const auto next = [&](std::size_t index) { return std::min(index + 1, stations.size() - 1); };

    std::vector<XY> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) points.push_back({stations[from + i].este, stations[from + i].norte});
    const PlanStation& w0 = stations[from];
    // A lone station takes its direction from the next one in the table, even beyond pEnd.
    const PlanStation& w1 = stations[n > 1 ? from + 1 : next(from)];
    const StripRotationSearch search(points, Azimuth(w0.norte, w0.este, w1.norte, w1.este));

    // Stations leave from the end until the band fits.
    const long double room = f.sheetTop - f.profileTopY;
    // Dropping stations needs no new search, since the prefix tables already answer for each
    // shorter run.
    int k = n - 1;
    StripRotationSearch::Best best = search.For(k);
    while (best.band + f.margins > room && k > 0) best = search.For(--k);
    // Fails when the margins alone exceed the room, or when a run of several stations had to
    // shrink to one. A range that holds a single station is accepted if the margins fit.
    if (best.band + f.margins > room || (k == 0 && n > 1)) {
        out.fit = StripFit::TooNarrow;
        return out;
    }
    out.pEnd = k < n - 1 ? stations[from + static_cast<std::size_t>(k)].progressiva : f.pEnd;
    // A short remainder is not worth a strip of its own: with margins 40 and a nominal end of
    // 1000, a cut at 985 counts as 1000, and PlanSheetStrips adds no further strip.
    if (f.pEndNominal - out.pEnd < f.margins / 2) out.pEnd = f.pEndNominal;

    const std::size_t last = from + static_cast<std::size_t>(k);
    for (std::size_t i = from; i <= last; ++i) out.real.push_back(StationPoint(stations[i]));
    // Two look-ahead stations follow the k + 1 kept ones; at the table's end the last station is
    // repeated. Entry k + 1 is the one OrientStrip uses.
    out.real.push_back(StationPoint(stations[next(last)]));
    out.real.push_back(StationPoint(stations[next(next(last))]));

    // Puts the first station at the strip's left edge, halfway up the band; the later turn about
    // it keeps it there.
    out.dX = f.xLeft - w0.este, out.dY = f.yMid - w0.norte;
    out.window = out.real;
    for (tPt& w : out.window) w.X += out.dX, w.Y += out.dY;
    out.rot = OrientStrip(best.degree, out.window[0], out.window[static_cast<std::size_t>(k) + 1]);
    const XY centre{out.window[0].X, out.window[0].Y};
    for (tPt& w : out.window) {
        const XY t = TurnAbout(centre, out.rot, {w.X, w.Y});
        w.X = t.X, w.Y = t.Y;
    }
    return out;
}

// Plans the strips sheet by sheet without drawing. A stretch that can't be drawn adds a line to
// skipped and ends its own sheet, not the following ones.
std::vector<PlannedStrip> PlanSheetStrips(const std::vector<PlanStation>& stations, const PlanSheetsFrame& f,
                                          std::vector<std::string>& skipped) {
    std::vector<PlannedStrip> strips;
    if (stations.empty()) return strips;
    const long double lastP = stations.back().progressiva;
    const int sheets = ProfileSheetCount(f.p0, lastP, f.length);
    long double x0 = f.x0;
    for (int s = 1; s <= sheets; ++s) {
        StripFrame frame;
        frame.pStart = (s - 1) * f.length + f.p0;
        frame.pEnd = frame.pEndNominal = s * f.length + f.p0;
        // Centres the stationing length on the sheet: a width of 800 and a length of 700 leave 50
        // on either side.
        frame.xLeft = x0 + (f.sheetWidth - f.length) / 2;
        frame.profileTopY = f.profileTopY;
        frame.sheetTop = f.y0 + f.sheetHeight;
        frame.yMid = (frame.profileTopY + frame.sheetTop) / 2;
        frame.margins = f.margins;
        for (;;) {
            StripLayout layout = LayOutPlanStrip(stations, frame);
            const std::string where =
                "Planta da folha " + std::to_string(s) + ", a partir da progressiva " + FormatReal(frame.pStart) + ": ";
            if (layout.fit == StripFit::NoStation) {
                skipped.push_back(where + "nenhuma estaca no trecho; a planta não é desenhada.");
                break;
            }
            if (layout.fit == StripFit::TooNarrow) {
                skipped.push_back(where +
                                  "nem duas estacas cabem entre o perfil e o topo da folha; "
                                  "a planta não é desenhada.");
                break;
            }
            // Copied out before the layout is moved into the list.
            const long double pEnd = layout.pEnd;
            strips.push_back({s, frame.pStart, frame.xLeft, f.y0, std::move(layout)});
            // The rest of the sheet's length as a further strip, which always moves on.
            if (!(pEnd < frame.pEndNominal && lastP > pEnd && pEnd > frame.pStart)) break;
            // The next strip starts where this one stopped, shifted by the stationing covered.
            // Without the test that pEnd lies past pStart, the same stations would be found again
            // and the loop would not end.
            frame.xLeft += pEnd - frame.pStart;
            frame.pStart = pEnd;
            frame.pEnd = frame.pEndNominal;
        }
        x0 += f.sheetWidth + f.gap;
    }
    return strips;
}

namespace {

// Row 0 is not a station. The grid row travels on as LinhaEstaca, which SheetMetreStationing needs
// to find its record.
std::vector<PlanStation> ReadPlanStations(const Project& project) {
    const StringGrid& g = project.estgrid;
    std::vector<PlanStation> stations;
    stations.reserve(static_cast<std::size_t>(std::max(g.RowCount() - 1, 0)));
    for (int r = 1; r < g.RowCount(); ++r)
        stations.push_back({r, CellNumber(g, kStationTableName, est::kProgressiva, r),
                            CellNumber(g, kStationTableName, est::kNorte, r),
                            CellNumber(g, kStationTableName, est::kEste, r)});
    return stations;
}

}  // namespace

// Returns one record per strip station, in the sheet frame; a station without a record keeps an
// empty one, so indexes match the window.
std::vector<TEstaqueamentoMetro> SheetMetreStationing(const Project& project, const PlanStrip& strip) {
    std::vector<TEstaqueamentoMetro> records(static_cast<std::size_t>(strip.StationCount()));
    if (project.MetreStationing.empty()) return records;
    const auto place = [&](long double& norte, long double& este) {
        const XY t = IntoStrip(strip, {este, norte});
        este = t.X, norte = t.Y;
    };
    for (int i = 0; i < strip.StationCount(); ++i) {
        // Grid rows count from 1 and the records from 0, so row 1 takes record 0.
        const std::size_t at = static_cast<std::size_t>(strip.window[static_cast<std::size_t>(i)].LinhaEstaca - 1);
        if (at >= project.MetreStationing.size()) continue;
        // A copy is turned, leaving the project's records in real coordinates for the next strip.
        TEstaqueamentoMetro& r = records[static_cast<std::size_t>(i)] = project.MetreStationing[at];
        place(r.Norte, r.Este);
        for (TPontoMetro& p : r.Pontos) place(p.Norte, p.Este);
    }
    return records;
}

void DrawPlanSheets(Project& project, Ui& ui, DrawingBatch& batch, long double x0, long double y0) {
    const Settings& s = project.settings;
    const SheetState& sheet = project.sheets;
    ui.SetStatusText(0, "Desenhando Traçado ...");
    ui.SetStatusText(1, "Configurando Escalas . . .");
    const long double scale = sheet.SheetHScale;
    PlanTextHeights heights;
    heights.pih = ReadTextHeightSetting(s.ttttpi, "ttttpi (Tam. Texto dos PIH's)", scale);
    heights.curveData = ReadTextHeightSetting(s.ttttdc, "ttttdc (Tamanho do Texto)", scale);
    heights.station = ReadTextHeightSetting(s.ttttest, "ttttest (Tamanho do Texto do estaqueamento)", scale);
    // The strips lie in each sheet's drawing area, as the profile does: the area
    // stands for the sheet, the rest of the sheet joins the gap between sheets.
    const SheetDrawingArea area = DrawingAreaOf(sheet);
    PlanSheetsFrame frame;
    frame.x0 = x0 + area.left, frame.y0 = y0 + area.bottom;
    frame.sheetWidth = area.Width(), frame.sheetHeight = area.Height();
    // Sheets keep their full spacing: a sheet 840 wide with an area of 800 and a setting of 5 at
    // scale 1000 gives a gap of 50 + 40 = 90.
    frame.gap = ReadNumberSetting(s.ppef, "ppef (Esp. entre Formatos)", false) / 100 * scale +
                (sheet.SheetWidth - area.Width());
    frame.profileTopY = sheet.ProfileWindowTopY;
    frame.length = ReadPositiveSetting(s.ppctp, "ppctp (Comprimento Total)");
    // Doubled because LayOutPlanStrip adds it to the band once, for both sides together.
    frame.margins = ReadNumberSetting(s.tm, "tm (Tamanho das Margens)", false) * 2 / 100 * scale;
    const std::optional<long double> interval = StationInterval(s);
    if (!interval) throw DrawingInputError("A distância entre estacas (incremento) não é um número positivo.");
    try {
        frame.p0 = ParseStationLabel(s.estinicio, *interval, s.rgNotacaoEstaca);
    } catch (const std::exception&) {
        throw DrawingInputError("A estaca inicial (estinicio) não é uma estaca: \"" + s.estinicio + "\".");
    }

    std::vector<std::string> skipped;
    const std::vector<PlannedStrip> planned = PlanSheetStrips(ReadPlanStations(project), frame, skipped);
    for (const std::string& line : skipped) ui.AddLogLine("Aviso -> " + line);
    PlanLineworkContext linework(project);
    const int sheets = planned.empty() ? 0 : planned.back().sheet;
    std::shared_ptr<const PlanPihs> pihs;
    for (const PlannedStrip& p : planned) {
        ui.SetProgress(p.sheet, sheets + 2);
        PlanStrip strip;
        strip.window = p.layout.window;
        strip.real = p.layout.real;
        strip.rot = p.layout.rot, strip.dX = p.layout.dX, strip.dY = p.layout.dY;
        strip.pStart = p.pStart, strip.pEnd = p.layout.pEnd, strip.xLeft = p.xLeft;
        strip.profileTopY = frame.profileTopY;
        strip.sheetTop = frame.y0 + frame.sheetHeight, strip.sheetBottom = p.sheetBottom;
        strip.paperMm = scale / 1000;
        // Taken before the strip draws anything, so these counts mark where its own objects begin
        // in the shared batch.
        strip.firstPolyline = batch.Polylines().size(), strip.firstText = batch.Texts().size();
        strip.firstCircle = batch.Circles().size(), strip.firstBlock = batch.Blocks().size();
        // Needs the strip's window, shift and turn, which IntoStrip reads.
        strip.metreStationing = SheetMetreStationing(project, strip);
        if (!pihs) pihs = std::make_shared<const PlanPihs>(project.pihgrid);  // read once, with the first strip
        strip.pihs = pihs;

        const PlanLines lines = DrawPlanLinework(linework, ui, strip, batch);
        const auto phase = [&](bool on, const char* status, const auto& draw) {
            if (!on) return;
            ui.SetStatusText(1, status);
            draw();
        };
        // The slope ticks go with the road's lines, before any text: the texts and the
        // grid are then laid out clear of every line of the road.
        phase(s.ttct, "Desenhando Conv. Talude . . .",
              [&] { DrawPlanSlopeTicks(project, strip, lines, heights.station, batch); });
        phase(s.ttdp, "Desenhando PIHs . . .", [&] { DrawPlanPihMarks(project, strip, heights, batch); });
        phase(s.ttest, "Desenhando Estaqueamento . . .", [&] { DrawPlanStations(project, strip, heights, batch); });
        // Comes after the PIH and station texts, which the search for a clear place must already
        // find in the batch.
        phase(s.ttdn, "Desenhando NORTE . . .", [&] { batch.AddBlock(ClearNorthArrow(project, strip, heights, batch)); });
        phase(s.ttdm, "Desenhando Malha . . .", [&] { DrawPlanGrid(project, strip, heights, batch); });
    }
    ui.SetStatusText(1, "");
    if (!skipped.empty()) ui.ShowProcessLog(false);
}

}  // namespace vialtrix
