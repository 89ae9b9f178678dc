#pragma once
// Element records of the horizontal curves: every solver fills one whole, the
// stationing driver hands it to the station generators. N is Norte, E is Este, in
// metres; deflections and central angles are signed, positive for a right turn.
// Angles are decimal degrees unless a field says radians.

namespace vialtrix {

// One clothoid spiral of a curve.
struct SpiralBlock {
    long double Ls = 0;       // length of the spiral
    long double Tangent = 0;  // tangent length on the block's side of the PIH
    long double N1 = 0;       // first point (entry TS, exit CS, ...)
    long double E1 = 0;
    long double N2 = 0;  // second point (entry SC, exit ST, ...)
    long double E2 = 0;
};

// A circular arc between two clothoid spirals: what the spiral generators read.
struct TransitionElements {
    long double CircularAngle = 0;   // signed; its sign is the turning side
    long double Radius = 0;          // radius of the arc
    long double CircularLength = 0;  // length of the arc
    SpiralBlock Entry;               // TS -> SC
    SpiralBlock Exit;                // CS -> ST
};

// One clothoid taking the whole deflection (entry or exit spiral alone).
struct SingleSpiralElements {
    SpiralBlock Spiral;
    long double Deflection = 0;      // signed degrees
    long double Radius = 0;          // radius at the curved end
    long double ForwardTangent = 0;  // PIH to the spiral's second point
};

// Two clothoids meeting at the SS point.
struct SpiralSpiralElements {
    SpiralBlock First;   // TS -> SS
    SpiralBlock Second;  // SS -> ST
    long double Deflection = 0;
    long double Radius1 = 0;
    long double Radius2 = 0;
};

// A simple circular curve. The points are 0 when solved without a PIH row.
struct CircularElements {
    long double Radius = 0;
    long double Tangent = 0;
    long double External = 0;
    long double MiddleOrdinate = 0;
    long double ArcLength = 0;
    long double Deflection = 0;  // signed degrees, as passed to the solver
    long double CentreN = 0;
    long double CentreE = 0;
    long double PcN = 0;
    long double PcE = 0;
    long double PtN = 0;
    long double PtE = 0;
};

// Two circular curves at consecutive PIHs.
struct ReverseCurveElements {
    CircularElements First;
    CircularElements Second;
};

// Two arcs joined at the PCC. Angles in radians.
struct Compound2Elements {
    long double R1 = 0;
    long double R2 = 0;
    long double D1 = 0;
    long double D2 = 0;
    long double Deflection = 0;  // D1 + D2
    long double T1 = 0;
    long double T2 = 0;
    long double PcN = 0;
    long double PcE = 0;
    long double PtN = 0;
    long double PtE = 0;
    long double PccN = 0;
    long double PccE = 0;
    long double ArcLength1 = 0;
    long double ArcLength2 = 0;
    long double Centre1N = 0;
    long double Centre1E = 0;
    long double Centre2N = 0;
    long double Centre2E = 0;
};

// Three arcs joined at PCC1 and PCC2 (also the access-type curve). Angles in degrees.
struct Compound3Elements {
    long double R1 = 0;
    long double R2 = 0;
    long double R3 = 0;
    long double D1 = 0;
    long double D2 = 0;
    long double D3 = 0;
    long double Deflection = 0;  // D1 + D2 + D3
    long double T1 = 0;
    long double T2 = 0;
    long double PcN = 0;
    long double PcE = 0;
    long double PtN = 0;
    long double PtE = 0;
    long double Pcc1N = 0;
    long double Pcc1E = 0;
    long double Pcc2N = 0;
    long double Pcc2E = 0;
    long double ArcLength1 = 0;
    long double ArcLength2 = 0;
    long double ArcLength3 = 0;
    long double Centre1N = 0;
    long double Centre1E = 0;
    long double Centre2N = 0;
    long double Centre2E = 0;
    long double Centre3N = 0;
    long double Centre3E = 0;
};

// The oval clothoid: entry spiral, arc R1, connecting clothoid, arc R2, exit spiral.
struct OvalClothoidElements {
    SpiralBlock Entry;
    SpiralBlock Connecting;
    SpiralBlock Exit;
    CircularElements Arc1;
    CircularElements Arc2;
};

}  // namespace vialtrix
