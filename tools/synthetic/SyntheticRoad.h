#pragma once
// A two-lane road designed on the synthetic landscape through the program's own
// commands, as a designer would: PIHs and their curves, stationing, ground
// sections from the terrain model, PIVs with parabolic curves, grade, templates on
// the stations, boreholes, a station equation, inserted stations, superelevation
// and widening of the curves, "Calcular Projeto" and volumes, then saved as a
// project file with its section files.
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"
#include "tools/synthetic/SyntheticTerrain.h"

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::synthetic {

struct RoadSpec {
    std::string name = "BR-Exemplo";  // stem of the .prj and the .mdt
    long double length = 10000;       // about this long along the PIHs, m
    int pihCount = 40;                // PIHs, start and end included
    CorridorSpec terrain;
    bool everyCurveType = true;      // each curve type at least once, the rest circular and transition
    bool designExtras = true;        // boreholes, station equation, inserted stations, "Obra de Arte"
    bool superelevation = true;      // "Super Elevação" and "Super Largura" ticked and calculated
    bool drawAutomatically = false;  // stored with "Atualizar Desenho Automaticamente" ticked
    unsigned seed = 1;
};

// The PIH polyline (start, PIHs, end) of a winding road of about spec.length.
// With everyCurveType the road has at least the PIHs that every curve type needs
// (13 interior PIHs), whatever pihCount says.
std::vector<PlanPoint> LayOutPihs(const RoadSpec& spec);

// Builds the whole road in `folder` (terrain model, project) into `project` and
// saves it as `<folder>/<name>.prj`; returns that path. The stations take the
// template "Pista Simples" of the project's template folder (`esectipo`, by default
// the program folder's Tipolar, where the shipped templates are). Throws
// std::runtime_error naming the step that failed.
std::string BuildRoadProject(const RoadSpec& spec, const std::string& folder, Ui& ui, Project& project);

}  // namespace vialtrix::synthetic
