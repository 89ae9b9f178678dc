#pragma once
// The open project: every table of the main window as a StringGrid under its own
// name, the per-station arrays, the flags, and the settings.
#include <string>

#include "core/common/StringGrid.h"
#include "core/project/Settings.h"

namespace vialtrix {

struct Project {
    Project();

    StringGrid pihgrid;
    StringGrid estgrid;
    StringGrid getc;
    StringGrid pivgrid;
    StringGrid volgrid;
    StringGrid veggrid;
    StringGrid sgnivelgeo;
    StringGrid segrid;
    StringGrid gridelevacao;
    StringGrid slgrid;
    StringGrid gridlargura;
    StringGrid estf;

    std::string ArquivoProjeto;
    bool ProjetoSalvo = true;
    bool CarregandoProjeto = false;
    std::string NomeEmpresa;

    Settings settings;
};

}  // namespace vialtrix
