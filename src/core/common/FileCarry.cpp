/*
 * Checks whether a companion file needs copying, settles a clash at the destination with the user,
 * then copies it while the window shows a busy state.
 */
#include "core/common/FileCarry.h"

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/Ui.h"

namespace vialtrix {

Carried CarryFileAlong(Ui& ui, const std::string& from, const std::string& to, const CarriedFileNames& names) {
    std::error_code ec;
    // The error_code overload makes a destination that does not exist count as a different file
    // instead of throwing.
    if (!FileExists(from) || std::filesystem::equivalent(from, to, ec)) return Carried::Left;
    if (FileExists(to)) {
        const Answer a = ui.Ask("Salvar Como",
                                "Já existe o arquivo " + to + " na pasta do projeto.\nSubstituí-lo " + names.byName + ", " +
                                    from + "?\n(Não: o projeto usará o arquivo que está lá.)",
                                Buttons::YesNoCancel, MessageIcon::Question);
        if (a == Answer::Cancel) return Carried::Cancelled;
        // An answer other than Yes or Cancel keeps the file already there.
        if (a != Answer::Yes) return Carried::Left;
    }
    ui.SetStatusText(0, names.status);
    ui.SetBusy(true);
    // Holds the error text until the busy state and status text are cleared, so the box opens
    // after them.
    std::string failure;
    try {
        CopyFileAtomically(from, to);
    } catch (const FileError& e) {
        failure = e.what();
    }
    ui.SetBusy(false);
    ui.SetStatusText(0, "");
    if (failure.empty()) return Carried::Copied;
    ui.ErrorBox("Salvar Como", "Não foi possível copiar " + std::string(names.name) + " " + from + " para " + to + ": " + failure +
                                   ".\nO projeto será salvo sem ele.");
    return Carried::Left;
}

}  // namespace vialtrix
