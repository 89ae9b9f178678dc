#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <clocale>
#include <memory>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/HugePageHeap.h"
#include "core/common/ProgramFolder.h"
#include "core/drawings/DrawingServices.h"
#include "ui/app/GuardedApplication.h"
#include "ui/app/MainWindow.h"
#include "ui/app/OpenProjectChannel.h"
#include "ui/app/SmallWindows.h"
#include "ui/app/Translations.h"
#include "ui/cad/CadWindow.h"
#include "ui/cad/QtCadClock.h"

namespace {

// The shipped program folder: data/ beside the executable, else the source tree's.
std::string ShippedDataDir() {
    const QString besides = QApplication::applicationDirPath() + "/data";
    if (QFileInfo(besides).isDir()) return besides.toStdString();
    return VIALTRIX_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    vialtrix::RestartWithHugePageHeap(argv);
    vialtrix::ui::GuardedApplication app(argc, argv);
    // No conversion of this program depends on the locale.
    std::setlocale(LC_NUMERIC, "C");
    app.setApplicationName("Vialtrix Sistema Merivox");
    vialtrix::ui::InstallQtTranslations(app);
    vialtrix::SeedProgramFolder(ShippedDataDir());
    vialtrix::InstallFollowUps();

    // "--sem-cad" starts the program without its stand-in CAD program beside it.
    std::vector<std::string> args;
    bool withCad = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--sem-cad")
            withCad = false;
        else
            args.emplace_back(argv[i]);
    }

    // A window of this program already runs: it opens the project and this process ends.
    const QString channel = vialtrix::ui::OpenProjectChannelName();
    if (!args.empty() && args[0] != "GRAVA" &&
        vialtrix::ui::SendOpenProject(channel, QFileInfo(QString::fromStdString(args[0])).absoluteFilePath(), 0))
        return 0;

    // The stand-in CAD program runs beside this one in its own window; a call that
    // waits for it while it is busy keeps its window live.
    vialtrix::ui::QtCadClock cadClock;
    std::unique_ptr<vialtrix::ui::CadWindow> cadWindow;
    if (withCad) {
        auto cad = vialtrix::RegisterStandInCad();
        cad->SetClock(cadClock);
        cadWindow = std::make_unique<vialtrix::ui::CadWindow>(cad);
        // Closing the main window ends the program, the CAD window with it.
        cadWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }

    vialtrix::ui::Tcarregando loading;
    loading.show();
    loading.repaint();
    QApplication::processEvents();

    vialtrix::ui::TAlinMerivox window;
    window.SetCommandLine(std::move(args));
    window.SetLoadingWindow(&loading);
    window.SetCadWindow(cadWindow.get());
    vialtrix::ui::OpenProjectListener listener;
    listener.Listen(channel);
    QObject::connect(&listener, &vialtrix::ui::OpenProjectListener::openProjectRequested, &window,
                     &vialtrix::ui::TAlinMerivox::OpenProjectMessage);
    QObject::connect(&listener, &vialtrix::ui::OpenProjectListener::trackerMessage, &window,
                     &vialtrix::ui::TAlinMerivox::ProfileTrackerMessage);

    loading.hide();
    if (cadWindow) cadWindow->show();
    window.show();
    return app.exec();
}
