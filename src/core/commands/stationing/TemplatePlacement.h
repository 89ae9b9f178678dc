#pragma once
// The designer's "Seção Tipo" assignments across a re-stationing. Each follows the
// road: it goes to the first new station at or after the place it stood at, in
// metres from the first station, so a new first station or interval leaves it at
// its place. An assignment whose place keeps no station of its own (the road made
// shorter, or a coarser interval leaving no station before the next assignment) is
// named to the designer before the table changes.
#include <string>
#include <utility>
#include <vector>

#include "core/project/Project.h"

namespace vialtrix {

class StringGrid;
class Ui;

// Every "Seção Tipo" cell of the table that is not blank, in row order, with its
// distance from the first station (rows whose progressiva cannot be read are left out).
std::vector<TemplateAssignment> TemplateAssignmentsOf(const StringGrid& est);

// The assignments a re-stationing of `project` places: those entered before the last
// re-stationing while the table (`inTable`) still holds what it placed, else the table's.
std::vector<TemplateAssignment> AssignmentsToPlace(const Project& project,
                                                   const std::vector<TemplateAssignment>& inTable);

struct TemplatePlacement {
    std::vector<std::pair<int, std::string>> cells;  // station row, cell text
    std::vector<TemplateAssignment> unplaced;        // no station of their own, in order of distance
};

// Where `assignments` go in the stations table `est`: each to the first station at or
// after its distance (1 mm tolerance). Of two that reach the same station the later
// governs from it on; the earlier, and any beyond the last station, are unplaced.
TemplatePlacement PlaceTemplates(const StringGrid& est, std::vector<TemplateAssignment> assignments);

// Asks whether to re-station although `unplaced` leave the table; true to go on.
bool AcceptUnplacedTemplates(Ui& ui, const std::vector<TemplateAssignment>& unplaced);

}  // namespace vialtrix
