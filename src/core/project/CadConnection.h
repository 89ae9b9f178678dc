#pragma once
// What the open project keeps of its link to the CAD program: the connection block
// and the event sinks. Plain records over handles of the CAD program's objects; the
// commands that fill them are in core/commands/cadlink/CadLink.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/CadHandles.h"

namespace vialtrix {

class Ui;

// The CAD connection block.
struct tAcadParams {
    std::shared_ptr<CadApplication> App;  // null until attached; none is kept when nothing answers
    bool Connected = false;
    int MajorVersion = 0;  // first two characters of the version; 0 when never attached
    std::intptr_t MainWindow = 0;
    double ViewSize = 0;
    CadPoint ViewCenter;
    CadPoint ViewMax;
    CadPoint ViewMin;
    std::string SelectionSetName;  // "SELECAO" and five digits, drawn at every attachment
    std::string VersionText;       // the application's version
    std::string FullName;          // the application's full name
    bool IsBricscad = false;
    bool IsGstarcad = false;
};

// The CAD event sinks of the main window: the application's ("EndOpen", "EndSave")
// and the "Modified" of the PIH and PIV polylines, each the id of its connection in
// the CAD program it was attached to (0: not attached).
struct CadEventSinks {
    struct Sink {
        std::weak_ptr<CadApplication> application;
        std::vector<int> connections;
    };
    Sink application;                     // "EndOpen", "EndSave"
    Sink pihPolyline;                     // "Modified" of the linked PIH polyline
    Sink pivPolyline;                     // "Modified" of the linked PIV polyline
    Ui* ui = nullptr;                     // where the reactions report; set by the main window
    std::function<void()> afterReaction;  // the window shows the project again
};

}  // namespace vialtrix
