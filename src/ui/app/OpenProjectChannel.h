#pragma once
// The requests of other processes to the running main window, over a local socket
// private to the user: opening a project (the WParam value and a project path),
// and the texts for the profile tracker's status panels or its closing (a data
// code and a text). The running main window listens; another process of the same
// user sends. The socket is the user's alone, and both ends refuse a process of
// another user.
#include <QObject>
#include <QString>

class QLocalServer;

namespace vialtrix::ui {

// The socket's path, named by the user id: in the user's runtime folder when that
// folder is the user's alone, else in the temporary folder.
QString OpenProjectChannelName();

// Sends (path, wparam) to the window listening on `name`; false when none of this
// user listens.
bool SendOpenProject(const QString& name, const QString& path, int wparam, int timeoutMs = 2000);

class OpenProjectListener : public QObject {
    Q_OBJECT
public:
    explicit OpenProjectListener(QObject* parent = nullptr);
    // Listens on `name`, reachable by this user only; false when another process
    // already does, or when another user holds the name.
    bool Listen(const QString& name);

signals:
    void openProjectRequested(const QString& path, int wparam);
    void trackerMessage(int dwData, const QString& text);

private:
    QLocalServer* server_;
};

// The message bytes: the WParam value, a line end, the path in UTF-8.
QByteArray EncodeOpenProject(const QString& path, int wparam);
bool DecodeOpenProject(const QByteArray& bytes, QString& path, int& wparam);
// The tracker's message: "COPYDATA", a blank, the code, a line end, the text in UTF-8.
QByteArray EncodeTrackerMessage(int dwData, const QString& text);
bool DecodeTrackerMessage(const QByteArray& bytes, int& dwData, QString& text);

}  // namespace vialtrix::ui
