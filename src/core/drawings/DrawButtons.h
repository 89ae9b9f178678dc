#pragma once
// The enabled states of the main window's draw buttons: the tables must allow the
// drawing (UpdateDrawButtons) and "Atualizar Desenho Automaticamente" must be ticked
// (autoboxClick), both at once.
namespace vialtrix {

struct Project;

struct DrawCommandStates {
    bool bdespih = false;      // "Desenhar PIHs"
    bool bdespiv = false;      // "Desenhar PIVs"
    bool bdestracado = false;  // "Desenhar Traçado"
    bool bdesgreide2 = false;  // "Desenhar Greide"
    bool bdesperfil = false;   // "Desenhar Perfil"
    bool zper = false;         // "Mostrar no Perfil"
    bool operator==(const DrawCommandStates&) const = default;
};

DrawCommandStates ComputeDrawCommandStates(const Project& project);

}  // namespace vialtrix
