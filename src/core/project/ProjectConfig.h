#pragma once
// The project configuration file (.cfp): the settings of the "Configurações"
// pages saved apart from any project. Windows-1252, CRLF, "Versão 3" on the first
// line, then the GERAL, DADOS, PROCE, SUPER and VOLUM lines in fixed columns.
#include <string>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// The default configuration of the program folder.
std::string DefaultProjectConfigPath();

// The file's bytes for these settings.
std::string FormatProjectConfig(const Settings& s);

// Reads a configuration file into the settings, the edits and radio groups as a
// user would set them (their handlers run), the tick boxes without handlers, then
// applies the design criteria. A file that cannot be read, is not a configuration
// file or has a damaged line is reported through `ui` and changes nothing.
bool ReadProjectConfig(Project& p, const std::string& path, Ui& ui);
// Writes the settings to a configuration file, which becomes the current one.
// A failure is reported through `ui`; the old file stays as it was.
bool WriteProjectConfig(Project& p, const std::string& path, Ui& ui);

// Reads the default configuration when it exists (start-up and "Novo").
void LoadDefaultProjectConfig(Project& p, Ui& ui);

// "Abrir Configuração".
void OpenProjectConfig(Project& p, Ui& ui);
// "Salvar Configuração": into the current configuration file, or one chosen in
// a save dialog. The default configuration is overwritten only when the user says so.
void SaveProjectConfig(Project& p, Ui& ui);
// "Usar como Padrão".
void UseProjectConfigAsDefault(Project& p, Ui& ui);

}  // namespace vialtrix
