#pragma once
// "Inserir Estacas": the designer's own stations (`estf`), which every stationing
// merges into the stations table, with the run by interval and the station equations.
#include <QDialog>

#include "core/common/Ui.h"
#include "core/project/Project.h"

class QComboBox;
class QLineEdit;

namespace vialtrix::ui {

class StringGridView;

class InsertStationsDialog : public QDialog {
    Q_OBJECT
public:
    InsertStationsDialog(Project& project, Ui& ui, QWidget* parent = nullptr);
    StringGridView* View() const { return view_; }

private:
    bool OnKey(int key, int col, int row);
    void OnContextMenu(int row, const QPoint& at);

    Project& project_;
    Ui& ui_;
    StringGridView* view_ = nullptr;
};

// "Estacas por Intervalo": a station every given distance between two stations.
class IntervalStationsDialog : public QDialog {
    Q_OBJECT
public:
    IntervalStationsDialog(Project& project, Ui& ui, QWidget* parent = nullptr);

    QComboBox* Initial() const { return initial_; }
    QComboBox* Final() const { return final_; }
    QLineEdit* Interval() const { return interval_; }
    // "Inserir": adds the stations to `estf` (or shows why not) and closes.
    void Insert();

private:
    Project& project_;
    Ui& ui_;
    QComboBox* initial_ = nullptr;
    QComboBox* final_ = nullptr;
    QLineEdit* interval_ = nullptr;
};

// "Editar Estaqueamento": the dialog, then the stationing with the stations listed.
void RunInsertStations(QWidget* parent, Project& project, Ui& ui);

}  // namespace vialtrix::ui
