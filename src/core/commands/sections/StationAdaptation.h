#pragma once
// The template of a station adapted to the station's place in a curve: the seam that
// the project calculation, the volumes, the section viewer and the cross-section
// sheets share.
//
// AdaptTemplateToStation takes a template's elements as read (the caller's copy, or
// the template in force) and, when the station lies in the superelevation run of a
// curve of any type, turns the platform to the station's crossfalls (gridelevacao,
// state "s") and widens it to the station's widths (gridlargura, state other than
// "nn"), so the sections agree with the tables and the graph: a circular, compound or
// reverse curve is turned, then widened; a curve with spirals widened, then turned.
// Rows of those tables that belong to another station (another progressiva) are not
// the station's: a station in a run without its crossfall row is marked so, and the
// project calculation refuses to build its section.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sections/PlatformAdaptation.h"

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

// The superelevation runs of the curves (segrid columns 1, 4, 7 and 9), read once
// and ordered by their entry, so that finding the runs that hold a progressiva takes
// a binary search, not a pass over every curve.
class CurveRuns {
public:
    explicit CurveRuns(const StringGrid& segrid);
    // Curve type of the first curve whose run holds p (ends included); "" when none.
    const std::string& TypeAt(long double p) const;
    // Signed deflection of the last curve whose run holds p; 0 when none.
    long double DirectionAt(long double p) const;
    // Both of the above from one search.
    struct Holder {
        const std::string& type;
        long double direction;
    };
    Holder At(long double p) const;

private:
    struct Run {
        long double entry = 0, exit = 0, direction = 0;
        std::string type;
    };
    // The first and the last run, in segrid order, that hold p; -1 when none.
    std::pair<int, int> Holding(long double p) const;
    const Run& RunAt(int i) const { return runs_[static_cast<size_t>(i)]; }

    std::vector<Run> runs_;              // in segrid order
    std::vector<int> byEntry_;           // the runs that can hold a progressiva, by entry
    std::vector<long double> farthest_;  // the farthest exit among byEntry_[0..k]
};

// The station's crossfalls when its gridelevacao row holds a curve's ("s").
bool StationCrossfalls(const Project& project, int row, SideCrossfalls& crossfalls);
// The station's widths when its gridlargura row is in a widening ("se", "sm", "ss").
bool StationWidths(const Project& project, int row, SideWidths& widths);

// What the tables ask of the template at a station: on a tangent nothing; in a curve's
// superelevation run the crossfalls and the widths its rows give, and the order.
struct StationAdaptation {
    bool turnedFirst = false;  // turned before widened
    long double direction = 0;
    std::optional<SideCrossfalls> crossfalls;
    std::optional<SideWidths> widths;
    bool crossfallRowMissing = false;  // in a run, but gridelevacao holds no row of this station
};
// The same numbers, the sign of a zero included: the template comes out the same.
bool SameAdaptation(const StationAdaptation& a, const StationAdaptation& b);
// `runs`, when given, is the CurveRuns of the project's segrid (built once by callers
// that walk every station).
StationAdaptation AdaptationAt(const Project& project, int row, const CurveRuns* runs = nullptr);

struct AdaptationOutcome {
    bool changed = false;          // the elements were moved
    bool wideningRefused = false;  // no platform to widen
};
// Adapts `elements` as `adaptation` asks. With a Ui, the status bar tells the station
// (`label`) and a platform that cannot be widened is reported in the process log.
// `repeated`, when given, is the outcome of the same adaptation that the elements hold
// already: only the status bar and the log are told again.
AdaptationOutcome Adapt(const StationAdaptation& adaptation, std::vector<TSegs>& elements, Ui* ui,
                        const std::string& label, const AdaptationOutcome* repeated = nullptr);

// Adapts `elements` to station row `row` (see above): AdaptationAt, then Adapt. True
// when the elements were changed.
bool AdaptTemplateToStation(const Project& project, int row, std::vector<TSegs>& elements, Ui* ui = nullptr,
                            const CurveRuns* runs = nullptr);

// The crossfall (%) at a progressiva from gridelevacao: side "e" the left, else the
// right; 0 when no station lies within 0.001 of it.
long double SuperelevationAt(const Project& project, const std::string& side, long double progressiva);

}  // namespace vialtrix
