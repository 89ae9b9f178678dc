#pragma once
// The linework of a plan strip: the axis, the design sections across it, the
// platform edges, the offset lines (toe or crest of the slopes), the pavement edges
// and, under a template with a second axis, the second carriageway. Every line is one
// polyline in the sheet frame: arcs through bulges that share the axis' central
// angle, spirals through their per-metre points moved out to the line.
#include <optional>
#include <string>
#include <vector>

#include "core/drawings/PlanStrip.h"

namespace vialtrix {

struct Project;
class Ui;
class DrawingBatch;

// A line's point at one station of the strip: where it lies (sheet frame), its
// elevation and its plan distance from the axis along the section.
struct PlanLinePoint {
    long double X = 0, Y = 0, Z = 0;
    long double offset = 0;
};

// One line of the strip: its point at every window station (none where the
// station's section has none) and the polyline built from them. firstVertex[i] is
// the index of the first vertex that station i gave (k + 2 entries, the last one the
// vertex count).
struct PlanLine {
    std::vector<std::optional<PlanLinePoint>> stations;
    std::vector<tPt> vertices;
    std::vector<int> firstVertex;
};

// The lines that the later phases of the strip read (the slope ticks).
struct PlanLines {
    PlanLine rightEdge, leftEdge, rightOffset, leftOffset;
};

// What the linework keeps across the strips of one drawing: the template file of
// every station row and the one read last.
class PlanLineworkContext {
public:
    explicit PlanLineworkContext(Project& project);
    Project& project;
    // The template in force at the row: its own, else the one of the rows above; empty
    // where none (a structure from the first row on).
    const std::string& TemplateOf(int row) const;
    std::string loaded;  // the template read last

private:
    std::vector<std::string> templates_;
};

// The point of the last section point bearing code1, else code3, else code2.
std::optional<PlanLinePoint> FindSectionPointByCode(int code1, int code2, const TSecao& section, int code3);

// The design section of a window station in the sheet frame: a deep copy whose axis
// point is the station's sheet point and whose points lie along the section line
// turned by the strip's turn.
TSecao SheetSection(const TSecao& section, const tPt& station, long double rot);

// The polyline of a line through `points` (one per window station; none left out):
// station points joined by arcs of the axis' central angle where the axis runs on a
// circle from the station, through the spiral's per-metre points moved by the
// station's offset to `side` (+1 right, −1 left, 0 the axis itself) where it runs on
// a spiral. A chord longer than the arc's diameter throws DrawingInputError.
PlanLine BuildStripLine(const Project& project, const PlanStrip& strip,
                        std::vector<std::optional<PlanLinePoint>> points, int side);

// Builds the sheet sections of the strip and draws, each where its switch is on, the
// axis, the sections, the edges, the offsets, the pavement and the second
// carriageway. The edge and offset lines are built whatever the switches.
PlanLines DrawPlanLinework(PlanLineworkContext& context, Ui& ui, PlanStrip& strip, DrawingBatch& batch);

}  // namespace vialtrix
