#pragma once
// Emptying the project, moving station rows with every per-station array, and the
// small table commands of the main window.
#include <string>

#include "core/project/Project.h"

namespace vialtrix {

// Empties the project tables and resets the project state of the window:
// the PIH, PIV, station, volume and topsoil tables from row 1, the rows being
// edited, the draw buttons, the reference profile, the drawing and terrain model
// names and the terrain model. Settings, boreholes, superelevation and widening
// tables and inserted stations stay.
void ClearProject(Project& project);

// Empties everything that belongs to one project, so nothing of it reaches the
// next: ClearProject, then the inserted stations, boreholes, superelevation and
// widening tables (title row and one empty row), every per-station array, the
// curve tangents, spiral curves and station equations, the project data fields
// and the calculated-superelevation and widening flags. Settings stay.
void ClearWholeProject(Project& project);

// Empties the PIH and PIV tables from row 1 ("Novo").
void ClearAlignmentGrids(Project& project);

// Empties the volumes table from row 1: every column, the columns of the
// fixed-area groups beyond the base columns with their titles, and the colours.
void ClearVolumeTable(StringGrid& volgrid);

// The volumes table holds volumes: more than one station row, or anything in its one
// row (emptied, it holds its title row and one empty row).
bool HoldsVolumes(const StringGrid& volgrid);

// Inserts an empty station row at `row` of the stations table, and an empty
// element at the same station in every per-station array and per-station table.
// The volumes no longer match the stations and are emptied.
void InsertStationRow(Project& project, int row);
// Names every section of the six section arrays for the station row it stands
// under (the label of its row), as the section files are read back. Returns how
// many sections took a new name.
int NameSectionsForStations(Project& project);
// Removes station `row` from the stations table, every per-station array and
// per-station table; the volumes are emptied.
void RemoveStationRow(Project& project, int row);

// "Apagar Estaca": removes station `row` (the top selected row) unless it is the
// title row, a row beyond the last or the last remaining station; numbers the
// stations 1, 2, ... again and marks the project changed. False when nothing was
// removed.
bool RemoveStation(Project& project, int row);
// Caption of the first item of the stations table's popup for the top selected row.
std::string RemoveStationCaption(const Project& project, int row);

// "Inserir Linha" of the PIV table: an empty row before `row` (the top selected
// row; before row 1 when it is the title row), with the curve tangents moved.
void InsertPivRow(Project& project, int row);
// "Apagar Linha" of the PIV table: removes `row` under the same rule as
// "Apagar Estaca". False when nothing was removed.
bool RemovePivRow(Project& project, int row);

// "Apagar Nível Geológico": removes borehole `row`; the only borehole row is
// emptied instead. The boreholes are numbered 1, 2, ... again.
void RemoveBorehole(Project& project, int row);

// Cells of a block as clipboard text: every cell followed by a tab, every row
// ended by CR LF.
std::string GridText(const StringGrid& grid, int firstCol, int lastCol, int firstRow, int lastRow);
// "Copiar Tudo" of the stations table: columns 0 to 9 of every row, titles included.
std::string CopyAllStationsText(const StringGrid& estgrid);

// "Altura da Camada Vegetal" set as typing would: a change empties the volumes.
void SetAcv(Project& project, std::string text);
// "Calcular Camadas Geológicas" clicked (the box holds its new state): outside
// reading a project the volumes are emptied; the geological volume columns follow.
void nccvClick(Project& project);

// The longest text of a project data edit ("Dados do Projeto", the terrain model
// file included), in characters: what the window's edit holds.
inline constexpr size_t kProjectTextLimit = 32767;

// Sets a project data edit ("Dados do Projeto") as typing would: a changed text
// marks the project changed.
void SetProjectText(Project& project, std::string Project::*field, std::string text);

}  // namespace vialtrix
