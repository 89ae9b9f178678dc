/*
 * Turns drawing settings into the fixed-column bytes of a .cfd file and back, both directions
 * walking the same field table. Saving picks a path, formats every stored field and writes the
 * result; loading picks a path, checks the first line and the line count, then fills a copy of the
 * settings that replaces the caller's once all fields are read. Failures of reading or writing end
 * in an error box, and the menu-level functions ignore the returned bool because the user has
 * already been told.
 */
#include "core/project/DrawingConfig.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/project/DrawingSettingFields.h"
#include "core/project/FixedFields.h"

namespace vialtrix {

namespace {

// The accented letter is a byte escape because this text is compared with the raw bytes of the
// file.
const std::string kVersionLine = "Vers\xE3o 3";  // "Versão 3" in Windows-1252
constexpr size_t kLineCount = 58;
const std::string kCaption = "Configuração de Desenho";
const std::string kFilter = "Arquivo de Configuração de Desenho do Projeto Merivox|*.cfd";
const std::string kUnchanged = "\nA configuração de desenho atual não foi alterada.";

using Kind = DrawingSettingField::Kind;

// The field's bytes as the file holds them.
std::string FieldBytes(const DrawingSettingField& f, const Settings& s) {
    // Radio fields break out to the code below because their width varies: item 0 of rghv (width
    // 2) gives "0 ", while item 0 of rgspacep (width 1) gives "0".
    switch (f.kind) {
        case Kind::Text: return fixed::TextField(s.*f.text, f.width);
        case Kind::Flag: return s.*f.flag ? "1 " : "0 ";
        case Kind::Radio: break;
    }
    std::string bytes(1, s.*f.radio == 1 ? '1' : '0');
    bytes.resize(static_cast<size_t>(f.width), ' ');
    return bytes;
}

// A tick or radio field is on only when its first column is exactly "1"; another character there
// reads as unticked or item 0, with no error.
void ReadField(const DrawingSettingField& f, std::string_view line, Settings& s) {
    switch (f.kind) {
        case Kind::Text: s.*f.text = fixed::Get(line, f.column, f.width); return;
        case Kind::Flag: s.*f.flag = fixed::Columns(line, f.column, 1) == "1"; return;
        case Kind::Radio: s.*f.radio = fixed::Columns(line, f.column, 1) == "1" ? 1 : 0; return;
    }
}

// The name with ".cfd" added when the user typed none, as the dialogs do.
std::string WithDefaultExtension(const std::string& path) {
    // Only the file name is searched, so a dot in a folder name does not count: "estrada" becomes
    // "estrada.cfd", while "estrada.v2" stays as typed.
    return ExtractFileName(path).find('.') == std::string::npos ? path + ".cfd" : path;
}

}  // namespace

std::string DefaultDrawingConfigPath() { return ProgramFile("Padrão.cfd"); }

std::string FormatDrawingConfig(const Settings& s) {
    std::vector<std::string> lines(kLineCount);
    lines[0] = kVersionLine;
    for (const DrawingSettingField& f : DrawingSettingFields()) {
        if (f.line == 0) continue;
        std::string& line = lines[static_cast<size_t>(f.line - 1)];
        // The resize pads a gap but would also cut a longer line, so fields sharing a line must
        // come in rising column order. For ppcdp, column 31, the line is brought to 30 bytes
        // before its 5 are added.
        line.resize(static_cast<size_t>(f.column - 1), ' ');
        line += FieldBytes(f, s);
    }
    return fixed::JoinLines(lines);
}

bool ReadDrawingConfig(Settings& s, const std::string& path, Ui& ui) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError& e) {
        ui.ErrorBox(kCaption, e.what() + kUnchanged);
        return false;
    }
    // The views point into `bytes`, which must stay alive and unchanged until the last field is
    // read.
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    if (lines.empty() || lines[0] != kVersionLine) {
        ui.ErrorBox(kCaption, "O arquivo " + path +
                                  " não é uma configuração de desenho: a primeira linha não é \"Versão 3\"." +
                                  kUnchanged);
        return false;
    }
    // Guards the indexing by field line below; lines beyond the 58th are accepted and ignored.
    if (lines.size() < kLineCount) {
        ui.ErrorBox(kCaption, "O arquivo " + path + " termina na linha " + std::to_string(lines.size()) +
                                  "; uma configuração de desenho tem " + std::to_string(kLineCount) + " linhas." +
                                  kUnchanged);
        return false;
    }
    // Starting from a copy keeps the settings that the file lacks, and an exception halfway leaves
    // the caller's settings untouched.
    Settings staged = s;
    for (const DrawingSettingField& f : DrawingSettingFields())
        if (f.line != 0) ReadField(f, lines[static_cast<size_t>(f.line - 1)], staged);
    s = std::move(staged);
    return true;
}

bool WriteDrawingConfig(const Settings& s, const std::string& path, Ui& ui) {
    try {
        WriteFileAtomically(path, FormatDrawingConfig(s));
        return true;
    } catch (const FileError& e) {
        ui.ErrorBox(kCaption, std::string(e.what()) + "\nO arquivo anterior não foi alterado.");
        return false;
    }
}

void SaveDrawingConfig(Project& p, Ui& ui, int mode) {
    std::string path = DefaultDrawingConfigPath();
    if (mode == 1) {
        const std::optional<std::string> chosen = ui.ChooseSaveFile("Salvar Configuração como", kFilter, "");
        // A blank name counts as a cancelled dialog.
        if (!chosen || Trim(*chosen).empty()) return;
        path = WithDefaultExtension(*chosen);
    }
    WriteDrawingConfig(p.settings, path, ui);
}

void LoadDrawingConfig(Project& p, Ui& ui, int mode) {
    std::string path = DefaultDrawingConfigPath();
    if (mode == 1) {
        const std::optional<std::string> chosen = ui.ChooseOpenFile("Abrir Configuração", kFilter);
        if (!chosen || Trim(*chosen).empty()) return;
        // A file chosen by the user gets no existence test here; a failed read is reported by
        // ReadDrawingConfig. Only a missing default file is passed over in silence.
        path = WithDefaultExtension(*chosen);
    } else if (!FileExists(path)) {
        return;
    }
    ReadDrawingConfig(p.settings, path, ui);
}

}  // namespace vialtrix
