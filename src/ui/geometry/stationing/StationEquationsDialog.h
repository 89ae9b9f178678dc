#pragma once
// "Igualdade de Estacas": the station equations in pairs ("Est. Antiga",
// "= Est. Atual"), rows 1-2, 3-4, ... forming pairs.
#include <QDialog>

#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix::ui {

class StringGridView;

class StationEquationsDialog : public QDialog {
    Q_OBJECT
public:
    StationEquationsDialog(Project& project, Ui& ui, QWidget* parent = nullptr);

    // The grid as the user left it; the dialog is accepted only with every row complete.
    const StringGrid& Equations() const { return estacas_; }
    StringGridView* View() const { return view_; }

private:
    void OnOk();

    Project& project_;
    Ui& ui_;
    StringGrid estacas_;
    StringGridView* view_ = nullptr;
};

// The station-equation command: the dialog, then the equations replaced and applied.
// With `redraw` (the main window's command) the alignment is drawn again when
// "Atualizar Desenho Automaticamente" is ticked.
void RunStationEquations(QWidget* parent, Project& project, Ui& ui, bool redraw);

}  // namespace vialtrix::ui
