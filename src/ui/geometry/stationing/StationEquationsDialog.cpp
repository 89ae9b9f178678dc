/*
 * Edits the station equations as a grid in a modal dialog and hands the outcome to the core. The
 * dialog works on its own grid, built from the project when it opens; typed cells go through
 * estacasAfterEdit, and the buttons decide only the result of exec(). RunStationEquations then
 * passes that grid, or null, to one of two core commands.
 */
#include "ui/geometry/stationing/StationEquationsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/commands/stationing/StationEquations.h"
#include "ui/common/StringGridView.h"
#include "ui/geometry/GridEditing.h"

namespace vialtrix::ui {

StationEquationsDialog::StationEquationsDialog(Project& project, Ui& ui, QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui), estacas_(StationEquationGrid(project)) {
    setObjectName("TFIgualdade");
    setWindowTitle("Igualdade de Estacas");
    estacas_.Column(kEqReg).width = 40;
    estacas_.Column(kEqOld).width = 110;
    estacas_.Column(kEqNew).width = 110;
    view_ = new StringGridView(estacas_);
    view_->setObjectName("estacas");
    view_->Refresh();
    OnCellEdited(*view_, [this](int col, int row) { estacasAfterEdit(project_, estacas_, col, row, ui_); });

    auto* insert = new QPushButton("Inserir");
    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancelar");
    connect(insert, &QPushButton::clicked, this, [this] {
        // The pair is added to the grid directly, not through the view, so the view has to be
        // refreshed by hand to show it.
        AddStationEquationPair(estacas_);
        RefreshKeepingCursor(*view_);
    });
    connect(ok, &QPushButton::clicked, this, &StationEquationsDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {insert, ok, cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Definição das Estacas"));
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(340, 260);
}

// "OK" stores only complete pairs; an incomplete grid closes as if cancelled.
void StationEquationsDialog::OnOk() {
    if (StationEquationRowsComplete(estacas_))
        accept();
    else
        reject();
}

void RunStationEquations(QWidget* parent, Project& project, Ui& ui, bool redraw) {
    StationEquationsDialog dialog(project, ui, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The pointer refers to the dialog's own grid, so the dialog must stay in scope until the call
    // below returns. Null stands for a cancelled, closed or incomplete dialog, and the core
    // command is called in that case too.
    const StringGrid* equations = accepted ? &dialog.Equations() : nullptr;
    if (redraw)
        bigualestClick(project, ui, equations);
    else
        EnterStationEquations(project, ui, equations);
}

}  // namespace vialtrix::ui
