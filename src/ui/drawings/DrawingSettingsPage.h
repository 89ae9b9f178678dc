#pragma once
// One of the "Desenhos" pages over the drawing settings of Project::settings,
// built from the table of drawing settings: tick boxes, layers with their
// colours, sizes and radio groups. Every control carries its setting's name as
// object name. Editing a control sets its setting only: the drawing commands read
// the settings when they run.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/project/DrawingSettingFields.h"
#include "core/project/Project.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

namespace vialtrix::ui {

class DrawingSettingsPage : public QWidget {
    Q_OBJECT
public:
    DrawingSettingsPage(Project& project, DrawingPage page, QWidget* parent = nullptr);

    // Called with the setting's name after the person edited a text setting (the
    // change handlers of the settings that have one).
    void setTextEdited(std::function<void(const std::string& name)> edited) { edited_ = std::move(edited); }

    // Shows the settings as they are now (after a configuration file was loaded).
    void refresh();

private:
    std::function<void(const std::string&)> edited_;
    struct Binding {
        const DrawingSettingField* field;
        QLineEdit* edit = nullptr;
        QAbstractButton* box = nullptr;
        QButtonGroup* radio = nullptr;
    };

    Project& project_;
    std::vector<Binding> bindings_;
};

}  // namespace vialtrix::ui
