/*
 * Exercises the rules by which choices in option groups fill the design settings. A table of class
 * and relief indexes goes through ApplyDesignCriteria, and the texts it leaves in Settings are
 * compared with the expected ones. Other tests work through a Project, whose setters run their
 * rule and mark the project unsaved when the item really changes. The interpolation handlers work
 * the other way round: the flag is set first and the handler then reads it, clears the opposite
 * flag and adjusts the ground column of the station grid.
 */
#include <gtest/gtest.h>

#include "core/project/DesignCriteria.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

// One row of input and expected output. The expected values are texts because the settings keep
// them as shown in the edit fields, so "4.50" and "4.5" would differ.
struct CriteriaCase {
    int classe;
    int relevo;
    // Matters where the class lies outside the table and the held value has to survive. In the row
    // {5, 2, 10} it shows the opposite: the 10 is replaced by the 8 of the class.
    int emaxBefore;  // SuperElevacaoMaxima held before the call
    const char* v;
    const char* r;
    const char* g;
    const char* kCrest;
    const char* kSag;
    const char* emax;
    const char* w;
};

// Every row of the class x relief table, each number shown with two decimals
// (V, R, G, W) or as an integer (K, emax); then indexes outside the table.
const CriteriaCase kCriteriaCases[] = {
    {0, 0, 0, "120.00", "540.00", "3.00", "102", "50", "10", "7.20"},
    {0, 1, 0, "100.00", "345.00", "4.00", "58", "36", "10", "7.20"},
    {0, 2, 0, "80.00", "210.00", "5.00", "29", "24", "10", "7.20"},
    {1, 0, 0, "100.00", "345.00", "3.00", "58", "36", "10", "7.20"},
    {1, 1, 0, "80.00", "210.00", "4.50", "29", "24", "10", "7.20"},
    {1, 2, 0, "60.00", "115.00", "6.00", "14", "15", "10", "7.00"},
    {2, 0, 0, "80.00", "230.00", "3.00", "58", "36", "8", "7.20"},
    {2, 1, 0, "70.00", "170.00", "5.00", "20", "19", "8", "7.00"},
    {2, 2, 0, "50.00", "80.00", "7.00", "9", "11", "8", "6.60"},
    {3, 0, 0, "70.00", "170.00", "4.00", "29", "24", "8", "7.00"},
    {3, 1, 0, "60.00", "125.00", "6.00", "14", "15", "8", "6.60"},
    {3, 2, 0, "40.00", "50.00", "8.00", "5", "7", "8", "6.60"},
    {4, 0, 0, "60.00", "125.00", "4.00", "14", "15", "8", "6.00"},
    {4, 1, 0, "40.00", "50.00", "6.00", "5", "7", "8", "6.00"},
    {4, 2, 0, "30.00", "25.00", "8.00", "2", "4", "8", "6.00"},
    {5, 0, 0, "60.00", "125.00", "6.00", "14", "15", "8", "5.00"},
    {5, 1, 0, "40.00", "50.00", "8.00", "5", "7", "8", "5.00"},
    {5, 2, 10, "30.00", "25.00", "10.00", "2", "4", "8", "5.00"},
    // A class outside the table keeps the maximum superelevation held before.
    {6, 0, 10, "0.00", "0.00", "0.00", "0", "0", "10", "0.00"},
    {-1, 1, 8, "0.00", "0.00", "0.00", "0", "0", "8", "0.00"},
    // A relief outside the table still takes the class's maximum superelevation.
    {1, 3, 8, "0.00", "0.00", "0.00", "0", "0", "10", "0.00"},
};

class DesignCriteriaTable : public ::testing::TestWithParam<CriteriaCase> {};

TEST_P(DesignCriteriaTable, FillsTheSevenFieldsAndMaximumSuperelevation) {
    const CriteriaCase& c = GetParam();
    Settings s;
    // Has to be set before the call, which leaves it alone for an unknown class. Class 6 with 10
    // held gives 10 both in the integer and in its text field, while the other fields become
    // zeros.
    s.SuperElevacaoMaxima = c.emaxBefore;
    ApplyDesignCriteria(s, c.classe, c.relevo);
    EXPECT_EQ(s.editvelocdiret, c.v);
    EXPECT_EQ(s.editraiomin, c.r);
    EXPECT_EQ(s.editrampamax, c.g);
    EXPECT_EQ(s.editkminconvexa, c.kCrest);
    EXPECT_EQ(s.editkminconcava, c.kSag);
    EXPECT_EQ(s.editsuperelevperc, c.emax);
    // The integer is turned into text so that one expected value checks both places where the
    // maximum superelevation is kept.
    EXPECT_EQ(std::to_string(s.SuperElevacaoMaxima), c.emax);
    EXPECT_EQ(s.editlarguratotaldapistapadrao, c.w);
}

// Names count from 1 so that index -1 stays a valid name.
INSTANTIATE_TEST_SUITE_P(ClassByRelief, DesignCriteriaTable, ::testing::ValuesIn(kCriteriaCases),
                         [](const ::testing::TestParamInfo<CriteriaCase>& info) {
                             return "Classe" + std::to_string(info.param.classe + 1) + "_Relevo" +
                                    std::to_string(info.param.relevo + 1);
                         });

TEST(DesignCriteria, RadioGroupsApplyOnChangeAndMarkTheProjectUnsaved) {
    Project p;
    // Direct call on the settings: it fills the values for class 0 and relief 0 without touching
    // ProjetoSalvo, so the flag below depends on the setters alone.
    ApplyDesignCriteria(p.settings, 0, 0);
    SetGroupRelevo(p, 0);  // same item: no handler
    EXPECT_TRUE(p.ProjetoSalvo);
    SetGroupClasse(p, 5);
    // The second setter has to combine the new relief with the class chosen just before. Class 5
    // with relief 0 would give a ramp of 6.00; the expected 10.00 belongs to class 5 with relief
    // 2.
    SetGroupRelevo(p, 2);
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_EQ(p.settings.editrampamax, "10.00");
    EXPECT_EQ(p.settings.SuperElevacaoMaxima, 8);
}

TEST(DesignCriteria, TemplateFolderChangeMarksTheProjectUnsaved) {
    Project p;
    // Passing the value already held counts as no change, so the project stays saved.
    SetEsectipo(p, p.settings.esectipo);
    EXPECT_TRUE(p.ProjetoSalvo);
    SetEsectipo(p, "C:\\outra");
    EXPECT_FALSE(p.ProjetoSalvo);
}

TEST(VehiclePreset, ItemsSetTheVehicleAndItsEnabledState) {
    struct Case {
        int item;
        const char *l, *e, *f;
        bool enabled;
    };
    const Case cases[] = {
        {0, "2.60", "6.10", "1.20", false},
        {1, "2.60", "10.00", "1.20", false},
        {2, "", "", "", true},
        {7, "9", "8", "7", false},  // no such item: the texts stay
    };
    // The fields start with 9, 8 and 7, values that no preset writes. This tells a field that was
    // overwritten or emptied from one that was left alone, as for item 7. Only item 2 opens the
    // fields for typing.
    for (const Case& c : cases) {
        Settings s;
        s.editlargurafisica = "9";
        s.editdistanciaeixo = "8";
        s.editbalancodireito = "7";
        s.radiogabarito = c.item;
        ApplyVehiclePreset(s);
        EXPECT_EQ(s.editlargurafisica, c.l) << c.item;
        EXPECT_EQ(s.editdistanciaeixo, c.e) << c.item;
        EXPECT_EQ(s.editbalancodireito, c.f) << c.item;
        EXPECT_EQ(VehicleFieldsEnabled(s), c.enabled) << c.item;
    }
}

TEST(VehiclePreset, RadioGroupRunsThePresetOnlyOnChange) {
    Project p;
    p.settings.editlargurafisica = "3.10";
    // The preset of item 0 would write 2.60 here; the 3.10 that stays shows that it was not run.
    SetRadioGabarito(p, 0);  // already item 0
    EXPECT_EQ(p.settings.editlargurafisica, "3.10");
    SetRadioGabarito(p, 1);
    EXPECT_EQ(p.settings.editdistanciaeixo, "10.00");
    SetRadioGabarito(p, 2);
    EXPECT_EQ(p.settings.editdistanciaeixo, "");
}

TEST(SettingsPages, IncompleteUserVehicleKeepsTheSuperelevationPage) {
    Settings s;
    // With the initial item the vehicle comes from a preset, so the requested page is returned
    // even though nothing was typed.
    EXPECT_EQ(PageControl8Change(s, kPageVolume), kPageVolume);
    s.radiogabarito = 2;
    s.editlargurafisica = "2.5";
    s.editdistanciaeixo = "6";
    s.editbalancodireito = "";
    // The return value is the page to show. Item 2 needs all three dimensions, and one empty text
    // is enough to hold the user on the superelevation page.
    EXPECT_EQ(PageControl8Change(s, kPageVolume), kPageSuperElevacao);
    s.editbalancodireito = "***************";  // a value not given
    EXPECT_EQ(PageControl8Change(s, kPageGeral), kPageSuperElevacao);
    s.editbalancodireito = "1";
    EXPECT_EQ(PageControl8Change(s, kPageGeral), kPageGeral);
}

TEST(InterpolationOptions, CbinterAndNmdtExcludeEachOther) {
    Project p;
    p.settings.nmdt = true;
    // The handler reads the flag just set: ticked, it opens the ground column for editing and
    // changes the colour of its header cell in row 0.
    nmdtClick(p);
    EXPECT_TRUE(p.estgrid.Column(est::kGround).editable);
    EXPECT_EQ(p.estgrid.CellColor(est::kGround, 0), 0x0000FFu);

    // For a moment both flags are true. The handler of the one just ticked clears the other and
    // also undoes its effect on the column and the header colour.
    p.settings.cbinter = true;
    cbinterClick(p);
    EXPECT_FALSE(p.settings.nmdt);
    EXPECT_FALSE(p.estgrid.Column(est::kGround).editable);
    EXPECT_EQ(p.estgrid.CellColor(est::kGround, 0), 0x000000u);

    p.settings.nmdt = true;
    nmdtClick(p);
    EXPECT_FALSE(p.settings.cbinter);
    EXPECT_TRUE(p.estgrid.Column(est::kGround).editable);

    // Unticking either leaves the other alone: both may be unticked.
    p.settings.nmdt = false;
    nmdtClick(p);
    EXPECT_FALSE(p.settings.cbinter);
    EXPECT_FALSE(p.estgrid.Column(est::kGround).editable);
}

}  // namespace
