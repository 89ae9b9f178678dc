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

// Rotation of a text drawn along a direction.
struct TextPlacement {
    long double Angle = 0;
    int Turned = 0;         // 0 upright, 2 turned by 180 degrees
    int Justification = 1;  // 1 upright, 3 turned
};

// A plan point (Norte, Este): the one point the kernels take and answer. The
// drawings turn it into their own frame (X = Este, Y = Norte) at their edge.
struct PlanPoint {
    long double N = 0;
    long double E = 0;
};

long double Pi();
long double DegToRad(long double degrees);
long double RadToDeg(long double radians);

// The point at distance d along azimuth az (degrees) from (n, e).
PlanPoint PointAlong(long double n, long double e, long double d, long double az);
PlanPoint PointAlong(const PlanPoint& from, long double d, long double az);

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
PlanPoint ArcCentre(long double n1, long double e1, long double n2, long double e2, long double r);

// Where segment p1-p2 meets segment p3-p4: the crossing when both parameters lie in
// [0, 1] (not both 0); an end of p1-p2 within 1 mm of an end of p3-p4 in N and E
// counts as the crossing (p2 before p1). Nothing when they do not meet. Any plane
// will do: a cross section's (offset, elevation) goes in as (E, N).
std::optional<PlanPoint> SegmentCrossing(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p3,
                                         const PlanPoint& p4);
// Where line p1-p2 meets the circle of the arc p3-p4 of central angle delta
// (radians): the meeting nearer p1. Unless `wholeLine`, nothing when the foot of the
// centre on the line lies outside the segment or farther along it than the radius.
// Nothing for a zero-length line, a zero central angle or a line that misses.
std::optional<PlanPoint> SegmentArcIntersection(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p3,
                                                const PlanPoint& p4, long double delta, bool wholeLine);
// Signed distance of p from the line p1->p2, positive on its right; 1e38 for a
// degenerate line.
long double PointLineDistance(const PlanPoint& p1, const PlanPoint& p2, const PlanPoint& p);
long double GradePercent(long double x1, long double z1, long double x2, long double z2);
TextPlacement TextAngleFromAzimuth(long double azimuth);
long double NormalizeDegrees(long double angle);
// An azimuth reduced below 360 by one subtraction (the sums "+ 90, less 360").
long double Below360(long double angle);

}  // namespace vialtrix
