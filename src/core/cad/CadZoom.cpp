#include "core/cad/CadZoom.h"

#include "core/cad/CadLink.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

// A cell holding an elevation: not blank and not the "*..." of a missing value.
bool HoldsElevation(const std::string& cell) {
    const std::string t = Trim(cell);
    return !t.empty() && t.front() != '*';
}

}  // namespace

std::optional<long double> ProfileZoomElevation(const std::string& ground, const std::string& grade) {
    if (HoldsElevation(grade)) return StrToFloatDot(Trim(grade));
    if (HoldsElevation(ground)) return StrToFloatDot(Trim(ground));
    return std::nullopt;
}

void ZoomToStation(Project& project, Ui&, int row, bool zpla) {
    const StringGrid& est = project.estgrid;
    if (est.Cell(4, row).empty() || est.Cell(5, row).empty()) return;
    if (zpla && row > 0)
        ZoomCadCenter(project, StrToFloatDot(Trim(est.Cell(5, row))), StrToFloatDot(Trim(est.Cell(4, row))),
                      StrToFloatDot(Trim(project.settings.Edit20)));
}

// No profile can be drawn yet, so there is nothing to zoom onto once attached.
void ZoomToVerticalCurve(Project& project, Ui& ui, const PivPanel&) { ConnectCad(project, ui); }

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
