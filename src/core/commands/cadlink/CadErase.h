#pragma once
// Erasing what an earlier run of a drawing command drew for this project: the
// entities of one application name in their extended data (or of one layer), and
// of those, above CAD version 14, only the ones whose stored project file name is
// this project's.
#include <memory>
#include <string>

namespace vialtrix {

struct Project;
class Ui;
class CadDocument;
class CadSelectionSet;

// The file name of a path, split on "/" and on "\" (stored paths may be Windows').
std::string CadPathFileName(const std::string& path);

// The erase's comparison: the file names of the two paths, upper and lower case
// distinct, so a project of the same name in another folder matches too.
bool SameProjectFileForErase(const std::string& storedPath, const std::string& projectPath);

// The selection set "TEMP", made afresh (the document's sets deleted first), holding
// every entity of the drawing that the filter (group code 1001 with an application
// name, or 8 with a layer) selects.
std::shared_ptr<CadSelectionSet> SelectAllByFilter(CadDocument& document, int groupCode, const std::string& value);

// Erases from the active drawing the entities the filter (group code 1001 with an
// application name, or 8 with a layer) selects; above version 14 an entity whose
// extended data name another project file stays. Does nothing when no CAD program
// is attached; errors of the CAD program reach the caller as CadError.
void EraseCadEntitiesByXData(Project& project, Ui& ui, int groupCode, const std::string& value);

}  // namespace vialtrix
