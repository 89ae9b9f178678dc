#pragma once
// The drawings that the commands over the project bring up to date after an edit:
// the alignment, the grade, the ground profile and the linked PIH and PIV
// polylines. The drawings stand above the commands, so the program hands them in
// once at start-up (`InstallFollowUps`, core/drawings/DrawingServices.h).
namespace vialtrix {

struct Project;
class Ui;

struct DrawingFollowUps {
    using Command = void (*)(Project&, Ui&);
    using ModeCommand = void (*)(Project&, Ui&, int mode);
    ModeCommand DrawAlignment = nullptr;  // mode 0: the alignment in plan
    ModeCommand DrawGrade = nullptr;      // mode 0: the grade line over the profile
    Command redperfClick = nullptr;       // "Atualizar Perfil do Terreno"
    Command DrawPihs = nullptr;           // the linked PIH polyline
    Command DrawPivs = nullptr;           // the linked PIV polyline
};

void SetDrawingFollowUps(const DrawingFollowUps& drawings);
// The drawings handed in; a command that asks before the program handed them in
// throws std::logic_error.
const DrawingFollowUps& FollowUpDrawings();

}  // namespace vialtrix
