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

namespace {

const QByteArray kTrackerTag = "COPYDATA ";

bool Send(const QString& name, const QByteArray& message, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(message);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return written;
}

}  // namespace

QByteArray EncodeTrackerMessage(int dwData, const QString& text) {
    return kTrackerTag + QByteArray::number(dwData) + '\n' + text.toUtf8();
}

bool DecodeTrackerMessage(const QByteArray& bytes, int& dwData, QString& text) {
    if (!bytes.startsWith(kTrackerTag)) return false;
    QString code;
    if (!DecodeOpenProject(bytes.mid(kTrackerTag.size()), code, dwData)) return false;
    text = code;
    return true;
}

bool SendOpenProject(const QString& name, const QString& path, int wparam, int timeoutMs) {
    return Send(name, EncodeOpenProject(path, wparam), timeoutMs);
}

bool SendTrackerMessage(const QString& name, int dwData, const QString& text, int timeoutMs) {
    return Send(name, EncodeTrackerMessage(dwData, text), timeoutMs);
}

OpenProjectListener::OpenProjectListener(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            // The sender writes one message and disconnects: act on what arrived.
            auto deliver = [this, socket] {
                const QByteArray bytes = socket->readAll();
                QString text;
                int code = 0;
                if (DecodeTrackerMessage(bytes, code, text))
                    emit trackerMessage(code, text);
                else if (DecodeOpenProject(bytes, text, code))
                    emit openProjectRequested(text, code);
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
