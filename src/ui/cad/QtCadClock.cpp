/*
 * Waits by running a nested Qt event loop and filters the application's events meanwhile. SleepMs
 * installs the clock as a filter on the application object; the filter judges input by event type
 * and by whether a parent chain leads to a CadWindow.
 */
#include "ui/cad/QtCadClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/cad/CadWindow.h"

namespace vialtrix::ui {

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::Close: return true;
        default: return false;
    }
}

}  // namespace

bool BelongsToCadWindow(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (qobject_cast<const CadWindow*>(o)) return true;
    return false;
}

QtCadClock::QtCadClock() { elapsed_.start(); }

double QtCadClock::NowMs() { return static_cast<double>(elapsed_.nsecsElapsed()) / 1e6; }

void QtCadClock::SleepMs(double ms) {
    // The loop can dispatch code that waits again, so waits nest: the count goes 1, 2, 1, 0, and
    // the filter is installed by the first and removed by the last.
    ++waits_;
    if (waits_ == 1) QCoreApplication::instance()->installEventFilter(this);
    QEventLoop loop;
    // The fraction is cut off: 2.7 ms waits as 2.
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
    if (--waits_ == 0) QCoreApplication::instance()->removeEventFilter(this);
}

// Input for widgets outside the CAD window is dropped while a wait runs.
bool InputOutsideCadWindow(const QObject* watched, const QEvent* event) {
    if (!IsInput(event->type())) return false;
    if (qobject_cast<const QWindow*>(watched)) return false;  // reaches its widget next
    return !BelongsToCadWindow(watched);
}

bool QtCadClock::eventFilter(QObject* watched, QEvent* event) {
    if (!InputOutsideCadWindow(watched, event)) return false;
    // A close event starts out accepted, so swallowing it alone would still let the window close.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
}

}  // namespace vialtrix::ui
