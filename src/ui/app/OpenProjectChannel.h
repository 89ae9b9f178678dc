#pragma once
// The open-project request between processes: a local socket named after the
// user that carries the WParam value and a project path. The running main window
// listens; another process sends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace vialtrix::ui {

QString OpenProjectChannelName();

// Sends (path, wparam) to the window listening on `name`; false when none listens.
bool SendOpenProject(const QString& name, const QString& path, int wparam, int timeoutMs = 2000);

class OpenProjectListener : public QObject {
    Q_OBJECT
public:
    explicit OpenProjectListener(QObject* parent = nullptr);
    // Listens on `name`; false when another process already does.
    bool Listen(const QString& name);

signals:
    void openProjectRequested(const QString& path, int wparam);

private:
    QLocalServer* server_;
};

// The message bytes: the WParam value, a line end, the path in UTF-8.
QByteArray EncodeOpenProject(const QString& path, int wparam);
bool DecodeOpenProject(const QByteArray& bytes, QString& path, int& wparam);

}  // namespace vialtrix::ui
