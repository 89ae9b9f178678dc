#pragma once
// The "Configurações" page of the main window: the sub-pages "Geral", "Dados da
// Rodovia", "Processos Automáticos / Mensagens", "Cálculo de Super Elevação e
// Super Largura" and "Cálculo de Volume" over Project::settings, with the
// configuration-file buttons and the current configuration file below them.
// Every control carries its settings name as object name.
#include <QWidget>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/common/Ui.h"
#include "core/project/Project.h"

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vialtrix::ui {

class ProjectSettingsPage : public QWidget {
    Q_OBJECT
public:
    ProjectSettingsPage(Project& project, Ui& ui, QWidget* parent = nullptr);

    // Shows the settings as they are now (after a command changed them).
    void refresh();
    QTabWidget* pages() const { return pages_; }

signals:
    // The user changed the control `name` (or ran the button `name`); the main
    // window runs the handlers that belong to it and refreshes its other views.
    void controlChanged(const QString& name);

private:
    using RadioSetter = void (*)(Project&, int);
    using TextSetter = void (*)(Project&, const std::string&);
    struct EditBinding {
        QLineEdit* edit;
        std::string Settings::*field;
    };
    struct CheckBinding {
        QCheckBox* box;
        bool Settings::*field;
    };
    struct RadioBinding {
        QButtonGroup* group;
        int Settings::*field;
    };
    struct CheckSpec {
        const char* name;
        const char* caption;
        bool Settings::*field;
    };

    QWidget* buildGeral();
    QWidget* buildDadosRodovia();
    QWidget* buildProcessos();
    QWidget* buildSuperElevacao();
    QWidget* buildVolume();
    QWidget* buildButtons();

    QLineEdit* addEdit(QFormLayout* form, const char* name, const QString& caption, std::string Settings::*field,
                       bool readOnly = false, TextSetter setter = nullptr);
    QGroupBox* addChecks(const QString& title, std::initializer_list<CheckSpec> boxes);
    QGroupBox* addRadioGroup(const char* name, const QString& title, const QStringList& items, int Settings::*field,
                             RadioSetter setter);
    void addButton(QLayout* layout, const char* name, const QString& caption, void (*command)(Project&, Ui&));

    void setText(const char* name, std::string Settings::*field, TextSetter setter, const std::string& text);
    void onCheckClicked(const char* name, bool Settings::*field, bool ticked);
    void onPageChanged(int page);
    void changed(const char* name);

    Project& project_;
    Ui& ui_;
    std::map<QLineEdit*, std::string> entryTexts_;  // the setting when each field's editing began
    QTabWidget* pages_ = nullptr;
    QLabel* labelconfiguracao_ = nullptr;
    std::vector<EditBinding> edits_;
    std::vector<CheckBinding> checks_;
    std::vector<RadioBinding> radios_;
    std::vector<QLineEdit*> vehicleEdits_;
    bool refreshing_ = false;
};

}  // namespace vialtrix::ui
