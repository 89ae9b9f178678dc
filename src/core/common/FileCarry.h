#pragma once
// Copying a file that belongs with a project file along when the project is saved as
// another file.
#include <string>

namespace vialtrix {

class Ui;

enum class Carried { Copied, Left, Cancelled };

// How the messages name a file carried along.
struct CarriedFileNames {
    const char* name;    // "o modelo digital do terreno"
    const char* byName;  // "pelo modelo digital do terreno do projeto"
    const char* status;  // "Copiando o Modelo Digital do Terreno . . ."
};

// Copies `from` to `to` before a project is saved as another file. A file already at
// `to` is asked about (replace it, keep it, or cancel the save); a copy that fails is
// reported and the save goes on (Left).
Carried CarryFileAlong(Ui& ui, const std::string& from, const std::string& to, const CarriedFileNames& names);

}  // namespace vialtrix
