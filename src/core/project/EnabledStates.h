#pragma once
// Enabled states of the main window's pages, buttons and menu items: pure
// functions of the project, and the commands that store them in the project.
#include "core/project/Project.h"

namespace vialtrix {

// The draw buttons as the tables allow them (a row count includes the title row):
// PIHs, PIVs and alignment with more than 3 rows; the 3-D alignment also needs a
// grade at station row 3; "Mostrar no Perfil" and "Desenhar Greide" need a ground
// elevation, respectively a grade elevation, at every station.
DrawButtonStates ComputeDrawButtons(const Project& project);
void UpdateDrawButtons(Project& project);

// Enables or disables the project pages and the speed buttons "Seguir Perfil com
// Mouse", "Visualizar Seções" and "Quantitativos".
void EnableProjectTabs(Project& project, bool enabled);

// Widths of the geological columns of the volumes table by "Calcular Camadas
// Geológicas": hidden when unticked; when ticked the cut areas and volumes of
// each layer (3, 5, 7, 9, 17, 19, 21, 23) show and the fill columns stay hidden.
void ShowGeologyVolumeColumns(StringGrid& volgrid, bool nccv);
void ShowGeologyVolumeColumns(Project& project);

// A project is named when its file path, trimmed, is not empty.
bool ProjectIsNamed(const Project& project);

// Menu items that depend on the state, computed when their menu opens.
struct MenuStates {
    // "Arquivo"
    bool Salvar = false;
    bool SalvarComo = false;
    // "Visualizar" ("AutoCad" and "Editor de Seção Tipo" are always enabled)
    bool EditordePerfil = false;
    bool Secoes = false;
    // "Utilitários"
    bool ConectarReacaoAutoCAD = false;
    bool AutoDefinirCurvasHorizontais = false;
    bool AutoDefinirCurvasVerticais = false;
    bool CriarArquivoparaLocacao = false;
    bool operator==(const MenuStates&) const = default;
};
MenuStates ComputeMenuStates(const Project& project);

// Buttons of "Projeto Geométrico", set when the page shows: "Calcular Greide"
// with more than 2 rows in the PIV table, "Interpolar Estaqueamento e Seções"
// with a terrain model file named.
struct StationingPageButtons {
    bool bcalcgreide = false;
    bool binterpolaest = false;
    bool operator==(const StationingPageButtons&) const = default;
};
StationingPageButtons ComputeStationingPageButtons(const Project& project);

}  // namespace vialtrix
