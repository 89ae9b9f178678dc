#pragma once
// The profile half of each plan-and-profile sheet: the format, the band table
// under the profile and its texts, the grid and elevation labels, the ground and
// geological layers, the grade with its vertical curves, the superelevation graph,
// the PIVs with their curve data and the culverts.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/drawings/CulvertReport.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PivData.h"
#include "core/drawings/ProfileSheetBlocks.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/ProfileSheetSettings.h"
#include "core/drawings/SheetFormat.h"
#include "core/drawings/SuperelevationGraph.h"

namespace vialtrix {

struct Project;
struct SheetState;
class Ui;

struct SheetGeometry {
    long double sheetX0 = 0, sheetY0 = 0;  // sheet corner, where its format goes
    long double x0 = 0, y0 = 0;            // corner of the drawing area: inside the format's
                                           // border, above its title block
    long double width = 0;                 // of the drawing area
    long double a = 0, b = 0;              // the sheet's stretch of road
    long double wx = 0, wb = 0, wh = 0;
    long double slopeRow = 0;  // s: slope texts at Wb − s × TH
};

// A station of a sheet: its row, progressiva, place along the sheet, and the column
// its upright band texts stand in (its own place unless close stations' texts
// make way for each other).
struct SheetStation {
    int row = 0;
    long double p = 0, x = 0, column = 0;
};

// A notable station's text beside the grade: its station's place, where the
// upright text starts, and the runs of its leader from the grade.
struct NotablePlace {
    std::string text;
    long double x = 0, start = 0;
    std::vector<std::array<long double, 2>> leader;
};

// A culvert's label in a window part: where the upright text stands and starts,
// and the symbol drawing inserted over its end.
struct CulvertPlace {
    std::string label;
    long double x = 0, start = 0;
    const std::string* block = nullptr;
};

// The superelevation graph's strip under the band lines it raises.
struct GraphStrip {
    long double bottom = 0, top = 0;
};

// A window part's drawing coordinates: x of a progressiva, y of an elevation.
struct WindowScale {
    long double wx = 0, a = 0, wb = 0, datum = 0, E = 1;
    long double X(long double p) const { return wx + (p - a); }
    long double Y(long double z) const { return wb + (z - datum) * E; }
};

class ProfileSheetWriter {
public:
    ProfileSheetWriter(Project& project, Ui& ui, const ProfileSheetSettings& c, DrawingBatch& batch);
    const std::vector<ProfileStation>& Stations() const { return stations_; }
    std::vector<BlockInsertion> insertions;
    tPt windowTop;

    void Sheet(int number, long double x0, long double y0, const SheetState& sheet);

private:
    static tPt Point(long double x, long double y) { return DrawingPoint(x, y); }
    void Line(long double x1, long double y1, long double x2, long double y2, const std::string& layer) {
        batch_.AddPolyline({Point(x1, y1), Point(x2, y2)}, layer, -1);
    }
    void Text(const std::string& text, const std::string& layer, long double x, long double y, long double h,
              long double rotation = 0) {
        batch_.AddText(text, layer, Point(x, y), h, rotation, -1);
    }
    static long double Chars(const std::string& text) { return TextCharacters(text); }

    // The sheet and its window.
    void Format(int number, const SheetGeometry& g, const SheetState& sheet);
    void BandTable(SheetGeometry& g);
    void Grid(const SheetGeometry& g);
    std::vector<ProfileWindowPart> FittedParts(const SheetGeometry& g, const ProfileFitting& f) const;
    void Part(const ProfileWindowPart& part, const SheetGeometry& g, bool firstOfSheet);
    void ElevationLabels(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws,
                         const UprightClearance& taken, bool firstOfSheet);
    void ProfileLines(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws);
    template <class Draw>
    void GeologyLines(const ProfileWindowPart& part, const std::vector<tPt>& ground, const Draw& draw);
    GraphStrip GraphStripOf(const SheetGeometry& g) const;
    std::vector<CulvertPlace> CulvertPlaces(const ProfileWindowPart& part, const SheetGeometry& g,
                                            const WindowScale& ws, UprightClearance& clear) const;
    void Culverts(const std::vector<CulvertPlace>& places);

    // The band table's texts, once per sheet. An upright text takes TH across its
    // letters and a third of that for descenders; two stand a tenth of TH apart.
    long double UprightWidth() const { return 4 * c_.TH / 3; }
    long double UprightGap() const { return c_.TH / 10; }
    std::vector<SheetStation> SheetStations(const std::vector<ProfileWindowPart>& parts, const SheetGeometry& g) const;
    void BandTick(const SheetStation& s, long double top, long double length);
    void UprightInColumn(const std::string& text, long double column, long double y);
    void StationBand(const std::vector<SheetStation>& stations, const SheetGeometry& g);
    bool WholeStation(const std::string& name) const;
    std::optional<std::string> NotableText(int row) const;
    std::vector<NotablePlace> NotablePlaces(const ProfileWindowPart& part, const WindowScale& ws,
                                            UprightClearance& clear) const;
    void NotableStations(const std::vector<NotablePlace>& places);
    void ElevationBands(const std::vector<SheetStation>& stations, const SheetGeometry& g);

    // The PIVs.
    PivPlace PlaceOf(std::size_t j, const SheetGeometry& g, const WindowScale& ws) const;
    std::vector<std::size_t> PartPivs(const ProfileWindowPart& part) const;
    std::vector<std::vector<tPt>> PivMarks(std::size_t j, const PivPlace& place, const WindowScale& ws) const;
    UprightClearance PivClearance(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws) const;
    void Pivs(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws);
    void FindSlopeTicks(const std::vector<ProfileWindowPart>& parts, const SheetGeometry& g);
    std::optional<long double> SlopeTextPlace(long double wanted, long double width, long double from, long double to,
                                              long double y) const;
    void PivSlope(const ProfilePiv& v, const ProfilePiv& next, long double gout, long double x, const SheetGeometry& g);

    const Project& project_;
    const ProfileSheetSettings& c_;
    DrawingBatch& batch_;
    std::vector<ProfileStation> stations_;
    std::vector<ProfilePiv> pivs_;
    std::vector<Culvert> culverts_;
    std::optional<SuperelevationGraph> graph_;
    TextRoom graphRoom_, slopeRoom_;  // texts written so far on the sheet
    std::vector<long double> slopeTicks_;  // the PIVs' ticks in the slope band of the sheet, along it
    std::size_t slopesWritten_ = 0;        // the PIVs before this one have their slopes on the sheet
    std::vector<TextBox> cutBoxes_;   // the PIV data and notable texts of the sheet's part before
    std::vector<std::vector<tPt>> partLines_;  // the ground, layer and grade lines of the part drawn
};

}  // namespace vialtrix
