/*
 * Works out directions, deflections, normals, centres and crossings on the plan from coordinates
 * alone, keeping no state between calls. Azimuth and Distance2D feed the rest: deflections and
 * bisectors start from two azimuths, an arc centre from its chord's length and direction, and the
 * line-circle meeting from such a centre. Angles pass between functions in degrees, except the
 * central angle given to SegmentArcIntersection, which is in radians. The functions that read a
 * grid parse three neighbouring rows and give nothing if one cell fails.
 */
#include "core/geometry/PlaneGeometry.h"

#include <cmath>
#include <numbers>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

long double Pi() { return std::numbers::pi_v<long double>; }
long double DegToRad(long double degrees) { return degrees * Pi() / 180.0L; }
long double RadToDeg(long double radians) { return radians * 180.0L / Pi(); }

// The cosine goes to Norte because azimuths start at north and run clockwise: d = 10 at azimuth 90
// adds 10 to Este and, but for rounding, nothing to Norte. A negative d steps backwards.
PlanPoint PointAlong(long double n, long double e, long double d, long double az) {
    const long double a = DegToRad(az);
    return {n + d * std::cos(a), e + d * std::sin(a)};
}

PlanPoint PointAlong(const PlanPoint& from, long double d, long double az) { return PointAlong(from.N, from.E, d, az); }

long double Azimuth(long double n1, long double e1, long double n2, long double e2) {
    const long double dE = e2 - e1;
    const long double dN = n2 - n1;
    // Coincident points have no direction and answer 0, which a caller cannot tell from due north.
    if (dN == 0 && dE == 0) return 0;
    if (dE == 0) return dN < 0 ? 180 : 0;
    if (dN == 0) return dE > 0 ? 90 : 270;
    // The acute angle from the north-south axis; the signs then pick the quadrant. dE = -1, dN = 1
    // gives a = 45 and an azimuth of 315.
    const long double a = RadToDeg(std::fabs(std::atan(dE / dN)));
    if (dE < 0 && dN > 0) return 360 - a;
    if (dE < 0 && dN < 0) return 180 + a;
    if (dE > 0 && dN < 0) return 180 - a;
    return a;
}

long double Distance2D(long double n1, long double e1, long double n2, long double e2) {
    const long double d = std::sqrt((n1 - n2) * (n1 - n2) + (e1 - e2) * (e1 - e2));
    // An overflow or NaN becomes 0, which reads as coincident points.
    return std::isfinite(d) ? d : 0;
}

long double DeflectionFromAzimuths(long double in, long double out) {
    long double d = out - in;
    // Handles turns across north. From 350 to 10 the difference -340 becomes 20, a right turn;
    // from 10 to 350 it becomes 700, then 340 in the loop and -20 below, a left turn.
    if (std::fabs(out - in) > 180) d = out + 360 - in;
    while (d >= 360) d -= 360;
    if (d > 180) d = -(360 - d);
    return d;
}

long double DeflectionOf3Points(long double n1, long double e1, long double n2, long double e2, long double n3,
                                long double e3) {
    return DeflectionFromAzimuths(Azimuth(n1, e1, n2, e2), Azimuth(n2, e2, n3, e3));
}

namespace {

// Norte and Este of rows row-1, row, row+1 of a grid; nothing when one is unreadable.
bool ReadThreePoints(const StringGrid& grid, int row, int colN, int colE, long double n[3], long double e[3]) {
    // Stops at the first bad cell with the later elements still unset, so the arrays must not be
    // used after false.
    for (int i = 0; i < 3; ++i) {
        if (!TryStrToFloatDot(grid.Cell(colN, row - 1 + i), n[i])) return false;
        if (!TryStrToFloatDot(grid.Cell(colE, row - 1 + i), e[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<long double> DeflectionAtPIH(const StringGrid& pihgrid, int row, Ui& ui) {
    long double n[3], e[3];
    if (!ReadThreePoints(pihgrid, row, pih::kNorte, pih::kEste, n, e)) {
        ui.AddLogLine("Erro -> Não encontrada as coordenadas entre os PIHs " + pihgrid.Cell(pih::kName, row - 1) +
                      " , " + pihgrid.Cell(pih::kName, row) + " e " + pihgrid.Cell(pih::kName, row + 1));
        ui.AddLogLine("------> Cálculo do Estaqueamento Abortado. <------");
        return std::nullopt;
    }
    return DeflectionOf3Points(n[0], e[0], n[1], e[1], n[2], e[2]);
}

long double BisectorAzimuthOf(const PlanPoint& previous, const PlanPoint& vertex, const PlanPoint& next) {
    const long double g = Azimuth(previous.N, previous.E, vertex.N, vertex.E);
    long double f = Azimuth(vertex.N, vertex.E, next.N, next.E);
    // Without this the mean of 350 and 10 would be 180, pointing backwards; with 370 it is 360,
    // and the normal comes out at 90.
    if (std::fabs(f - g) > 180) f += 360;
    return Below360((g + f) / 2 + 90);
}

std::optional<long double> BisectorAzimuth(int row, int colNorte, int colEste, const StringGrid& grid) {
    long double n[3], e[3];
    if (!ReadThreePoints(grid, row, colNorte, colEste, n, e)) return std::nullopt;
    return BisectorAzimuthOf({n[0], e[0]}, {n[1], e[1]}, {n[2], e[2]});
}

PlanPoint ArcCentre(long double n1, long double e1, long double n2, long double e2, long double r) {
    const long double c = Distance2D(n1, e1, n2, e2);
    // Distance from the chord's midpoint to the centre, by Pythagoras: a chord of 6 with r = 5
    // gives h = 4. A negative r flips h, putting the centre left of 1->2.
    long double h = std::sqrt(std::fabs(r * r - (c / 2) * (c / 2)));
    if (r < 0) h = -h;
    const long double g = DegToRad(Below360(Azimuth(n1, e1, n2, e2) + 90));
    return {n1 + (n2 - n1) / 2 + h * std::cos(g), e1 + (e2 - e1) / 2 + h * std::sin(g)};
}

namespace {

bool SamePoint(const PlanPoint& a, const PlanPoint& b) {
    return std::fabs(a.E - b.E) < 0.001L && std::fabs(a.N - b.N) < 0.001L;
}

// num / den, or 0 when either is 0.
long double Ratio(long double num, long double den) { return (num == 0 || den == 0) ? 0 : num / den; }

}  // namespace

std::optional<PlanPoint> SegmentCrossing(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p3,
                                         const PlanPoint& p4) {
    // Shared ends must be settled first: p1 equal to p3 makes both parameters 0, which the test
    // below takes as no crossing.
    if (SamePoint(p2, p3) || SamePoint(p2, p4)) return p2;
    if (SamePoint(p1, p3) || SamePoint(p1, p4)) return p1;
    const long double den = (p4.E - p3.E) * (p2.N - p1.N) - (p4.N - p3.N) * (p2.E - p1.E);
    const long double ua = Ratio((p4.E - p3.E) * (p3.N - p1.N) - (p4.N - p3.N) * (p3.E - p1.E), den);
    const long double ub = Ratio((p2.E - p1.E) * (p3.N - p1.N) - (p2.N - p1.N) * (p3.E - p1.E), den);
    // Parallel segments have den = 0, so Ratio turns both parameters into 0 and they leave here.
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1 || (ua == 0 && ub == 0)) return std::nullopt;
    const long double a1 = -(p2.N - p1.N), b1 = p2.E - p1.E, c1 = -a1 * p1.E - b1 * p1.N;
    const long double a2 = -(p4.N - p3.N), b2 = p4.E - p3.E, c2 = -a2 * p3.E - b2 * p3.N;
    // Equals -den, so it cannot be a true zero once the parallel case has left.
    const long double d = a1 * b2 - a2 * b1;
    return PlanPoint{-(a1 * c2 - a2 * c1) / d, -(c1 * b2 - b1 * c2) / d};
}

std::optional<PlanPoint> SegmentArcIntersection(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p3,
                                                const PlanPoint& p4, long double delta, bool wholeLine) {
    const long double dE = p2.E - p1.E, dN = p2.N - p1.N;
    const long double a = dE * dE + dN * dN;
    const long double s = std::sin(delta / 2);
    // A zero-length line or a zero central angle has no circle to meet.
    if (a == 0 || s == 0) return std::nullopt;
    const long double chord = Distance2D(p3.N, p3.E, p4.N, p4.E);
    // The radius takes the sign of delta, and with it ArcCentre picks the side of the chord.
    const long double r = (chord / 2) / s;
    const PlanPoint c = ArcCentre(p3.N, p3.E, p4.N, p4.E, r);
    const long double t0 = ((c.E - p1.E) * dE + (c.N - p1.N) * dN) / a;
    if (!wholeLine && (t0 < 0 || t0 > 1 || t0 > std::fabs(r))) return std::nullopt;
    const long double b = 2 * (dE * (p1.E - c.E) + dN * (p1.N - c.N));
    // Squared distance from p1 to the centre less the squared radius: negative when p1 is inside
    // the circle.
    const long double k = c.E * c.E + c.N * c.N + p1.E * p1.E + p1.N * p1.N - 2 * (c.E * p1.E + c.N * p1.N) - r * r;
    const long double disc = b * b - 4 * a * k;
    if (disc < 0) return std::nullopt;
    const long double t1 = (-b + std::sqrt(disc)) / (2 * a);
    const long double t2 = (-b - std::sqrt(disc)) / (2 * a);
    const PlanPoint q1{p1.N + t1 * dN, p1.E + t1 * dE};
    const PlanPoint q2{p1.N + t2 * dN, p1.E + t2 * dE};
    const long double d1 = Distance2D(p1.N, p1.E, q1.N, q1.E);
    const long double d2 = Distance2D(p1.N, p1.E, q2.N, q2.E);
    // On a tie q2 wins, the root with the smaller parameter.
    return d1 < d2 ? q1 : q2;
}

long double PointLineDistance(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p) {
    const long double len = std::hypot(p2.E - p1.E, p2.N - p1.N);
    if (len == 0) return 1e38L;
    // The cross product over the length: for a line running north, a point 3 m to the east gives
    // +3.
    return -((p2.E - p1.E) * (p.N - p1.N) - (p.E - p1.E) * (p2.N - p1.N)) / len;
}

long double GradePercent(long double x1, long double z1, long double x2, long double z2) {
    if (x1 == x2) return 0;
    // The absolute run makes the sign follow the elevations alone: from x = 10, z = 5 to x = 0, z
    // = 6 is +10.
    return (z2 - z1) / std::fabs(x2 - x1) * 100;
}

TextPlacement TextAngleFromAzimuth(long double azimuth) {
    // Turns a clockwise angle from north into a counterclockwise one from east: azimuth 0 gives
    // 90.
    long double a = std::fabs(azimuth - 450);
    if (a > 360) a -= 360;
    TextPlacement t;
    // Text that would read upside down is turned: azimuth 225 gives 225, drawn at 45. Exactly 90
    // and 270 stay upright.
    if (a > 90 && a < 270) {
        a = Below360(a + 180);
        t.Turned = 2;
        t.Justification = 3;
    }
    t.Angle = a;
    return t;
}

// Corrects by one turn at most, so inputs from -360 to 720 end in [0, 360]. Exactly 360 stays 360,
// unlike in Below360.
long double NormalizeDegrees(long double angle) {
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    return angle;
}

long double Below360(long double angle) { return angle >= 360 ? angle - 360 : angle; }

}  // namespace vialtrix
