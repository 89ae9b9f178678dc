/*
 * Checks which drawing buttons, menu items, volume columns and help file name follow from the
 * state of a project. Projects are built in memory with just the rows and settings a rule looks
 * at. UpdateDrawButtons() and ShowGeologyVolumeColumns() store their result in the project passed
 * in, while the Compute functions return it and the test compares the value.
 */
#include <gtest/gtest.h>

#include "core/common/ProgramFolder.h"
#include "core/project/EnabledStates.h"
#include "core/project/Help.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

// Stations table with `rows` rows in all; ground and grade filled except where told.
Project StationsWith(int rows, int rowWithoutGround = -1, int rowWithoutGrade = -1) {
    Project p;
    p.estgrid.SetRowCount(rows);
    // Row 0 holds the titles, so filling starts at 1 and StationsWith(4) has three stations. The
    // default -1 matches no row and leaves no gap.
    for (int r = 1; r < rows; ++r) {
        if (r != rowWithoutGround) p.estgrid.SetCell(est::kGround, r, "100.000");
        if (r != rowWithoutGrade) p.estgrid.SetCell(est::kGrade, r, "101.000");
    }
    return p;
}

TEST(UpdateDrawButtons, FollowsTheTables) {
    struct Case {
        const char* name;
        Project project;
        DrawButtonStates expected;  // pih, piv, tracado, tracado3d, zper, greide
    };
    // The gaps tell the rules apart. With five rows, a grade missing in the last row 4 turns off
    // greide alone, while one missing in row 3 turns off tracado3d too. A missing ground height in
    // row 1 turns off only zper.
    Case cases[] = {
        {"title and three stations", StationsWith(4), {false, false, true, true, true, true}},
        {"three rows in all", StationsWith(3), {false, false, false, false, true, true}},
        {"last station lacks grade", StationsWith(5, -1, 4), {false, false, true, true, true, false}},
        {"first station lacks ground", StationsWith(5, 1, -1), {false, false, true, true, false, true}},
        {"station 3 lacks grade", StationsWith(5, -1, 3), {false, false, true, false, true, false}},
        {"empty table", Project{}, {false, false, false, false, false, false}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateDrawButtons(c.project);
        EXPECT_EQ(c.project.drawButtons, c.expected);
    }
    Project p;
    // Four rows, titles included, are enough for the pih button; three are too few for the piv
    // one.
    p.pihgrid.SetRowCount(4);
    p.pivgrid.SetRowCount(3);
    EXPECT_TRUE(ComputeDrawButtons(p).bdespih);
    EXPECT_FALSE(ComputeDrawButtons(p).bdespiv);
}

TEST(ShowGeologyVolumeColumns, ShowsCutColumnsOfEachLayerOnlyWhenTicked) {
    Project p;
    // Both passes use the same project, so the second must hide again the cut columns that the
    // first one showed.
    for (bool nccv : {true, false}) {
        p.settings.nccv = nccv;
        ShowGeologyVolumeColumns(p);
        for (int c = 0; c < 32; ++c) {
            const bool geology = (c >= 3 && c <= 10) || (c >= 17 && c <= 24);
            const bool cut = c % 2 == 1;  // 3, 5, 7, 9 and 17, 19, 21, 23
            // Column 3 is shown only when ticked, column 4 stays hidden either way, and column 11
            // lies outside both ranges and stays shown.
            const bool shown = !geology || (nccv && cut);
            EXPECT_EQ(!p.volgrid.IsColumnHidden(c), shown) << "column " << c << " nccv " << nccv;
            if (geology && shown) {
                EXPECT_EQ(p.volgrid.Column(c).width, 76);
            }
        }
    }
}

TEST(MenuStates, NeedANamedProject) {
    Project p;
    // A name of blanks counts as no name.
    p.ArquivoProjeto = "   ";
    EXPECT_EQ(ComputeMenuStates(p), MenuStates{});
    p.ArquivoProjeto = "/data/BR-101.prj";
    MenuStates all{true, true, true, true, true, true, true, true};
    EXPECT_EQ(ComputeMenuStates(p), all);
    p.settings.checkSink = true;
    all.ConectarReacaoAutoCAD = false;
    EXPECT_EQ(ComputeMenuStates(p), all);
}

TEST(StationingPageButtons, FollowThePivTableAndTheTerrainModelFile) {
    Project p;
    EXPECT_EQ(ComputeStationingPageButtons(p), (StationingPageButtons{false, false}));
    p.pivgrid.SetRowCount(3);
    // Three rows enable the first button; a blank file name still keeps the second one off.
    p.settings.Edit15 = "  ";
    EXPECT_EQ(ComputeStationingPageButtons(p), (StationingPageButtons{true, false}));
    p.settings.Edit15 = "terreno.mdt";
    EXPECT_EQ(ComputeStationingPageButtons(p), (StationingPageButtons{true, true}));
}

TEST(HelpFileName, ChangesOnlyALowerCaseHlp) {
    EXPECT_EQ(HelpFileName("/opt/vialtrix/merivox.hlp"), "/opt/vialtrix/merivox.chm");
    EXPECT_EQ(HelpFileName("/opt/vialtrix/MERIVOX.HLP"), "/opt/vialtrix/MERIVOX.HLP");
    // With no name given, the result falls back to the file in the program folder.
    EXPECT_EQ(HelpFileName(""), ProgramFile("merivox.chm"));
}

}  // namespace
}  // namespace vialtrix
