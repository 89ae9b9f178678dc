#pragma once
// The stand-in CAD program running with one drawing open, as at a designer's desk:
// commands that attach to the CAD program (a zoom, a redraw) find it.
#include <memory>

#include "cad/CadModel.h"

namespace vialtrix::test {

// Registers it as "AutoCAD.Application"; RunningCadPrograms().Clear() ends it.
inline std::shared_ptr<CadApplication> RunStandInCad() {
    auto app = std::make_shared<CadApplication>("20.1s");
    app->Documents().Add();
    RunningCadPrograms().Register("AutoCAD.Application", app);
    return app;
}

}  // namespace vialtrix::test
