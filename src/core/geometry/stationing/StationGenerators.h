#pragma once
// Station generators of the tangent and the circular arc: each appends to the
// work grid `getc` a row at every whole multiple of the station interval (in
// absolute progressiva) that falls on its element, and the element's end point,
// and returns the progressiva of that end.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/geometry/horizontal/CurveElements.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;

// Columns of `getc`.
enum GetcColumn {
    kGetcProgressiva = 0,
    kGetcNorte = 1,
    kGetcEste = 2,
    kGetcLabel = 3,
    kGetcKeyPih = 4,
    kGetcRadius = 5,
    kGetcNormal = 6,
    kGetcPih = 7,
    kGetcSpiral = 8,
};

// The most stations one stationing makes: a 200 km alignment at 1 m.
inline constexpr long double kMaxStationCount = 200000;

// A stationing that cannot be made within its bounds (too many stations, or
// progressivas too large for the interval to tell apart).
struct StationingLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The multiples of `interval` that lie after `start` and before `end`. A multiple
// within half a millimetre of either end is stood for by that end's point (its
// progressiva prints the same), so the key point there is the station. Throws
// StationingLimitError when there would be more than kMaxStationCount of them or
// when adding the interval no longer changes the progressiva.
std::vector<long double> StationsBetween(long double start, long double end, long double interval);

// One computed point of the alignment.
struct GetcPoint {
    long double progressiva = 0;
    long double n = 0;
    long double e = 0;
    long double normal = 0;
};

// Writes a point into row `row` of getc: progressiva, Norte, Este, radius text,
// normal and the PIH index text.
void WriteGetcPoint(StringGrid& getc, int row, const GetcPoint& p, std::string_view radius, std::string_view pih);

long double StationsOnTangent(StringGrid& getc, long double p0, long double n1, long double e1, long double n2,
                              long double e2, long double interval);
long double StationsOnCircularCurve(StringGrid& getc, const CircularElements& c, int pih, long double p0,
                                    long double interval);
// The arc between the spirals of a spiral curve: from the SC row (left as it is)
// to the CS. getc keeps one open row at its end; mode "i" turns the arc the other
// way (inverse transition curve).
long double StationsOnSpiralArc(StringGrid& getc, std::string_view mode, const CircularElements& c, int pih,
                                long double interval, long double p0);

}  // namespace vialtrix
