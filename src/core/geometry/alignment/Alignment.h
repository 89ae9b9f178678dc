#pragma once
// The horizontal alignment as an ordered run of placed path elements (tangents,
// circular arcs, clothoid stretches, spirals as their curves' solvers lay them), one between each pair of neighbouring
// stations of the stations table. Each element answers the point, the bearing, the
// normal and an offset point at a distance along it; the alignment answers them at
// a progressiva. Station equations only rename stations, so a progressiva here is
// always the true distance along the axis.
//
// Built from the stations table after the stationing and on opening a project;
// never saved: the table stays what the files hold and the window shows.
#include <cstdint>
#include <optional>
#include <string>

#include "core/common/GapBuffer.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/horizontal/Clothoid.h"

namespace vialtrix {

class StringGrid;

// What the alignment answers at one point.
struct AlignmentPoint {
    PlanPoint at;
    long double bearing = 0;  // azimuth of the direction of travel, degrees
    long double normal = 0;   // azimuth pointing to the right-hand side of travel, degrees
    long double radius = 0;   // radius of curvature, unsigned; 0 on a straight
};

// The bulge of a chord of length `chord` on an arc of signed radius `radius` (positive
// turning right, which gives a clockwise arc: a negative bulge): tan(−θ / 4) with
// θ = 2 · arcsin(chord / 2R). Nothing when the chord is longer than the diameter.
std::optional<long double> ArcChordBulge(long double chord, long double radius);
// Why a chord has no arc: "Uma corda de <chord> m não cabe num arco de raio <radius> m."
std::string ChordDoesNotFit(long double chord, long double radius);

class PathElement {
public:
    enum class Kind { Tangent, Arc, Clothoid, Spiral };

    // The straight from one point to another.
    static PathElement Tangent(const PlanPoint& from, const PlanPoint& to);
    // The arc about `centre` that starts at radial azimuth `startRadial` (degrees,
    // centre to start) and runs `length` metres; a positive radius turns right.
    static PathElement Arc(const PlanPoint& centre, long double signedRadius, long double startRadial,
                           long double length);
    // A stretch of clothoid from `start`, leaving on `bearing` (degrees), whose
    // curvature (1/m, positive turning right) is `k0` at the start and changes by
    // `dk` per metre, `length` metres long. `endShift` (N, E) is spread along it in
    // proportion to the distance, so that a stretch laid between two surveyed points
    // ends exactly on the second.
    static PathElement Clothoid(const PlanPoint& start, long double bearing, long double k0, long double dk,
                                long double length, const PlanPoint& endShift = {});
    // A stretch of a spiral laid as its curve's solver lays it: `placed`, walked from
    // its key point at progressiva `keyProgressiva` (a spiral walked back from its ST
    // runs against the direction of travel). The stretch begins at progressiva `from`
    // and runs `length` metres.
    static PathElement Spiral(const PlacedClothoid& placed, long double keyProgressiva, long double from,
                              long double length);

    Kind kind() const { return kind_; }
    long double Length() const { return length_; }

    // All at distance `d` from the element's start.
    AlignmentPoint At(long double d) const;
    PlanPoint PointAt(long double d) const { return At(d).at; }
    long double BearingAt(long double d) const { return At(d).bearing; }
    long double NormalAt(long double d) const { return At(d).normal; }
    // The point `offset` metres to the right of the axis (negative: to the left).
    PlanPoint OffsetPointAt(long double d, long double offset) const;
    // Where the element first meets the whole line through `a` and `b`, walking from its
    // start: on a straight or an arc the exact crossing, on a clothoid or a spiral the
    // crossing with its chords a metre long. Nothing when it does not meet it.
    std::optional<PlanPoint> CrossingWithLine(const PlanPoint& a, const PlanPoint& b) const;

    // An arc's centre, its signed radius and its central angle (radians, positive
    // turning right) between its end stations: 2 · arcsin(chord / 2R).
    PlanPoint Centre() const { return start_; }
    long double SignedRadius() const { return radius_; }
    long double CentralAngle() const;
    // The bulge the drawings give the element between its stations: an arc's own,
    // from its chord and radius; 0 on anything else.
    long double Bulge() const;
    // The bulge the drawings give a chord of `chord` metres of the element, laid on
    // the element's curvature where it leaves its station and turning its way (a
    // spiral's stretch drawn as its points a metre apart); nothing when the chord does
    // not fit on that curvature; 0 where it leaves straight.
    std::optional<long double> ChordBulge(long double chord) const;

    // Progressiva of the element's start: 0 until it lies in an alignment.
    long double From() const { return from_; }
    // All at a progressiva. A spiral counts its walk from its key point's progressiva,
    // as its solver does, so that its points at whole metres are the solver's to the
    // last digit.
    AlignmentPoint AtProgressiva(long double progressiva) const;

private:
    friend class Alignment;
    Kind kind_ = Kind::Tangent;
    PlanPoint start_, end_;      // tangent: both ends; arc: start_ is the centre, end_ unused
    PlanPoint arcFrom_, arcTo_;  // arc: its end stations
    long double length_ = 0;
    long double from_ = 0;            // progressiva of the start
    long double radius_ = 0;          // arc: signed radius
    long double startAngle_ = 0;      // arc: radial azimuth of the start; clothoid: start bearing
    long double k0_ = 0, dk_ = 0;     // clothoid curvature
    PlanPoint shift_;                 // clothoid: end shift spread along it
    long double startNormal_ = 0;     // clothoid of no length: the normal it keeps
    PlacedClothoid placed_;           // spiral: as its solver laid it
    long double keyProgressiva_ = 0;  // spiral: progressiva of the key point its walk starts from
};

class Alignment {
public:
    // One element between each pair of neighbouring stations of `estgrid` (rows 1 …
    // RowCount − 1). A stretch whose Norte or Este cell does not read is left as a
    // gap: the alignment answers nothing there. So is a row with a radius whose chord
    // to the next station is longer than twice the radius: no arc joins them, and its
    // gap says so ("Uma corda de 150 m não cabe num arco de raio 50 m.").
    static Alignment FromStations(const StringGrid& estgrid);

    // The point at a progressiva: nothing before the first station (less half a
    // millimetre), at or past the last, or on a gap.
    std::optional<AlignmentPoint> At(long double progressiva) const;
    // Index of the element that holds a progressiva under the rule of `At`; -1 when
    // none does.
    int ElementIndexAt(long double progressiva) const;

    // A station row was inserted at `row` of `estgrid`: the stretch it splits is
    // replaced by the two on either side of it.
    void StationInserted(const StringGrid& estgrid, int row);

    bool Empty() const { return ElementCount() == 0; }
    int ElementCount() const { return stretches_.Size(); }
    // The element that starts at station row i + 1 (nothing on a gap).
    const std::optional<PathElement>& Element(int i) const { return stretches_[i].element; }
    // Why element i is a gap: the message of the cell that did not read.
    const std::string& GapReason(int i) const { return stretches_[i].unreadable; }
    long double StartOf(int i) const { return stretches_[i].start; }
    long double End() const { return end_; }

private:
    // The element of the stretch from station row `row` to the next: the straight
    // between them; on a row with a radius, the arc of that radius through both; on a
    // row that begins a spiral stretch, the clothoid stretch laid through both,
    // turning from one station's normal to the next. An unreadable Norte or Este
    // raises ConversionError; progressiva, radius and normal cells that do not read
    // count as 0. A chord that does not fit on its row's arc raises NoArc.
    static PathElement StretchAfterStation(const StringGrid& estgrid, int row);

    // The stretch from one station to the next: its element and where it starts.
    struct Stretch {
        std::optional<PathElement> element;
        std::string unreadable;  // on a gap
        long double start = 0;   // progressiva of the station
    };
    static Stretch ReadStretch(const StringGrid& estgrid, int row);

    // Stations inserted along the road one after another move only the stretches
    // between the last insertion and the next, not every later stretch each time.
    GapBuffer<Stretch> stretches_;
    long double end_ = 0;  // progressiva of the last station
};

// The alignment of a stations table, kept beside it: read anew on the first ask
// after the table changed (any change of its rows or cells), so that it never
// answers from cells the table no longer holds. Not for asks from two threads.
class StationsAlignment {
public:
    const Alignment& Of(const StringGrid& estgrid);
    // Row `row` was inserted into `estgrid` and filled since its version `before`:
    // when this was read at that version, the stretch the row splits is replaced by
    // the two on either side of it instead of reading the whole table again.
    void StationInserted(const StringGrid& estgrid, int row, std::uint64_t before);

private:
    Alignment alignment_;
    std::optional<std::uint64_t> version_;  // of the table it was read from
};

}  // namespace vialtrix
