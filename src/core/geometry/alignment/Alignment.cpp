#include "core/geometry/alignment/Alignment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/geometry/horizontal/Clothoid.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// A radius cell at or above this stands for an infinite radius (the TS's "1000000").
constexpr long double kStraightRadius = 1000000;

// A cell's number; empty, title or unreadable cells count as 0.
long double NumberOrZero(const std::string& cell) {
    long double v = 0;
    return TryStrToFloatDot(cell, v) ? v : 0;
}

// Curvature (1/m, unsigned) of a radius cell: none on tangents and at a TS.
long double CurvatureOfRadius(long double r) {
    r = std::fabs(r);
    return r == 0 || r >= kStraightRadius ? 0 : 1 / r;
}

// A row's radius whose chord to the next station does not fit on it.
struct NoArc : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the line through a and b meets the segment p–q (both ends taken), as the
// fraction along p–q; nothing when they are parallel or it misses.
std::optional<long double> LineMeetsSegment(const PlanPoint& a, const PlanPoint& b, const PlanPoint& p,
                                            const PlanPoint& q) {
    const long double dn = b.N - a.N, de = b.E - a.E;
    const long double sn = q.N - p.N, se = q.E - p.E;
    const long double den = de * sn - dn * se;
    if (den == 0) return std::nullopt;
    const long double t = (dn * (p.E - a.E) - de * (p.N - a.N)) / den;
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

}  // namespace

std::optional<long double> ArcChordBulge(long double chord, long double radius) {
    const long double s = (chord / 2) / radius;
    if (!std::isfinite(s) || std::fabs(s) > 1) return std::nullopt;
    return std::tan(2 * std::asin(s) / -4);
}

std::string ChordDoesNotFit(long double chord, long double radius) {
    return "Uma corda de " + FormatReal(chord) + " m não cabe num arco de raio " + FormatReal(radius) + " m.";
}

PathElement PathElement::Tangent(const PlanPoint& from, const PlanPoint& to) {
    PathElement e;
    e.kind_ = Kind::Tangent;
    e.start_ = from;
    e.end_ = to;
    e.length_ = Distance2D(from.N, from.E, to.N, to.E);
    return e;
}

PathElement PathElement::Arc(const PlanPoint& centre, long double signedRadius, long double startRadial,
                             long double length) {
    PathElement e;
    e.kind_ = Kind::Arc;
    e.start_ = centre;
    e.radius_ = signedRadius;
    e.startAngle_ = startRadial;
    e.length_ = length;
    e.arcFrom_ = PointAlong(centre.N, centre.E, std::fabs(signedRadius), startRadial);
    e.arcTo_ = e.PointAt(length);
    return e;
}

PathElement PathElement::Clothoid(const PlanPoint& start, long double bearing, long double k0, long double dk,
                                  long double length, const PlanPoint& endShift) {
    PathElement e;
    e.kind_ = Kind::Clothoid;
    e.start_ = start;
    e.startAngle_ = bearing;
    e.k0_ = k0;
    e.dk_ = dk;
    e.length_ = length;
    e.shift_ = endShift;
    e.startNormal_ = NormalizeDegrees(bearing + 90);
    return e;
}

PathElement PathElement::Spiral(const PlacedClothoid& placed, long double keyProgressiva, long double from,
                                long double length) {
    PathElement e;
    e.kind_ = Kind::Spiral;
    e.placed_ = placed;
    e.keyProgressiva_ = keyProgressiva;
    e.from_ = from;
    e.length_ = length;
    return e;
}

AlignmentPoint PathElement::AtProgressiva(long double progressiva) const {
    if (kind_ != Kind::Spiral) return At(progressiva - from_);
    // The walk runs from the key point in its own direction: back along the road from an ST.
    const long double s = placed_.reversed ? keyProgressiva_ - progressiva : progressiva - keyProgressiva_;
    const PlacedClothoid::Point q = placed_.At(s);
    AlignmentPoint r;
    r.at = q.at;
    r.normal = q.normal;
    r.bearing = NormalizeDegrees(q.normal - 90);
    r.radius = std::isfinite(q.radius) ? q.radius : 0;
    return r;
}

AlignmentPoint PathElement::At(long double d) const {
    AlignmentPoint r;
    switch (kind_) {
        case Kind::Spiral: return AtProgressiva(from_ + d);
        case Kind::Tangent: {
            const long double f = length_ > 0 ? d / length_ : 0;
            r.at = {start_.N + (end_.N - start_.N) * f, start_.E + (end_.E - start_.E) * f};
            r.bearing = Azimuth(start_.N, start_.E, end_.N, end_.E);
            r.normal = Below360(r.bearing + 90);
            return r;
        }
        case Kind::Arc: {
            const long double radius = std::fabs(radius_);
            const long double w = RadToDeg(d / radius);
            const long double a = NormalizeDegrees(startAngle_ + (radius_ > 0 ? w : -w));
            r.at = PointAlong(start_.N, start_.E, radius, a);
            // Turning right the centre lies to the right: the normal points at it.
            r.normal = radius_ > 0 ? Below360(a + 180) : a;
            r.bearing = NormalizeDegrees(r.normal - 90);
            r.radius = radius;
            return r;
        }
        case Kind::Clothoid: {
            if (!(length_ > 0)) {
                r.at = start_;
                r.normal = startNormal_;
                r.bearing = NormalizeDegrees(startNormal_ - 90);
                return r;
            }
            const ClothoidPoint q = CurvaturePiecePoint(k0_, dk_, d);
            // The frame's y axis points to the right of the start bearing, the side
            // a positive curvature turns to.
            const PlanPoint along = PointAlong(start_.N, start_.E, q.x, startAngle_);
            const PlanPoint p = PointAlong(along.N, along.E, q.y, startAngle_ + 90);
            const long double f = d / length_;
            r.at = {p.N + shift_.N * f, p.E + shift_.E * f};
            r.normal = NormalizeDegrees(startAngle_ + RadToDeg(q.tangentAngle) + 90);
            r.bearing = NormalizeDegrees(startAngle_ + RadToDeg(q.tangentAngle));
            const long double curvature = std::fabs(k0_ + dk_ * d);
            r.radius = curvature > 0 ? 1 / curvature : 0;
            return r;
        }
    }
    return r;
}

PlanPoint PathElement::OffsetPointAt(long double d, long double offset) const {
    const AlignmentPoint p = At(d);
    return PointAlong(p.at.N, p.at.E, offset, p.normal);
}

long double PathElement::CentralAngle() const {
    if (kind_ != Kind::Arc) return 0;
    return 2 * std::asin((Distance2D(arcFrom_.N, arcFrom_.E, arcTo_.N, arcTo_.E) / 2) / radius_);
}

long double PathElement::Bulge() const { return kind_ == Kind::Arc ? std::tan(CentralAngle() / -4) : 0; }

std::optional<long double> PathElement::ChordBulge(long double chord) const {
    switch (kind_) {
        case Kind::Tangent: return 0;
        case Kind::Arc: return ArcChordBulge(chord, radius_);
        case Kind::Clothoid: return k0_ == 0 ? std::optional<long double>(0) : ArcChordBulge(chord, 1 / k0_);
        case Kind::Spiral: {
            const AlignmentPoint start = At(0);
            if (start.radius == 0) return 0;
            const long double turn = DeflectionFromAzimuths(start.bearing, At(length_).bearing);
            return ArcChordBulge(chord, turn < 0 ? -start.radius : start.radius);
        }
    }
    return 0;
}

std::optional<PlanPoint> PathElement::CrossingWithLine(const PlanPoint& a, const PlanPoint& b) const {
    if (kind_ == Kind::Arc) {
        // The line's points at distance R from the centre, taken in the order the arc
        // reaches them.
        const long double dn = b.N - a.N, de = b.E - a.E, len = std::hypot(dn, de);
        if (!(len > 0)) return std::nullopt;
        const long double un = dn / len, ue = de / len;
        const long double along = (start_.N - a.N) * un + (start_.E - a.E) * ue;
        const PlanPoint foot{a.N + un * along, a.E + ue * along};
        const long double r = std::fabs(radius_);
        const long double off = Distance2D(foot.N, foot.E, start_.N, start_.E);
        if (off > r) return std::nullopt;
        const long double half = std::sqrt(r * r - off * off);
        std::optional<long double> best;
        for (const long double t : {-half, half}) {
            const long double az = Azimuth(start_.N, start_.E, foot.N + un * t, foot.E + ue * t);
            long double turned = radius_ > 0 ? az - startAngle_ : startAngle_ - az;
            turned = std::fmod(turned + 720, 360.0L);
            if (turned > 360 - 1e-9L) turned = 0;  // the start itself, by a rounding short
            const long double d = DegToRad(turned) * r;
            if (d <= length_ + 1e-9L && (!best || d < *best)) best = d;
        }
        if (!best) return std::nullopt;
        return PointAt(*best);
    }
    // A straight is its one chord; a clothoid or a spiral its chords a metre long.
    const int pieces = kind_ == Kind::Tangent ? 1 : std::max(1, static_cast<int>(std::ceil(length_)));
    PlanPoint p = PointAt(0);
    for (int i = 1; i <= pieces; ++i) {
        const PlanPoint q = PointAt(length_ * i / pieces);
        if (const std::optional<long double> t = LineMeetsSegment(a, b, p, q))
            return PlanPoint{p.N + (q.N - p.N) * *t, p.E + (q.E - p.E) * *t};
        p = q;
    }
    return std::nullopt;
}

PathElement Alignment::StretchAfterStation(const StringGrid& est, int k) {
    const PlanPoint from{StrToFloatDot(est.Cell(est::kNorte, k)), StrToFloatDot(est.Cell(est::kEste, k))};
    const PlanPoint to{StrToFloatDot(est.Cell(est::kNorte, k + 1)), StrToFloatDot(est.Cell(est::kEste, k + 1))};
    const long double radius = NumberOrZero(est.Cell(est::kRadius, k));
    if (Trim(est.Cell(est::kSpiral, k)) == "rv") {
        // On a spiral the curvature changes linearly along the stretch: from the
        // first station's radius by as much as makes the stretch turn from one
        // normal to the next. The stretch leaves the first station on the chord's
        // direction less the clothoid's chord angle, and what the table's rounding
        // leaves between its end and the second station is spread along it.
        const long double normalFrom = NumberOrZero(est.Cell(est::kNormal, k));
        const long double length =
            NumberOrZero(est.Cell(est::kProgressiva, k + 1)) - NumberOrZero(est.Cell(est::kProgressiva, k));
        if (!(length > 0)) return PathElement::Clothoid(from, NormalizeDegrees(normalFrom - 90), 0, 0, length);
        long double turn = NormalizeDegrees(NumberOrZero(est.Cell(est::kNormal, k + 1)) - normalFrom);
        if (turn > 180) turn -= 360;
        const long double k0 = (turn >= 0 ? 1 : -1) * CurvatureOfRadius(radius);
        const long double dk = 2 * (DegToRad(turn) / length - k0) / length;
        const ClothoidPoint end = CurvaturePiecePoint(k0, dk, length);
        const long double bearing = Azimuth(from.N, from.E, to.N, to.E) - RadToDeg(end.chordAngle);
        const PlanPoint along = PointAlong(from.N, from.E, end.x, bearing);
        const PlanPoint endPlaced = PointAlong(along.N, along.E, end.y, bearing + 90);
        PathElement e = PathElement::Clothoid(from, bearing, k0, dk, length, {to.N - endPlaced.N, to.E - endPlaced.E});
        e.startNormal_ = normalFrom;
        return e;
    }
    if (radius == 0) return PathElement::Tangent(from, to);
    const long double chord = Distance2D(from.N, from.E, to.N, to.E);
    if (!ArcChordBulge(chord, radius)) throw NoArc(ChordDoesNotFit(chord, radius));
    const PlanPoint centre = ArcCentre(from.N, from.E, to.N, to.E, radius);
    const long double length =
        NumberOrZero(est.Cell(est::kProgressiva, k + 1)) - NumberOrZero(est.Cell(est::kProgressiva, k));
    PathElement e = PathElement::Arc(centre, radius, Azimuth(centre.N, centre.E, from.N, from.E), length);
    e.arcFrom_ = from;
    e.arcTo_ = to;
    return e;
}

Alignment::Stretch Alignment::ReadStretch(const StringGrid& est, int row) {
    const long double start = NumberOrZero(est.Cell(est::kProgressiva, row));
    try {
        PathElement e = StretchAfterStation(est, row);
        e.from_ = start;
        return {e, {}, start};
    } catch (const ConversionError& e) {
        return {std::nullopt, e.what(), start};
    } catch (const NoArc& e) {
        return {std::nullopt, e.what(), start};
    }
}

Alignment Alignment::FromStations(const StringGrid& est) {
    Alignment a;
    const int last = est.RowCount() - 1;
    if (last < 2) return a;
    for (int k = 1; k < last; ++k) a.stretches_.PushBack(ReadStretch(est, k));
    a.end_ = NumberOrZero(est.Cell(est::kProgressiva, last));
    return a;
}

int Alignment::ElementIndexAt(long double p) const {
    if (Empty() || p >= end_ || p < StartOf(0) - 0.0005L) return -1;
    // The element before the first whose start lies more than half a millimetre
    // past p; the starts rise element by element, so a binary search finds it.
    int first = 0, count = ElementCount();
    while (count > 0) {
        const int half = count / 2;
        if (StartOf(first + half) - p > 0.0005L) {
            count = half;
        } else {
            first += half + 1;
            count -= half + 1;
        }
    }
    return std::max(first - 1, 0);
}

std::optional<AlignmentPoint> Alignment::At(long double p) const {
    const int i = ElementIndexAt(p);
    if (i < 0 || !Element(i)) return std::nullopt;
    return Element(i)->AtProgressiva(p);
}

void Alignment::StationInserted(const StringGrid& est, int row) {
    const int last = est.RowCount() - 1;
    // Anything but a row inside the stretches held (one more than before) is read anew.
    if (row < 2 || row >= last || ElementCount() != last - 2) {
        *this = FromStations(est);
        return;
    }
    const int at = row - 1;  // the element of the new row
    stretches_[at - 1] = ReadStretch(est, row - 1);
    stretches_.Insert(at, ReadStretch(est, row));
}

const Alignment& StationsAlignment::Of(const StringGrid& est) {
    if (version_ != est.Version()) {
        alignment_ = Alignment::FromStations(est);
        version_ = est.Version();
    }
    return alignment_;
}

void StationsAlignment::StationInserted(const StringGrid& est, int row, std::uint64_t before) {
    if (version_ != before) return;  // read anew at the next ask
    alignment_.StationInserted(est, row);
    version_ = est.Version();
}

}  // namespace vialtrix
