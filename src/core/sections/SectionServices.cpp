#include "core/sections/SectionServices.h"

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// The cross-section calculations are not built yet: their tables stay as they are.
void FillSuperelevationCurveGrid(Project&) {}
void FillCrossfallGrid(Project&) {}
void FillWideningCurveGrid(Project&) {}
void FillWidthGrid(Project&) {}

bool HasFirstTemplateSection(const Project& project) {
    const std::string name = Trim(project.estgrid.Cell(8, 1));
    return !name.empty() && name != "Obra de Arte";
}

bool CalculateSuperelevation(Project&, Ui&, std::string& ultimoErro) {
    ultimoErro = "Cálculo de Super Elevação não disponível.";
    return false;
}

}  // namespace vialtrix
