/*
 * Solves compound curves of two or three arcs, and the reverse curve over two PIHs. The compound
 * solvers work on unsigned angles: they check the input, find the missing radii, angles and
 * tangents, and stop with a status at the first failure. A Place function then restores the
 * turning side, measures the PC from the PIH and walks the arcs for their joints and centres. The
 * two-centre solver first picks one of seven cases by which values are given. The reverse curve
 * instead runs the circular solver twice, passing on the tangent length the first curve leaves.
 */
#include "core/geometry/horizontal/CompoundCurves.h"

#include <array>
#include <cmath>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"

namespace vialtrix {

namespace {

// Partial angles are typed to three decimals: their sum may miss the deflection
// by that rounding; the last arc takes up the difference so the curve closes.
constexpr long double kAngleSumTolerance = 0.002L;  // degrees
constexpr long double kTinyAngle = 1e-12L;          // radians
constexpr long double kHuge = 1e12L;                // metres: beyond it a curve does not exist
// The reverse curve's second tangent: shorter than a millimetre (what the panel
// shows), the first curve takes the whole distance.
constexpr long double kShortestTangent = 0.001L;

int SideOf(long double deflection) { return deflection >= 0 ? 1 : -1; }

// Gives acos(x), from 0 to pi. Outside -1 ... 1 the square root is NaN, so callers test the range
// first.
long double Arccos(long double x) { return std::atan2(std::sqrt(1 - x * x), x); }

// Dividing by a nearly zero sine can give a finite but meaningless length, so magnitudes above
// kHuge fail like infinities and NaN.
bool AllFinite(std::initializer_list<long double> values) {
    for (long double v : values)
        if (!std::isfinite(v) || std::fabs(v) > kHuge) return false;
    return true;
}

// A given radius must be a positive length.
CurveStatus CheckGivenRadius(long double R) {
    if (!std::isfinite(R) || R == 0) return CurveStatus::InvalidValue;
    return R < 0 ? CurveStatus::NegativeElement : CurveStatus::Ok;
}

CurveStatus CheckRadii(std::initializer_list<long double> radii) {
    for (long double R : radii)
        if (const CurveStatus s = CheckGivenRadius(R); s != CurveStatus::Ok) return s;
    return CurveStatus::Ok;
}

// A partial central angle (radians) that comes out of a solution: below zero there
// is no curve of arcs turning the same way; zero leaves its radius undefined.
CurveStatus CheckSolvedAngle(long double a) {
    if (!std::isfinite(a)) return CurveStatus::NoSolution;
    if (a < -kTinyAngle) return CurveStatus::NegativeAngle;
    return a <= kTinyAngle ? CurveStatus::NoCurve : CurveStatus::Ok;
}

// The deflection to turn, as a magnitude in radians: zero has no tangents, 180
// degrees no finite ones.
CurveStatus CheckTotal(long double deflection) {
    if (!std::isfinite(deflection)) return CurveStatus::InvalidValue;
    if (std::fabs(deflection) < 1e-9L) return CurveStatus::ZeroAngleSum;
    // A negative sine fails this test too, so 200 degrees is refused like 180. Nearly zero turns
    // have already left with their own status.
    return std::sin(DegToRad(std::fabs(deflection))) < 1e-12L ? CurveStatus::NoSolution : CurveStatus::Ok;
}

// T1 is laid off from the PIH back towards the previous one, against the direction of travel.
PlanPoint Pc(const PihNeighbourhood& p, long double T1) {
    return PointAlong(p.pih.N, p.pih.E, T1, Azimuth(p.pih.N, p.pih.E, p.previous.N, p.previous.E));
}

void Put(const PlanPoint& p, long double& n, long double& e) {
    n = p.N;
    e = p.E;
}

long double AzimuthIn(const PihNeighbourhood& p) { return Azimuth(p.previous.N, p.previous.E, p.pih.N, p.pih.E); }

// ---- Two centres, on magnitudes (radians) ----

struct TwoArcs {
    long double R1 = 0, R2 = 0, a1 = 0, a2 = 0, T1 = 0, T2 = 0;
};

// The tangents of two arcs turning a = a1 + a2: walking R1 through a1 and R2
// through a2 from the PC, the end lies on the forward tangent.
long double Tangent1(long double R1, long double R2, long double a, long double a2) {
    // With R1 = 200, R2 = 100 and two arcs of 45 degrees: (100 - 0 + 100 * 0.7071) / 1 = 170.71.
    // Equal radii reduce it to R tan(a / 2).
    return (R2 - R1 * std::cos(a) + (R1 - R2) * std::cos(a2)) / std::sin(a);
}
long double Tangent2(long double R1, long double R2, long double a, long double a1) {
    // The same curve walked from the PT, so the radii swap roles and a1 replaces a2. The same
    // example gives 200 - 70.71 = 129.29.
    return (R1 - R2 * std::cos(a) - (R1 - R2) * std::cos(a1)) / std::sin(a);
}

// The first row of the case table whose four values are all given; 0 for none.
int ChooseCase(const Compound2Values& v) {
    const bool r1 = v.R1.has_value(), r2 = v.R2.has_value(), d1 = v.D1.has_value(), d2 = v.D2.has_value(),
               dt = v.Dt.has_value(), t1 = v.T1.has_value(), t2 = v.T2.has_value();
    // Several rows can fit and the lowest wins: both radii with both angles is case 1, whatever
    // tangents are also given. Dt counts here just as given or not; the solution turns the PIH's
    // deflection.
    const std::array<bool, 7> fits = {r1 && r2 && d1 && d2, r1 && t1 && t2 && dt, r2 && t1 && t2 && dt,
                                      r1 && r2 && t1 && dt, r1 && r2 && t2 && dt, r1 && t1 && d1 && dt,
                                      r2 && t2 && d2 && dt};
    for (int c = 0; c < 7; ++c)
        if (fits[static_cast<std::size_t>(c)]) return c + 1;
    return 0;
}

// Cases 4 and 5: the angle whose 1 - cos is c.
CurveStatus AngleFromVersine(long double c, long double& angle) {
    const long double x = 1 - c;
    if (!std::isfinite(x)) return CurveStatus::NoSolution;
    if (x < -1 || x > 1) return CurveStatus::ArccosDomain;
    angle = Arccos(x);
    return CurveStatus::Ok;
}

// Solves the unknowns of case `c` from the given values and the total a.
CurveStatus SolveCase(int c, const Compound2Values& v, long double a, TwoArcs& x) {
    // Cases 2 to 7 rest on two identities drawn from the tangent formulas: R1 va - T1 sa = (R1 -
    // R2)(1 - cos a2), and T2 sa - R2 va = (R1 - R2)(1 - cos a1).
    const long double sa = std::sin(a), va = 1 - std::cos(a);
    x.R1 = v.R1.value_or(0);
    x.R2 = v.R2.value_or(0);
    x.T1 = v.T1.value_or(0);
    x.T2 = v.T2.value_or(0);
    CurveStatus s = CurveStatus::Ok;
    switch (c) {
        case 1:
            x.a1 = DegToRad(std::fabs(*v.D1));
            x.a2 = DegToRad(std::fabs(*v.D2));
            if (std::fabs(RadToDeg(x.a1 + x.a2 - a)) > kAngleSumTolerance) return CurveStatus::DeflectionMismatch;
            // For a deflection of 40.0005 degrees and given angles of 15 and 25, a2 becomes
            // 25.0005.
            x.a2 = a - x.a1;
            break;
        case 2: {
            const long double n = x.R1 * va - x.T1 * sa;
            // The divisor equals (R1 - R2) sin a2, so the quotient is tan(a2 / 2) and the unknown
            // R2 drops out. R1 = 200, T1 = 170.71, T2 = 129.29 at 90 degrees give 29.29 / 70.71 =
            // 0.4142, so a2 is 45 degrees and R2 = 200 - 29.29 / 0.2929 = 100.
            x.a2 = 2 * std::atan(n / (x.R1 * sa - x.T2 - x.T1 * std::cos(a)));
            // Has to precede the next line, whose divisor 1 - cos(a2) is zero for a zero angle.
            if ((s = CheckSolvedAngle(x.a2)) != CurveStatus::Ok) return s;
            x.R2 = x.R1 - n / (1 - std::cos(x.a2));
            x.a1 = a - x.a2;
            break;
        }
        case 3: {
            const long double n = x.T2 * sa - x.R2 * va;
            // The mirror of case 2, giving tan(a1 / 2). R2 = 100 with the same tangents yields
            // 29.29 / 70.71 again, hence a1 = 45 degrees and R1 = 200.
            x.a1 = 2 * std::atan(n / (x.T2 * std::cos(a) + x.T1 - x.R2 * sa));
            if ((s = CheckSolvedAngle(x.a1)) != CurveStatus::Ok) return s;
            x.R1 = x.R2 + n / (1 - std::cos(x.a1));
            x.a2 = a - x.a1;
            break;
        }
        case 4:
        case 5: {
            // With equal radii every split of the deflection gives the same circle, and the
            // divisions below would be by zero.
            if (x.R1 == x.R2) return CurveStatus::EqualRadii;
            // c4 is 1 - cos(a2) and c5 is 1 - cos(a1). The one that does not belong to the case
            // may be built on a tangent left at 0, and is dropped.
            const long double c4 = (x.R1 * va - x.T1 * sa) / (x.R1 - x.R2);
            const long double c5 = (x.T2 * sa - x.R2 * va) / (x.R1 - x.R2);
            long double& solved = c == 4 ? x.a2 : x.a1;
            if ((s = AngleFromVersine(c == 4 ? c4 : c5, solved)) != CurveStatus::Ok) return s;
            (c == 4 ? x.a1 : x.a2) = a - solved;
            break;
        }
        case 6:
            x.a1 = DegToRad(std::fabs(*v.D1));
            x.a2 = a - x.a1;
            // A given angle that uses up the whole deflection leaves a2 at zero and ends as
            // NoCurve, because R2 could not be determined.
            if ((s = CheckSolvedAngle(x.a2)) != CurveStatus::Ok) return s;
            x.R2 = x.R1 - (x.R1 * va - x.T1 * sa) / (1 - std::cos(x.a2));
            break;
        case 7:
            x.a2 = DegToRad(std::fabs(*v.D2));
            x.a1 = a - x.a2;
            if ((s = CheckSolvedAngle(x.a1)) != CurveStatus::Ok) return s;
            // Adds where case 6 subtracts: the quotient is R1 - R2 in both, and here R2 is the
            // known radius.
            x.R1 = x.R2 + (x.T2 * sa - x.R2 * va) / (1 - std::cos(x.a1));
            break;
        default: return CurveStatus::IncompleteValues;
    }
    // An angle found as a remainder can be negative: 45 degrees solved out of a deflection of 30
    // leaves -15. Values within kTinyAngle of zero count as rounding and become 0 below.
    if (x.a1 < -kTinyAngle || x.a2 < -kTinyAngle) return CurveStatus::NegativeAngle;
    x.a1 = std::fmax(x.a1, 0.0L);
    x.a2 = std::fmax(x.a2, 0.0L);
    // The tangents the case does not give follow from the arcs.
    if (c == 1 || c == 5 || c == 7) x.T1 = Tangent1(x.R1, x.R2, a, x.a2);
    // Case 1 alone can reach these two lines with a tangent already given; it is replaced by the
    // one the arcs produce.
    if (c == 1 || c == 4 || c == 6) x.T2 = Tangent2(x.R1, x.R2, a, x.a1);
    return CurveStatus::Ok;
}

// Given lengths: radii must be positive, tangents not negative.
CurveStatus CheckGivenLengths(const Compound2Values& v) {
    // Values not given are skipped. A given tangent of zero passes, unlike a zero radius.
    for (const auto& R : {v.R1, v.R2})
        if (R)
            if (const CurveStatus s = CheckGivenRadius(*R); s != CurveStatus::Ok) return s;
    for (const auto& T : {v.T1, v.T2})
        if (T && *T < 0) return CurveStatus::NegativeElement;
    return CurveStatus::Ok;
}

CurveStatus CheckSolvedLengths(const TwoArcs& x) {
    // Has to come first: comparisons with NaN are false, so the tests below would let it through.
    if (!AllFinite({x.R1, x.R2, x.T1, x.T2, x.a1, x.a2})) return CurveStatus::NoSolution;
    if (x.R1 < 0 || x.R2 < 0 || x.T1 < 0 || x.T2 < 0) return CurveStatus::NegativeElement;
    return x.R1 == 0 || x.R2 == 0 ? CurveStatus::NoCurve : CurveStatus::Ok;
}

void PlaceCompound2(const TwoArcs& x, long double deflection, const PihNeighbourhood& p, Compound2Elements& e) {
    const int s = SideOf(deflection);
    e.R1 = x.R1;
    e.R2 = x.R2;
    e.D1 = s * x.a1;
    e.D2 = s * x.a2;
    e.Deflection = e.D1 + e.D2;
    e.T1 = x.T1;
    e.T2 = x.T2;
    e.ArcLength1 = x.a1 * x.R1;
    e.ArcLength2 = x.a2 * x.R2;
    const PlanPoint pc = Pc(p, x.T1);
    // The PT is measured from the PIH along the forward tangent; the chain below supplies the
    // joint and the centres.
    const PlanPoint pt = PointAlong(p.pih.N, p.pih.E, x.T2, Azimuth(p.pih.N, p.pih.E, p.next.N, p.next.E));
    // The walk takes signed degrees, while D1 and D2 of these elements are signed radians.
    const std::array<ChainArc, 2> arcs = {{{x.R1, RadToDeg(e.D1)}, {x.R2, RadToDeg(e.D2)}}};
    const std::vector<ChainLink> chain = WalkArcChain(pc, AzimuthIn(p), s, arcs);
    Put(pc, e.PcN, e.PcE);
    Put(pt, e.PtN, e.PtE);
    Put(chain[0].end, e.PccN, e.PccE);
    Put(chain[0].centre, e.Centre1N, e.Centre1E);
    Put(chain[1].centre, e.Centre2N, e.Centre2E);
}

// ---- Three arcs (three-centre and access-type) on magnitudes (degrees) ----

struct ThreeArcs {
    long double R1 = 0, R2 = 0, R3 = 0, a1 = 0, a2 = 0, a3 = 0, T1 = 0, T2 = 0;
};

Compound3Solution PlaceCompound3(const ThreeArcs& x, long double deflection, const PihNeighbourhood& p) {
    Compound3Solution sol;
    // Both callers have checked radii and angles by now; the tangents, computed last, are tested
    // here before anything is placed.
    if (!AllFinite({x.T1, x.T2})) {
        sol.status = CurveStatus::NoSolution;
        return sol;
    }
    if (x.T1 < 0 || x.T2 < 0) {
        sol.status = CurveStatus::NegativeElement;
        return sol;
    }
    const int s = SideOf(deflection);
    Compound3Elements& e = sol.elements;
    e.R1 = x.R1;
    e.R2 = x.R2;
    e.R3 = x.R3;
    e.D1 = s * x.a1;
    e.D2 = s * x.a2;
    e.D3 = s * x.a3;
    e.Deflection = s * (x.a1 + x.a2 + x.a3);
    e.T1 = x.T1;
    e.T2 = x.T2;
    e.ArcLength1 = DegToRad(x.a1) * x.R1;
    e.ArcLength2 = DegToRad(x.a2) * x.R2;
    e.ArcLength3 = DegToRad(x.a3) * x.R3;
    const PlanPoint pc = Pc(p, x.T1);
    const std::array<ChainArc, 3> arcs = {{{x.R1, e.D1}, {x.R2, e.D2}, {x.R3, e.D3}}};
    const std::vector<ChainLink> chain = WalkArcChain(pc, AzimuthIn(p), s, arcs);
    Put(pc, e.PcN, e.PcE);
    Put(chain[0].end, e.Pcc1N, e.Pcc1E);
    Put(chain[1].end, e.Pcc2N, e.Pcc2E);
    // The PT is where the walk ends; T2 is reported but does not place it.
    Put(chain[2].end, e.PtN, e.PtE);
    Put(chain[0].centre, e.Centre1N, e.Centre1E);
    Put(chain[1].centre, e.Centre2N, e.Centre2E);
    Put(chain[2].centre, e.Centre3N, e.Centre3E);
    return sol;
}

}  // namespace

// The arc angles must carry the sign of `side`, which sets the centres for the whole chain. An
// empty span gives an empty result.
std::vector<ChainLink> WalkArcChain(const PlanPoint& start, long double azimuth, int side,
                                    std::span<const ChainArc> arcs) {
    std::vector<ChainLink> links;
    links.reserve(arcs.size());
    PlanPoint at = start;
    long double heading = azimuth;
    for (const ChainArc& arc : arcs) {
        ChainLink link;
        // The centre lies one radius to the turning side; after the heading has turned, the end
        // lies one radius from it on the opposite side. From N = 0, E = 0 with azimuth 0, side 1,
        // radius 100 and 90 degrees, the centre is at E = 100 and the end at N = 100, E = 100.
        link.centre = PointAlong(at.N, at.E, arc.radius, NormalizeDegrees(heading + side * 90));
        heading += arc.angle;
        link.end = PointAlong(link.centre.N, link.centre.E, arc.radius, NormalizeDegrees(heading - side * 90));
        links.push_back(link);
        // The next arc starts here with the heading unchanged, which makes the two arcs tangent at
        // their joint.
        at = link.end;
    }
    return links;
}

// Uses the solver's own case table, so true means SolveCompound2Curve will not end in
// IncompleteValues.
bool IsCompound2Complete(const Compound2Values& values) { return ChooseCase(values) != 0; }

std::optional<Compound2Values> ReadCompound2Values(std::span<const std::string, 7> texts) {
    Compound2Values v;
    // Texts and fields are paired by position, so `texts` must follow this order.
    std::optional<long double>* fields[7] = {&v.R1, &v.R2, &v.D1, &v.D2, &v.Dt, &v.T1, &v.T2};
    for (std::size_t i = 0; i < 7; ++i) {
        if (!HoldsValue(texts[i])) continue;
        long double x = 0;
        // One unreadable or infinite text rejects the whole set, whereas a text holding no value
        // merely leaves its field unset.
        if (!TryStrToFloatDot(texts[i], x) || !std::isfinite(x)) return std::nullopt;
        *fields[i] = x;
    }
    return v;
}

Compound2Solution SolveCompound2Curve(const Compound2Values& values, long double deflection,
                                      const PihNeighbourhood& place) {
    Compound2Solution sol;
    // Kept even when a later check fails, so the result still tells which case was tried.
    sol.solvedCase = ChooseCase(values);
    TwoArcs x;
    // The total and the given lengths are checked before SolveCase because its formulas divide by
    // sin(a), which is zero for a deflection of 0 or 180 degrees.
    auto status = [&]() {
        if (sol.solvedCase == 0) return CurveStatus::IncompleteValues;
        if (const CurveStatus s = CheckTotal(deflection); s != CurveStatus::Ok) return s;
        if (const CurveStatus s = CheckGivenLengths(values); s != CurveStatus::Ok) return s;
        if (const CurveStatus s = SolveCase(sol.solvedCase, values, DegToRad(std::fabs(deflection)), x);
            s != CurveStatus::Ok)
            return s;
        return CheckSolvedLengths(x);
    };
    sol.status = status();
    if (sol.status == CurveStatus::Ok) PlaceCompound2(x, deflection, place, sol.elements);
    return sol;
}

Compound3Solution SolveCompound3Curve(long double D1, long double D2, long double D3, long double R1, long double R2,
                                      long double R3, long double deflection, const PihNeighbourhood& place) {
    Compound3Solution fail;
    // The signs of the given angles are dropped; the turning side is taken from the deflection
    // when the curve is placed.
    ThreeArcs x{R1, R2, R3, std::fabs(D1), std::fabs(D2), std::fabs(D3)};
    const long double total = std::fabs(deflection);
    if ((fail.status = CheckTotal(deflection)) != CurveStatus::Ok) return fail;
    if ((fail.status = CheckRadii({R1, R2, R3})) != CurveStatus::Ok) return fail;
    if (!AllFinite({x.a1, x.a2, x.a3})) {
        fail.status = CurveStatus::InvalidValue;
        return fail;
    }
    if (std::fabs(x.a1 + x.a2 + x.a3 - total) > kAngleSumTolerance) {
        fail.status = CurveStatus::DeflectionMismatch;
        return fail;
    }
    // With a deflection of 40 degrees, angles of 20, 20.001 and 0 pass the tolerance yet leave a3
    // at -0.001, which is refused below.
    x.a3 = total - x.a1 - x.a2;
    if (x.a3 < -1e-9L) {
        fail.status = CurveStatus::NegativeAngle;
        return fail;
    }
    x.a3 = std::fmax(x.a3, 0.0L);
    // Walking R1, R2, R3 from the PC, the end lies on the forward tangent: its
    // offset from the back tangent gives T2, its advance along it T1.
    const long double a = DegToRad(total), a1 = DegToRad(x.a1), a2 = DegToRad(x.a2), a3 = DegToRad(x.a3);
    // Equal radii cancel the two middle terms and leave R tan(a / 2): 100 for a radius of 100 at
    // 90 degrees.
    x.T1 = (R3 + (R1 - R2) * std::cos(a2 + a3) + (R2 - R3) * std::cos(a3) - R1 * std::cos(a)) / std::sin(a);
    x.T2 = (R1 - R3 * std::cos(a) - (R1 - R2) * std::cos(a1) - (R2 - R3) * std::cos(a1 + a2)) / std::sin(a);
    return PlaceCompound3(x, deflection, place);
}

Compound3Solution SolveAccessCurve(long double deflection, long double p, long double R1, long double R2,
                                   const PihNeighbourhood& place) {
    Compound3Solution fail;
    if ((fail.status = CheckTotal(deflection)) != CurveStatus::Ok) return fail;
    if ((fail.status = CheckRadii({R1, R2})) != CurveStatus::Ok) return fail;
    if (!std::isfinite(p))
        fail.status = CurveStatus::InvalidValue;
    else if (R1 == R2)
        fail.status = CurveStatus::EqualRadii;
    if (fail.status != CurveStatus::Ok) return fail;
    // The central arc's centre lies R2 + p from both tangents, on the bisector;
    // the first centre lies R1 from the back tangent and R1 - R2 from it.
    const long double c = (R1 - R2 - p) / (R1 - R2);
    if (!(c >= -1 && c <= 1)) {
        fail.status = CurveStatus::ArccosDomain;
        return fail;
    }
    const long double a = DegToRad(std::fabs(deflection)), a1 = Arccos(c);
    const long double a2 = a - 2 * a1;
    // The two outer arcs may need more than the deflection: in that example 73.74 degrees, so a
    // deflection of 60 fails here.
    if (a2 < -kTinyAngle) {
        fail.status = CurveStatus::NegativeAngle;
        return fail;
    }
    ThreeArcs x{R1, R2, R1, RadToDeg(a1), RadToDeg(std::fmax(a2, 0.0L)), RadToDeg(a1)};
    // (R1 - R2 - p) tan D1, written so that it stays finite at D1 = 90 degrees.
    x.T1 = x.T2 = (R2 + p) * std::tan(a / 2) + (R1 - R2) * std::sin(a1);
    Compound3Solution sol = PlaceCompound3(x, deflection, place);
    // The sum of the placed angles has been through radians and back; the given deflection
    // replaces it to avoid that rounding.
    sol.elements.Deflection = deflection;
    return sol;
}

ReverseSolution SolveReverseCurve(std::string_view key, long double deflection, long double value,
                                  const PihNeighbourhood& first, const PihNeighbourhood& second) {
    ReverseSolution sol;
    const CircularSolution one = SolveCircularCurve(key, deflection, value, first);
    // Stored before the status test, so a failed result still carries what the first solve
    // returned.
    sol.elements.First = one.elements;
    if ((sol.status = one.status) != CurveStatus::Ok) return sol;
    // `second.previous` must be the first curve's PIH. With 300 m between the PIHs and a first
    // tangent of 120, 180 remain, which puts the second PC on the first PT.
    const long double T2 =
        Distance2D(second.previous.N, second.previous.E, second.pih.N, second.pih.E) - one.elements.Tangent;
    // Negated so that a NaN distance also ends here.
    if (!(T2 >= kShortestTangent)) {
        sol.status = CurveStatus::NoTangentLeft;
        return sol;
    }
    // The second curve has no free element: its tangent is what remains and its deflection comes
    // from the coordinates, so its radius follows.
    const CircularSolution two = SolveCircularCurve("DIST", DeflectionAt(second), T2, second);
    sol.elements.Second = two.elements;
    sol.status = two.status;
    return sol;
}

}  // namespace vialtrix
