#pragma once
// One strip of a plan sheet: a stretch of the road's stations moved and turned into
// the sheet frame, as every phase of the plan strip draws it (linework, PIH marks,
// stations, north arrow, grid, slope ticks). Built by the plan-sheet command, read by
// each phase.
#include <memory>
#include <optional>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/drawings/TextOutline.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/project/MetreStationing.h"
#include "core/sections/Secao.h"

namespace vialtrix {

class PlanPihs;

struct PlanStrip {
    // W[0..k+2] in the sheet frame (X, Y); LinhaEstaca = estgrid row. W[k+1], W[k+2]
    // are the next two rows of the table (the last row repeated where it ends).
    std::vector<tPt> window;
    // The same stations in real coordinates (X Este, Y Norte).
    std::vector<tPt> real;
    // The road's PIHs, shared by every strip (SheetPih turns one into this strip's frame).
    std::shared_ptr<const PlanPihs> pihs;
    // One record per window station i = 0..k, its point and metre points in the sheet frame.
    std::vector<TEstaqueamentoMetro> metreStationing;
    // S[0..k+1]: the stations' design sections in the sheet frame (filled by the linework phase).
    std::vector<TSecao> sections;

    long double rot = 0;         // degrees, clockwise positive: real frame -> sheet frame about W[0]
    long double dX = 0, dY = 0;  // the move applied before the turn
    long double pStart = 0, pEnd = 0;
    long double xLeft = 0;        // sheet x of the strip's first station
    long double profileTopY = 0;  // top of the profile window below the plan band
    long double sheetTop = 0;     // top of the sheet
    long double sheetBottom = 0;  // Y0: bottom of the sheet
    long double paperMm = 0;      // a millimetre of paper in drawing units
    // The drawing's polylines, texts, circles and blocks from these on are the
    // strip's: what its texts keep off (the profiles below and the other sheets'
    // strips lie apart).
    std::size_t firstPolyline = 0, firstText = 0, firstCircle = 0, firstBlock = 0;
    // What the strip's texts keep off, filed with the first phase that asks and
    // brought up to date by each after it: the drawing's polylines, texts, circles and
    // blocks from the strip's first ones on up to the counts here, and what the phases
    // took into it themselves as they drew it.
    struct Room {
        std::optional<TextOutlines> drawn;
        std::size_t polylines = 0, texts = 0, circles = 0, blocks = 0;
    };
    mutable Room room;

    // Number of stations of the strip (k + 1).
    int StationCount() const { return window.size() >= 2 ? static_cast<int>(window.size()) - 2 : 0; }
    int Last() const { return StationCount() - 1; }  // k
};

// Text heights of the plan strip in drawing units (the settings' millimetres at the
// sheet's horizontal scale).
struct PlanTextHeights {
    long double pih = 0;  // "PIH-" labels
    long double curveData = 0;
    long double station = 0;  // station texts, tick unit, slope-tick spacing
};

}  // namespace vialtrix
