#pragma once
// The stationing: walks the PIHs from the start point to the end point, solves the
// curve of every PIH by its type, has the station generators append the points of
// the alignment to the work grid `getc`, and rebuilds the stations table `estgrid`
// from it.
#include <optional>
#include <string>

#include "core/geometry/horizontal/CurveElements.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct Project;
class Ui;

// The state of one walk over the PIHs, handed to the stationer of each curve type.
struct StationingWalk {
    StationingWalk(Project& p, Ui& u, long double step, long double start)
        : project(p), ui(u), interval(step), progressiva(start) {}

    Project& project;
    Ui& ui;
    long double interval = 20;
    long double progressiva = 0;  // at the last point appended to getc
    int row = 0;                  // pihgrid row of the PIH being stationed

    // The record the spiral stationers hand to the spiral generators. It is kept
    // through the walk: the spiral-spiral, single-spiral and oval stationers fill
    // only some of its fields.
    TransitionElements transition;

    // The deflection at the current PIH; an unreadable coordinate is logged.
    std::optional<long double> Deflection();
    // A curve parameter of the current PIH row (a pihgrid column); an unreadable
    // value is logged.
    std::optional<long double> Parameter(int column);
    // The last point appended to getc.
    PlanPoint CurrentPoint() const;
    // The tangent from the current point to `first`, the curve's first point.
    void TangentTo(const PlanPoint& first);
    // Logs an error line of the current PIH.
    void Fail(const std::string& line);
    std::string PihName() const;
};

// The closing line of an aborted stationing.
inline constexpr const char* kStationingAborted = "------> Cálculo do Estaqueamento Abortado. <------";

// Rebuilds getc and the stations table from the PIHs and runs the follow-ups.
// False when it was aborted; the reason is in the process log (with the closing
// line), and the stations table is left as it was.
bool CalculateStationing(Project& project, Ui& ui);

// "Calcular Estaqueamento": the stationing, then the end of the process (the log
// shown modally when it holds two or more lines).
void bcalcestClick(Project& project, Ui& ui);

// The walk alone: fills getc. False when aborted (logged).
bool WalkAlignment(Project& project, Ui& ui, long double interval, long double start);

}  // namespace vialtrix
