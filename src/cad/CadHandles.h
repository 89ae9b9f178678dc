#pragma once
// What a holder of the CAD program's objects needs without the object model: the
// classes declared, the shared handle of an entity and the point value. A header
// that only keeps such objects includes this one, so that it does not rebuild with
// every change of the CAD program.
#include <memory>

namespace vialtrix {

class CadApplication;
class CadDocument;
class CadEntity;
class DxfTransferFile;

using CadEntityPtr = std::shared_ptr<CadEntity>;

struct CadPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const CadPoint&, const CadPoint&) = default;
};

}  // namespace vialtrix
