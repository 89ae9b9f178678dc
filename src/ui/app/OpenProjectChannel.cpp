#include "ui/app/OpenProjectChannel.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vialtrix::ui {

namespace {

// The user's runtime folder when it is the user's alone: owned by the user, and no
// one else may enter it. Empty otherwise.
QString PrivateRuntimeFolder() {
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (folder.isEmpty() || ::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return QString::fromLocal8Bit(folder);
}

// The socket file of a name as the local socket classes resolve it.
QString SocketPath(const QString& name) { return name.startsWith('/') ? name : QDir::tempPath() + '/' + name; }

// A socket file of that name that another user created.
bool HeldByAnotherUser(const QString& name) {
    struct stat st {};
    return ::lstat(QFile::encodeName(SocketPath(name)).constData(), &st) == 0 && st.st_uid != ::getuid();
}

// The process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket) {
    const qintptr fd = socket.socketDescriptor();
    ucred peer{};
    socklen_t size = sizeof peer;
    return fd >= 0 && ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

}  // namespace

QString OpenProjectChannelName() {
    QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + "/vialtrix-open-project-" + QString::number(::getuid());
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

// Only a window of this user is told anything: a name another user holds gets no byte.
bool Send(const QString& name, const QByteArray& message, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!PeerIsThisUser(socket)) {
        socket.abort();
        return false;
    }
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

OpenProjectListener::OpenProjectListener(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            if (!PeerIsThisUser(*socket)) {  // another user's process: not heard
                socket->abort();
                socket->deleteLater();
                continue;
            }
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
    // A name another user holds is left to that user.
    if (HeldByAnotherUser(name)) return false;
    // Listening with the user-only access puts the socket in place by a rename, which
    // would take the name from a window that listens: that window is asked first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return false;
    // A name left by a program of this user that ended without closing it: taken over.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

}  // namespace vialtrix::ui
