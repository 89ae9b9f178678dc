// Where the designer's "Seção Tipo" assignments go in a new stations table.
#include "core/commands/stationing/TemplatePlacement.h"

#include <gtest/gtest.h>

#include "core/common/StringGrid.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

// Stations at progressivas 1000, 1020, 1040, 1050 and 1060: 0, 20, 40, 50 and 60 m
// from the first station, rows 1 to 5.
StringGrid Stations() {
    StringGrid est(6, est::kColumns, 1, 2);
    const char* progressivas[] = {"1000.000", "1020.000", "1040.000", "1050.000", "1060.000"};
    for (int r = 1; r <= 5; ++r) {
        est.SetCell(est::kLabel, r, std::to_string(r));
        est.SetCell(est::kProgressiva, r, progressivas[r - 1]);
    }
    return est;
}

TEST(TemplatePlacement, EachGoesToTheFirstStationAtOrAfterItsPlace) {
    struct Case {
        std::vector<TemplateAssignment> assignments;
        std::vector<std::pair<int, std::string>> cells;
        std::vector<std::string> unplaced;
    } cases[] = {
        {{{0, "a", "Pista"}}, {{1, "Pista"}}, {}},
        {{{25, "a", "Pista"}}, {{3, "Pista"}}, {}},
        // Within a millimetre of a station, on either side: that station.
        {{{39.9995L, "a", "Pista"}}, {{3, "Pista"}}, {}},
        {{{40.0009L, "a", "Pista"}}, {{3, "Pista"}}, {}},
        {{{40.002L, "a", "Pista"}}, {{4, "Pista"}}, {}},
        // Two reaching station 50: the later governs from it on, the earlier has none.
        {{{41, "a", "Obra de Arte"}, {45, "b", "Pista"}}, {{4, "Pista"}}, {"a"}},
        // Beyond the last station; the order of the list does not matter.
        {{{61, "c", "Pista"}, {0, "a", "Pista"}}, {{1, "Pista"}}, {"c"}},
    };
    for (const Case& c : cases) {
        const TemplatePlacement placed = PlaceTemplates(Stations(), c.assignments);
        EXPECT_EQ(placed.cells, c.cells) << c.assignments.front().distance;
        std::vector<std::string> unplaced;
        for (const TemplateAssignment& a : placed.unplaced) unplaced.push_back(a.label);
        EXPECT_EQ(unplaced, c.unplaced) << c.assignments.front().distance;
    }
}

TEST(TemplatePlacement, AssignmentsAreReadWithTheirDistanceFromTheFirstStation) {
    StringGrid est = Stations();
    est.SetCell(est::kTemplate, 1, "Pista");
    est.SetCell(est::kTemplate, 4, "Obra de Arte");
    est.SetCell(est::kTemplate, 5, "  ");  // blank: none
    const std::vector<TemplateAssignment> read = TemplateAssignmentsOf(est);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].distance, 0);
    EXPECT_EQ(read[1].distance, 50);
    EXPECT_EQ(read[1].label, "4");
    EXPECT_EQ(read[1].cell, "Obra de Arte");
}

}  // namespace
}  // namespace vialtrix
