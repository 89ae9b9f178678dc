/*
 * Turns drawing points into DXF group-code records and appends them to an open transfer file.
 * Polylines given as point lists first pass through PlottableVertices; the file's major version
 * then picks between the old POLYLINE, VERTEX, SEQEND layout without handles and records with
 * handles and subclass markers. Faces, texts and circles share EntityHead for their opening
 * groups. Each record is collected in a DxfRecord and ends with Flush, so a new writer has to
 * finish the same way.
 */
#include "core/drawings/DxfEntityWriters.h"

#include <algorithm>
#include <cmath>

namespace vialtrix {

namespace {

const std::string kZero = "0.00";

// Strictly above 14: version 14 itself still takes the old layout, the same limit that
// WriteLwRecord tests.
bool Modern(const DxfTransferFile& f) { return f.MajorVersion > 14; }

// A CAD program plots a bulge too small to bend a segment (a spiral's 999999 radius
// on a millimetre chord gives 2.5e-10) as a circle kilometres across: such a bulge
// is written as a straight segment. A vertex less than a millimetre from the one
// kept before it is merged into it, the segment leaving it going on from the kept
// vertex; the last vertex keeps its place, so a polyline still ends where it did.
constexpr long double kLeastBulge = 1e-8L;
constexpr long double kLeastSegment = 0.001L;

// With Z, two vertices at the same X and Y but at heights 10 and 12 are 2 apart and both stay;
// without Z they are 0 apart and merge. Records that store no Z measure in plan.
long double SegmentLength(const tPt& a, const tPt& b, bool withZ) {
    const long double dz = withZ ? b.Z - a.Z : 0;
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + dz * dz);
}

// Each vertex is measured from the last one kept, not from its neighbour in the input, so short
// steps add up: X at 0, 0.0004, 0.0008 and 0.0012 keeps 0 and 0.0012. The result can be shorter
// than the input, so callers must count and write the returned vertices. An empty input gives an
// empty list.
std::vector<tPt> PlottableVertices(const tPt* points, std::size_t n, bool withZ) {
    std::vector<tPt> kept;
    kept.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        tPt p = points[i];
        if (std::fabs(p.Bulge) < kLeastBulge) p.Bulge = 0;
        if (kept.empty() || SegmentLength(kept.back(), p, withZ) >= kLeastSegment) {
            kept.push_back(p);
        } else if (i + 1 < n) {
            // A bulge belongs to the segment that leaves its vertex. The kept vertex now starts
            // the segment to the next point, so it takes over the dropped vertex's bulge;
            // otherwise that arc would be drawn with the wrong curvature.
            kept.back().Bulge = p.Bulge;
        } else if (kept.size() > 1) {
            // The last point replaces the kept one instead of being dropped: X at 0, 5 and 5.0004
            // gives 0 and 5.0004. No segment leaves the end of an open polyline, so the bulge
            // carried over bends nothing.
            const long double bulge = kept.back().Bulge;
            kept.back() = p;
            kept.back().Bulge = bulge;
        } else {
            // Only the first vertex is kept so far and the last lies within a millimetre of it.
            // Both stay, so an input of two or more points never shrinks to a single vertex.
            kept.push_back(p);
        }
    }
    return kept;
}

// Release-12 POLYLINE, VERTEX ... SEQEND, without handles.
void WriteR12Polyline(DxfTransferFile& file, const tPt* input, std::size_t count, const std::string& layer,
                      const std::vector<std::string>& xdata) {
    const std::vector<tPt> vertices = PlottableVertices(input, count, true);
    const tPt* points = vertices.data();
    const std::size_t n = vertices.size();
    const std::string name = DxfLayerName(layer);
    DxfRecord r(file);
    r.Line("  0", "POLYLINE").Line("  8", name).Line("  66", "     1");
    // The extended data must come before the first VERTEX; written later it would belong to a
    // vertex or to SEQEND, not to the polyline.
    r.Line("  10", kZero).Line("  20", kZero).Line("  30", kZero).Line("  70", "     0").XData(xdata);
    for (std::size_t i = 0; i < n; ++i) {
        r.Line("  0", "VERTEX").Line("  8", name);
        r.Real("  10", points[i].X).Real("  20", points[i].Y).Real("  30", points[i].Z).Real("  42", points[i].Bulge);
    }
    r.Line("  0", "SEQEND").Flush();
}

void WriteLwRecord(DxfTransferFile& file, const tPt* input, std::size_t count, const std::string& layer,
                   const std::vector<std::string>& xdata) {
    // Passes on the unfiltered input, because the old layout stores Z and filters again with Z
    // counted.
    if (file.MajorVersion <= 14) return WriteR12Polyline(file, input, count, layer, xdata);
    const std::vector<tPt> vertices = PlottableVertices(input, count, false);
    const tPt* points = vertices.data();
    const std::size_t n = vertices.size();
    const std::string name = DxfLayerName(layer);
    DxfRecord r(file);
    r.Line("  0", "LWPOLYLINE").Handle().Line("100", "AcDbEntity").Line("  8", name).Line("100", "AcDbPolyline");
    // Group 90 must equal the number of vertices that follow, so it is taken from the filtered
    // list and not from `count`.
    r.Line("  90", std::to_string(n)).Line("  70", "0").Line("  43", kZero);
    for (std::size_t i = 0; i < n; ++i)
        r.Real("  10", points[i].X).Real("  20", points[i].Y).Real("  42", points[i].Bulge);
    // The vertices are groups of this same entity, so here the extended data closes the record
    // after them.
    r.XData(xdata).Flush();
}

// "  0", the entity name and a handle; with the subclass markers above version 14.
DxfRecord& EntityHead(DxfRecord& r, const DxfTransferFile& file, const char* entity, const std::string& layer,
                      const char* subclass) {
    const std::string name = DxfLayerName(layer);
    r.Line("  0", entity).Handle();
    // A subclass marker opens the groups of its class: the layer belongs to AcDbEntity, the
    // caller's geometry to `subclass`. Callers therefore add their own groups straight after this
    // head.
    if (Modern(file)) r.Line("100", "AcDbEntity");
    r.Line("  8", name);
    if (Modern(file)) r.Line("100", subclass);
    return r;
}

}  // namespace

void WriteDxfPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                      const std::vector<std::string>& xdata) {
    // Both layouts store each vertex's Z, which the lightweight record cannot.
    if (Modern(DxfFile)) return WriteDxf3DPolyline(DxfFile, points, layer, xdata);
    WriteR12Polyline(DxfFile, points.data(), points.size(), layer, xdata);
}

// Does not test the version itself; WriteDxfPolyline comes here only above 14.
void WriteDxf3DPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                        const std::vector<std::string>& xdata) {
    const std::string name = DxfLayerName(layer);
    DxfRecord r(DxfFile);
    r.Line("  0", "POLYLINE").Handle();
    // Read before the vertices take handles of their own, because SEQEND names the polyline, not
    // the last vertex, as its owner in group 330.
    const std::string owner = r.LastHandle();
    r.Line("100", "AcDbEntity").Line("  8", name).Line("100", "AcDb3dPolyline").Line("  66", "     1");
    r.Line("  10", kZero).Line("  20", kZero).Line("  30", kZero).Line("  70", "     0").XData(xdata);
    for (const tPt& p : PlottableVertices(points.data(), points.size(), true)) {
        r.Line("  0", "VERTEX").Handle().Line("100", "AcDbEntity").Line("  8", name);
        r.Line("100", "AcDbVertex").Line("100", "AcDb3dPolylineVertex");
        r.Real("  10", p.X).Real("  20", p.Y).Real("  30", p.Z).Real("  42", p.Bulge);
    }
    r.Line("  0", "SEQEND").Handle().Line("330", owner).Line("100", "AcDbEntity").Line("  8", name).Flush();
}

void WriteDxfLwPolyline(DxfTransferFile& DxfFile, const std::vector<tPt>& points, const std::string& layer,
                        const std::vector<std::string>& xdata) {
    WriteLwRecord(DxfFile, points.data(), points.size(), layer, xdata);
}

void WriteDxf3DFace(DxfTransferFile& DxfFile, const tPt& p1, const tPt& p2, const tPt& p3, const tPt& p4,
                    const std::string& layer, const std::vector<std::string>& xdata) {
    DxfRecord r(DxfFile);
    EntityHead(r, DxfFile, "3DFACE", layer, "AcDbFace");
    const tPt* corners[] = {&p1, &p2, &p3, &p4};
    // Corner i takes groups 10+i, 20+i and 30+i, so p3 goes to 12, 22 and 32.
    const char* codes[4][3] = {
        {"  10", "  20", "  30"}, {"  11", "  21", "  31"}, {"  12", "  22", "  32"}, {"  13", "  23", "  33"}};
    for (int i = 0; i < 4; ++i)
        r.Real(codes[i][0], corners[i]->X).Real(codes[i][1], corners[i]->Y).Real(codes[i][2], corners[i]->Z);
    r.XData(xdata).Flush();
}

void WriteDxfText(DxfTransferFile& DxfFile, const std::string& text, const std::string& layer, const std::string& style,
                  const tPt& point, long double height, long double rotation, int hJust, int vJust,
                  const std::vector<std::string>& xdata) {
    // In a justified text the alignment point in groups 11 and 21 sets the position, and the first
    // point is only a placeholder kept apart from it. With hJust 1 at (100, 50), groups 10 and 20
    // get 101 and 51, groups 11 and 21 get 100 and 50. A left, baseline text has no alignment
    // point and stands at the first point itself, so it is not shifted.
    const long double d = (hJust != 0 || vJust != 0) ? 1.0L : 0.0L;
    DxfRecord r(DxfFile);
    EntityHead(r, DxfFile, "TEXT", layer, "AcDbText");
    r.Real("  10", point.X + d).Real("  20", point.Y + d).Line("  30", kZero);
    r.Real(" 40", height).Text("  1", text, "o texto").Real(" 50", rotation).Text("  7", style, "o estilo de texto");
    if (hJust > 0 || vJust != 0)
        r.Line(" 72", std::to_string(hJust)).Real("  11", point.X).Real("  21", point.Y).Line("  31", kZero);
    // The DXF layout of TEXT puts the vertical justification, group 73, after a second AcDbText
    // marker.
    if (Modern(DxfFile)) r.Line("100", "AcDbText");
    if (vJust != 0) r.Line(" 73", std::to_string(vJust));
    r.XData(xdata).Flush();
}

void WriteDxfCircle(DxfTransferFile& DxfFile, const std::string& layer, const tPt& centre, long double radius) {
    DxfRecord r(DxfFile);
    EntityHead(r, DxfFile, "CIRCLE", layer, "AcDbCircle");
    r.Real("  10", centre.X).Real("  20", centre.Y).Line("  30", kZero).Real(" 40", radius).Flush();
}

void WriteDxfSheetFrame(DxfTransferFile& DxfFile, const std::string& scaleText, const std::string& layer,
                        long double x0, long double y0, int formatIndex, int sheetNumber, long double sheetWidth,
                        long double sheetHeight) {
    const long double w = sheetWidth, h = sheetHeight;
    // One stroke draws border and title box: along the bottom to the right corner, round the box
    // and back to that corner, then up, left and down to the start. A 100 by 50 sheet at the
    // origin gets its box from (80, 0) to (100, 6).
    const long double xy[9][2] = {{x0, y0},
                                  {x0 + w, y0},
                                  {x0 + w, y0 + 0.12L * h},
                                  {x0 + w - 0.2L * w, y0 + 0.12L * h},
                                  {x0 + w - 0.2L * w, y0},
                                  {x0 + w, y0},
                                  {x0 + w, y0 + h},
                                  {x0, y0 + h},
                                  {x0, y0}};
    const std::vector<std::string> xdata{"FORMATO", std::to_string(formatIndex), std::to_string(sheetNumber),
                                         scaleText};
    if (!Modern(DxfFile)) {
        // A release-12 file has no lightweight polyline: the frame is a POLYLINE.
        std::vector<tPt> points(9);
        // Z and bulge keep their zero defaults, so every side is straight.
        for (int i = 0; i < 9; ++i)
            points[static_cast<std::size_t>(i)].X = xy[i][0], points[static_cast<std::size_t>(i)].Y = xy[i][1];
        return WriteR12Polyline(DxfFile, points.data(), points.size(), layer, xdata);
    }
    const std::string name = DxfLayerName(layer);
    DxfRecord r(DxfFile);
    r.Line("  0", "LWPOLYLINE").Handle().Line("330", "2").Line("100", "AcDbEntity").Line("  8", name);
    // The count is fixed at 9 because these points are not filtered; it must change together with
    // the table above.
    r.Line("100", "AcDbPolyline").Line("  90", "9").Line("  70", "0").Line("  43", kZero);
    for (const auto& p : xy) r.Real("  10", p[0]).Real("  20", p[1]);
    r.XData(xdata).Flush();
}

}  // namespace vialtrix
