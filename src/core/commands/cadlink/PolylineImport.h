#pragma once
// Polylines picked in the CAD program and read into the project: the pick itself,
// the vertices of a picked entity, and the area without topsoil ("Selecionar Área
// Sem Camada Vegetal").
#include <optional>
#include <string>
#include <vector>

#include "cad/CadModel.h"

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

// The vertices of a polyline, read by its kind (two coordinates per vertex of a
// lightweight polyline, three of a 3D polyline); nothing for any other entity.
std::optional<std::vector<CadPoint>> ReadPolylineVertices(const CadEntity& entity);

// Why the vertices cannot be taken: the first vertex (numbered from 1) with a
// coordinate that is not a number or lies beyond the coordinate range; "" when all
// are within it.
std::string VertexRangeProblem(const std::vector<CadPoint>& vertices);

// What a pick on the screen gave.
struct CadPick {
    bool done = false;    // false: no CAD program, or the person cancelled twice
    CadEntityPtr entity;  // the first entity selected; null when none was
};
// Attaches, makes the selection set "TEMP" afresh in the active drawing and lets the
// person select on the screen (asked once more when the first pick fails; a second
// cancel is logged).
CadPick PickCadSelection(Project& project, Ui& ui);

// The PIH import. `ModoImportacao` 0: a fresh import of the picked polyline, which
// is then replaced by the project's own linked PIH polyline; 1: the update after an
// edit of the linked polyline (the curves stay with their PIHs). No entity, or one
// that is not a polyline, logs why and changes nothing. False when the table was
// not changed. A coordinate cell that is not a number throws before any change.
bool ImportPihPolyline(Project& project, Ui& ui, const CadEntityPtr& entity, int ModoImportacao);
// "Selecionar PIHs".
void bselpihClick(Project& project, Ui& ui);

// The PIV import, the vertices turned into progressivas and elevations by the
// reference profile (found, or picked). With "Verificar Rampa Máxima" every grade
// above the maximum is asked about; "Não" keeps the table (in an update the PIV
// polyline is drawn again from it). False when the table was not changed.
bool ImportPivPolyline(Project& project, Ui& ui, const CadEntityPtr& entity, int ModoImportacao);
// "Selecionar PIVs".
void bselpivClick(Project& project, Ui& ui);

// Two tangent lengths per inner PI of the table (`TangentesPIH`, `TangentesPIV`);
// those of the PIs kept stay.
void SizeCurveTangents(std::vector<long double>& tangents, const StringGrid& table);

// `veggrid` from the vertices of the area: row i + 1 holds the running number, Norte
// and Este with 5 decimals; an open polygon is closed by a copy of row 1.
void WriteTopsoilArea(StringGrid& veggrid, const std::vector<CadPoint>& vertices);

// "Selecionar Área Sem Camada Vegetal": the picked polyline becomes the area without
// topsoil. A cancelled pick, no selection, an entity that is not a polyline or
// one with a vertex out of range leave the table as it was (the first two are
// logged as a cancelled command, the last two shown in a box).
void bcvClick(Project& project, Ui& ui);

}  // namespace vialtrix
