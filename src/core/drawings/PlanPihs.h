#pragma once
// The road's PIHs as the plan strips place them: their coordinates read once for all
// the strips, and the rows inside a strip's window or nearest to one of its stations
// found through a spatial index of the real frame instead of a pass over every PIH
// per strip. Each answer is then decided on the sheet-frame points, as before.
#include <memory>
#include <optional>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;
struct PlanStrip;

class PlanPihs {
public:
    // Every PIH row's coordinates; a row with neither is no PIH, a cell that is not
    // a number stops the drawing.
    explicit PlanPihs(const StringGrid& pihgrid);
    ~PlanPihs();
    PlanPihs(const PlanPihs&) = delete;
    PlanPihs& operator=(const PlanPihs&) = delete;

    int LastRow() const { return static_cast<int>(real_.size()) - 1; }
    // The real point of row r (X Este, Y Norte); none for a row that is no PIH.
    std::optional<XY> Real(int r) const;
    // PIH rows whose real point may lie in the box (every one that does), ascending.
    std::vector<int> RowsIn(const XY& low, const XY& high) const;
    // The real distance from `point` to the nearest PIH; none without PIHs.
    std::optional<long double> NearestDistance(const XY& point) const;

private:
    std::vector<std::optional<XY>> real_;  // by row; entry 0 unused
    struct Index;
    std::unique_ptr<Index> index_;
};

// PI[r] in the strip's sheet frame, LinhaEstaca holding r; a row that is no PIH (or
// none at all) is left at (0, 0) with LinhaEstaca 0.
tPt SheetPih(const PlanStrip& strip, int r);
// PIH rows whose sheet point lies in the strip's window: X from its first to its
// last station, Y strictly between the sheet's bottom and top; ascending.
std::vector<int> PihRowsInStripWindow(const PlanStrip& strip);
// The PIH row nearest on the sheet to the strip's station i (the lowest row of
// equals, none beyond 9999999); 0 when there is none.
int NearestPihRow(const PlanStrip& strip, int i);

}  // namespace vialtrix
