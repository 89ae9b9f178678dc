#pragma once
#include <QMainWindow>

#include "core/project/Project.h"

namespace vialtrix::ui {

// The main window "Módulo de Vialtrix <version>": a view over the Project.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    Project& project() { return project_; }

private:
    Project project_;
};

}  // namespace vialtrix::ui
