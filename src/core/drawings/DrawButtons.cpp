/*
 * Works out which drawing commands are enabled: one CAD flag, read once, gates all of them but
 * zper, which follows its table flag alone.
 */
#include "core/drawings/DrawButtons.h"

#include "core/commands/cadlink/CadLink.h"
#include "core/project/Project.h"

namespace vialtrix {

DrawCommandStates ComputeDrawCommandStates(const Project& project) {
    const bool cad = CadCommandsEnabled(project);
    const DrawButtonStates& tables = project.drawButtons;
    DrawCommandStates s;
    s.bdespih = cad && tables.bdespih;
    s.bdespiv = cad && tables.bdespiv;
    s.bdestracado = cad && tables.bdestracado;
    s.bdesgreide2 = cad && tables.bdesgreide2;
    // Needs no table flag, unlike the four draw buttons above.
    s.bdesperfil = cad;
    s.autocad = s.bselpih = s.bselpiv = s.bcv = s.dxButton1 = cad;
    s.desperfil = cad && project.ProjectTabsEnabled;
    s.zper = tables.zper;  // not one of the CAD commands of the box
    return s;
}

}  // namespace vialtrix
