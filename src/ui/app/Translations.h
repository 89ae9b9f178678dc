#pragma once
// Qt's own texts (the file dialogs, the Yes/No/Cancel buttons of message boxes) in
// Brazilian Portuguese, as the rest of the program speaks.
class QCoreApplication;
class QTranslator;

namespace vialtrix::ui {

// Installs Qt's pt_BR translations from the folder where the system keeps them.
// The translator belongs to the application; nullptr when none was found (Qt's
// texts then stay in English).
QTranslator* InstallQtTranslations(QCoreApplication& app);

}  // namespace vialtrix::ui
