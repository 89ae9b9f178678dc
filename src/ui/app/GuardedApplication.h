#pragma once
// The program's application object. An error that leaves the handler of any event
// (a menu, a button, a field's exit, a table edit, a timer, a queued call, a CAD
// event, a pick) ends here instead of ending the program: the command it was part
// of stops, the user is told, and the open project stays open.
#include <QApplication>
#include <cstdint>
#include <exception>
#include <functional>

namespace vialtrix::ui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Told of each error that escaped a handler, with the table write count
    // (StringGrid::WriteCount) from before that handler ran. The main window sets it;
    // with none set the error is only written to the standard error.
    using EscapeHandler = std::function<void(std::exception_ptr error, std::uint64_t writesBefore)>;
    static void SetEscapeHandler(EscapeHandler handler);
};

}  // namespace vialtrix::ui
