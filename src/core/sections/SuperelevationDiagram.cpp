#include "core/sections/SuperelevationDiagram.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/common/NumberText.h"

namespace vialtrix {

namespace {

// Whole metres, then a multiple of 10, both upwards; a value a hair above a whole
// number (from binary fractions) is that number.
long double RoundUpToTen(long double L) {
    const long double metres = std::ceil(L - 1e-9L);
    return std::ceil(metres / 10 - 1e-12L) * 10;
}

struct RunOffRow {
    int speed;
    long double minimum, ramp, K;
};
// By design speed: 0-40, 50, 60, 70, 80, 90 and 100-120 km/h.
constexpr RunOffRow kRunOff[] = {{40, 30, 0.73L, 1200},  {50, 30, 0.65L, 2550},  {60, 30, 0.59L, 4800},
                                 {70, 40, 0.54L, 8450},  {80, 40, 0.50L, 14070}, {90, 50, 0.47L, 22650},
                                 {120, 60, 0.43L, 35730}};

// A speed between two rows takes the higher one (the longer run-off); above 120 the last.
const RunOffRow& RunOffRowFor(long double V) {
    const long double v = static_cast<long double>(Round(V));
    for (const RunOffRow& row : kRunOff)
        if (v <= row.speed) return row;
    return kRunOff[std::size(kRunOff) - 1];
}

}  // namespace

long double SuperelevationRate(long double R, long double emax, long double V, long double Rmin) {
    if (R < Rmin) return emax;
    if (R > V * V / 2) return 0;
    const long double e = emax * (2 * Rmin / R - Rmin * Rmin / (R * R));
    const long double hundredths = std::trunc(e * 100 + 1e-9L) / 100;
    return std::ceil(hundredths - 1e-12L);
}

long double RunOffLength(const std::string& letter, long double e, long double w, long double R, long double V) {
    const RunOffRow& row = RunOffRowFor(V);
    const long double span = letter == "c" ? w : 2 * w;
    long double L = std::max(row.minimum, e * span / row.ramp);
    if (R > 800) L = std::max(L, R / 9 + 1);
    if (R > 0) L = std::max(L, row.K / R);
    return RoundUpToTen(L);
}

long double RunOutLength(long double e, long double n, long double runOff) {
    if (!(e > 0)) return 0;
    return RoundUpToTen(runOff * n / e);
}

long double RunOffRamp(long double V) { return RunOffRowFor(V).ramp; }

void PlaceFullSuperelevation(const CurveKeyPoints& k, SharpEnd sharp, TElevacao& d) {
    const bool spiralIn = k.circularStart > k.start, spiralOut = k.circularEnd < k.end;
    long double in = sharp == SharpEnd::Start ? k.start
                     : spiralIn               ? std::min(k.start, k.circularStart - d.CTS) + d.CTS
                                              : k.start + d.CTS / 3;
    long double out = sharp == SharpEnd::End ? k.end
                      : spiralOut            ? std::max(k.end, k.circularEnd + d.CTS) - d.CTS
                                             : k.end - d.CTS / 3;
    if (in > out) in = out = (k.start + k.end) / 2;
    d.DeslocEntrada = in;
    d.DeslocSaida = out;
    d.PNEntrada = in - d.CTS;
    d.PAEntrada = d.PNEntrada - d.CTA;
    d.PNSaida = out + d.CTS;
    d.PASaida = d.PNSaida + d.CTA;
}

namespace {

// One end of a run, `sign` +1 for the entry and -1 for the exit: where it leaves the
// crown (pa), is level (pn) and reaches full superelevation (full), brought within
// `bound`, without passing `limit`, the other end's full superelevation. True when
// it had to be shortened.
bool LayEndWithin(long double& pa, long double& pn, long double& full, long double limit, long double bound, int sign) {
    if (!(sign * (bound - pa) > 0)) return false;
    const long double shift = bound - pa;
    if (sign * (full + shift - limit) <= 0) {
        pa += shift, pn += shift, full += shift;
        return false;
    }
    const long double whole = full - pa;
    const long double room = sign * (limit - bound) > 0 ? limit - bound : 0;
    pn = bound + (whole != 0 ? room * (pn - pa) / whole : 0);
    pa = bound;
    full = bound + room;
    return true;
}

}  // namespace

ShortenedEnds LayWithinRoad(TElevacao& d, long double first, long double last) {
    ShortenedEnds shortened;
    shortened.entry = LayEndWithin(d.PAEntrada, d.PNEntrada, d.DeslocEntrada, d.DeslocSaida, first, 1);
    shortened.exit = LayEndWithin(d.PASaida, d.PNSaida, d.DeslocSaida, d.DeslocEntrada, last, -1);
    return shortened;
}

}  // namespace vialtrix
