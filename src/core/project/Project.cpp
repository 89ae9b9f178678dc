/*
 * Builds the empty tables of a new project and the DXF transfer object of its CAD session. The
 * ProjectData constructor first sizes every grid, then passes most of them to a setup function
 * that gives titles, column widths, alignment and editability. Titles and widths are matched to
 * columns by position alone, whereas the later steps use the column constants, so a column added
 * or moved must be changed in both. Within a setup function the broad settings come first and the
 * exceptions after, because the helpers overwrite whole ranges of columns.
 */
#include "core/project/Project.h"

#include <initializer_list>

#include "cad/DxfWriters.h"
#include "core/tables/AlignmentPointColumns.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {

namespace {

// Fills row 0 from column 0 without gaps; an empty string holds the place of a column that has no
// title. Columns past the end of the list are not touched.
void SetTitles(StringGrid& grid, std::initializer_list<const char*> titles) {
    int col = 0;
    for (const char* t : titles) grid.SetCell(col++, 0, t);
}

// Works by position like SetTitles; a width of -1 hides the column.
void SetWidths(StringGrid& grid, std::initializer_list<int> widths) {
    int col = 0;
    for (int w : widths) grid.Column(col++).width = w;
}

// Both ends are included, so callers pass the last column itself, such as kColumns - 1, and not
// the column count.
void HideColumns(StringGrid& grid, int first, int last) {
    for (int c = first; c <= last; ++c) grid.Column(c).width = -1;
}

// Numbers right-aligned, from `first` to the last column.
void AlignRight(StringGrid& grid, int first) {
    for (int c = first; c < grid.ColCount(); ++c) grid.Column(c).alignment = CellAlignment::Right;
}

// Sets every column, so a single column that differs must be set after this call.
void SetEditable(StringGrid& grid, bool editable) {
    for (int c = 0; c < grid.ColCount(); ++c) grid.Column(c).editable = editable;
}

void SetupPihGrid(StringGrid& g) {
    SetTitles(g, {"Índice", "PIH", "Descrição", "Norte (y)", "Este (x)", "Cota Terreno", "Azimute", "Distância"});
    SetWidths(g, {44, 80, 110, 110, 110, 90, 100, 90});
    AlignRight(g, pih::kNorte);
    HideColumns(g, pih::kDistance + 1, pih::kColumns - 1);  // curve type and parameters
    // The tangent's azimuth and length follow the coordinates; they are not typed.
    g.Column(pih::kAzimuth).editable = false;
    g.Column(pih::kDistance).editable = false;
}

void SetupStationGrid(StringGrid& g) {
    SetTitles(g, {"Reg.", "Estaca", "Descrição", "Progressiva", "Norte (y)", "Este (x)", "Cota Terreno",
                  "Greide Projeto", "Seção Tipo", "Bota Fora - 1ª Cat."});
    // These two titles are set one by one because the list above only reaches columns 0 to 9.
    g.SetCell(est::kSecondAxisNorte, 0, "Norte s");
    g.SetCell(est::kSecondAxisEste, 0, "Este S");
    SetWidths(g, {31, 84, 78, 88, 94, 94, 80, 85, 88, 109});
    AlignRight(g, est::kProgressiva);
    // AlignRight has just run through to the last column, so the centred columns must be set after
    // it.
    g.Column(est::kTemplate).alignment = CellAlignment::Center;
    g.Column(est::kSpoil).alignment = CellAlignment::Center;
    HideColumns(g, est::kFileOnly10, est::kColumns - 1);
    // The stationing writes the table; the designer types ground elevations.
    SetEditable(g, false);
    // Must follow SetEditable, which would otherwise lock this column again.
    g.Column(est::kGround).editable = true;
}

void SetupPivGrid(StringGrid& g) {
    SetTitles(g, {"Índice", "PIV", "Descrição", "Progressiva", "Cota PIV", "Rampa %", "Distância Rampa"});
    SetWidths(g, {44, 80, 110, 100, 90, 80, 110});
    AlignRight(g, piv::kProgressiva);
    // The grade and length of a tangent follow its PIVs; they are not typed.
    g.Column(piv::kGrade).editable = false;
    g.Column(piv::kGradeLength).editable = false;
}

void SetupVolumeGrid(StringGrid& g) {
    SetTitles(g, {"Estaca",       "A Corte",      "A Aterro",      "CV Corte",      "CV Aterro",      "1C Corte",
                  "1C Aterro",    "2C Corte",     "2C Aterro",     "3C Corte",      "3C Aterro",      "Efet Corte",
                  "Geo Aterro",   "Efet Aterro",  "A Acum Corte",  "A Acum Aterro", "Semi Distância", "Vol. Cor. CV",
                  "Vol. At. CV",  "Vol. Cor. 1C", "Vol. At. 1C",   "Vol. Cor. 2C",  "Vol At. 2C",     "Vol Cor. 3C",
                  "Vol At. 3C",   "Volume Corte", "Volume Aterro", "C-A",           "Comp Lateral",   "Ord Bruckner",
                  "V Acum Corte", "V Acum Aterro"});
    // The 32 titles fill columns 0 to 31. The geological columns start out visible at this width,
    // the same one that ShowGeologyVolumeColumns gives the cut columns it shows.
    for (int c = 0; c < kVolumeBaseColumns; ++c) g.Column(c).width = 76;
    AlignRight(g, vol::kCutArea);
    SetEditable(g, false);
}

void SetupBoreholeGrid(StringGrid& g) {
    SetTitles(g, {"Reg.", "Estaca", "Prof. Cam. Veg.", "Prof. 1ª Categoria", "Prof. 2ª Categoria", "Prof. 3ª Categoria",
                  "Desloc. Long.", "Desloc. Transv.", "Desloc. em Cota"});
    SetWidths(g, {40, 80, 100, 110, 110, 110, 90, 100, 100});
    AlignRight(g, borehole::kTopsoilDepth);
}

void SetupSuperelevationGrid(StringGrid& g) {
    // The empty title at index 9 pairs with the width of -1 at index 9 below. Removing only one of
    // the two would shift every later title or width by a column.
    SetTitles(g, {"PIH", "Curva", "Raio", "S.Elev.Máx. (%)", "PA Entrada", "PN Entrada", "PN Saída", "PA Saída",
                  "S.Elev.Curva(%)", "", "Deflexão", "CTA Entrada", "CTS Entrada", "CTS Saída", "CTA Saída",
                  "Calculado/Manual", "Observação"});
    SetWidths(g, {40, 150, 90, 100, 90, 90, 90, 90, 100, -1, 80, 90, 90, 90, 90, 120, 150});
    AlignRight(g, se::kRadius);
    // Status and remark are texts, put back to the left after AlignRight has covered them.
    g.Column(se::kStatus).alignment = CellAlignment::Left;
    g.Column(se::kRemark).alignment = CellAlignment::Left;
}

// Per-station tables of superelevation and widths: the last column holds a hidden state.
static_assert(crossfall::kProgressiva == width::kProgressiva && crossfall::kColumns == width::kColumns);
// Serves both gridelevacao and gridlargura, which differ only in the titles of the two side
// columns. It uses the crossfall constants for either table, which holds as long as the assertion
// above does. Five titles meet six widths: the sixth, -1, hides the state column.
void SetupStationSideGrid(StringGrid& g, const char* left, const char* right) {
    SetTitles(g, {"Estaca", "Descrição", "Progressiva", left, right});
    SetWidths(g, {84, 78, 88, 100, 100, -1});
    AlignRight(g, crossfall::kProgressiva);
    SetEditable(g, false);
}

void SetupWideningGrid(StringGrid& g) {
    SetTitles(g, {"PIH", "Curva", "Raio", "Super Largura"});
    SetWidths(g, {40, 150, 90, 100});
    HideColumns(g, widening::kP1, widening::kDeflection);  // transition progressivas and deflection
    // The hidden transition columns may be right-aligned too, with no visible effect.
    AlignRight(g, widening::kRadius);
    SetEditable(g, false);
}

}  // namespace

// Tables start with two rows, the titles and one row for data, so the row-count tests for the draw
// buttons fail on a new project. The work table getc is the exception: it has a single row and
// gets no titles or widths. The setup calls stand in the body because they address columns that
// must already exist.
ProjectData::ProjectData()
    : pihgrid(2, pih::kColumns, 1, 1),
      estgrid(2, est::kColumns, 1, 2),
      getc(1, pts::kColumns, 0, 0),
      pivgrid(2, piv::kColumns, 1, 1),
      volgrid(2, kVolumeBaseColumns, 1, 1),
      veggrid(2, veg::kColumns, 1, 1),
      sgnivelgeo(2, borehole::kColumns, 1, 1),
      segrid(2, se::kColumns, 1, 1),
      gridelevacao(2, crossfall::kColumns, 1, 1),
      slgrid(2, widening::kColumns, 1, 0),
      gridlargura(2, width::kColumns, 1, 1),
      estf(2, inserted::kColumns, 1, 1) {
    SetupPihGrid(pihgrid);
    SetupStationGrid(estgrid);
    SetupPivGrid(pivgrid);
    SetupVolumeGrid(volgrid);
    SetTitles(veggrid, {"Índice", "Norte (y)", "Este (x)"});
    SetWidths(veggrid, {50, 120, 120});
    AlignRight(veggrid, veg::kNorte);
    SetupBoreholeGrid(sgnivelgeo);
    SetupSuperelevationGrid(segrid);
    // Titles are the only difference between this call and the one for gridlargura, so a change to
    // the shared setup reaches both tables.
    SetupStationSideGrid(gridelevacao, "a(%) esquerda", "a(%) direita");
    SetupWideningGrid(slgrid);
    SetupStationSideGrid(gridlargura, "Larg. Esquerda", "Larg. Direita");
    SetTitles(estf, {"Reg", "Estaca", "Progressiva", "Descrição"});
    SetWidths(estf, {40, 100, 100, 150});
    // Set alone, since AlignRight would go on to the last column and take the description with it.
    estf.Column(inserted::kProgressiva).alignment = CellAlignment::Right;
}

// The transfer object exists from construction on. Copying a session copies the pointer and not
// the object, so both copies then refer to the same transfer.
CadSession::CadSession() : DxfFile(std::make_shared<DxfTransferFile>()) {}

}  // namespace vialtrix
