/*
 * Catches at event delivery what a handler throws and passes it to one function shared by the
 * process, with the table write count taken before the event. notify stores the exception and
 * leaves the catch block; Escaped then logs it and calls that function, if one is set.
 */
#include "ui/app/GuardedApplication.h"

#include <QtGlobal>
#include <utility>

#include "core/common/StringGrid.h"

namespace vialtrix::ui {

namespace {

GuardedApplication::EscapeHandler& Handler() {
    static GuardedApplication::EscapeHandler handler;
    return handler;
}

const char* Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(erro sem descrição)";
    }
}

// Tells the handler outside any catch block, so that the box it shows runs no
// event loop while the exception is still being handled.
void Escaped(const std::exception_ptr& error, std::uint64_t writesBefore) {
    qWarning("Erro não tratado num comando: %s", Describe(error));
    if (!Handler()) return;
    try {
        // A throw from the handler itself is logged and stops here, so it does not leave notify.
        Handler()(error, writesBefore);
    } catch (...) {
        qWarning("Erro ao relatar um erro: %s", Describe(std::current_exception()));
    }
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::SetEscapeHandler(EscapeHandler handler) { Handler() = std::move(handler); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Taken before delivery, so that a later comparison shows whether the event wrote to a table.
    const std::uint64_t writesBefore = StringGrid::WriteCount();
    std::exception_ptr error;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        error = std::current_exception();
    }
    Escaped(error, writesBefore);
    return false;
}

}  // namespace vialtrix::ui
