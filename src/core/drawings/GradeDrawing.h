#pragma once
// The grade line over the drawn profile, as the profile of the PIVs answers it (every
// vertical curve as arcs), with, when
// "Desenhar Estaqueamento ao desenhar greide" is ticked, the vertical stationing.
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct Project;
struct ProfileFrame;
class StringGrid;
class DrawingBatch;
class DrawingFrame;

inline constexpr const char* kGradeApplication = "ALINHAMENTOVTMERIVOX";
inline constexpr const char* kVerticalStationingApplication = "ESTAQVERT";

// The grade elevation of every station row 1 … RowCount − 1 of the stations table,
// asked of the project's profile (the PIVs). A station that the profile does not
// reach, or whose grade cell differs from it by more than kGradeCellRounding (the
// PIVs changed since the grade was calculated), throws DrawingInputError naming it
// (StationGradesOn).
std::vector<long double> StationGradeElevations(const Project& project);

// Adds the vertical stationing (a tick of 5 · TEXTSIZE down from every grade point,
// at the stations' grade elevations `z` of StationGradeElevations, its label below
// reading downwards) to the batch, on the stationing's layer.
void AddVerticalStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch, const ProfileFrame& pf,
                           const std::vector<long double>& z);

}  // namespace vialtrix
