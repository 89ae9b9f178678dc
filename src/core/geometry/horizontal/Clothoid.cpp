/*
 * Computes points on clothoids and places them in the plane. One integrator sums the cosine and
 * sine of the heading over short panels; the spiral quantities come from its end point, and the
 * tangent lengths of a spiral-arc-spiral curve from those quantities. The entry, exit and
 * connecting builders just record a base point, a frame and A^2. Positions come later, when At
 * integrates to two lengths and moves the difference into plan coordinates.
 */
#include "core/geometry/horizontal/Clothoid.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace vialtrix {

namespace {

// Below this a sine or cosine counts as zero: the tangents would be undefined.
constexpr long double kAngleEpsilon = 1e-12L;

// An azimuth of any size brought into [0, 360).
long double Wrap360(long double a) {
    // fmod keeps the sign of its first operand: -90 stays -90 here and the next line lifts it to
    // 270.
    a = std::fmod(a, 360.0L);
    return a < 0 ? a + 360 : a;
}

// The Gauss-Legendre rule of kGaussNodes points on [-1, 1]: the roots of the
// Legendre polynomial by Newton's method, and their weights.
constexpr int kGaussNodes = 12;
struct GaussRule {
    std::array<long double, kGaussNodes> x{}, w{};
};

const GaussRule& Gauss() {
    static const GaussRule rule = [] {
        GaussRule g;
        constexpr int n = kGaussNodes;
        // P_n(x) and its derivative.
        auto legendre = [](long double x, long double& dp) {
            long double p0 = 1, p1 = x;
            for (int k = 2; k <= n; ++k) {
                const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            // After the loop p1 is P_n and p0 is P_(n-1), as this identity needs. It divides by
            // x^2 - 1; the roots lie strictly inside -1 and 1.
            dp = n * (x * p1 - p0) / (x * x - 1);
            return p1;
        };
        for (int i = 0; i < n; ++i) {
            long double x = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (n + 0.5L)), dp = 0;
            for (int it = 0; it < 100; ++it) {
                const long double dx = legendre(x, dp) / dp;
                x -= dx;
                if (std::fabs(dx) < 1e-19L) break;
            }
            // dp still belongs to the x before the last step, and the weight needs the derivative
            // at the final root.
            legendre(x, dp);
            g.x[static_cast<size_t>(i)] = x;
            g.w[static_cast<size_t>(i)] = 2 / ((1 - x * x) * dp * dp);
        }
        return g;
    }();
    return rule;
}

// Panels of at most this much turn keep the rule exact to the last digits.
constexpr long double kTurnPerPanel = 1.0L;
constexpr long double kMaxPanels = 100000;

}  // namespace

ClothoidPoint CurvaturePiecePoint(long double k0, long double dk, long double s) {
    ClothoidPoint pt;
    if (s == 0 || !std::isfinite(s)) return pt;
    auto heading = [&](long double t) { return t * (k0 + dk * t / 2); };
    // With k0 and dk of opposite sign the heading swings back, so the parts are added by magnitude
    // as a bound on the turn. An arc of k0 = 0.01 over 250 m gives 2.5 rad and 3 panels; a
    // straight gives 0 and still gets 1.
    const long double turnBound = std::fabs(k0 * s) + std::fabs(dk * s * s) / 2;
    const long double panels = std::min(std::max(std::ceil(turnBound / kTurnPerPanel), 1.0L), kMaxPanels);
    const long double h = s / panels;
    const GaussRule& g = Gauss();
    for (long double i = 0; i < panels; ++i) {
        const long double mid = (i + 0.5L) * h;
        for (int j = 0; j < kGaussNodes; ++j) {
            const long double a = heading(mid + g.x[static_cast<size_t>(j)] * h / 2);
            pt.x += g.w[static_cast<size_t>(j)] * std::cos(a);
            pt.y += g.w[static_cast<size_t>(j)] * std::sin(a);
        }
    }
    pt.x *= h / 2;
    pt.y *= h / 2;
    pt.tangentAngle = heading(s);
    pt.chordAngle = std::atan2(pt.y, pt.x);
    pt.chord = std::hypot(pt.x, pt.y);
    return pt;
}

ClothoidPoint ClothoidPointAt(long double l, long double a2) {
    // Curvature grows as l / a2. Returning here also avoids 1 / a2 for a spiral of no length,
    // whose a2 is 0.
    if (l == 0) return {};
    return CurvaturePiecePoint(0, 1 / a2, l);
}

ClothoidElements ComputeClothoid(long double Ls, long double R) {
    ClothoidElements c;
    if (Ls == 0) return c;
    const ClothoidPoint end = ClothoidPointAt(Ls, R * Ls);
    c.theta = end.tangentAngle;
    c.X = end.x;
    c.Y = end.y;
    c.k = c.X - R * std::sin(c.theta);
    c.p = c.Y - R * (1 - std::cos(c.theta));
    c.chordAngle = end.chordAngle;
    c.chord = end.chord;
    const long double s = std::sin(c.theta);
    if (std::fabs(s) < kAngleEpsilon) {
        c.shortTangent = Ls / 3;
        c.longTangent = 2 * Ls / 3;
    } else {
        c.shortTangent = c.Y / s;
        c.longTangent = c.X - c.Y / std::tan(c.theta);
    }
    return c;
}

bool SpiralInputsValid(long double Ls, long double R) {
    return std::isfinite(Ls) && std::isfinite(R) && Ls >= 0 && R > 0;
}

// With the shifted circle of each spiral (centre k along the tangent and R + p across
// it), the two circles coincide when
//   T1 = (R + p1) tan(turn/2) + k1 - (p1 - p2) / sin(turn)
//   T2 = (R + p2) tan(turn/2) + k2 + (p1 - p2) / sin(turn).
std::optional<TangentPair> SpiralArcSpiralTangents(long double turn, long double R, const ClothoidElements& entry,
                                                   const ClothoidElements& exit) {
    constexpr long double twoPi = 2 * std::numbers::pi_v<long double>;
    // The negated test refuses a NaN turn as well. At a turn of pi the two tangents are parallel.
    if (!(turn > 0 && turn < twoPi) || std::fabs(std::cos(turn / 2)) < kAngleEpsilon) return std::nullopt;
    long double shift = 0;
    // Equal shifts need no correction, which avoids dividing by sin(turn) for symmetric spirals.
    // Below pi, a larger entry shift shortens T1 and lengthens T2 equally.
    if (entry.p != exit.p) {
        const long double s = std::sin(turn);
        if (std::fabs(s) < kAngleEpsilon) return std::nullopt;
        shift = (entry.p - exit.p) / s;
    }
    const long double t = std::tan(turn / 2);
    TangentPair pair{(R + entry.p) * t + entry.k - shift, (R + exit.p) * t + exit.k + shift};
    if (!std::isfinite(pair.T1) || !std::isfinite(pair.T2)) return std::nullopt;
    return pair;
}

PlacedClothoid::Point PlacedClothoid::At(long double s) const {
    const ClothoidPoint from = ClothoidPointAt(baseLength, a2);
    const ClothoidPoint to = ClothoidPointAt(baseLength + s, a2);
    // The base may lie part-way along the clothoid, so its own offset is subtracted: s = 0 gives
    // back the base.
    const PlanPoint along = PointAlong(base.N, base.E, to.x - from.x, frameAzimuth);
    Point p;
    p.at = PointAlong(along.N, along.E, to.y - from.y, frameAzimuth + side * 90);
    const long double direction = frameAzimuth + side * RadToDeg(to.tangentAngle);
    // A reversed walk runs against travel, so the right of travel is 90 degrees to the walker's
    // left.
    p.normal = Wrap360(direction + (reversed ? -90 : 90));
    p.radius = baseLength + s > 0 ? a2 / (baseLength + s) : std::numeric_limits<long double>::infinity();
    return p;
}

PlacedClothoid EntrySpiralFrom(const PlanPoint& ts, long double azimuth, long double side, long double R,
                               long double Ls) {
    return {ts, azimuth, side, R * Ls, 0, false};
}

PlacedClothoid ExitSpiralBackFrom(const PlanPoint& st, long double azimuth, long double side, long double R,
                                  long double Ls) {
    // Turning round adds 180 degrees and swaps the sides: a curve to the right of travel bends
    // left when walked from the ST.
    return {st, azimuth + 180, -side, R * Ls, 0, true};
}

// Lengths from the origin: A^2 / r1 and A^2 / r2, their difference `length`.
std::optional<PlacedClothoid> ConnectingClothoidFrom(const PlanPoint& start, long double endAzimuth, long double side,
                                                     long double r1, long double r2, long double length) {
    if (!(r1 > r2 && r2 > 0 && length > 0)) return std::nullopt;
    // Follows from a2 / r2 - a2 / r1 = length. With r1 = 200, r2 = 100 and length = 50, a2 is
    // 10000 and the stretch runs from 50 to 100 m along the clothoid.
    const long double a2 = length * r1 * r2 / (r1 - r2);
    const long double l2 = a2 / r2;
    // The azimuth is known at r2, so the whole turn from the origin to there is taken back: 0.5
    // rad in that example.
    const long double originAzimuth = endAzimuth - side * RadToDeg(l2 * l2 / (2 * a2));
    if (!std::isfinite(a2) || !std::isfinite(originAzimuth)) return std::nullopt;
    return PlacedClothoid{start, originAzimuth, side, a2, a2 / r1, false};
}

}  // namespace vialtrix
