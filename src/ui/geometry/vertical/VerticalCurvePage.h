#pragma once
// The "Curvas Verticais" page: the PIV tree `tvpiv` and the parabola panel over the
// core state PivPanel. Every control carries its name as object name.
#include <QWidget>

#include "core/common/Ui.h"
#include "core/commands/curves/VerticalCurveEditor.h"
#include "core/project/Project.h"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vialtrix::ui {

class TAlignEdit;

class VerticalCurvePage : public QWidget {
    Q_OBJECT
public:
    VerticalCurvePage(Project& project, Ui& ui, QWidget* parent = nullptr);

    // Shows the PIV table as it is now (after it was typed, read or imported).
    void refresh();
    PivPanel& panel() { return panel_; }

signals:
    // A command of the page changed the project's tables.
    void projectChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDefinition();
    QWidget* buildParabola();
    QWidget* buildCurveData();
    TAlignEdit* addLength(QFormLayout* form, const char* name, const char* caption, ParabolaField field);

    void onTreeSelection(bool byKeyboard);
    void onCurveTypeChosen(int index);
    void onFieldExit(TAlignEdit* edit, ParabolaField field);
    void showPanel();

    Project& project_;
    Ui& ui_;
    PivPanel panel_;
    bool showing_ = false;  // the page is writing its controls: no handler runs

    QTreeWidget* tree_ = nullptr;
    QComboBox* cb2_ = nullptr;
    QLineEdit* rpa_ = nullptr;
    QLineEdit* rpp_ = nullptr;
    QGroupBox* gppar_ = nullptr;
    QGroupBox* gppar2_ = nullptr;
    TAlignEdit* dtl_ = nullptr;
    TAlignEdit* dpl1_ = nullptr;
    TAlignEdit* dpl2_ = nullptr;
    TAlignEdit* rv_ = nullptr;
    TAlignEdit* ddv_ = nullptr;
    QLabel* lmincv_ = nullptr;
    QLabel* values_[12] = {};  // PCV and PTV (station, Norte, Este), then the six of "Dados do PIV"
};

}  // namespace vialtrix::ui
