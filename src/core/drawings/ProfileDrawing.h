#pragma once
// The ground profile of the stations table in the CAD drawing, at an origin and a
// vertical exaggeration, with (from its dialog) the geological layers, boreholes and
// a labelled grid. The profile polyline carries the data that locate it again as
// the reference profile.
#include <optional>
#include <vector>

#include "core/common/StringGrid.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct Project;
class Ui;
class DrawingBatch;
struct ProfileFrame;

// The tick boxes of the dialog "Desenhar Pefil" (`Tfdesperfil`).
struct ProfileDrawingOptions {
    bool desgrade = true;   // "Desenhar Grade"
    bool descv = true;      // "Desenhar Camada Vegetal"
    bool des1cam = true;    // "Desenhar 1ª Camada"
    bool des2cam = true;    // "Desenhar 2ª Camada"
    bool des3cam = true;    // "Desenhar 3ª Camada"
    bool desfuros = false;  // "Furos de Sondagem"
    bool Layer(int k) const { return k == 1 ? descv : k == 2 ? des1cam : k == 3 ? des2cam : des3cam; }
};

// The lowest ground elevation of the table truncated to one decimal (100000 when
// no row has one).
long double LowestGround(const StringGrid& estgrid);

// The grid under the profile: horizontal lines every `dz` from the truncated
// lowest elevation until one reaches zhi + dz, labelled at their left end (height
// dx / 2); vertical lines every `dx` from Int(first progressiva) before Int(last) + dx,
// from zlo to zhi, labelled below (height dz / 2 · E, rotation 270).
void AddProfileGrid(DrawingBatch& batch, const ProfileFrame& frame, long double firstProgressiva,
                    long double lastProgressiva, long double zlo, long double zhi, long double dx, long double dz,
                    const std::string& layer);

// Draws the profile. Mode 0 from the dialog (`options` set) or 1 to update the
// ground profile in place; `offset` lifts an elevated profile. Missing ground
// elevations outside structures stop it with the process log.
void DrawProfile(Project& project, Ui& ui, int mode, long double offset,
                 const std::optional<ProfileDrawingOptions>& options);

// "Atualizar Perfil do Terreno" (`redperf`): with a first ground elevation, finds the
// profile when it is not known yet and, when found, redraws it in place.
void redperfClick(Project& project, Ui& ui);

}  // namespace vialtrix
