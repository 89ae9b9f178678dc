#include <QApplication>
#include <clocale>

#include "ui/app/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No conversion of this program depends on the locale.
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName("Vialtrix Sistema Merivox");
    vialtrix::ui::MainWindow window;
    window.show();
    return app.exec();
}
