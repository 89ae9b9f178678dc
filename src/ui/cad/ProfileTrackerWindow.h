#pragma once
// "Seguir Perfil com Mouse" (`Trampas`): a small tool window that stays on top of the
// CAD window and shows, every 50 ms, the progressiva, elevation and station under
// the cursor in the profile drawing (core/commands/cadlink/ProfileTracker does the work).
#include <QWidget>

#include "core/commands/cadlink/ProfileTracker.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace vialtrix {
struct Project;
class Ui;
}  // namespace vialtrix

namespace vialtrix::ui {

class Trampas : public QWidget {
    Q_OBJECT
public:
    Trampas(Project& project, Ui& ui, QWidget* parent = nullptr);
    ~Trampas() override;

    ProfileTracker& Tracker() { return tracker_; }
    bool Tracking() const { return tracker_.running; }
    // The tracking without the window shown (the section viewer's follow options).
    // A start waits in the reference profile's pick: the window may be dropped or the
    // tracking stopped meanwhile, which the start then respects when the pick returns.
    void StartTracking();
    void StopTracking();
    // The window goes: hidden at once, freed now or, while a start waits in its pick,
    // when that start returns (so the start never runs on a freed window).
    void Drop();
    bool Dropped() const { return dropped_; }
    // Where the section viewer follows the cursor: in plan (`cbt`) or along the profile.
    void SetViewerFollow(bool nearestInPlan) { nearestInPlan_ = nearestInPlan; }
    // One tick over the drawing window's rectangle on the screen and the cursor.
    void Tick(const TrackerScreen& screen);
    // A message of another program: 0 and 1 set a status panel, 3 closes the window.
    void Message(int dwData, const QString& text);

signals:
    // The station row under the cursor, for the section viewer.
    void stationUnderCursor(int row);
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void TimerTick();
    void ShowTexts();

    Project& project_;
    Ui& ui_;
    ProfileTracker tracker_;
    bool nearestInPlan_ = false;
    int starting_ = 0;    // starts waiting in their pick
    unsigned stops_ = 0;  // stops so far: a start that saw one meanwhile does not run
    bool dropped_ = false;
    QTimer* timer_;
    QLineEdit *edprog_, *edcota_, *edrampa_, *edestaca_, *eddist_, *eprox_, *edesc_;
    QLabel *sb0_, *sb1_;
};

}  // namespace vialtrix::ui
