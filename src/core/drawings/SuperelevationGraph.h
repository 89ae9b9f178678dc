#pragma once
// "Gráfico da S. Elevação": the superelevation graph of the profile sheets, three
// lines under the profile window (the axis and the two platform edges) whose
// vertical distances show the crossfalls along the road and how the platform turns
// through each curve. The largest superelevation of the project is drawn P high,
// P being the distance between the grid's vertical lines ("Linha das distâncias").
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/commands/sections/StationAdaptation.h"

namespace vialtrix {

struct Project;
struct ProfileSheetPoint;
class DrawingBatch;
class Ui;

// The graph's vertical scale: the axis level, the height of the largest
// superelevation and that superelevation, and the normal crossfalls (%) of the
// road's first template.
struct SuperelevationGraphScale {
    long double base = 0;
    long double P = 10;
    long double r = 0;           // largest superelevation (%); 0: no curve, no scale
    long double QL = 0, QR = 0;  // normal crossfalls of the left and the right side
};

// What the graph reads at one progressiva: the rotation letter of the template in
// force ("c", "i", "x", "d", "e"), the signed deflection of the curve whose run holds
// it (0 outside every run), and the crossfalls (%) of the right and the left side.
struct SuperelevationGraphInput {
    std::string letter;
    long double U = 0;
    long double SEd = 0, SEe = 0;
};

struct SuperelevationGraphHeights {
    long double axis = 0, right = 0, left = 0;
};

// The heights of the three lines at one point. On a tangent both edges lie the
// right side's normal crossfall below the axis; a curve rotated about the centre
// moves the edges symmetrically around it; a curve rotated about an edge keeps that
// edge at its normal place and lifts or lowers the axis and the other edge. With no
// scale (r = 0) every line lies at the base. A letter that names no rotation is
// drawn as on a tangent.
SuperelevationGraphHeights SuperelevationGraphHeightsAt(const SuperelevationGraphScale& scale,
                                                        const SuperelevationGraphInput& at);

// The points of a run of crossfalls at which the value is written: where it
// differs from a neighbour's; the first and the last point also where the change
// begins at the second point from that end.
std::vector<std::size_t> CrossfallTextPoints(const std::vector<long double>& crossfalls);
// Whether point k is a key point of a run of crossfalls at the progressivas given:
// an inner point where the rate of change along the road changes (where the
// crossfall starts or stops changing, or turns).
bool CrossfallKeyPoint(const std::vector<long double>& progressivas, const std::vector<long double>& crossfalls,
                       std::size_t k);
// Whether a station's description names a key point of a curve: "PC", "PT", "TS",
// "SC", "CS", "ST" or "SS", alone or among key points merged into one station ("PT=TS").
bool NamesCurveKeyPoint(const std::string& description);
// The stations of the road (in progressiva order) whose crossfall is a key value of the
// graph, always written: a station a key point names or where the crossfall's rate of
// change changes, and whose crossfall differs from a neighbour's.
std::vector<bool> CrossfallKeyStations(const std::vector<long double>& progressivas,
                                       const std::vector<long double>& crossfalls, const std::vector<bool>& named);

// Where one window part of a sheet lies: the sheet's left edge, the X of the part's
// start point, the window bottom, the band text height and the station labels'
// orientation; titles are written once per sheet, with its first part, each beside
// the start of its own line.
struct SuperelevationGraphFrame {
    long double x0 = 0;
    long double xStart = 0;
    long double windowBottom = 0;
    long double textHeight = 0;
    bool verticalLabels = false;
    bool titles = false;
    // The values stay within xMin … xMax (the sheet's window) and clear of the
    // values the room holds (those of the sheet's earlier parts).
    long double xMin = -1e300L, xMax = 1e300L;
    TextRoom* room = nullptr;
    // The strip's levels, which the values keep inside.
    long double yMin = -1e300L, yMax = 1e300L;
    // The axis level when the graph has a strip of its own; else 35 under the window
    // bottom with P 10 (80 under it, plus 4.5 P).
    std::optional<long double> axisLevel;
};

// The layers of the axis, the right edge and the left edge.
struct SuperelevationGraphLayers {
    std::string axis, right, left;
};

// The project's data for the graph, read once per drawing so that every point is
// found by a binary search: the template in force at each station (a structure,
// "Obra de Arte", keeps the template before it, as the sections do), the rotation
// letter of each template, the curves' runs and the stations' crossfalls. Stations
// are in progressiva order.
class SuperelevationGraph {
public:
    // `P` from "Linha das distâncias"; `ui`, when given, tells on its status bar that
    // the graph is being drawn.
    SuperelevationGraph(Project& project, long double P, SuperelevationGraphLayers layers, Ui* ui = nullptr);

    long double LargestSuperelevation() const { return r_; }
    // The normal crossfall (%) of the template in force at the road's start.
    long double NormalCrossfall(bool left) const { return left ? QL_ : QR_; }

    // What the graph reads at a progressiva. A point between stations (a window cut)
    // takes the crossfalls interpolated between the stations around it.
    SuperelevationGraphInput At(long double progressiva) const;
    // The rotation letter of the template in force at a progressiva.
    std::string LetterAt(long double progressiva) const;

    // The graph of one window part, a vertex at each of its points but a point that
    // repeats the one before (a part's start or end on a station): the graph runs
    // on across a window cut as the ground and the grade do.
    void Draw(DrawingBatch& batch, const std::vector<ProfileSheetPoint>& points,
              const SuperelevationGraphFrame& frame) const;

private:
    struct Station {
        long double progressiva = 0;
        int inForce = -1;  // the template named last on this row or before (index into letters_)
    };
    struct Crossfall {
        long double progressiva = 0;
        int row = 0;
        long double left = 0, right = 0;
    };
    int TemplateInForce(long double progressiva) const;
    void CrossfallsAt(long double progressiva, long double& left, long double& right) const;
    void DrawTitles(DrawingBatch& batch, const SuperelevationGraphFrame& frame,
                    const std::vector<std::vector<tPt>>* lines) const;
    void FindKeyStations(const Project& project);
    long double AxisLevel(const SuperelevationGraphFrame& frame) const;

    SuperelevationGraphLayers layers_;
    Ui* ui_ = nullptr;
    long double P_ = 10, r_ = 0, QL_ = 0, QR_ = 0;
    std::vector<Station> stations_;      // in station-table order
    std::vector<Crossfall> crossfalls_;  // by progressiva, then row
    std::vector<std::string> letters_;   // rotation letter of each template in force
    std::vector<bool> keyLeft_, keyRight_;  // by station row: its crossfall a key value
    CurveRuns runs_;
};

}  // namespace vialtrix
