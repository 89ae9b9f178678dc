/*
 * Builds the contents of three listings, of horizontal curves, vertical curves and the alignment,
 * from the project's PIH, PIV and station tables. Each report takes its header from
 * CurveReportFrame, sets its column layouts and appends one entry per table row from row 1 on; the
 * number that opens a line is its index in those layouts, and its cells follow that layout's
 * column order. Horizontal curves go through SolveReportedCurve, where the solver's variant
 * selects a Reported overload, so that the different curve types come out as one ReportedCurve. An
 * optional left empty there reaches the page as a blank cell.
 */
#include "core/reports/CurveReports.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>

#include "core/common/CellText.h"
#include "core/common/Angles.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/geometry/horizontal/PihCurve.h"
#include "core/geometry/profile/Profile.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// Columns of the tables the reports read.

// Report margins, mm: 20 at the left, 10 elsewhere; the widest listing's 180 mm of
// columns fill an A4 page between them.
constexpr ReportMargins kCurveReportMargins{20, 10, 10, 10};

// The three overloads give table cells, computed values and optional values the same format, so
// figures from either source line up in a column.
std::string Number(std::string_view cell) { return FormatField(cell, 15, 0, 3); }
std::string Number(long double value) { return FormatRealField(value, 15, 0, 3); }
// No value prints as a blank cell, which keeps "the type has none" apart from a figure of zero.
std::string Number(const std::optional<long double>& value) { return value ? Number(*value) : std::string(); }

CurveKeyPoint Key(const char* tag, long double n, long double e) { return {tag, n, e}; }

// Works on whatever carries a `status`. CircularSpiralSolution keeps its status one level down, so
// its overload passes `s.curve` instead of the solution itself.
bool Solved(const auto& solution) { return solution.status == CurveStatus::Ok; }

// What the reports print of each curve type; not solved where its solver refused it.
ReportedCurve Reported(std::monostate) { return {}; }

// The braces fill ReportedCurve by position: solved, radius, development, tangent, the same three
// for a second arc, key points, alignment development. An empty {} holds the place of a figure the
// type lacks; a field inserted in the struct shifts the values in these lists.
ReportedCurve Reported(const CircularSolution& s) {
    if (!Solved(s)) return {};
    const CircularElements& a = s.elements;
    return {true,       a.Radius, a.ArcLength, a.Tangent,
            {},         {},       {},          {Key("PC=", a.PcN, a.PcE), Key("PT=", a.PtN, a.PtE)},
            a.ArcLength};
}

// Spiral, arc, spiral: the horizontal report's development is the arc alone, the
// alignment's the arc and both spirals.
ReportedCurve Reported(const TransitionSolution& s) {
    // With an arc of 100 and two spirals of 40, the horizontal report prints 100 and the alignment
    // report 180. The tangent stays empty.
    if (!Solved(s)) return {};
    const TransitionElements& t = s.elements;
    return {true,
            t.Radius,
            t.CircularLength,
            {},
            {},
            {},
            {},
            {Key("TS=", t.Entry.N1, t.Entry.E1), Key("SC=", t.Entry.N2, t.Entry.E2), Key("CS=", t.Exit.N1, t.Exit.E1),
             Key("ST=", t.Exit.N2, t.Exit.E2)},
            t.CircularLength + t.Entry.Ls + t.Exit.Ls};
}

// The only spiral point pair comes from the exit block, CS to ST; the entry block gives just its
// first point, the PC. No alignment development is set, so that cell stays blank in the alignment
// report.
ReportedCurve Reported(const CircularSpiralSolution& s) {
    if (!Solved(s.curve)) return {};
    const TransitionElements& t = s.curve.elements;
    return {true,
            t.Radius,
            t.CircularLength,
            {},
            {},
            {},
            {},
            {Key("PC=", t.Entry.N1, t.Entry.E1), Key("CS=", t.Exit.N1, t.Exit.E1), Key("ST=", t.Exit.N2, t.Exit.E2)},
            {}};
}

// The curves whose reports give key points and the alignment's development only.
ReportedCurve KeyPointsOnly(std::vector<CurveKeyPoint> keyPoints, long double development) {
    // Radius, development and tangent stay empty, so the curve's own line in the horizontal report
    // shows only its type and deflection, and the key points follow below it.
    ReportedCurve c;
    c.solved = true;
    c.keyPoints = std::move(keyPoints);
    c.alignmentDevelopment = development;
    return c;
}

ReportedCurve Reported(const Compound2Solution& s) {
    if (!Solved(s)) return {};
    const Compound2Elements& k = s.elements;
    return KeyPointsOnly({Key("PC=", k.PcN, k.PcE), Key("PCC=", k.PccN, k.PccE), Key("PT=", k.PtN, k.PtE)},
                         k.ArcLength1 + k.ArcLength2);
}

ReportedCurve Reported(const Compound3Solution& s) {
    if (!Solved(s)) return {};
    const Compound3Elements& k = s.elements;
    return KeyPointsOnly({Key("PC=", k.PcN, k.PcE), Key("PCC1=", k.Pcc1N, k.Pcc1E), Key("PCC2=", k.Pcc2N, k.Pcc2E),
                          Key("PT=", k.PtN, k.PtE)},
                         k.ArcLength1 + k.ArcLength2 + k.ArcLength3);
}

// The point where the arcs meet is listed once, from the end of the first arc, under the double
// tag "PT=PC=".
ReportedCurve Reported(const ReverseSolution& s) {
    if (!Solved(s)) return {};
    const ReverseCurveElements& r = s.elements;
    return KeyPointsOnly({Key("PC=", r.First.PcN, r.First.PcE), Key("PT=PC=", r.First.PtN, r.First.PtE),
                          Key("PT=", r.Second.PtN, r.Second.PtE)},
                         r.First.ArcLength + r.Second.ArcLength);
}

ReportedCurve Reported(const SpiralSpiralSolution& s) {
    if (!Solved(s)) return {};
    const SpiralSpiralElements& k = s.elements;
    return KeyPointsOnly(
        {Key("TS=", k.First.N1, k.First.E1), Key("SS=", k.First.N2, k.First.E2), Key("ST=", k.Second.N2, k.Second.E2)},
        k.First.Ls + k.Second.Ls);
}

ReportedCurve Reported(const SingleSpiralSolution& s) {
    if (!Solved(s)) return {};
    const SpiralBlock& b = s.elements.Spiral;
    return KeyPointsOnly({Key("TS=", b.N1, b.E1), Key("ST=", b.N2, b.E2)}, b.Ls);
}

// The oval clothoid: both radii and tangents, its six points from TS to ST.
ReportedCurve Reported(const OvalClothoidSolution& s) {
    // The only overload that fills `radius2`, which is what makes PihEntry print a second line.
    // The alignment development is left empty.
    if (!Solved(s)) return {};
    const OvalClothoidElements& o = s.elements;
    return {true,
            o.Arc1.Radius,
            o.Arc1.ArcLength,
            o.Entry.Tangent,
            o.Arc2.Radius,
            o.Arc2.ArcLength,
            o.Exit.Tangent,
            {Key("TS=", o.Entry.N1, o.Entry.E1), Key("SC=", o.Entry.N2, o.Entry.E2),
             Key("CO=", o.Connecting.N1, o.Connecting.E1), Key("OC=", o.Connecting.N2, o.Connecting.E2),
             Key("CS=", o.Exit.N1, o.Exit.E1), Key("ST=", o.Exit.N2, o.Exit.E2)},
            {}};
}

}  // namespace

// Three refusals end in the same default ReportedCurve, with `solved` false and no figures: no
// usable neighbours around the row, no curve from SolvePihCurve, or a solver status other than Ok.
// Callers can therefore print the result without testing it. An alternative added to
// PihCurveSolution needs its own Reported overload for the visit.
ReportedCurve SolveReportedCurve(const StringGrid& pih, int row, long double deflection) {
    const auto place = ReadPihNeighbourhood(pih, row);
    if (!place) return {};
    const auto value = [&](int col) { return TryCellNumber(pih, col, row); };
    const std::optional<PihCurveSolution> curve = SolvePihCurve(pih, row, deflection, *place, value);
    if (!curve) return {};
    return std::visit([](const auto& solution) { return Reported(solution); }, *curve);
}

std::string ExtensionText(const StringGrid& est) {
    const long double first = CellNumber(est, kStationTableName, est::kProgressiva, 1);
    const long double last = CellNumber(est, kStationTableName, est::kProgressiva, est.RowCount() - 1);
    return RoadLengthText(first, last);
}

namespace {

// The page header and footer the three reports share.
ReportContent CurveReportFrame(const Project& p, const char* title, const ReportClock& clock) {
    // `clock` is called once per report. ExtensionText reads the first and last stations while the
    // header is being made, so a progressiva there that is not a number ends any of the three
    // reports before its first entry.
    ReportContent c;
    c.title = title;
    c.company = p.NomeEmpresa;
    c.footerCompany = p.NomeEmpresa;
    c.date = "Data: " + ReportDateText(clock());
    c.informationLines = {"Município: " + p.Edit3, "Microbacia: " + p.Edit57, "Trecho: " + p.Edit4,
                          "Arquivo: " + p.ArquivoProjeto, "Extensão: " + ExtensionText(p.estgrid)};
    c.margins = kCurveReportMargins;
    return c;
}

// Widths and height are in mm. The widths of a full-width layout must add up to no more than 180;
// the PIH line's 16+48+22+22+20+17+17+18 is exactly that.
ReportLineLayout Layout(std::initializer_list<std::pair<const char*, double>> columns, double height) {
    ReportLineLayout layout;
    for (auto [title, width] : columns) layout.columns.push_back({title, width, ReportAlign::Center});
    layout.height = height;
    return layout;
}

// The signed decimal degrees are first turned into a degrees-minutes-seconds number, the form that
// FormatAngleText is given.
std::string DeflectionText(long double degrees) { return FormatAngleText(DegToDmsNumber(4, degrees), 1, 15); }

// "INÍCIO", "FINAL" or "SEM CURVA" for a row without a curve.
std::string NoCurveType(int row, int rowCount) {
    // The first row is tested before the last, so a table with a single data row prints "INÍCIO".
    if (row == 1) return "INÍCIO";
    if (row == rowCount - 1) return "FINAL";
    return "SEM CURVA";
}

// A curve is given when its first parameter holds something other than "*...",
// on a row that has rows before and after it.
bool HasCurve(const StringGrid& grid, int col, int row) {
    // With RowCount() 6 the data rows are 1 to 5, and only rows 2 to 4 can have a curve. Both the
    // PIH and the PIV tables use this test, each with the column of its own first parameter.
    return HoldsValue(grid.Cell(col, row)) && row > 1 && row < grid.RowCount() - 1;
}

// Horizontal-curves report line layouts.
constexpr int kPihLine = 0, kKeyPointLine = 1;

// Starts from the cells of a row without a curve and overwrites them once a deflection is known.
// `r` must be a data row, from 1 to RowCount() − 1.
ReportEntry PihEntry(const Project& p, int r, Ui& ui) {
    const StringGrid& pih = p.pihgrid;
    const StringGrid& est = p.estgrid;
    std::vector<std::string> cells{"PIH-" + pih.Cell(pih::kName, r),
                                   NoCurveType(r, pih.RowCount()),
                                   Number(pih.Cell(pih::kNorte, r)),
                                   Number(pih.Cell(pih::kEste, r)),
                                   "",
                                   "",
                                   "",
                                   ""};
    ReportEntry entry;
    // DeflectionAtPIH is asked only for rows that have a curve, so the end rows, which lack a
    // neighbour, never reach it. When it gives nothing the PIH prints as a row without a curve.
    const auto deflection = HasCurve(pih, pih::kParam1, r) ? DeflectionAtPIH(pih, r, ui) : std::nullopt;
    if (!deflection) {
        entry.lines.push_back({kPihLine, std::move(cells)});
        return entry;
    }
    cells[1] = pih.Cell(pih::kCurveType, r);
    cells[4] = DeflectionText(*deflection);
    // If the curve can't be solved, the type and deflection already set still print, the three
    // figures are blank and no key points follow.
    const ReportedCurve curve = SolveReportedCurve(pih, r, *deflection);
    cells[5] = Number(curve.radius);
    cells[6] = Number(curve.development);
    cells[7] = Number(curve.tangent);
    entry.lines.push_back({kPihLine, std::move(cells)});
    // The second arc goes under the same columns as the first, with the name, type, coordinates
    // and deflection left blank.
    if (curve.radius2)
        entry.lines.push_back(
            {kPihLine,
             {"", "", "", "", "", Number(curve.radius2), Number(curve.development2), Number(curve.tangent2)}});
    for (const CurveKeyPoint& k : curve.keyPoints) {
        // Row 0 means that no station lies on the point; the grade cell is then blank, while the
        // point's coordinates still print from the solved curve.
        const int row = StationRowAtPoint(est, k.norte, k.este);
        entry.lines.push_back({kKeyPointLine,
                               {k.tag + StationNameAtPoint(est, k.norte, k.este), Number(k.norte), Number(k.este),
                                row != 0 ? est.Cell(est::kGrade, row) : std::string()}});
    }
    return entry;
}

}  // namespace

ReportContent HorizontalCurvesReport(const Project& p, const ReportClock& clock, Ui& ui) {
    ReportContent c = CurveReportFrame(p, kHorizontalCurvesReportTitle, clock);
    // The order here must match kPihLine and kKeyPointLine, which index this list, and the columns
    // must match the cells PihEntry builds.
    c.layouts = {Layout({{"PIH", 16},
                         {"Tipo da Curva", 48},
                         {"Norte (y)", 22},
                         {"Este (x)", 22},
                         {"A.C.", 20},
                         {"Raio", 17},
                         {"Desenv.", 17},
                         {"Tangente", 18}},
                        5),
                 Layout({{"Estacas", 62}, {"Norte (y)", 22}, {"Este (x)", 22}, {"Cota Greide", 23}}, 4.5)};
    c.headerLayouts = {kPihLine, kKeyPointLine};
    for (int r = 1; r < p.pihgrid.RowCount(); ++r) c.entries.push_back(PihEntry(p, r, ui));
    return c;
}

namespace {

// Grade (%) of a pivgrid row, 0 when not a number.
long double Grade(const StringGrid& piv, int row) { return CellNumberOr(piv, piv::kGrade, row, 0); }

// "PCV=label", progressiva and elevation of the end of a vertical curve at
// progressiva `at`. Where no station lies on the point, its own progressiva and
// grade elevation.
std::array<std::string, 3> CurveEnd(Project& p, const char* name, long double at, long double elevation) {
    // The point's Y is the norte and its X the este, hence the order of the arguments to
    // StationRowAtPoint.
    const tPonto point = PointAtProgressiva(p, name, false, at);
    const int row = StationRowAtPoint(p.estgrid, point.Y, point.X);
    const std::string label = std::string(name) + "=" + point.Rotulo;
    // A station on the point wins over the computed figures, so the report repeats what the
    // stations table shows.
    if (row != 0)
        return {label, Number(p.estgrid.Cell(est::kProgressiva, row)), Number(p.estgrid.Cell(est::kGrade, row))};
    return {label, Number(at), Number(elevation)};
}

// The grade's elevation at progressiva `at`, as the grade calculation gives it from
// the PIVs' progressivas and elevations: a curve's end lies on its tangents, whose
// rounded "Rampa %" cells would put it millimetres off. `byCells` (the elevation
// worked from those cells) where the PIVs give no grade there.
long double GradeElevation(const Project& p, long double at, long double byCells) {
    // `byCells` serves two cases: a progressiva for which the profile has no elevation, and a
    // ConversionError while the profile is read from the PIV table. Either way the report goes on.
    try {
        return p.pivsProfile.Of(p.pivgrid).ElevationAt(at).value_or(byCells);
    } catch (const ConversionError&) {
        return byCells;
    }
}

std::string ParameterText(const char* name, long double value, int decimals) {
    return std::string(name) + FormatRealField(value, 10, 0, decimals);
}

// Gives one line for a PIV without a curve, and a second one with PCV and PTV when it has one.
ReportEntry PivEntry(Project& p, int r) {
    const StringGrid& piv = p.pivgrid;
    const int rows = piv.RowCount();
    std::vector<std::string> line{"PIV-" + piv.Cell(piv::kName, r),
                                  NoCurveType(r, rows),
                                  Number(piv.Cell(piv::kProgressiva, r)),
                                  Number(piv.Cell(piv::kElevation, r)),
                                  "",
                                  "",
                                  "",
                                  "",
                                  ""};
    // The first and last PIVs have a grade on one side only, so their i is left blank even though
    // the lines below still compute it.
    const bool inner = r > 1 && r < rows - 1;
    // A row's grade is that of the stretch leaving its PIV, so the entering grade comes from the
    // row above. Grades of 2% and −3% give i = (−3 − 2) / 100 = −0.05.
    const long double g1 = Grade(piv, r - 1), g2 = Grade(piv, r);
    const long double i = (g2 - g1) / 100;
    const std::string iText = inner ? ParameterText("i=", i, 3) : std::string();
    line[4] = iText;
    if (!HasCurve(piv, piv::kL1, r)) return {{{0, std::move(line)}}};
    const long double L1 = CellNumberOr(piv, piv::kL1, r, 0), L2 = CellNumberOr(piv, piv::kL2, r, 0);
    line[1] = piv.Cell(piv::kCurveType, r);
    std::string eText, kText;
    // Without a change of grade there is no e or k to print. With L1 = L2 = 50 and grades of 2%
    // and −3%, e = 2500 · 5 / (200 · 100) = 0.625 and k = −0.05 / 200 = −0.00025; e is positive
    // over a crest.
    if (i != 0) {
        eText = ParameterText("e=", L1 * L2 * (g1 - g2) / (200 * (L1 + L2)), 3);
        kText = ParameterText("k=", i / (2 * (L1 + L2)), 5) + " ";
    }
    // Both branches fill the five cells from index 4 on, replacing the i put there earlier.
    // Unequal lengths take two cells and push i, e and k one column right, the last into the
    // untitled column; equal ones print as one total, 50 and 50 as L = 100. The temporary array
    // lives until the end of the statement, long enough for the copy.
    if (L1 != L2)
        std::copy_n(std::array{"L1=" + Number(L1), "L2=" + Number(L2), iText, eText, kText}.begin(), 5,
                    line.begin() + 4);
    else
        std::copy_n(std::array{"L=" + Number(L1 + L2), iText, eText, kText, std::string()}.begin(), 5,
                    line.begin() + 4);
    const long double progressiva = CellNumberOr(piv, piv::kProgressiva, r, 0);
    const long double elevation = CellNumberOr(piv, piv::kElevation, r, 0);
    // The fallback elevations run along the tangents from the PIV: at elevation 100, with L1 = L2
    // = 50 and grades of 2% and −3%, the PCV is at 100 − 1 = 99 and the PTV at 100 − 1.5 = 98.5.
    const auto pcv =
        CurveEnd(p, "PCV", progressiva - L1, GradeElevation(p, progressiva - L1, elevation - g1 * L1 / 100));
    const auto ptv =
        CurveEnd(p, "PTV", progressiva + L2, GradeElevation(p, progressiva + L2, elevation + g2 * L2 / 100));
    return {{{0, std::move(line)}, {1, {pcv[0], pcv[1], pcv[2], ptv[0], ptv[1], ptv[2]}}}};
}

}  // namespace

// The project is not const here because PointAtProgressiva, called through PivEntry, takes it by
// plain reference.
ReportContent VerticalCurvesReport(Project& p, const ReportClock& clock, Ui&) {
    ReportContent c = CurveReportFrame(p, kVerticalCurvesReportTitle, clock);
    c.layouts = {Layout({{"PIV", 14},
                         {"Tipo da Curva", 24},
                         {"Progressiva", 23},
                         {"Cota", 17},
                         {"(L)", 21},
                         {"(i)", 19},
                         {"(e)", 19},
                         {"(k)", 22},
                         {"", 21}},
                        5),
                 Layout({{"Estaca PCV", 36},
                         {"Progressiva", 24},
                         {"Cota", 24},
                         {"Estaca PTV", 36},
                         {"Progressiva", 24},
                         {"Cota", 24}},
                        4.5)};
    c.headerLayouts = {0, 1};
    for (int r = 1; r < p.pivgrid.RowCount(); ++r) c.entries.push_back(PivEntry(p, r));
    return c;
}

namespace {

// The PIH a station carries a key point of; −1 when its cell is not one whole number.
int StationPih(const StringGrid& est, int row) {
    // The whole trimmed text must be used up: "12" gives 12, but "12.5" stops at the point and
    // gives −1, as do an empty cell and a number too large for int. A negative number comes back
    // as it is, and the caller refuses anything not above 0.
    const std::string text = Trim(est.Cell(est::kPihIndex, row));
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

}  // namespace

ReportContent AlignmentReport(const Project& p, const ReportClock& clock, Ui& ui) {
    ReportContent c = CurveReportFrame(p, kAlignmentReportTitle, clock);
    c.layouts = {Layout({{"Estaca", 20},
                         {"Descrição", 22},
                         {"Norte (y)", 27},
                         {"Este (x)", 25},
                         {"Cota", 18},
                         {"A.C.", 24},
                         {"Raio", 22},
                         {"Desenv.", 22}},
                        4.5)};
    c.headerLayouts = {0};
    const StringGrid& est = p.estgrid;
    const StringGrid& pih = p.pihgrid;
    // A curve has several key points: each is solved once.
    std::vector<std::optional<std::optional<long double>>> developments(static_cast<std::size_t>(pih.RowCount()));
    // The maximum below keeps an empty table from turning a negative count into a huge reserve.
    const int last = est.RowCount() - 1;
    c.entries.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        std::vector<std::string> cells{est.Cell(est::kLabel, r),          est.Cell(est::kDescription, r),
                                       Number(est.Cell(est::kNorte, r)),  Number(est.Cell(est::kEste, r)),
                                       Number(est.Cell(est::kGround, r)), "",
                                       Number(est.Cell(est::kRadius, r)), ""};
        // The last station is never matched to a PIH, so it shows no deflection or development,
        // but its radius cell prints as it stands.
        const int pihRow = r < last ? StationPih(est, r) : 0;
        // Other stations keep their radius only where they carry a key point of a PIH.
        if (r < last && pihRow <= 0) cells[6].clear();
        // The upper bound also keeps `pihRow` within `developments`, which has one place per row
        // of the PIH table.
        const auto deflection = pihRow > 0 && pihRow < pih.RowCount() ? DeflectionAtPIH(pih, pihRow, ui) : std::nullopt;
        if (deflection) {
            cells[5] = DeflectionText(*deflection);
            // A first parameter that is 0 or not a number leaves the development blank, while the
            // deflection still prints.
            const long double v = CellNumberOr(pih, pih::kParam1, pihRow, 0);
            // The outer optional tells whether the PIH was solved already, the inner one whether
            // its curve has a development. Storing an empty result still sets the outer one, so
            // such a curve is not solved again at its next key point, and the dereference below
            // has a value whenever `v` is not 0.
            auto& development = developments[static_cast<std::size_t>(pihRow)];
            if (v != 0 && !development) development = SolveReportedCurve(pih, pihRow, *deflection).alignmentDevelopment;
            if (v != 0) cells[7] = Number(*development);
        }
        c.entries.push_back({{{0, std::move(cells)}}});
    }
    return c;
}

}  // namespace vialtrix
