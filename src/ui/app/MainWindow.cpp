#include "ui/app/MainWindow.h"

#include "core/common/Version.h"

namespace vialtrix::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8("Módulo de Vialtrix ") + QString::fromStdString(FileVersionText()));
    resize(1024, 700);
}

}  // namespace vialtrix::ui
