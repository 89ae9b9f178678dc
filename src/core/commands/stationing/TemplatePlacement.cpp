/*
 * Carries template assignments from an old stations table to a new one by their distance from the
 * first station. TemplateAssignmentsOf collects them, AssignmentsToPlace chooses between that list
 * and the remembered one, and PlaceTemplates finds their new rows without changing the table. What
 * finds no station of its own is returned separately, for AcceptUnplacedTemplates to put to the
 * designer.
 */
#include "core/commands/stationing/TemplatePlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kSamePlace = 0.001L;  // progressivas are written with 3 decimals
constexpr size_t kNamedAtMost = 20;         // assignments listed by name in the question

long double FirstStation(const std::vector<std::optional<long double>>& p) { return p.size() > 1 && p[1] ? *p[1] : 0; }

bool SameAssignments(const std::vector<TemplateAssignment>& a, const std::vector<TemplateAssignment>& b) {
    // The form with both end iterators also compares the lengths. Labels are left out of the
    // comparison; cell text and distance decide.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TemplateAssignment& x, const TemplateAssignment& y) {
                          return x.cell == y.cell && std::fabs(x.distance - y.distance) <= kSamePlace;
                      });
}

}  // namespace

std::vector<TemplateAssignment> TemplateAssignmentsOf(const StringGrid& est) {
    const auto p = StationProgressivas(est);
    const long double first = FirstStation(p);
    std::vector<TemplateAssignment> list;
    for (int r = 1; r < est.RowCount(); ++r) {
        const std::string& cell = est.Cell(est::kTemplate, r);
        if (Trim(cell).empty() || !p[static_cast<size_t>(r)]) continue;
        list.push_back({*p[static_cast<size_t>(r)] - first, est.Cell(est::kLabel, r), cell});
    }
    return list;
}

std::vector<TemplateAssignment> AssignmentsToPlace(const Project& project,
                                                   const std::vector<TemplateAssignment>& inTable) {
    const EnteredTemplates& memory = project.enteredTemplates;
    // Starting from the entered places stops assignments drifting with each restationing. One
    // entered at 30 m goes to 40 with a 20 m interval; back at 10 m it returns to 30, where the
    // table alone would leave it at 40. Once the table's assignments differ from those placed, the
    // table counts.
    if (!memory.entered.empty() && SameAssignments(memory.placed, inTable)) return memory.entered;
    return inTable;
}

TemplatePlacement PlaceTemplates(const StringGrid& est, std::vector<TemplateAssignment> assignments) {
    const auto p = StationProgressivas(est);
    const long double first = FirstStation(p);
    std::vector<std::pair<long double, int>> stations;  // distance from the first station, row
    for (int r = 1; r < est.RowCount(); ++r)
        if (p[static_cast<size_t>(r)]) stations.push_back({*p[static_cast<size_t>(r)] - first, r});
    // The binary search below needs this order. Being stable, the sort keeps coincident stations
    // in row order, so the search finds the first of them.
    std::stable_sort(stations.begin(), stations.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(assignments.begin(), assignments.end(),
                     [](const TemplateAssignment& a, const TemplateAssignment& b) { return a.distance < b.distance; });

    TemplatePlacement placement;
    std::vector<size_t> placedAt;  // the assignment written into each cell
    for (size_t i = 0; i < assignments.size(); ++i) {
        const TemplateAssignment& a = assignments[i];
        const auto at = std::lower_bound(stations.begin(), stations.end(), a.distance - kSamePlace,
                                         [](const auto& s, long double d) { return s.first < d; });
        if (at == stations.end()) {
            placement.unplaced.push_back(a);
            continue;
        }
        // Assignments come in rising distance, so only the last cell can be hit again. With
        // stations at 20 and 40, assignments at 25 and 35 both reach 40: the one at 35 takes the
        // cell and the one at 25 becomes unplaced.
        if (!placement.cells.empty() && placement.cells.back().first == at->second) {
            placement.unplaced.push_back(assignments[placedAt.back()]);
            placement.cells.back().second = a.cell;
            placedAt.back() = i;
            continue;
        }
        placement.cells.push_back({at->second, a.cell});
        placedAt.push_back(i);
    }
    return placement;
}

bool AcceptUnplacedTemplates(Ui& ui, const std::vector<TemplateAssignment>& unplaced) {
    std::string text = "Estas seções tipo não têm estaca no novo estaqueamento e sairão da tabela:\r\n";
    for (size_t i = 0; i < unplaced.size() && i < kNamedAtMost; ++i)
        text += "    estaca " + Trim(unplaced[i].label) + ": " + Trim(unplaced[i].cell) + "\r\n";
    // With 23 unplaced assignments, 20 are named and this line counts the other 3.
    if (unplaced.size() > kNamedAtMost) text += "    e mais " + std::to_string(unplaced.size() - kNamedAtMost) + "\r\n";
    text +=
        "\r\nRecalcular o estaqueamento assim mesmo? Voltando ao estaqueamento anterior, elas voltam às suas "
        "estacas.";
    return ui.Ask("Seção Tipo", text, Buttons::YesNo, MessageIcon::Warning) == Answer::Yes;
}

}  // namespace vialtrix
