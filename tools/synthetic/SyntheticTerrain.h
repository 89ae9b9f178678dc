#pragma once
// A smooth synthetic landscape and a triangulated corridor of it around a road,
// written as a "Modelo Digital V-2" terrain model file. Used to make the bundled
// example project and the large benchmark projects.
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix::synthetic {

// Ground elevation (m) of rolling hills at a plan point: a sum of a few long
// sine waves, smooth enough that sections and grades look like real country.
double GroundElevation(double este, double norte);

struct CorridorSpec {
    long double halfWidth = 150;           // terrain each side of the PIH polyline, m
    std::int32_t triangleTarget = 500000;  // about this many triangles
};

// Triangulates the corridor around the polyline through `pihs` on a regular grid
// sized to reach about `triangleTarget` triangles, heights from GroundElevation,
// neighbours linked, and writes it to `path`. Returns the number of triangles.
std::int32_t WriteCorridorTerrain(const CorridorSpec& spec, const std::vector<PlanPoint>& pihs,
                                  const std::string& path);

}  // namespace vialtrix::synthetic
