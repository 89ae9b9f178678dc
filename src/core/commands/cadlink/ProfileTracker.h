#pragma once
// The profile tracker ("Seguir Perfil com Mouse"): while the designer moves the
// mouse over the profile drawn in the CAD program, it shows the progressiva, the
// elevation and the station under the cursor, the nearest station of the stations
// table and, while a line or polyline is being drawn, the grade and distance from
// the last picked point. The tick converts the cursor with view variables read only
// when the CAD view changes: it makes no call into the CAD program.
#include <memory>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/commands/cadlink/TrackerView.h"

namespace vialtrix {

struct Project;
class Ui;

// The tool window `Trampas` as state: its texts and the tracker's globals.
struct ProfileTracker {
    // "Ponto Atual".
    std::string edprog, edcota, edrampa, edestaca, eddist, eprox, edesc;
    // "Ponto Base" (hidden): the base point as progressiva and elevation texts.
    std::string lpp, lpc;
    // Status panels: drawing X and Y under the cursor, or "***".
    std::string sb0, sb1;

    TrackerView view;
    CadPoint TrackerLastPoint;
    double TrackerBaseX = 0;
    double TrackerBaseY = 0;
    double TrackerCursorX = 0;
    double TrackerCursorY = 0;
    bool TrackerBaseSet = false;  // from the start of a LINE or PLINE to the end of the next command
    int stationRow = 0;           // the estgrid row shown in eprox and edesc; 0 none

    bool running = false;  // the 50 ms timer runs
    // docv1: the sink of the active document's events.
    std::weak_ptr<CadApplication> application;
    std::vector<int> documentSinks;
};

// Finds the reference profile (the designer may pick it), reads the view and
// attaches to the active document's events; the timer may then run. False (nothing
// running) when there is no CAD program or no reference profile.
bool StartProfileTracking(ProfileTracker& tracker, Project& project, Ui& ui);
// Stops the timer and detaches from the document's events.
void StopProfileTracking(ProfileTracker& tracker);

// Reads LASTPOINT, VIEWSIZE, VIEWCTR, VSMAX and VSMIN, then sets the base point.
void RefreshTrackerView(ProfileTracker& tracker, const Project& project, CadDocument& document);
// The base point: LASTPOINT in drawing units, and as progressiva and elevation.
void SetTrackerBase(ProfileTracker& tracker, const Project& project);

// One tick of the timer: the cursor on the screen converted and shown. With
// `nearestInPlan` (the section viewer follows the alignment) the station nearest
// in plan is shown, else the station nearest in progressiva.
void TrackerTick(ProfileTracker& tracker, const Project& project, const TrackerScreen& screen,
                 const TrackerMargins& margins, bool nearestInPlan);

// What a message of another program does to the tracker: 0 and 1 set status panel
// 0 or 1 to the text ("0" when empty); 3 closes the window (true); others nothing.
bool TrackerMessage(ProfileTracker& tracker, int dwData, const std::string& text);

}  // namespace vialtrix
