#pragma once
// The commands on the whole project that the CAD program's events run: a save of
// the linked drawing saves the project. Those commands stand above the CAD link,
// so the program hands them in once at start-up (`InstallFollowUps`,
// core/drawings/DrawingServices.h).
namespace vialtrix {

struct Project;
class Ui;

struct ProjectFollowUps {
    bool (*WriteProjectFile)(Project&, Ui&) = nullptr;  // the project and its section files
};

void SetProjectFollowUps(const ProjectFollowUps& commands);
// The commands handed in; a CAD event that asks before the program handed them in
// throws std::logic_error.
const ProjectFollowUps& FollowUpProject();

}  // namespace vialtrix
