/*
 * Checks the edits that keep a project's tables and the arrays beside them in step: removing and
 * inserting stations, vertical curve rows and boreholes, and emptying the volumes or the whole
 * project. Rows carry labels of their own, so an array that did not move with its table shows up
 * as a wrong label. The other thing followed throughout is ProjetoSalvo, which starts true and
 * turns false when an edit really changes something. Volumes are derived from the stations and
 * settings, so changes to these empty the volume table.
 */
#include <gtest/gtest.h>

#include "core/project/ProjectTables.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {
namespace {

// A stations table of `n` stations whose sections, geology and per-metre
// stationing carry the station's label, so a mismatch shows.
Project ProjectWithStations(int n) {
    Project p;
    // One row more than stations, for the titles. Tables and arrays are sized before the loop
    // below, which indexes the arrays directly.
    p.estgrid.SetRowCount(n + 1);
    // Section arrays hold row count + 10 elements, the others one per station.
    p.ForEachStationArray(
        [&](auto& array, int offset) { array.resize(static_cast<size_t>(offset == 0 ? n + 11 : n)); });
    p.gridelevacao.SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const std::string label = "E" + std::to_string(r);
        p.estgrid.SetCell(est::kIndex, r, std::to_string(r));
        p.estgrid.SetCell(est::kLabel, r, label);
        p.gridelevacao.SetCell(crossfall::kLabel, r, label);
        // The section arrays are indexed by table row and leave element 0 unused here; the geology
        // array starts at 0, so station r is at r - 1.
        p.SecoesPrimitivo[static_cast<size_t>(r)].Nome = label;
        p.SecoesProjeto[static_cast<size_t>(r)].Nome = label;
        p.PerfisGeologicos[static_cast<size_t>(r - 1)].Tipo = label;
    }
    return p;
}

TEST(RemoveStation, MovesEveryPerStationArrayWithTheRow) {
    Project p = ProjectWithStations(4);
    p.volgrid.SetCell(vol::kCutArea, 1, "12.5");
    // Row 2 is E2. E3 and E4 move up one place in every array, while the index column is counted
    // anew from 1.
    ASSERT_TRUE(RemoveStation(p, 2));
    EXPECT_FALSE(p.ProjetoSalvo);
    ASSERT_EQ(p.estgrid.RowCount(), 4);
    const char* labels[] = {"E1", "E3", "E4"};
    for (int r = 1; r <= 3; ++r) {
        const std::string label = labels[r - 1];
        EXPECT_EQ(p.estgrid.Cell(est::kIndex, r), std::to_string(r));  // renumbered
        EXPECT_EQ(p.estgrid.Cell(est::kLabel, r), label);
        EXPECT_EQ(p.SecoesPrimitivo[static_cast<size_t>(r)].Nome, label);
        EXPECT_EQ(p.SecoesProjeto[static_cast<size_t>(r)].Nome, label);
        EXPECT_EQ(p.PerfisGeologicos[static_cast<size_t>(r - 1)].Tipo, label);
        EXPECT_EQ(p.gridelevacao.Cell(crossfall::kLabel, r), label);
    }
    EXPECT_EQ(p.MetreStationing.size(), 3u);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "");  // volumes no longer match the stations
}

TEST(RemoveStation, KeepsTitleRowLastStationAndRowsBeyond) {
    Project p = ProjectWithStations(1);
    // Titles, the only station, a row past the end and a negative row. Each is refused without
    // marking the project as changed.
    for (int row : {0, 1, 2, -1}) {
        EXPECT_FALSE(RemoveStation(p, row)) << row;
        EXPECT_TRUE(p.ProjetoSalvo);
    }
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 1), "E1");
    EXPECT_EQ(RemoveStationCaption(p, 1), "Apagar Estaca E1");
}

TEST(InsertStationRow, OpensAnEmptyElementInEveryArray) {
    Project p = ProjectWithStations(3);
    // The new row goes before E2, which moves from row 2 to row 3. In the sections that is element
    // 2 to 3, in the geology element 1 to 2.
    InsertStationRow(p, 2);
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 3), "E2");
    EXPECT_EQ(p.SecoesPrimitivo[2].Nome, "");
    EXPECT_EQ(p.SecoesPrimitivo[3].Nome, "E2");
    EXPECT_EQ(p.PerfisGeologicos[1].Tipo, "");
    EXPECT_EQ(p.PerfisGeologicos[2].Tipo, "E2");
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kLabel, 3), "E2");
}

TEST(ClearVolumeTable, EmptiesEveryColumnGroupColumnsTitlesAndColours) {
    Project p;
    StringGrid& v = p.volgrid;
    // Four columns more than the 32 that remain after clearing, with titles in two of those added
    // for groups.
    v.SetColCount(36);
    v.SetCell(kVolumeBaseColumns, 0, "GRUPO A");
    v.SetCell(kVolumeBaseColumns + 2, 0, "GRUPO B");
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 36; ++c) v.SetCell(c, r, "1");
    v.SetCellColor(vol::kCutMinusFill, 2, 0xFF0000);
    ClearVolumeTable(v);
    EXPECT_EQ(v.RowCount(), 2);
    EXPECT_EQ(v.ColCount(), 32);
    // The row must hold no stored cells at all, which is stricter than cells that read as empty.
    EXPECT_EQ(v.StoredCols(1), 0);
    EXPECT_EQ(v.Cell(kVolumeBaseColumns, 0), "");
    EXPECT_EQ(v.Cell(kVolumeBaseColumns + 2, 0), "");
    EXPECT_EQ(v.Cell(vol::kCumulativeFill, 0), "V Acum Aterro");
    EXPECT_FALSE(v.HasCellColor(vol::kCutMinusFill, 2));
    // Growing the table again must not bring back the "1" that row 2 held before.
    v.SetRowCount(3);
    EXPECT_EQ(v.Cell(vol::kCumulativeCut, 2), "");
}

TEST(ClearProject, EmptiesProjectTablesAndState) {
    Project p = ProjectWithStations(3);
    p.pihgrid.SetCell(pih::kName, 3, "PIH3");
    p.pivgrid.SetCell(piv::kL2, 2, "40.000");
    p.veggrid.SetCell(veg::kNorte, 1, "100");
    p.sgnivelgeo.SetCell(borehole::kLabel, 1, "E1");
    p.LinhaPIHAtual = 3;
    p.LinhaPIVAtual = 2;
    p.drawButtons = {true, true, true, true, true, true};
    p.PerfilReferenciaLocalizado = true;
    p.Edit59 = "linked.dwg";
    p.settings.Edit15 = "terrain.mdt";
    ClearProject(p);
    for (const StringGrid* g : {&p.pihgrid, &p.pivgrid, &p.estgrid, &p.volgrid, &p.veggrid}) {
        EXPECT_EQ(g->RowCount(), 2);
        for (int c = 0; c < g->ColCount(); ++c) EXPECT_EQ(g->Cell(c, 1), "");
    }
    EXPECT_EQ(p.pivgrid.Cell(piv::kL2, 1), "");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 0), "Estaca");
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kLabel, 1), "E1");  // boreholes are not project tables emptied here
    EXPECT_EQ(p.LinhaPIHAtual, 0);
    EXPECT_EQ(p.LinhaPIVAtual, 0);
    // Of the six flags set above, the fourth is still true after the clearing; the other five are
    // reset.
    EXPECT_EQ(p.drawButtons, (DrawButtonStates{false, false, false, true, false, false}));
    EXPECT_FALSE(p.PerfilReferenciaLocalizado);
    EXPECT_EQ(p.Edit59, "");
    EXPECT_EQ(p.settings.Edit15, "");
}

TEST(PivRows, InsertAndRemoveMoveTheCurveTangents) {
    Project p;
    p.pivgrid.SetRowCount(5);
    for (int r = 1; r <= 4; ++r) p.pivgrid.SetCell(piv::kName, r, "V" + std::to_string(r));
    // The list is flat, two values for each row from row 2 on, so row r has its pair at 2 * (r -
    // 2). The first and last rows have none.
    p.TangentesPIV = {21, 22, 31, 32};  // rows 2 and 3
    InsertPivRow(p, 0);                 // title row selected: before row 1
    EXPECT_EQ(p.pivgrid.Cell(piv::kName, 2), "V1");
    // V1 moved to row 2 and takes the first (empty) pair; V2 and V3 keep theirs.
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{0, 0, 21, 22, 31, 32}));
    // Row 4 has its pair at index 4, so two zeros go in there and 31, 32 move behind them.
    InsertPivRow(p, 4);  // before V3
    EXPECT_EQ(p.pivgrid.Cell(piv::kName, 5), "V3");
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{0, 0, 21, 22, 0, 0, 31, 32}));
    // Row 3 has its pair at index 2, so 21, 22 are erased and the two empty pairs end up side by
    // side.
    ASSERT_TRUE(RemovePivRow(p, 3));  // V2
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{0, 0, 0, 0, 31, 32}));
    EXPECT_FALSE(p.ProjetoSalvo);

    Project one;
    one.pivgrid.SetCell(piv::kName, 1, "V1");
    EXPECT_FALSE(RemovePivRow(one, 1));  // the last remaining data row stays
    EXPECT_FALSE(RemovePivRow(one, 2));  // beyond the last
    EXPECT_FALSE(RemovePivRow(one, 0));  // titles
    EXPECT_EQ(one.pivgrid.Cell(piv::kName, 1), "V1");
}

TEST(CopyAllStationsText, TabAfterEveryCellCrLfAfterEveryRow) {
    Project p;
    p.estgrid.SetRowCount(2);
    // The eleventh cell belongs to a hidden column and must not appear in the copy. Empty cells
    // still give their tab, so the columns stay aligned when pasted.
    const char* row1[] = {"1", "0", "PP", "0.000", "7000.00000", "5000.00000", "100.000", "", "T1", "", "hidden"};
    for (int c = 0; c < 11; ++c) p.estgrid.SetCell(c, 1, row1[c]);
    EXPECT_EQ(CopyAllStationsText(p.estgrid),
              "Reg.\tEstaca\tDescrição\tProgressiva\tNorte (y)\tEste (x)\tCota Terreno\tGreide Projeto\t"
              "Seção Tipo\tBota Fora - 1ª Cat.\t\r\n"
              "1\t0\tPP\t0.000\t7000.00000\t5000.00000\t100.000\t\tT1\t\t\r\n");
}

TEST(SetProjectText, OnlyAChangedTextMarksTheProjectChanged) {
    Project p;
    // The text is empty already, so setting it to empty is no change.
    SetProjectText(p, &Project::Edit1, "");
    EXPECT_TRUE(p.ProjetoSalvo);
    SetProjectText(p, &Project::Edit1, "Cliente A");
    EXPECT_EQ(p.Edit1, "Cliente A");
    EXPECT_FALSE(p.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST(RemoveBorehole, RemovesTheRowOrEmptiesTheOnlyOneAndRenumbers) {
    Project p;
    p.sgnivelgeo.SetRowCount(4);
    // Cell texts are 10 * row + column, so "21" is the label of row 2. Finding it in row 1 after
    // the first removal shows that the row moved, while the index column reads "1" and not "20".
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 8; ++c) p.sgnivelgeo.SetCell(c, r, std::to_string(10 * r + c));
    RemoveBorehole(p, 1);
    EXPECT_FALSE(p.ProjetoSalvo);
    ASSERT_EQ(p.sgnivelgeo.RowCount(), 3);
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kIndex, 1), "1");
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kLabel, 1), "21");
    RemoveBorehole(p, 2);
    // Only one borehole is left by now, so its row stays and its cells are emptied.
    RemoveBorehole(p, 1);
    ASSERT_EQ(p.sgnivelgeo.RowCount(), 2);
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kIndex, 1), "1");
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(p.sgnivelgeo.Cell(c, 1), "");
}

TEST(VolumeSettings, ChangesEmptyTheVolumesExceptWhileReading) {
    Project p;
    p.volgrid.SetCell(vol::kCutArea, 1, "5");
    SetAcv(p, "0");  // unchanged: nothing happens
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "5");
    SetAcv(p, "0.20");
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "");

    Project reading;
    reading.volgrid.SetCell(vol::kCutArea, 1, "5");
    reading.CarregandoProjeto = true;
    // The setting is changed directly, and nccvClick() then acts on the value it finds.
    reading.settings.nccv = false;
    nccvClick(reading);
    EXPECT_TRUE(reading.ProjetoSalvo);
    EXPECT_EQ(reading.volgrid.Cell(vol::kCutArea, 1), "5");
    // While a project is being read the columns still follow the setting; only the emptying of the
    // volumes and the change mark are held back.
    EXPECT_TRUE(reading.volgrid.IsColumnHidden(vol::kTopsoilCutArea));
    // The same call with reading over now does both, with no further change of the setting.
    reading.CarregandoProjeto = false;
    nccvClick(reading);
    EXPECT_FALSE(reading.ProjetoSalvo);
    EXPECT_EQ(reading.volgrid.Cell(vol::kCutArea, 1), "");
}

}  // namespace
}  // namespace vialtrix
