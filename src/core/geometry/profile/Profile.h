#pragma once
// The grade as elements along the progressiva: the straight grade between two
// neighbouring PIVs (from the PTV of the first's curve to the PCV of the second's)
// and the vertical curve at every PIV after the first, a parabola from its PCV to
// its PTV. Built from the PIV table; each element answers elevation and grade at a
// progressiva, and the whole answers them wherever an element lies.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vialtrix {

class StringGrid;

// A PIV row as the grade reads it; grades in percent.
struct GradePiv {
    std::string name;
    long double progressiva = 0, elevation = 0;
    long double grade = 0;       // of the tangent leaving the PIV, from the two PIVs; 0 on the last row
    long double l1 = 0, l2 = 0;  // branch lengths of its curve, 0 when empty
};

class GradeElement {
public:
    enum class Kind { Tangent, Parabola };

    // The straight grade from PIV `from` to PIV `to`, from the end of `from`'s curve
    // to the start of `to`'s; its slope comes from the two elevations, not from the
    // grade cells.
    static GradeElement Tangent(const GradePiv& from, const GradePiv& to);
    // The curve at `piv` between the grades before and after it (%), from PCV to PTV;
    // without branch lengths a point at the PIV.
    static GradeElement Parabola(const GradePiv& piv, long double gradeBefore, long double gradeAfter);

    Kind kind() const { return kind_; }
    long double Start() const { return start_; }
    long double End() const { return end_; }
    bool Covers(long double p) const { return start_ <= p && p <= end_; }
    // Elevation and grade (%) at a progressiva; past the ends the same expressions
    // carry on.
    long double ElevationAt(long double p) const;
    long double GradeAt(long double p) const;
    // The curve's signed vertical radius (L1 + L2) / ((g1 − g2) / 100): positive on a
    // crest, negative on a sag; 0 for a tangent, a point, or equal grades.
    long double Radius() const;

private:
    Kind kind_ = Kind::Tangent;
    long double start_ = 0, end_ = 0;
    long double p0_ = 0, z0_ = 0;                    // the PIV the tangent leaves; the curve's PIV
    long double run_ = 0, rise_ = 0;                 // tangent: between its two PIVs
    long double l1_ = 0, l2_ = 0, g1_ = 0, g2_ = 0;  // parabola
};

// The bulge of a stretch of the grade inside a vertical curve of signed radius
// `radius`, drawn with exaggeration `e`: tan((Δp / w) / −4) with w = radius / e · k
// and k = |Δz / Δp| · e + 1 (k = 1 on a flat or empty stretch); 0 when w is 0.
long double GradeBulge(long double dp, long double dz, long double radius, long double e);

// The grades a vertical curve joins: its tangents' own, from the PIVs' progressivas
// and elevations, or the rounded "Rampa %" cells, which earlier builds took, so that
// a grade they calculated is answered as they saved it (a few millimetres off the
// tangents at the curve's ends).
enum class CurveGrades { OfTangents, OfGradeCells };

class Profile {
public:
    // PIV rows 1 … RowCount − 1. A progressiva or elevation cell that is not a number
    // raises ConversionError; empty branch lengths count as 0. The tangents run
    // between the PIVs' progressivas and elevations; the grades the curves join are
    // theirs (0 between two PIVs at one progressiva), or with OfGradeCells the "Rampa
    // %" cells (ConversionError when one is not a number; 0 after the last PIV).
    static Profile FromPivs(const StringGrid& pivgrid, CurveGrades curveGrades = CurveGrades::OfTangents);

    const std::vector<GradePiv>& Pivs() const { return pivs_; }
    // For PIV k ≥ 1: the tangent that reaches it and the curve at it. Their grade
    // after the curve is the PIV's own, 0 at the last PIV.
    const GradeElement& TangentBefore(std::size_t k) const { return elements_[2 * (k - 1)]; }
    const GradeElement& CurveAt(std::size_t k) const { return elements_[2 * k - 1]; }
    const std::vector<GradeElement>& Elements() const { return elements_; }
    bool Empty() const { return elements_.empty(); }

    // On the last element in PIV order that holds the progressiva (a curve before
    // the tangent that reaches it, the tangent after it from its PTV on); a curve with
    // length holds the progressivas within 0.009 m of its ends too, as the grade
    // calculation writes the stations there. Nothing where no element lies.
    std::optional<long double> ElevationAt(long double p) const;
    std::optional<long double> GradeAt(long double p) const;
    // The bulge of the arc that draws the grade from progressiva `from` to `to` at the
    // vertical exaggeration `e`: GradeBulge of the stretch's run and rise (its two
    // elevations) and of the radius of the curve that holds the stretch's middle; 0
    // on a tangent, and nothing where no element lies at either end.
    std::optional<long double> ArcBulge(long double from, long double to, long double e) const;

private:
    const GradeElement* ElementAt(long double p) const;

    std::vector<GradePiv> pivs_;
    std::vector<GradeElement> elements_;
    bool startsInOrder_ = true;  // the elements' starts never fall back (PIVs in order)
};

// The profile of a PIV table, read anew on the first ask after the table changed
// (an edit, a PIV moved by the grade step, a table read whole), so that it never
// answers from cells the table no longer holds.
class PivsProfile {
public:
    // Raises ConversionError as Profile::FromPivs does, and then is read anew at
    // the next ask.
    const Profile& Of(const StringGrid& pivgrid);
    // The grades the curves join from the next ask on; OfTangents at first.
    void SetCurveGrades(CurveGrades grades);
    CurveGrades curveGrades() const { return curveGrades_; }

private:
    Profile profile_;
    std::optional<std::uint64_t> version_;  // of the table it was read from
    CurveGrades curveGrades_ = CurveGrades::OfTangents;
};

}  // namespace vialtrix
