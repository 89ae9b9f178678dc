#pragma once
// Plane geometry under every curve solver, station generator and station lookup.
// Coordinates are Norte (N, y) and Este (E, x) in metres; azimuths are degrees
// clockwise from north in [0, 360); deflections are signed degrees, positive when
// the direction turns right. Point arguments come as (N, E) pairs.
#include <optional>
#include <string>

namespace vialtrix {

class StringGrid;
class Ui;

// The "none" sentinel of an intersection that was not found.
inline constexpr long double kNoIntersection = 1e-37L;

// A drawing point: X is Este, Y is Norte.
struct tPt {
    std::string Texto1;
    std::string Texto2;
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
    long double Bulge = 0;
    int LinhaEstaca = 0;
};

// A point on a line: segment end, intersection result, section point.
struct tptLinha {
    long double X = 0;  // Este
    long double Y = 0;  // Norte
    long double Z = 0;
    bool Encontrado = false;
    int Situacao = 0;  // 0 the segments meet, 3 they do not
    long double Distancia = 0;
    std::string Texto1;
    std::string Texto2;
};

// A polyline vertex; also the point that PointAtProgressiva returns.
struct tPonto {
    std::string Rotulo;
    std::string Texto;
    long double X = 0;  // Este
    long double Y = 0;  // Norte
    long double Z = 0;
};

// Rotation of a text drawn along a direction.
struct TextPlacement {
    long double Angle = 0;
    int Turned = 0;         // 0 upright, 2 turned by 180 degrees
    int Justification = 1;  // 1 upright, 3 turned
};

// A plan point (Norte, Este).
struct PlanPoint {
    long double N = 0;
    long double E = 0;
};

long double Pi();
long double DegToRad(long double degrees);
long double RadToDeg(long double radians);

// The point at distance d along azimuth az (degrees) from (n, e).
PlanPoint PointAlong(long double n, long double e, long double d, long double az);

long double Azimuth(long double n1, long double e1, long double n2, long double e2);
long double Distance2D(long double n1, long double e1, long double n2, long double e2);
// Deflection between an incoming and an outgoing azimuth, in (-180, 180].
long double DeflectionFromAzimuths(long double in, long double out);
long double DeflectionOf3Points(long double n1, long double e1, long double n2, long double e2, long double n3,
                                long double e3);
// Deflection at the PIH of `pihgrid` row `row` from its neighbours. An unreadable
// coordinate is logged with the stationing's abort line and gives nothing.
std::optional<long double> DeflectionAtPIH(const StringGrid& pihgrid, int row, Ui& ui);
// Normal azimuth at the middle of three points: the mean of the incoming and
// outgoing azimuths plus 90.
long double BisectorAzimuthOf(const PlanPoint& previous, const PlanPoint& vertex, const PlanPoint& next);
// Normal azimuth at row `row` of a grid: the mean of the incoming and outgoing
// azimuths plus 90. Unreadable cells give nothing.
std::optional<long double> BisectorAzimuth(int row, int colNorte, int colEste, const StringGrid& grid);
// Centre of the circle of radius |r| through both points (right of 1->2 for r > 0).
void ArcCentre(long double n1, long double e1, long double n2, long double e2, long double r, tPt& centre);
// A point of a line at Este x, Norte y, nothing found yet.
tptLinha LinePoint(long double x, long double y);

// A point of a plane on plain numbers, for the hot loops that need no text.
struct XY {
    long double X = 0;
    long double Y = 0;
};
// Where segment p1-p2 meets segment p3-p4: the crossing when both parameters lie in
// [0, 1] (not both 0); an end of p1-p2 within 1 mm of an end of p3-p4 in X and Y
// counts as the crossing (p2 before p1). Nothing when they do not meet.
std::optional<XY> SegmentCrossing(const XY& p1, const XY& p2, const XY& p3, const XY& p4);
// The same as a line point: Encontrado and Situacao 0 when they meet, else X and Y
// kNoIntersection and Situacao 3.
tptLinha SegmentIntersection(const tptLinha& p1, const tptLinha& p2, const tptLinha& p3, const tptLinha& p4);
// Line p1-p2 against the circle of the arc p3-p4 with central angle delta (radians).
tptLinha SegmentArcIntersection(const tptLinha& p1, const tptLinha& p2, const tptLinha& p3, const tptLinha& p4,
                                long double delta, bool wholeLine);
// Signed distance of p from the line p1->p2, positive on its right; 1e38 for a
// degenerate line.
long double PointLineDistancePt(const tPt& p1, const tPt& p2, const tPt& p);
long double PointLineDistanceLinha(const tptLinha& p1, const tptLinha& p2, const tptLinha& p);
long double GradePercent(long double x1, long double z1, long double x2, long double z2);
TextPlacement TextAngleFromAzimuth(long double azimuth);
long double NormalizeDegrees(long double angle);
// An azimuth reduced below 360 by one subtraction (the sums "+ 90, less 360").
long double Below360(long double angle);

}  // namespace vialtrix
