#include "core/geometry/profile/Profile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/common/GridNumbers.h"
#include "core/common/StringGrid.h"
#include "core/geometry/profile/VerticalCurve.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {

namespace {
// A progressiva this near a PCV or PTV belongs to the curve (as in the grade calculation).
constexpr long double kCurveEndTolerance = 0.009L;
}  // namespace

GradeElement GradeElement::Tangent(const GradePiv& from, const GradePiv& to) {
    GradeElement t;
    t.kind_ = Kind::Tangent;
    t.start_ = from.progressiva + from.l2;
    t.end_ = to.progressiva - to.l1;
    t.p0_ = from.progressiva, t.z0_ = from.elevation;
    t.run_ = to.progressiva - from.progressiva;
    t.rise_ = to.elevation - from.elevation;
    return t;
}

GradeElement GradeElement::Parabola(const GradePiv& piv, long double gradeBefore, long double gradeAfter) {
    GradeElement c;
    c.kind_ = Kind::Parabola;
    c.start_ = piv.progressiva - piv.l1;
    c.end_ = piv.progressiva + piv.l2;
    c.p0_ = piv.progressiva, c.z0_ = piv.elevation;
    c.l1_ = piv.l1, c.l2_ = piv.l2, c.g1_ = gradeBefore, c.g2_ = gradeAfter;
    return c;
}

long double GradeElement::ElevationAt(long double p) const {
    if (kind_ == Kind::Tangent) return z0_ + (p - p0_) * rise_ / run_;
    if (l1_ == 0 && l2_ == 0) return z0_;
    return ParabolaElevation(z0_, p - start_, l1_, l2_, g1_, g2_);
}

long double GradeElement::GradeAt(long double p) const {
    if (kind_ == Kind::Tangent) return rise_ / run_ * 100;
    // Each branch's grade changes evenly, from g1 at the PCV and to g2 at the PTV,
    // meeting at the PIV at (g1·L1 + g2·L2) / (L1 + L2).
    const long double x = p - start_, total = l1_ + l2_;
    if (total == 0) return p < p0_ ? g1_ : g2_;
    const long double atPiv = (g1_ * l1_ + g2_ * l2_) / total;
    if (x <= l1_) return l1_ == 0 ? g1_ : g1_ + (atPiv - g1_) * x / l1_;
    return l2_ == 0 ? g2_ : g2_ - (g2_ - atPiv) * (total - x) / l2_;
}

long double GradeElement::Radius() const {
    const long double sum = l1_ + l2_;
    return (kind_ == Kind::Parabola && sum != 0 && g1_ != g2_) ? sum / ((g1_ - g2_) / 100) : 0;
}

long double GradeBulge(long double dp, long double dz, long double radius, long double e) {
    const long double k = dp != 0 && dz != 0 ? std::fabs(dz / dp) * e + 1 : 1;
    const long double w = radius / e * k;
    return w != 0 ? std::tan((dp / w) / -4) : 0;
}

Profile Profile::FromPivs(const StringGrid& piv, CurveGrades curveGrades) {
    Profile profile;
    const int last = piv.RowCount() - 1;
    for (int r = 1; r <= last; ++r) {
        GradePiv p;
        p.name = piv.Cell(piv::kName, r);
        p.progressiva = CellNumber(piv, kPivTableName, piv::kProgressiva, r);
        p.elevation = CellNumber(piv, kPivTableName, piv::kElevation, r);
        p.l1 = CellNumberOrZero(piv, kPivTableName, piv::kL1, r);
        p.l2 = CellNumberOrZero(piv, kPivTableName, piv::kL2, r);
        profile.pivs_.push_back(std::move(p));
    }
    std::vector<GradePiv>& pivs = profile.pivs_;
    // Joining its tangents at their own slopes, each curve leaves no step at its PCV
    // or PTV whatever the rounding of the "Rampa %" cells.
    for (std::size_t k = 1; k < pivs.size(); ++k) {
        const long double run = pivs[k].progressiva - pivs[k - 1].progressiva;
        pivs[k - 1].grade =
            curveGrades == CurveGrades::OfGradeCells
                ? CellNumber(piv, kPivTableName, piv::kGrade, static_cast<int>(k))
                : (run != 0 ? (pivs[k].elevation - pivs[k - 1].elevation) / run * 100 : 0);
    }
    for (std::size_t k = 1; k < pivs.size(); ++k) {
        profile.elements_.push_back(GradeElement::Tangent(pivs[k - 1], pivs[k]));
        profile.elements_.push_back(GradeElement::Parabola(pivs[k], pivs[k - 1].grade, pivs[k].grade));
    }
    profile.startsInOrder_ =
        std::is_sorted(profile.elements_.begin(), profile.elements_.end(),
                       [](const GradeElement& a, const GradeElement& b) { return a.Start() < b.Start(); });
    return profile;
}

const GradeElement* Profile::ElementAt(long double p) const {
    // As the grade calculation writes the stations, a curve holds the progressivas
    // near its ends too, and a later element the ones it shares with an earlier. A
    // PIV without a curve is a point.
    const auto holds = [p](const GradeElement& e) {
        if (e.kind() == GradeElement::Kind::Tangent || !(e.Start() < e.End())) return e.Covers(p);
        return e.Start() - kCurveEndTolerance <= p && p <= e.End() + kCurveEndTolerance;
    };
    // With the starts in order, no element after the last one that starts (less the
    // tolerance) at or before p can hold it: the search starts there.
    auto after = elements_.end();
    if (startsInOrder_)
        after = std::upper_bound(elements_.begin(), elements_.end(), p, [](long double q, const GradeElement& e) {
            return q < e.Start() - kCurveEndTolerance;
        });
    for (auto e = std::make_reverse_iterator(after); e != elements_.rend(); ++e)
        if (holds(*e)) return &*e;
    return nullptr;
}

std::optional<long double> Profile::ElevationAt(long double p) const {
    const GradeElement* e = ElementAt(p);
    if (!e) return std::nullopt;
    return e->ElevationAt(p);
}

std::optional<long double> Profile::GradeAt(long double p) const {
    const GradeElement* e = ElementAt(p);
    if (!e) return std::nullopt;
    return e->GradeAt(p);
}

std::optional<long double> Profile::ArcBulge(long double from, long double to, long double e) const {
    const std::optional<long double> z0 = ElevationAt(from), z1 = ElevationAt(to);
    if (!z0 || !z1) return std::nullopt;
    const GradeElement* middle = ElementAt((from + to) / 2);
    const long double radius = middle ? middle->Radius() : 0;
    return GradeBulge(to - from, *z1 - *z0, radius, e);
}

const Profile& PivsProfile::Of(const StringGrid& pivgrid) {
    if (version_ != pivgrid.Version()) {
        profile_ = Profile::FromPivs(pivgrid, curveGrades_);
        version_ = pivgrid.Version();
    }
    return profile_;
}

void PivsProfile::SetCurveGrades(CurveGrades grades) {
    if (grades == curveGrades_) return;
    curveGrades_ = grades;
    version_.reset();
}

}  // namespace vialtrix
