#pragma once
// The drawing configuration file (.cfd): the drawing settings saved apart from
// any project. 58 lines of Windows-1252 text ended by CR LF: "Versão 3", then the
// fields of the drawing settings at fixed columns (DrawingSettings.h). Opening or
// creating a project leaves the drawing settings as they are.
#include <string>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// "Padrão.cfd" of the program folder, loaded at start-up.
std::string DefaultDrawingConfigPath();

// The file's bytes for these settings.
std::string FormatDrawingConfig(const Settings& s);

// Reads a drawing configuration file into the drawing settings; the settings the
// file does not hold keep their values. Edits are set without their change
// handlers: the sheet commands compute their scales from these texts when they
// start. A file that cannot be read, whose first line is not "Versão 3" or that
// has fewer than 58 lines is reported through `ui` and changes nothing.
bool ReadDrawingConfig(Settings& s, const std::string& path, Ui& ui);
// Writes the drawing settings to `path` atomically; a failure is reported through
// `ui` and the old file stays as it was.
bool WriteDrawingConfig(const Settings& s, const std::string& path, Ui& ui);

// Mode 0: the default file, without asking (replaced on save; on load, read only
// when it exists). Mode 1: a file chosen in the save or open dialog; cancelling
// does nothing. An existing file is replaced without a question.
void SaveDrawingConfig(Project& p, Ui& ui, int mode);
void LoadDrawingConfig(Project& p, Ui& ui, int mode);

}  // namespace vialtrix
