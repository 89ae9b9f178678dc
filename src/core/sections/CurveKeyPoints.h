#pragma once
// The key stations of every PIH's curve, found once from the stations table: each
// station's description (column 2) and PIH (column 19) are split on "=", so key
// points merged into one station ("PT=TS") are each found; the "PC" that marks the
// joining point of a reverse curve starts the next PIH's arc.
#include <string_view>
#include <utility>
#include <vector>

namespace vialtrix {

class StringGrid;

struct CurveKeyPoints {
    bool found = false;             // the PIH has at least one key station
    int firstRow = 0;               // first station row of the PIH (column 19), 0 when none
    int startRow = 0;               // station row of the start
    long double start = 0;          // PC or TS
    long double circularStart = 0;  // PC or SC (a spiral-spiral's SS)
    long double circularEnd = 0;    // PT or CS (a spiral-spiral's SS)
    long double end = 0;            // PT or ST
};

// The end of a curve where its curvature is greatest and meets a tangent: a single
// spiral has only its TS and ST, its curvature greatest at the ST of an entry spiral
// ("Espiral de Entrada") and at the TS of an exit spiral ("Espiral de Saida"). Other
// curves have none.
enum class SharpEnd { None, Start, End };
SharpEnd SharpEndOf(std::string_view curveType);
// The key points of a curve with its sharp end standing where the circular part of a
// transition curve would (SC and CS both there): the spiral is laid out as a transition
// curve's spiral.
CurveKeyPoints WithSharpEnd(CurveKeyPoints k, SharpEnd sharp);

// The progressiva of a station row: from `known` (by row, NaN where the cell holds
// no number) when given, else read from column `col` of `grid`; false where there is
// none.
bool StationProgressiva(const std::vector<long double>* known, const StringGrid& grid, int col, int row,
                        long double& p);

// Entry k belongs to pihgrid row k; entry 1 is "PP" (start = end = its progressiva)
// and the last PIH "PF". Sized to the PIH table's row count.
std::vector<CurveKeyPoints> IndexCurveKeyPoints(const StringGrid& estgrid, int pihRows);

// The same index built a station at a time, in row order, for a caller that reads the
// stations' other cells in the same pass (each pass over the table costs a walk
// through memory).
class CurveKeyIndexer {
public:
    explicit CurveKeyIndexer(int pihRows);
    // Station `row` at progressiva `p`, with its description (column 2) and PIH (column 19).
    void AddStation(int row, long double p, std::string_view description, std::string_view pihCell);
    std::vector<CurveKeyPoints> Take() { return std::move(index_); }

private:
    bool Valid(int k) const { return k >= 1 && k < static_cast<int>(index_.size()); }

    std::vector<CurveKeyPoints> index_;
    std::vector<bool> startSeen_, joined_;
    std::vector<std::string_view> labels_, pihs_;  // the row's parts, kept for their room
};

}  // namespace vialtrix
