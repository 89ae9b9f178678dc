#pragma once
// The automatic curve definition dialogs of the "Utilitários" menu: `Tautohorz`
// gives circular curves to the PIHs, `Tautovert` parabolas to the PIVs. Each reads
// its fields and calls the core command; it closes when the command is done.
#include <QDialog>
#include <initializer_list>
#include <map>
#include <string>

#include "core/common/Ui.h"
#include "core/project/Project.h"

class QCheckBox;
class QGridLayout;

namespace vialtrix::ui {

class TAlignEdit;

// The frame both dialogs share: numeric fields by name, Enter moving to the next
// field, "Aplicar" and "Cancelar".
class AutoCurveDialog : public QDialog {
    Q_OBJECT
public:
    TAlignEdit* Field(const std::string& name) const { return fields_.at(name); }
    // "Aplicar": runs the command; closes the dialog when it says so.
    void Apply();

protected:
    AutoCurveDialog(Project& project, Ui& ui, const char* objectName, const QString& title, QWidget* parent);
    // A field in a group's grid: caption and edit on row `row`.
    TAlignEdit* AddField(QGridLayout* grid, int row, const char* name, const char* caption, bool angle);
    // The two class groups "g1" and "g2": each field as prefix + class number.
    struct FieldSpec {
        const char* prefix;
        const char* caption;
        bool angle;
    };
    void AddGroups(std::initializer_list<FieldSpec> specs);
    // Adds the buttons under the content; call after the groups are laid out.
    void AddButtons();
    std::string Text(const char* name) const;
    // The core command of "Aplicar": true when the dialog is to close.
    virtual bool RunCommand() = 0;

    Project& project_;
    Ui& ui_;

private:
    std::map<std::string, TAlignEdit*> fields_;
};

// "Auto Definição de Curvas Horizontais".
class Tautohorz : public AutoCurveDialog {
    Q_OBJECT
public:
    Tautohorz(Project& project, Ui& ui, QWidget* parent = nullptr);

private:
    bool RunCommand() override;
};

// "Auto Definição das Curvas Verticais".
class Tautovert : public AutoCurveDialog {
    Q_OBJECT
public:
    Tautovert(Project& project, Ui& ui, QWidget* parent = nullptr);
    QCheckBox* Apc() const { return apc_; }

private:
    bool RunCommand() override;
    QCheckBox* apc_ = nullptr;
};

}  // namespace vialtrix::ui
