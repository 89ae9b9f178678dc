#pragma once
// What the superelevation dialog shows of one curve: its segrid row, its geometry and
// the design criteria. A viewer: nothing it shows is written back.
#include <map>
#include <string>

namespace vialtrix {

struct Project;

struct SuperelevationDialogData {
    std::map<std::string, std::string> fields;  // by the field's name ("edSE_Raio" ...)
    int rgSuperElevCM = 0;                      // 0 "Calculado", 1 "Manual"
};

// The dialog of segrid row r (its PIH is pihgrid row r + 1).
SuperelevationDialogData EditSuperelevation(const Project& project, int r);

}  // namespace vialtrix
