/*
 * Moves the CAD view to what is being edited. ZoomToStation reads a row of the stations table and
 * sends its plan point, its point on the drawn profile, or both in that order, through
 * ZoomCadCenter, which makes the call to the CAD program. The profile point depends on a located
 * reference profile, whose frame turns progressiva and elevation into drawing coordinates.
 * VerticalCurveZoomWindow only computes corners and moves no view.
 */
#include "core/commands/cadlink/CadZoom.h"

#include <algorithm>

#include "core/commands/cadlink/ProfileTracker.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/geometry/profile/VerticalCurve.h"
#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

std::optional<long double> ProfileZoomElevation(const std::string& ground, const std::string& grade) {
    if (HoldsValue(grade)) return StrToFloatDot(Trim(grade));
    if (HoldsValue(ground)) return StrToFloatDot(Trim(ground));
    return std::nullopt;
}

void ZoomToStation(Project& project, Ui& ui, int row, bool zpla, bool zper, ProfileTracker* tracker) {
    const StringGrid& est = project.estgrid;
    // This test guards both zooms: a row without Norte or Este does not move the profile view
    // either.
    if (est.Cell(est::kNorte, row).empty() || est.Cell(est::kEste, row).empty()) return;
    if (zpla && row > 0)
        ZoomCadCenter(project, StrToFloatDot(Trim(est.Cell(est::kEste, row))),
                      StrToFloatDot(Trim(est.Cell(est::kNorte, row))), StrToFloatDot(Trim(project.settings.Edit20)));
    // The drawn profile: ground and grade cells both present, one of them an elevation.
    if (!zper || row <= 0 || est.Cell(est::kGround, row).empty() || est.Cell(est::kGrade, row).empty()) return;
    const std::optional<long double> z = ProfileZoomElevation(est.Cell(est::kGround, row), est.Cell(est::kGrade, row));
    if (!z) return;
    // The search runs only while the profile is not yet located, and the flag is read again
    // because the search can fail and the frame below needs its result.
    if (!project.PerfilReferenciaLocalizado) LocateReferenceProfile(project, ui, 0);
    if (!project.PerfilReferenciaLocalizado) return;
    const ProfileFrame pf = ReferenceProfileFrame(project);
    ZoomCadCenter(project, pf.X(StrToFloatDot(Trim(est.Cell(est::kProgressiva, row)))), pf.Y(*z),
                  StrToFloatDot(Trim(project.settings.Edit21)));
    if (tracker && tracker->running && project.AcadParams.App)
        RefreshTrackerView(*tracker, project, project.AcadParams.App->ActiveDocument());
}

ZoomWindowCorners VerticalCurveZoomWindow(long double x, long double y, long double e,
                                          std::optional<std::array<long double, 4>> curve, long double minimum) {
    long double top = y, bottom = y, left = 50, right = 50;
    if (curve) {
        // Elevations are computed with the PIV at 0, multiplied by e and then moved to y. The PCV
        // lies at distance 0 and the PTV at l1 + l2.
        const auto [l1, l2, gradeBefore, gradeAfter] = *curve;
        // The PCV and PTV relative to the PIV, exaggerated.
        const long double yc1 = ParabolaElevation(0, 0, l1, l2, gradeBefore, gradeAfter) * e + y;
        const long double yc2 = ParabolaElevation(0, l1 + l2, l1, l2, gradeBefore, gradeAfter) * e + y;
        top = std::max({y, yc1, yc2});
        bottom = std::min({y, yc1, yc2});
        // The lower margin is taken after the top was raised: a span from 0 to 10 becomes -1.1 to
        // 11.
        top += (top - bottom) * 0.1L;
        bottom -= (top - bottom) * 0.1L;
        left = 1.1L * l1;
        right = 1.1L * l2;
    }
    // The minimum is shared equally around the PIV: left 22 and right 33 with a minimum of 100
    // become 50 and 50.
    if (minimum > left + right) left = right = minimum / 2;
    return {MakeCadPoint(static_cast<double>(x - left), static_cast<double>(bottom), 0),
            MakeCadPoint(static_cast<double>(x + right), static_cast<double>(top), 0)};
}

// Version 14 zooms through the active drawing's viewport, later versions through
// the application; earlier versions have no zoom.
void ZoomCadCenter(Project& project, long double este, long double norte, long double height) {
    const tAcadParams& params = project.AcadParams;
    if (!params.App || params.MajorVersion < 14) return;
    const CadPoint centre = MakeCadPoint(static_cast<double>(este), static_cast<double>(norte), 0);
    if (params.MajorVersion == 14)
        params.App->ActiveDocument().ActiveViewport().ZoomCenter(centre, static_cast<double>(height));
    else
        params.App->ZoomCenter(centre, static_cast<double>(height));
}

}  // namespace vialtrix
