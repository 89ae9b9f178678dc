#pragma once
// Earthwork volumes: the volumes table `volgrid` from the cut and fill areas of the
// stations, by the average-end-area rule, with the lateral compensation, running
// sums, the mass-haul (Bruckner) ordinate, the drains and the fixed-area groups.
#include <string>
#include <vector>

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

// The areas of one station, in m².
struct StationAreas {
    bool structure = false;  // a station of a structure ("Obra de Arte"): no earthwork
    long double cut = 0;     // against the ground
    long double fill = 0;
    long double effectiveCut = 0;  // cut below the bottom of the topsoil
    long double geometryFill = 0;  // fill for the geometry
    // Cut of each material category; they add up to effectiveCut.
    long double firstCategory = 0, secondCategory = 0, thirdCategory = 0;
};

// The cut areas below the bottoms of the layers, and whether each category's
// bottom is given at the station (its depth is not 0).
struct LayerCuts {
    long double belowTopsoil = 0;
    long double belowFirst = 0, belowSecond = 0, belowThird = 0;
    bool firstGiven = false, secondGiven = false, thirdGiven = false;
};

// Splits the effective cut into the three categories. The bottom of a category
// separates it from the next one below; what lies below the third category's
// bottom is third category, as nothing deeper is defined. A bottom not given at
// the station stands at the next given bottom below it (the category below it is
// empty there), or nowhere when none is given; bottoms are taken no higher than
// the one above them. So the three parts always add up to the effective cut, and
// without any bottom the whole effective cut is first category.
void SplitCategories(StationAreas& areas, const LayerCuts& layers);

struct VolumeOptions {
    long double swell = 1.30L;  // fill swell factor `fatempolcv`
    bool inclined = false;      // "Volume Baseado em Distância Inclinada"
};

// Writes columns 0 to 31 of the station rows from `areas` (entry r for station row
// r of `estgrid`), every value rounded to the 3 decimals of its cell and read back.
void FillVolumeRows(StringGrid& volgrid, const StringGrid& estgrid, const std::vector<StationAreas>& areas,
                    const VolumeOptions& options);

// The drain area of the design section of a station (points of codes -7 and 7).
long double DrainArea(const Project& project, int row);

// Fills `volgrid`. False when a template was refused (the process log says so).
bool CalculateVolumes(Project& project, Ui& ui);

// "Inserir Bota Fora" / "Apagar Bota Fora" on station `row`.
void BotaFora1Click(Project& project, int row);
void ApagarBotaFora1Click(Project& project, int row);

}  // namespace vialtrix
