#pragma once
// The clock of the message filter's waits in the running program. While a call
// waits for a busy CAD program, the Qt event loop keeps running: the CAD window
// takes the person's input (so the command that keeps the program busy can be
// finished), every window repaints, and input meant for the other windows is held
// back, so no second command of the main window starts in the middle of one.
#include <QElapsedTimer>
#include <QObject>

#include "cad/CadModel.h"

namespace vialtrix::ui {

class QtCadClock : public QObject, public CadClock {
    Q_OBJECT
public:
    QtCadClock();
    double NowMs() override;
    void SleepMs(double ms) override;
    // True while a wait runs.
    bool Waiting() const { return waits_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer elapsed_;
    int waits_ = 0;
};

// True when the object belongs to the CAD window (or to a dialog it opened).
bool BelongsToCadWindow(const QObject* object);

// True for the person's input meant for a window other than the CAD window: held
// back while a call into the CAD program waits (a busy program, a pick).
bool InputOutsideCadWindow(const QObject* watched, const QEvent* event);

}  // namespace vialtrix::ui
