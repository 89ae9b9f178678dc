/*
 * Describes nine clothoid curves twice over: as the type and parameters a project is given, and as
 * the curvature pieces and key point lengths expected of them. AlignmentWith writes only the first
 * description into a project, while CurvatureAt and IsSpiralPiece read only the pieces. The two
 * are tied together by hand-worked formulas, so a changed parameter needs its pieces and key
 * lengths changed with it.
 */
#include "support/SpiralCurveFixtures.h"

#include <cmath>
#include <numbers>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"

namespace vialtrix::test {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
long double Rad(long double deg) { return deg * kPi / 180; }

// The oval of the solver test: from its TS heading north, walked by its curvature;
// its PIH is where the walked tangents meet.
CurveCase OvalCase(long double side) {
    // `side` is 1 for a right-hand oval and -1 for a left-hand one. The spiral lengths follow from
    // the clothoid parameters 160, 150 and 120 passed below: 160²/400 = 64, 150² (1/200 - 1/400) =
    // 56.25 and 120²/200 = 72.
    const std::vector<PathPiece> pieces = {Spiral(64, 0, side * 400), Arc(80, side * 400),
                                           Spiral(56.25, side * 400, side * 200), Arc(50, side * 200),
                                           Spiral(72, side * 200, 0)};
    const PathState ts{1000, 2000, 0};
    const auto end = WalkPath(ts, pieces);
    // The forward line through `end` meets the north line through TS at E = 2000.
    const long double b = Rad(end.azimuth);
    // The distance from the PIH to the end of the curve along the forward tangent. The curve turns
    // about 52.8 degrees, so the sine is not zero.
    const long double u = (end.e - 2000) / std::sin(b);
    const PlanPoint pih{end.n - u * std::cos(b), 2000};
    // The first parameter is the tangent length from TS to the PIH, known only after the walk. The
    // entry azimuth is 0, so the end azimuth serves as the deflection. Key lengths are running
    // sums of the pieces: 64 + 80 = 144, then + 56.25 = 200.25.
    return {side > 0 ? "OvalRight" : "OvalLeft",
            "Clotóide Oval",
            {FormatFixed(pih.N - 1000, 18, 9), "160", "400", "150", "200", "120"},
            0,
            end.azimuth,
            pih,
            pieces,
            {{"TS", 0}, {"SC", 64}, {"CO", 144}, {"OC", 200.25}, {"CS", 250.25}, {"ST", 322.25}}};
}

std::vector<CurveCase> AllCases() {
    const long double a40 = Rad(40), a30 = Rad(30), a18 = Rad(18);
    // A spiral between a tangent and radius R turns L / 2R, and the arc turns what remains of the
    // deflection: 300 × 0.6981 - 20 - 40 gives about 149.44 m.
    const long double arc = 300 * (a40 - 40.0L / 600 - 80.0L / 600);             // transition 40/80 at R 300
    // The inverse curve goes the long way round, 320 degrees to the left, to leave 40 degrees to
    // the right. Hence its negative radii beside a positive deflection.
    const long double loop = 150 * (2 * kPi - a40 - 60.0L / 300 - 90.0L / 300);  // inverse 60/90 at R 150
    const long double circ = 300 * (a40 - 60.0L / 600);                          // circular-spiral, Ls 60
    // Without an arc the two spirals must turn the whole deflection, which fixes their common
    // radius: 160 / (2 × 0.5236), about 152.79 m.
    const long double rss = 160 / (2 * a30);                                     // spiral-spiral 60/100
    const long double r18 = 90 / (2 * a18);                                      // single spiral Ls 90
    // Left-hand pieces have negative radii, and a radius of 0 marks the tangent end of a spiral.
    // TransitionLeft can reuse `arc` because swapping the 40 and 80 m spirals leaves their total
    // turning unchanged.
    return {
        {"Transition",
         "Curva de Transição",
         {"300", "40", "80"},
         0,
         40,
         {0, 0},
         {Spiral(40, 0, 300), Arc(arc, 300), Spiral(80, 300, 0)},
         {{"TS", 0}, {"SC", 40}, {"CS", 40 + arc}, {"ST", 120 + arc}}},
        {"TransitionLeft",
         "Curva de Transição",
         {"300", "80", "40"},
         120,
         -40,
         {500, 300},
         {Spiral(80, 0, -300), Arc(arc, -300), Spiral(40, -300, 0)},
         {{"TS", 0}, {"SC", 80}, {"CS", 80 + arc}, {"ST", 120 + arc}}},
        {"InverseTransition",
         "Curva de Transição Inversa",
         {"150", "60", "90"},
         10,
         40,
         {0, 0},
         {Spiral(60, 0, -150), Arc(loop, -150), Spiral(90, -150, 0)},
         {{"TS", 0}, {"SC", 60}, {"CS", 60 + loop}, {"ST", 150 + loop}}},
        {"CircularSpiral",
         "Curva Circular-Espiral",
         {"300", "0", "60"},
         350,
         40,
         {0, 0},
         {Arc(circ, 300), Spiral(60, 300, 0)},
         {{"PC", 0}, {"CS", circ}, {"ST", circ + 60}}},
        {"SpiralSpiral",
         "Curva Espiral-Espiral",
         {"60", "100"},
         200,
         -30,
         {0, 0},
         {Spiral(60, 0, -rss), Spiral(100, -rss, 0)},
         {{"TS", 0}, {"SS", 60}, {"ST", 160}}},
        {"EntrySpiral", "Espiral de Entrada", {"90"}, 45, 18, {0, 0}, {Spiral(90, 0, r18)}, {{"TS", 0}, {"ST", 90}}},
        {"ExitSpiral", "Espiral de Saida", {"90"}, 45, -18, {0, 0}, {Spiral(90, -r18, 0)}, {{"TS", 0}, {"ST", 90}}},
        OvalCase(1),
        OvalCase(-1),
    };
}

}  // namespace

Project AlignmentWith(const CurveCase& c) {
    Project p;
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    // The sum can leave the range of a full circle, as with a left-hand curve entered at azimuth
    // 0.
    const long double azOut = NormalizeDegrees(c.azimuthIn + c.deflection);
    const PlanPoint pts[] = {PointAlong(c.pih.N, c.pih.E, -700, c.azimuthIn), c.pih,
                             PointAlong(c.pih.N, c.pih.E, 700, azOut)};
    StringGrid& g = p.pihgrid;
    g.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, "P" + std::to_string(r));
        g.SetCell(pih::kNorte, r, FormatFixed(pts[r - 1].N, 18, 9));
        g.SetCell(pih::kEste, r, FormatFixed(pts[r - 1].E, 18, 9));
    }
    g.SetCell(pih::kCurveType, 2, c.type);
    // Parameters fill the columns from 11 on in the order of the case, so the oval's six take
    // columns 11 to 16. Only P2 carries a curve.
    for (size_t i = 0; i < c.parameters.size(); ++i) g.SetCell(11 + static_cast<int>(i), 2, c.parameters[i]);
    return p;
}

// Signed curvature at s metres along the pieces.
long double CurvatureAt(const std::vector<PathPiece>& pieces, long double s) {
    for (const PathPiece& p : pieces) {
        // Curvature varies linearly along a piece, so 20 m into a 40 m piece it is the mean of the
        // two ends. A joint counts as the end of the earlier piece; beyond the last piece the
        // result is 0.
        if (s <= p.length) return p.curvatureStart + (p.curvatureEnd - p.curvatureStart) * s / p.length;
        s -= p.length;
    }
    return 0;
}

bool IsSpiralPiece(const std::vector<PathPiece>& pieces, long double s) {
    for (const PathPiece& p : pieces) {
        // A joint belongs to the piece that follows, unlike in CurvatureAt: at 40 m the Transition
        // case is already on its arc and gives false. The very end of the curve gives false as
        // well.
        if (s < p.length) return p.curvatureStart != p.curvatureEnd;
        s -= p.length;
    }
    return false;
}

std::vector<CurveCase> SpiralCurveCases() { return AllCases(); }

}  // namespace vialtrix::test
