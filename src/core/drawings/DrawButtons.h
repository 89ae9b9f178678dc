#pragma once
// The enabled states of the main window's CAD commands: "Atualizar Desenho
// Automaticamente" switches all eleven on and off (autoboxClick); the draw buttons
// also need tables that allow the drawing (UpdateDrawButtons), and "Seguir Perfil
// com Mouse" an open project, both at once.
namespace vialtrix {

struct Project;

struct DrawCommandStates {
    bool bdespih = false;      // "Desenhar PIHs"
    bool bdespiv = false;      // "Desenhar PIVs"
    bool bdestracado = false;  // "Desenhar Traçado"
    bool bdesgreide2 = false;  // "Desenhar Greide"
    bool bdesperfil = false;   // "Desenhar Perfil"
    bool zper = false;         // "Mostrar no Perfil"
    bool autocad = false;      // "Mostrar AutoCAD"
    bool desperfil = false;    // "Seguir Perfil com Mouse"
    bool bselpih = false;      // "Selecionar PIHs"
    bool bselpiv = false;      // "Selecionar PIVs"
    bool bcv = false;          // "Selecionar Área Sem Camada Vegetal"
    bool dxButton1 = false;    // "Abrir" (the linked drawing)
    bool operator==(const DrawCommandStates&) const = default;
};

DrawCommandStates ComputeDrawCommandStates(const Project& project);

}  // namespace vialtrix
