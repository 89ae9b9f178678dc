#include "ui/app/OpenProjectChannel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace vialtrix::ui {

QString OpenProjectChannelName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = "default";
    return "vialtrix-open-project-" + user;
}

QByteArray EncodeOpenProject(const QString& path, int wparam) {
    return QByteArray::number(wparam) + '\n' + path.toUtf8();
}

bool DecodeOpenProject(const QByteArray& bytes, QString& path, int& wparam) {
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0) return false;
    bool ok = false;
    wparam = bytes.left(end).toInt(&ok);
    path = QString::fromUtf8(bytes.mid(end + 1));
    return ok;
}

bool SendOpenProject(const QString& name, const QString& path, int wparam, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(EncodeOpenProject(path, wparam));
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return written;
}

OpenProjectListener::OpenProjectListener(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            // The sender writes one message and disconnects: act on what arrived.
            auto deliver = [this, socket] {
                QString path;
                int wparam = 0;
                if (DecodeOpenProject(socket->readAll(), path, wparam)) emit openProjectRequested(path, wparam);
                socket->deleteLater();
            };
            if (socket->state() == QLocalSocket::UnconnectedState)
                deliver();
            else
                connect(socket, &QLocalSocket::disconnected, this, deliver);
        }
    });
}

bool OpenProjectListener::Listen(const QString& name) {
    if (server_->listen(name)) return true;
    // A name left by a program that ended without closing it: take it over.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

}  // namespace vialtrix::ui
