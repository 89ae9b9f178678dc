/*
 * Solves a circular curve from its deflection and one known element. ReadPihNeighbourhood takes
 * three neighbouring points from the table and DeflectionAt measures the turn between them.
 * SolveCircularCurve checks the input, lets FromKey reduce the known element to a radius and
 * derive the others from it, then places the centre and the tangent points when it has the
 * neighbourhood. Failures travel as a CurveStatus, which CurveStatusText words for the log.
 */
#include "core/geometry/horizontal/CircularCurve.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

// The row needs a point on either side and row 0 holds the titles: with a RowCount of 5, only rows
// 2 and 3 qualify. One unreadable coordinate among the six gives nothing.
std::optional<PihNeighbourhood> ReadPihNeighbourhood(const StringGrid& pihgrid, int row) {
    if (row < 2 || row > pihgrid.RowCount() - 2) return std::nullopt;
    PlanPoint p[3];
    for (int i = 0; i < 3; ++i)
        if (!TryStrToFloatDot(pihgrid.Cell(pih::kNorte, row - 1 + i), p[i].N) ||
            !TryStrToFloatDot(pihgrid.Cell(pih::kEste, row - 1 + i), p[i].E))
            return std::nullopt;
    return PihNeighbourhood{p[0], p[1], p[2]};
}

long double DeflectionAt(const PihNeighbourhood& p) {
    return DeflectionOf3Points(p.previous.N, p.previous.E, p.pih.N, p.pih.E, p.next.N, p.next.E);
}

std::string CurveStatusText(CurveStatus status, std::string_view curveName, std::string_view pihName) {
    // The messages put feminine articles before this phrase ("a", "na", "da"), so `curveName` has
    // to be a feminine noun such as "Curva Circular".
    const std::string where = std::string(curveName) + " do PIH " + std::string(pihName);
    switch (status) {
        case CurveStatus::Ok: return {};
        case CurveStatus::ZeroDeflection:
            return "Erro -> Deflexão nula: a " + where + " só pode ser definida pelo raio.";
        case CurveStatus::InvalidValue: return "Erro -> Valor inválido para a " + where + ".";
        case CurveStatus::NoSolution: return "Erro -> A " + where + " não tem solução (deflexão de 180°).";
        case CurveStatus::UnknownKey: return "Erro -> Elemento desconhecido da " + where + ".";
        case CurveStatus::NoTurn: return "Erro -> Deflexão nula ou de 180°: não existe a " + where + ".";
        case CurveStatus::NegativeArc: return "Erro -> Desenvolvimento da curva circular negativo na " + where + ".";
        case CurveStatus::RadiiOrder:
            return "Erro -> O raio circular 1 deve ser maior que o raio circular 2 na " + where + ".";
        case CurveStatus::NoCurve: return "Erro -> Não existe a " + where + " com estes parâmetros.";
        case CurveStatus::IncompleteValues: return "Erro -> Valores insuficientes para definir a " + where + ".";
        case CurveStatus::DeflectionMismatch:
            return "Erro -> A soma das deflexões parciais difere da deflexão total na " + where + ".";
        case CurveStatus::ZeroAngleSum: return "Erro -> Soma das deflexões nula na " + where + ".";
        case CurveStatus::NegativeElement:
            return "Erro -> Redimensionar Curva: valores de tangentes e/ou raios negativos na " + where + ".";
        case CurveStatus::NegativeAngle: return "Erro -> Deflexão parcial negativa na " + where + ".";
        case CurveStatus::EqualRadii: return "Erro -> Os raios R1 e R2 devem ser diferentes na " + where + ".";
        case CurveStatus::ArccosDomain:
            return "Erro -> Valores fora do domínio do arco-cosseno (-1 a 1) na " + where + ".";
        case CurveStatus::NoTangentLeft:
            return "Erro -> A tangente da primeira curva excede a distância ao PIH seguinte na " + where + ".";
        case CurveStatus::NoSecondPih:
            return "Erro -> Falta o PIH seguinte (\"Curva Circular\" marcada \"Reversa\") da " + where + ".";
    }
    // Reached only by a value outside the cases; leaving out a `default` lets the compiler warn
    // when a new status has no text.
    return {};
}

namespace {

struct CircularMagnitudes {
    long double R = 0, T = 0, E = 0, M = 0, D = 0;
};

// The five elements from the one given (signed like the deflection, in radians dr).
std::optional<CircularMagnitudes> FromKey(std::string_view key, long double dr, long double v) {
    CircularMagnitudes m;
    // Each key is turned into R first, then all five follow from R: T = R · tan(Δ/2), E = T ·
    // tan(Δ/4), M = R · (1 − cos(Δ/2)), D = R · Δ. With DIST 100 at 90°, tan 45° = 1 gives R =
    // 100, then E = 41.42, M = 29.29 and D = 157.08.
    const long double t2 = std::tan(dr / 2), t4 = std::tan(dr / 4), c2 = 1 - std::cos(dr / 2);
    if (key == "RAIO") {
        m.R = v;
    } else if (key == "DIST") {
        m.R = v / t2;
    } else if (key == "AFAST") {
        // Dividing E by tan(Δ/4) gives the tangent, and dividing that by tan(Δ/2) gives the
        // radius.
        m.R = (v / t4) / t2;
    } else if (key == "MORD") {
        m.R = v / c2;
    } else if (key == "DESENV") {
        m.R = v / dr;
    } else {
        return std::nullopt;
    }
    m.T = m.R * t2;
    m.E = m.T * t4;
    m.M = m.R * c2;
    m.D = m.R * dr;
    return m;
}

bool AllFinite(const CircularMagnitudes& m) {
    return std::isfinite(m.R) && std::isfinite(m.T) && std::isfinite(m.E) && std::isfinite(m.M) && std::isfinite(m.D);
}

}  // namespace

// On failure only the deflection is filled in beside the status. Without `place` the elements are
// solved but no coordinates are set.
CircularSolution SolveCircularCurve(std::string_view key, long double deflection, long double value,
                                    const std::optional<PihNeighbourhood>& place) {
    CircularSolution s;
    CircularElements& c = s.elements;
    c.Deflection = deflection;
    if (!std::isfinite(value) || value == 0 || !std::isfinite(deflection)) {
        s.status = CurveStatus::InvalidValue;
        return s;
    }
    // Every key but RAIO divides by a term that is 0 at zero deflection. This runs before the key
    // is looked up, so an unknown key at zero deflection also reports ZeroDeflection.
    if (deflection == 0 && key != "RAIO") {
        s.status = CurveStatus::ZeroDeflection;
        return s;
    }
    const long double dr = DegToRad(deflection);
    const long double v = deflection < 0 ? -std::fabs(value) : std::fabs(value);
    const auto m = FromKey(key, dr, v);
    if (!m) {
        s.status = CurveStatus::UnknownKey;
        return s;
    }
    // The tangent of a rounded 90° is a huge finite number, not infinity, so AllFinite alone would
    // miss a 180° deflection with a given radius; the 1e12 limit catches it.
    if (!AllFinite(*m) || std::fabs(m->R) > 1e12L || std::fabs(m->T) > 1e12L) {
        s.status = CurveStatus::NoSolution;
        return s;
    }
    // The sign of R depends on the key: at a negative deflection DIST gives a positive R and RAIO
    // a negative one. Only the sizes are kept, and the side of the turn is read from the
    // deflection again below.
    c.Radius = std::fabs(m->R);
    c.Tangent = std::fabs(m->T);
    c.External = std::fabs(m->E);
    c.MiddleOrdinate = std::fabs(m->M);
    c.ArcLength = std::fabs(m->D);
    if (place) {
        const PihNeighbourhood& p = *place;
        // The centre lies on the bisector at radius plus external from the PIH (100 + 41.42 in a
        // 90° curve of radius 100), and the sign of the deflection picks the side.
        const long double toCentre = deflection < 0 ? -(c.Radius + c.External) : c.Radius + c.External;
        const PlanPoint centre = PointAlong(p.pih.N, p.pih.E, toCentre, BisectorAzimuthOf(p.previous, p.pih, p.next));
        // Both tangent points are measured from the PIH, one back towards the previous point and
        // one on towards the next.
        const PlanPoint pc =
            PointAlong(p.pih.N, p.pih.E, c.Tangent, Azimuth(p.pih.N, p.pih.E, p.previous.N, p.previous.E));
        const PlanPoint pt = PointAlong(p.pih.N, p.pih.E, c.Tangent, Azimuth(p.pih.N, p.pih.E, p.next.N, p.next.E));
        c.CentreN = centre.N;
        c.CentreE = centre.E;
        c.PcN = pc.N;
        c.PcE = pc.E;
        c.PtN = pt.N;
        c.PtE = pt.E;
    }
    return s;
}

}  // namespace vialtrix
