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

PlanPoint PointAlong(long double n, long double e, long double d, long double az) {
    const long double a = DegToRad(az);
    return {n + d * std::cos(a), e + d * std::sin(a)};
}

long double Azimuth(long double n1, long double e1, long double n2, long double e2) {
    const long double dE = e2 - e1;
    const long double dN = n2 - n1;
    if (dN == 0 && dE == 0) return 0;
    if (dE == 0) return dN < 0 ? 180 : 0;
    if (dN == 0) return dE > 0 ? 90 : 270;
    const long double a = RadToDeg(std::fabs(std::atan(dE / dN)));
    if (dE < 0 && dN > 0) return 360 - a;
    if (dE < 0 && dN < 0) return 180 + a;
    if (dE > 0 && dN < 0) return 180 - a;
    return a;
}

long double Distance2D(long double n1, long double e1, long double n2, long double e2) {
    const long double d = std::sqrt((n1 - n2) * (n1 - n2) + (e1 - e2) * (e1 - e2));
    return std::isfinite(d) ? d : 0;
}

long double DeflectionFromAzimuths(long double in, long double out) {
    long double d = out - in;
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
        ui.AddLogLine("Erro -> Não encontrada as coordenadas entre os PIHs " + pihgrid.Cell(pih::kName, row - 1) + " , " +
                      pihgrid.Cell(pih::kName, row) + " e " + pihgrid.Cell(pih::kName, row + 1));
        ui.AddLogLine("------> Cálculo do Estaqueamento Abortado. <------");
        return std::nullopt;
    }
    return DeflectionOf3Points(n[0], e[0], n[1], e[1], n[2], e[2]);
}

long double BisectorAzimuthOf(const PlanPoint& previous, const PlanPoint& vertex, const PlanPoint& next) {
    const long double g = Azimuth(previous.N, previous.E, vertex.N, vertex.E);
    long double f = Azimuth(vertex.N, vertex.E, next.N, next.E);
    if (std::fabs(f - g) > 180) f += 360;
    return Below360((g + f) / 2 + 90);
}

std::optional<long double> BisectorAzimuth(int row, int colNorte, int colEste, const StringGrid& grid) {
    long double n[3], e[3];
    if (!ReadThreePoints(grid, row, colNorte, colEste, n, e)) return std::nullopt;
    return BisectorAzimuthOf({n[0], e[0]}, {n[1], e[1]}, {n[2], e[2]});
}

void ArcCentre(long double n1, long double e1, long double n2, long double e2, long double r, tPt& centre) {
    const long double c = Distance2D(n1, e1, n2, e2);
    long double h = std::sqrt(std::fabs(r * r - (c / 2) * (c / 2)));
    if (r < 0) h = -h;
    const long double g = DegToRad(Below360(Azimuth(n1, e1, n2, e2) + 90));
    centre.Y = n1 + (n2 - n1) / 2 + h * std::cos(g);
    centre.X = e1 + (e2 - e1) / 2 + h * std::sin(g);
}

namespace {

tptLinha NoIntersection() {
    tptLinha r;
    r.X = r.Y = kNoIntersection;
    r.Situacao = 3;
    return r;
}

tptLinha FoundAt(long double x, long double y) {
    tptLinha r;
    r.X = x;
    r.Y = y;
    r.Encontrado = true;
    return r;
}

bool SamePoint(const XY& a, const XY& b) {
    return std::fabs(a.X - b.X) < 0.001L && std::fabs(a.Y - b.Y) < 0.001L;
}

// num / den, or 0 when either is 0.
long double Ratio(long double num, long double den) { return (num == 0 || den == 0) ? 0 : num / den; }

}  // namespace

tptLinha LinePoint(long double x, long double y) {
    tptLinha r;
    r.X = x;
    r.Y = y;
    return r;
}

std::optional<XY> SegmentCrossing(const XY& p1, const XY& p2, const XY& p3, const XY& p4) {
    if (SamePoint(p2, p3) || SamePoint(p2, p4)) return p2;
    if (SamePoint(p1, p3) || SamePoint(p1, p4)) return p1;
    const long double den = (p4.X - p3.X) * (p2.Y - p1.Y) - (p4.Y - p3.Y) * (p2.X - p1.X);
    const long double ua = Ratio((p4.X - p3.X) * (p3.Y - p1.Y) - (p4.Y - p3.Y) * (p3.X - p1.X), den);
    const long double ub = Ratio((p2.X - p1.X) * (p3.Y - p1.Y) - (p2.Y - p1.Y) * (p3.X - p1.X), den);
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1 || (ua == 0 && ub == 0)) return std::nullopt;
    const long double a1 = -(p2.Y - p1.Y), b1 = p2.X - p1.X, c1 = -a1 * p1.X - b1 * p1.Y;
    const long double a2 = -(p4.Y - p3.Y), b2 = p4.X - p3.X, c2 = -a2 * p3.X - b2 * p3.Y;
    const long double d = a1 * b2 - a2 * b1;
    return XY{-(c1 * b2 - b1 * c2) / d, -(a1 * c2 - a2 * c1) / d};
}

tptLinha SegmentIntersection(const tptLinha& p1, const tptLinha& p2, const tptLinha& p3, const tptLinha& p4) {
    const std::optional<XY> x = SegmentCrossing({p1.X, p1.Y}, {p2.X, p2.Y}, {p3.X, p3.Y}, {p4.X, p4.Y});
    return x ? FoundAt(x->X, x->Y) : NoIntersection();
}

tptLinha SegmentArcIntersection(const tptLinha& p1, const tptLinha& p2, const tptLinha& p3, const tptLinha& p4,
                                long double delta, bool wholeLine) {
    const long double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    const long double a = dx * dx + dy * dy;
    const long double s = std::sin(delta / 2);
    // A zero-length line or a zero central angle has no circle to meet.
    if (a == 0 || s == 0) return NoIntersection();
    const long double chord = Distance2D(p3.Y, p3.X, p4.Y, p4.X);
    const long double r = (chord / 2) / s;
    tPt c;
    ArcCentre(p3.Y, p3.X, p4.Y, p4.X, r, c);
    const long double t0 = ((c.X - p1.X) * dx + (c.Y - p1.Y) * dy) / a;
    if (!wholeLine && (t0 < 0 || t0 > 1 || t0 > std::fabs(r))) return NoIntersection();
    const long double b = 2 * (dx * (p1.X - c.X) + dy * (p1.Y - c.Y));
    const long double k =
        c.X * c.X + c.Y * c.Y + p1.X * p1.X + p1.Y * p1.Y - 2 * (c.X * p1.X + c.Y * p1.Y) - r * r;
    const long double disc = b * b - 4 * a * k;
    if (disc < 0) return NoIntersection();
    const long double t1 = (-b + std::sqrt(disc)) / (2 * a);
    const long double t2 = (-b - std::sqrt(disc)) / (2 * a);
    const tptLinha q1 = FoundAt(p1.X + t1 * dx, p1.Y + t1 * dy);
    const tptLinha q2 = FoundAt(p1.X + t2 * dx, p1.Y + t2 * dy);
    const long double d1 = Distance2D(p1.Y, p1.X, q1.Y, q1.X);
    const long double d2 = Distance2D(p1.Y, p1.X, q2.Y, q2.X);
    return d1 < d2 ? q1 : q2;
}

long double PointLineDistancePt(const tPt& p1, const tPt& p2, const tPt& p) {
    const long double len = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
    if (len == 0) return 1e38L;
    return -((p2.X - p1.X) * (p.Y - p1.Y) - (p.X - p1.X) * (p2.Y - p1.Y)) / len;
}

long double PointLineDistanceLinha(const tptLinha& p1, const tptLinha& p2, const tptLinha& p) {
    const long double len = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
    return -((p2.X - p1.X) * (p.Y - p1.Y) - (p.X - p1.X) * (p2.Y - p1.Y)) / len;
}

long double GradePercent(long double x1, long double z1, long double x2, long double z2) {
    if (x1 == x2) return 0;
    return (z2 - z1) / std::fabs(x2 - x1) * 100;
}

TextPlacement TextAngleFromAzimuth(long double azimuth) {
    long double a = std::fabs(azimuth - 450);
    if (a > 360) a -= 360;
    TextPlacement t;
    if (a > 90 && a < 270) {
        a = Below360(a + 180);
        t.Turned = 2;
        t.Justification = 3;
    }
    t.Angle = a;
    return t;
}

long double NormalizeDegrees(long double angle) {
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    return angle;
}

long double Below360(long double angle) { return angle >= 360 ? angle - 360 : angle; }

}  // namespace vialtrix
