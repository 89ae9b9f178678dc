#pragma once
#include <stdexcept>

namespace vialtrix {

// A drawing that cannot be built from the project as it is (an arc chord longer
// than its diameter, a grid step that is not positive, a reference profile whose
// texts are not numbers ...). The message says why.
struct DrawingInputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vialtrix
