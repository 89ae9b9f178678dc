/*
 * Converts the settings to fixed-column configuration text and back, and runs the open, save and
 * default commands on top of that. Reading has two phases: ParseLine turns a line into a step that
 * holds checked values, and the steps run on the project after the whole file has passed. Writing
 * builds the full text first, then replaces the file. Both directions share the same field tables,
 * so a change to a table or width changes the file layout. A successful read or write records its
 * path in labelconfiguracao, which decides where the next SaveProjectConfig goes.
 */
#include "core/project/ProjectConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TextCodec.h"
#include "core/project/DesignCriteria.h"
#include "core/project/FixedFields.h"
#include "core/project/SettingBounds.h"

namespace vialtrix {

namespace {

const std::string kVersionLine = "Vers\xE3o 3";  // "Versão 3" in Windows-1252
const std::string kCaption = "Configuração do Projeto";
// Description and pattern; the save dialog uses the same working "*.cfp" pattern.
const std::string kFilter = "Arquivos de Configurações do Projeto(*.cfp)|*.cfp";
const std::string kUnchanged = "\nA configuração atual não foi alterada.";

// The PROCE flags by column from 6; the column 15 slot is written "0" and never read.
using Flag = bool Settings::*;
// The position in this table is the file column, for writing and for reading: checkextenc has
// index 12 and so sits in column 18. Inserting or reordering entries would change the meaning of
// files already saved. The null entry keeps its place so that nmdt stays in column 16.
constexpr std::array<Flag, 17> kProceFlags{&Settings::estbox,
                                           &Settings::Greidebox,
                                           &Settings::projbox,
                                           &Settings::volbox,
                                           &Settings::autobox,
                                           &Settings::checkelevacao,
                                           &Settings::checklargura,
                                           &Settings::checkperfgeo,
                                           &Settings::cbinter,
                                           nullptr,
                                           &Settings::nmdt,
                                           &Settings::redperfil,
                                           &Settings::checkextenc,
                                           &Settings::checkraiominimo,
                                           &Settings::checkcomptransicao,
                                           &Settings::checkrampamaxima,
                                           &Settings::checkcompminimocv};
// These take columns 6 to 8 of the VOLUM line. A fourth flag would push the swell factors away
// from column 9, where ParseLine starts reading them.
constexpr std::array<Flag, 3> kVolumFlags{&Settings::cbvsarg, &Settings::nccv, &Settings::checkvolumeinclinado};

using Text = std::string Settings::*;
// On the SUPER line these follow the one-digit radio item, at columns 7, 22 and 37.
constexpr std::array<Text, 3> kVehicleFields{&Settings::editlargurafisica, &Settings::editdistanciaeixo,
                                             &Settings::editbalancodireito};
constexpr std::array<Text, 4> kSwellFactors{&Settings::fatempolcv, &Settings::fatempol1c, &Settings::fatempol2c,
                                            &Settings::fatempol3c};
constexpr int kVehicleWidth = 15;
constexpr int kSwellWidth = 10;

// ---- writing (lines as Windows-1252 bytes, so widths count the file's bytes) ----

using fixed::TextField;

std::string NumberField(const std::string& text, int width) { return FormatField(text, width, 1, 3); }

// A null entry is tested before the member pointer is used, so it yields '0' whatever the settings
// hold.
std::string Flags(const Settings& s, const Flag* first, const Flag* last) {
    std::string out;
    for (const Flag* f = first; f != last; ++f) out += *f != nullptr && s.**f ? '1' : '0';
    return out;
}

template <size_t N>
std::string NumberFields(const Settings& s, const std::array<Text, N>& fields, int width) {
    std::string out;
    for (Text f : fields) out += NumberField(s.*f, width);
    return out;
}

// ---- reading ----

struct DamagedLine {
    int column;
    std::string reason = "esperado um dígito";
};

using fixed::Columns;

// Reads a single digit or throws DamagedLine with its column. It accepts 0 to 9 and does not check
// whether the group has such an item. The emptiness test must come before front(), and the cast is
// needed because isdigit is undefined for negative char values, which accented Windows-1252 bytes
// can be.
int Digit(std::string_view line, int column) {
    const std::string_view c = Columns(line, column, 1);
    if (c.empty() || !std::isdigit(static_cast<unsigned char>(c.front()))) throw DamagedLine{column};
    return c.front() - '0';
}

// Anything other than "1", a blank included, counts as unticked, so a flag cannot make a line
// damaged the way a digit or number can.
bool FlagAt(std::string_view line, int column) { return Columns(line, column, 1) == "1"; }

// The column comes from the entry's position in the table, so a null entry is skipped but still
// uses up its column.
void ReadFlags(std::string_view line, int firstColumn, const Flag* first, const Flag* last, Settings& s) {
    for (const Flag* f = first; f != last; ++f)
        if (*f != nullptr) s.** f = FlagAt(line, firstColumn + static_cast<int>(f - first));
}

// The numeric fields of `fields` from `firstColumn` on, each within its setting's bound.
template <size_t N>
std::array<std::string, N> ReadFields(std::string_view line, int firstColumn, int width,
                                      const std::array<Text, N>& fields) {
    // Field i starts at firstColumn + i * width: with a first column of 7 and a width of 15, the
    // third field starts at 37. The first value outside its setting's bound throws with that
    // starting column, and none of the values are returned.
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i) {
        const int column = firstColumn + static_cast<int>(i) * width;
        out[i] = fixed::Get(line, column, width);
        if (const auto problem = SettingProblem(fields[i], out[i])) throw DamagedLine{column, *problem};
    }
    return out;
}

template <size_t N>
void Assign(Settings& s, const std::array<Text, N>& fields, const std::array<std::string, N>& values) {
    for (size_t i = 0; i < N; ++i) s.*fields[i] = values[i];
}

// One line of the file, checked and held until the whole file has proved sound.
using Step = std::function<void(Project&)>;

// The values are read while the lambda's captures are built, so DamagedLine is thrown here and not
// when the step runs later. The captures own their strings, which lets a step outlive the line it
// came from. A line with another key gives nullopt, and the caller passes over it.
std::optional<Step> ParseLine(std::string_view line) {
    const std::string_view key = line.substr(0, 5);
    if (key == "GERAL") {
        // Columns 6 to 155 hold Edit15, which is written but not read back, so reading starts at
        // column 156 with esectipo. The two numbers follow at 306 and 321.
        return [folder = fixed::Get(line, 156, 150),
                widths = ReadFields<2>(line, 306, 15, {&Settings::Edit31, &Settings::Edit32})](Project& p) {
            SetEsectipo(p, folder);
            p.settings.Edit31 = widths[0];
            p.settings.Edit32 = widths[1];
        };
    }
    if (key == "DADOS") {
        return [classe = Digit(line, 6), relevo = Digit(line, 7)](Project& p) {
            SetGroupClasse(p, classe);
            SetGroupRelevo(p, relevo);
        };
    }
    if (key == "PROCE") {
        // A scratch Settings that carries the flags alone. The step copies them one by one, since
        // assigning the whole object would reset the other settings of the project.
        Settings flags;
        ReadFlags(line, 6, kProceFlags.data(), kProceFlags.data() + kProceFlags.size(), flags);
        return [flags](Project& p) {
            for (Flag f : kProceFlags)
                if (f != nullptr) p.settings.*f = flags.*f;
        };
    }
    if (key == "SUPER") {
        // The preset of the radio item runs first; the stored values then overwrite it.
        return [gabarito = Digit(line, 6), values = ReadFields<3>(line, 7, kVehicleWidth, kVehicleFields)](Project& p) {
            SetRadioGabarito(p, gabarito);
            Assign(p.settings, kVehicleFields, values);
        };
    }
    if (key == "VOLUM") {
        Settings flags;
        ReadFlags(line, 6, kVolumFlags.data(), kVolumFlags.data() + kVolumFlags.size(), flags);
        // Three flags in columns 6 to 8 put the factors at columns 9, 19, 29 and 39.
        return [flags, values = ReadFields<4>(line, 9, kSwellWidth, kSwellFactors)](Project& p) {
            for (Flag f : kVolumFlags) p.settings.*f = flags.*f;
            Assign(p.settings, kSwellFactors, values);
        };
    }
    return std::nullopt;
}

// Compares backwards from the last character. The size test comes first because std::equal reads
// as many characters of `text` as `suffix` has.
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The file system is asked first, which recognises one file under two spellings or through a link.
// That query fails when a file does not exist, and the error overload then gives false instead of
// throwing. The fallback compares the absolute paths as text, with "." and ".." parts resolved.
bool IsDefaultProjectConfig(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path a(path), b(DefaultProjectConfigPath());
    if (fs::equivalent(a, b, ec)) return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// The save dialog; the chosen name gets ".cfp" unless it already ends with it.
void SaveProjectConfigAs(Project& p, Ui& ui) {
    const auto chosen = ui.ChooseSaveFile("Salvar Configuração do Projeto", kFilter, "");
    if (!chosen) return;
    std::string name = Trim(*chosen);
    if (name.empty()) {
        ui.ErrorBox("ERRO", "Nome de Arquivo inválido.");
        return;
    }
    // "obra" becomes "obra.cfp", while "obra.CFP" stays as typed.
    if (!EndsWithNoCase(name, ".cfp")) name += ".cfp";
    WriteProjectConfig(p, name, ui);
}

}  // namespace

std::string DefaultProjectConfigPath() { return ProgramFile("Configuração Projeto Padrão.cfp"); }

// The widths and order here must agree with the columns in ParseLine. groupclasse, grouprelevo and
// radiogabarito must each be a single digit, because the reader takes one column for each and a
// second digit would shift the rest of the line.
std::string FormatProjectConfig(const Settings& s) {
    const std::vector<std::string> lines{
        kVersionLine,
        "GERAL" + TextField(s.Edit15, 150) + TextField(s.esectipo, 150) + TextField(s.Edit31, 15) +
            TextField(s.Edit32, 15),
        "DADOS" + std::to_string(s.groupclasse) + std::to_string(s.grouprelevo),
        "PROCE" + Flags(s, kProceFlags.data(), kProceFlags.data() + kProceFlags.size()),
        "SUPER" + std::to_string(s.radiogabarito) + NumberFields(s, kVehicleFields, kVehicleWidth),
        "VOLUM" + Flags(s, kVolumFlags.data(), kVolumFlags.data() + kVolumFlags.size()) +
            NumberFields(s, kSwellFactors, kSwellWidth),
    };
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

bool ReadProjectConfig(Project& p, const std::string& path, Ui& ui) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError&) {
        ui.ErrorBox(kCaption, "Não foi possível ler o arquivo " + path + "." + kUnchanged);
        return false;
    }
    // The lines are views into `bytes`, which must stay alive and unchanged until parsing is over.
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    // The version line must match byte for byte in Windows-1252, so the same words saved as UTF-8
    // are refused.
    if (lines.empty() || lines.front() != kVersionLine) {
        ui.ErrorBox(kCaption,
                    "O arquivo " + path + " não é um arquivo de configuração do projeto (\"Versão 3\")." + kUnchanged);
        return false;
    }
    // Steps are collected here and touch nothing yet, so the returns below leave the project as it
    // was.
    std::vector<Step> steps;
    bool volum = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        try {
            if (auto step = ParseLine(lines[i])) steps.push_back(std::move(*step));
            volum = volum || lines[i].starts_with("VOLUM");
        } catch (const DamagedLine& d) {
            // The index counts from 0 and the message from 1: a letter in column 6 of the DADOS
            // line, at index 2, is reported as "Linha 3 (DADOS), coluna 6". The key is converted
            // because the file's bytes are Windows-1252 while the message is UTF-8.
            ui.ErrorBox(kCaption, "Arquivo de configuração danificado: " + path + "\nLinha " + std::to_string(i + 1) +
                                      " (" + Cp1252ToUtf8(lines[i].substr(0, 5)) + "), coluna " +
                                      std::to_string(d.column) + ": " + VisibleControlBytes(d.reason) + "." + kUnchanged);
            return false;
        }
    }
    // The writer ends every line and writes VOLUM last: a file without them was cut.
    if (!EndsWithLineEnd(bytes) || !volum) {
        ui.ErrorBox(kCaption, "Arquivo de configuração incompleto: " + path + "\nLinha " +
                                  std::to_string(lines.size()) + ": o arquivo termina antes do fim da linha VOLUM." +
                                  kUnchanged);
        return false;
    }
    // No check follows from here on. The steps run in file order, so if a key appears twice the
    // later line wins.
    p.settings.labelconfiguracao = path;
    for (const Step& step : steps) step(p);
    // Must follow the steps, because the DADOS step sets the class and relief used here. If the
    // file has no DADOS line, the project's present class and relief are used.
    ApplyDesignCriteria(p.settings, p.settings.groupclasse, p.settings.grouprelevo);
    return true;
}

// The path becomes the current one after the write has succeeded. After a failure,
// labelconfiguracao still names the earlier file and the next save goes there.
bool WriteProjectConfig(Project& p, const std::string& path, Ui& ui) {
    try {
        WriteFileAtomically(path, FormatProjectConfig(p.settings));
    } catch (const FileError&) {
        ui.ErrorBox("ERRO", "Não foi possível gravar o arquivo " + path + ".");
        return false;
    }
    p.settings.labelconfiguracao = path;
    return true;
}

// A missing default file is passed over silently and the settings stay as they are, whereas a
// damaged one is reported by ReadProjectConfig.
void LoadDefaultProjectConfig(Project& p, Ui& ui) {
    const std::string path = DefaultProjectConfigPath();
    if (FileExists(path)) ReadProjectConfig(p, path, ui);
}

void OpenProjectConfig(Project& p, Ui& ui) {
    const auto chosen = ui.ChooseOpenFile("Abrir Configuração do Projeto", kFilter);
    if (chosen && !Trim(*chosen).empty()) ReadProjectConfig(p, *chosen, ui);
}

// Without a current file this turns into a "save as". The default file is shared by new projects,
// so it needs a yes first; no leads to the save dialog and cancel writes nothing.
void SaveProjectConfig(Project& p, Ui& ui) {
    const std::string current = p.settings.labelconfiguracao;
    if (Trim(current).empty()) return SaveProjectConfigAs(p, ui);
    if (IsDefaultProjectConfig(current)) {
        const Answer a = ui.Ask("Salvar Configuração do Projeto",
                                "A configuração atual é a configuração padrão do programa:\n" + current +
                                    "\nDeseja substituí-la?\n(Não: escolher outro arquivo)",
                                Buttons::YesNoCancel);
        if (a == Answer::Cancel) return;
        if (a == Answer::No) return SaveProjectConfigAs(p, ui);
    }
    WriteProjectConfig(p, current, ui);
}

// WriteProjectConfig also makes the default file the current one, so the next SaveProjectConfig
// will ask before overwriting it.
void UseProjectConfigAsDefault(Project& p, Ui& ui) { WriteProjectConfig(p, DefaultProjectConfigPath(), ui); }

}  // namespace vialtrix
