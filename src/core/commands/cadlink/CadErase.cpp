/*
 * Finds drawn entities by a filter and erases those belonging to this project.
 * EraseCadEntitiesByXData attaches, lets SelectAllByFilter collect the candidates and, above
 * version 14, compares file names before each erase.
 */
#include "core/commands/cadlink/CadErase.h"

#include "core/commands/cadlink/CadLink.h"
#include "core/project/Project.h"

namespace vialtrix {

std::string CadPathFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameProjectFileForErase(const std::string& storedPath, const std::string& projectPath) {
    return CadPathFileName(storedPath) == CadPathFileName(projectPath);
}

// A refused deletion of old sets is not fatal by itself: the new set is still tried, and its error
// reaches the caller.
std::shared_ptr<CadSelectionSet> SelectAllByFilter(CadDocument& document, int groupCode, const std::string& value) {
    try {
        DeleteSelectionSets(document);
    } catch (const CadError&) {
    }
    auto set = document.SelectionSets().Add("TEMP");
    set->Clear();
    const CadPoint origin = MakeCadPoint(0, 0, 0);
    set->Select(5, origin, origin, {groupCode}, {value});
    return set;
}

void EraseCadEntitiesByXData(Project& project, Ui& ui, int groupCode, const std::string& value) {
    if (!ConnectCad(project, ui)) return;
    auto set = SelectAllByFilter(project.AcadParams.App->ActiveDocument(), groupCode, value);
    // Up to version 14 the whole selection goes, without comparing project names.
    if (project.AcadParams.MajorVersion <= 14) {
        set->Erase();
        return;
    }
    std::vector<int> types;
    std::vector<std::string> values;
    // Runs from the last item down, so an erase cannot shift the items still to be visited.
    for (int i = set->Count() - 1; i >= 0; --i) {
        const CadEntityPtr entity = set->Item(i);
        entity->GetXData(value, types, values);
        // Entities without a project path (a layer filter, data of the name alone) go.
        if (values.size() < 2 || SameProjectFileForErase(values[1], project.ArquivoProjeto)) entity->Erase();
    }
}

}  // namespace vialtrix
