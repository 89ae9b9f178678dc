#pragma once
// What the section viewer ("Visualizar Seções") shows in one pane: the sections of
// one station (ground, design, the design against the bottom of the topsoil, the
// layer bottoms), the pane's scale with its grid and title, the cut and fill
// regions, the station's volume captions and crossfalls. The window paints it.
// Nothing here changes the project: the template of a station is read and adapted
// on a copy.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sections/CutFillAreas.h"
#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix {

struct Project;

// The viewer's options, under the names of its controls.
struct SectionViewerOptions {
    bool mt = true;               // "Terreno"
    bool mp = true;               // "Projeto"
    bool mcv = false;             // "Camadas Geológicas"
    bool mpcv = false;            // "Mostrar ProjetoCV"
    bool ch1 = false;             // "Visualizar Pontos do Projeto"
    bool checkelevsecao = false;  // "Elevação da Plataforma"
    int se3 = 1;                  // "Exagero Vertical", 1 .. 10
    long double se2 = 20;         // "Faixa de Visualização" (m), 0 .. 1000; 0 follows the ground section
    int rg1 = 0;                  // "Visualizar pontos com:" 0 "Prefixo de Locação", 1 "Código Interno", 2 "Nenhum"
};

// A pane's scale and grid.
struct PaneFrame {
    bool drawable = false;  // false: the elevations span more than 100 m, or nothing to frame
    bool tooHigh = false;   // not drawable for its elevation range
    SecaoImageMapping mapping;
    int width = 0;
    std::vector<long double> offsetLines;      // offsets of the vertical grid lines, left then right
    std::vector<long double> elevationLevels;  // elevations of the horizontal grid lines, upwards
};

// Frames a pane of `width` × `height` pixels (base line 15 pixels above the bottom)
// on the ground and design sections: the band around the axis (or the ground's
// extent when the band is 0), the elevations of both inside it centred in the
// height, the axis in the middle, the exaggeration applied to the scale that
// governs. An elevation range above 100 m is not drawable.
PaneFrame SetupPane(const TSecao& ground, const TSecao& design, long double band, int exaggeration, int width,
                    int height);

struct PaneCaption {
    std::string text;
    int x = 0, y = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB
};

// Everything one pane shows.
struct SectionViewerPane {
    int row = 0;  // estgrid row
    std::string title;
    PaneFrame frame;
    TSecao ground, design, designCV, topsoil, first, second, third;
    bool structure = false;  // the design section is a structure's: no regions
    std::vector<CutFillRegion> regions;
    std::vector<PaneCaption> captions;  // the station's volumes
    std::string leftCrossfall, rightCrossfall;
};

// The pane of station row `row`; the template for "Mostrar ProjetoCV" goes through
// the project's template file cache, nothing else of the project is touched.
SectionViewerPane BuildViewerPane(Project& project, int row, const SectionViewerOptions& options, int width,
                                  int height);

// The template of station row `row` as the calculation uses it: the template named
// on the row or the nearest row above, read afresh into a copy and adapted to the
// station's superelevation and widening. None when no row names a readable template.
std::optional<std::vector<TSegs>> StationTemplateCopy(Project& project, int row);

// The label of design point i by "Visualizar pontos com:".
std::string ViewerPointLabel(const TSecao& section, int i, int mode);

// "VTC=<cut>m3" and "VTA=<fill>m3" from the next-to-last volumes row; empty when
// that row holds no total.
std::pair<std::string, std::string> VolumeTotalTexts(const Project& project);

}  // namespace vialtrix
