#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "ui/app/Translations.h"

namespace vialtrix::ui {
namespace {

// Qt's buttons and dialogs speak Portuguese once the translations are installed.
TEST(Translations, QtDialogsSpeakPortuguese) {
    QTranslator* translator = InstallQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QString("&Nome do arquivo:"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
}  // namespace vialtrix::ui
