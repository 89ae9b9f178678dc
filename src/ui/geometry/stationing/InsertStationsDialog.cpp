/*
 * Runs two modal dialogs over the project's estf grid: one edits the inserted stations row by row,
 * the other adds stations at an interval between two labels. Their handlers leave the change to
 * core functions and then redraw the view, which shows what the grid holds. RunInsertStations() is
 * the way in: it marks the project unsaved, waits for the dialog and then recalculates the
 * stationing.
 */
#include "ui/geometry/stationing/InsertStationsDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/ProcessLog.h"
#include "core/commands/stationing/InsertedStations.h"
#include "core/commands/stationing/Stationing.h"
#include "core/tables/InsertedStationColumns.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/geometry/GridEditing.h"
#include "ui/geometry/stationing/StationEquationsDialog.h"

namespace vialtrix::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The button starts without a parent; Qt gives it one when its row joins the dialog's layout, so
// the row must end up in one.
QPushButton* Button(QHBoxLayout* row, const char* caption) {
    auto* b = new QPushButton(caption);
    row->addWidget(b);
    return b;
}

}  // namespace

InsertStationsDialog::InsertStationsDialog(Project& project, Ui& ui, QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui) {
    setObjectName("TForm7");
    setWindowTitle("Inserir Estacas");
    // Comes before the view's first Refresh(), which draws what the grid holds by then.
    ShowInsertedStations(project_);
    view_ = new StringGridView(project_.estf);
    view_->setObjectName("estf");
    view_->Refresh();
    OnCellEdited(*view_, [this](int col, int row) { estfAfterEdit(project_, ui_, col, row); });
    OnEnterOrDown(*view_, [this](int key, int col, int row) { return OnKey(key, col, row); });
    // The column is dropped because the menu acts on a whole row.
    connect(view_, &StringGridView::contextMenuOnCell, this,
            [this](int, int row, const QPoint& at) { OnContextMenu(row, at); });

    auto* buttons = new QHBoxLayout;
    auto* ok = Button(buttons, "OK");
    auto* clear = Button(buttons, "Limpar Tudo");
    auto* cancel = Button(buttons, "Cancelar");
    auto* byInterval = Button(buttons, "Por Intervalo");
    auto* equations = Button(buttons, "Igualdade");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearInsertedStations(project_.estf);
        RefreshKeepingCursor(*view_);
    });
    // exec() returns when the nested dialog closes, and the redraw follows whether it was accepted
    // or cancelled.
    connect(byInterval, &QPushButton::clicked, this, [this] {
        IntervalStationsDialog dialog(project_, ui_, this);
        dialog.exec();
        RefreshKeepingCursor(*view_);
    });
    connect(equations, &QPushButton::clicked, this, [this] {
        // The order matters: the equations are edited first, the stations are labelled after that,
        // and the redraw then shows the new labels.
        RunStationEquations(this, project_, ui_, false);
        LabelInsertedStations(project_);  // the new numbering
        RefreshKeepingCursor(*view_);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Definição das Estacas"));
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(480, 360);
}

// Asks estfKeyDown for the next cell, taking any key but Down as Enter. Without a cell it returns
// false and leaves the view as it was.
bool InsertStationsDialog::OnKey(int key, int col, int row) {
    const auto kind = key == Qt::Key_Down ? InsertedStationKey::Down : InsertedStationKey::Enter;
    const std::optional<GridCell> to = estfKeyDown(project_.estf, kind, col, row);
    if (!to) return false;
    // The redraw precedes the selection, so that the target cell is there to select if the key
    // changed the grid's rows.
    view_->Refresh();
    view_->SelectGridCell(to->col, to->row);
    return true;
}

void InsertStationsDialog::OnContextMenu(int row, const QPoint& at) {
    // Row 1 is the first the menu works on: 0 or a negative row becomes 1, while 4 stays 4.
    row = std::max(row, 1);
    // Marks the row from its label to its progressiva, so the user sees what the open menu refers
    // to.
    view_->SelectGridCells(inserted::kLabel, inserted::kProgressiva, row);
    QMenu menu(this);
    QAction* remove = menu.addAction(Q(DeleteInsertedStationCaption(project_.estf, row)));
    // A dismissed menu returns a null action, which differs from remove, so nothing is deleted.
    if (menu.exec(at) != remove) return;
    DeleteInsertedStation(project_.estf, row);
    RefreshKeepingCursor(*view_);
}

IntervalStationsDialog::IntervalStationsDialog(Project& project, Ui& ui, QWidget* parent)
    : QDialog(parent), project_(project), ui_(ui) {
    setObjectName("TFEstaqInterv");
    setWindowTitle("Estacas por Intervalo");
    const IntervalDialogData data = IntervalDialogFor(project_);
    initial_ = new QComboBox;
    initial_->setObjectName("cmbestinicial");
    final_ = new QComboBox;
    final_->setObjectName("cmbestfinal");
    for (QComboBox* box : {initial_, final_})
        for (const std::string& label : data.labels) box->addItem(Q(label));
    // The lists are not editable, so this selects the matching item; a text that matches no label
    // leaves the first item chosen.
    initial_->setCurrentText(Q(data.initial));
    final_->setCurrentText(Q(data.final));
    auto* interval = new TAlignEdit;
    interval->SetEntrada(Tentrada::enDistancia);
    interval->setObjectName("editintervalo");
    interval->setText(Q(data.interval));
    interval_ = interval;

    auto* form = new QFormLayout;
    form->addRow("Estaca Inicial", initial_);
    form->addRow("Estaca Final", final_);
    form->addRow("Intervalo", interval_);
    auto* buttons = new QHBoxLayout;
    auto* insert = Button(buttons, "Inserir");
    auto* cancel = Button(buttons, "Cancelar");
    connect(insert, &QPushButton::clicked, this, &IntervalStationsDialog::Insert);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// Hands the two labels and the interval over as the texts shown, then closes; the calling dialog
// redraws its grid once exec() returns.
void IntervalStationsDialog::Insert() {
    InsertStationsByInterval(project_, ui_, initial_->currentText().toStdString(), final_->currentText().toStdString(),
                             interval_->text().toStdString());
    accept();
}

void RunInsertStations(QWidget* parent, Project& project, Ui& ui) {
    // Cleared before the dialog opens, so the project counts as unsaved even if nothing is edited.
    project.ProjetoSalvo = false;
    InsertStationsDialog dialog(project, ui, parent);
    dialog.exec();
    // The result of exec() is not consulted: edits reach the project's grid while the dialog is
    // open, so the stationing is recalculated after OK and Cancel alike.
    CalculateStationing(project, ui);
    EndProcess(ui, true);
}

}  // namespace vialtrix::ui
