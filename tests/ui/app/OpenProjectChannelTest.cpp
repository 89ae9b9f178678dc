#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/app/OpenProjectChannel.h"

namespace vialtrix::ui {
namespace {

void ProcessEventsFor(
    int ms, const std::function<bool()>& done = [] { return false; }) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The channel is named by the user id, in the runtime folder only when that folder
// is the user's alone.
TEST(OpenProjectChannel, NamedByTheUserIdInAPrivateFolder) {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString file = "/vialtrix-open-project-" + QString::number(::getuid());
    struct Case {
        const char* what;
        mode_t mode;  // 0: the variable unset
        QString folder;
    };
    const Case cases[] = {
        {"private runtime folder", 0700, runtime.path()},
        {"runtime folder others may enter", 0755, QDir::tempPath()},
        {"no runtime folder", 0, QDir::tempPath()},
    };
    for (const Case& c : cases) {
        if (c.mode) {
            ::chmod(QFile::encodeName(runtime.path()).constData(), c.mode);
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        EXPECT_EQ(OpenProjectChannelName(), c.folder + file) << c.what;
    }
    if (had)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// Even with a umask that lets everyone write, the socket is the user's alone.
TEST(OpenProjectChannel, SocketIsTheUsersAloneWhateverTheUmask) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.path() + "/canal";
    const mode_t previous = ::umask(0);
    OpenProjectListener listener;
    const bool listening = listener.Listen(name);
    ::umask(previous);
    ASSERT_TRUE(listening);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
}

// Runs `work` in a child process as the user "nobody" (only a privileged test can);
// the child makes system calls only.
pid_t AsAnotherUser(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        ::_exit(work());
    }
    return child;
}

int ExitCode(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

sockaddr_un SocketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy_n(bytes.constData(), std::min<size_t>(bytes.size(), sizeof address.sun_path - 1), address.sun_path);
    return address;
}

// A folder every user may create names in, as the temporary folder is.
struct SharedFolder {
    QTemporaryDir dir;
    SharedFolder() { ::chmod(QFile::encodeName(dir.path()).constData(), 01777); }
};

// Another user who holds the name first hears nothing of this user's start: the
// path is not sent (the start then goes on with its own window), the name is not
// taken over and stays that user's.
TEST(OpenProjectChannel, NameHeldByAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    SharedFolder folder;
    const QString name = folder.dir.path() + "/canal";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const sockaddr_un address = SocketAddress(name);  // the child makes no allocation
    const pid_t other = AsAnotherUser([&] {
        // Listens on the name and counts the bytes the first connection brings.
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(server, 4) != 0)
            return 91;
        ::chmod(address.sun_path, 0777);
        (void)!::write(ready[1], "r", 1);
        pollfd waiting{server, POLLIN, 0};
        if (::poll(&waiting, 1, 3000) <= 0) return 0;
        const int connection = ::accept(server, nullptr, nullptr);
        char bytes[256];
        int total = 0;
        pollfd incoming{connection, POLLIN, 0};
        while (::poll(&incoming, 1, 1000) > 0) {
            const ssize_t n = ::read(connection, bytes, sizeof bytes);
            if (n <= 0) break;
            total += static_cast<int>(n);
        }
        return std::min(total, 89);
    });
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(SendOpenProject(name, "/obras/BR-Exemplo.prj", 0, 1000));
    OpenProjectListener listener;
    EXPECT_FALSE(listener.Listen(name));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(ExitCode(other), 0);  // no byte reached the other user
    ::close(ready[0]);
    ::close(ready[1]);
}

// A process of another user that reaches the socket (here opened to all by hand)
// makes the window do nothing; this user's requests still arrive.
TEST(OpenProjectChannel, RequestOfAnotherUserIsNotHeard) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    SharedFolder folder;
    const QString name = folder.dir.path() + "/canal";
    OpenProjectListener listener;
    ASSERT_TRUE(listener.Listen(name));
    ::chmod(QFile::encodeName(name).constData(), 0777);
    std::vector<QString> received;
    QObject::connect(&listener, &OpenProjectListener::openProjectRequested,
                     [&](const QString& path, int) { received.push_back(path); });
    const sockaddr_un address = SocketAddress(name);  // the child makes no allocation
    const QByteArray message = EncodeOpenProject("/tmp/alheio.prj", 0);
    const pid_t other = AsAnotherUser([&] {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return 92;
        const bool written = ::write(socket, message.constData(), message.size()) == message.size();
        ::close(socket);
        return written ? 0 : 93;
    });
    // The child connects while this thread is not yet in the event loop: it waits in the backlog.
    ProcessEventsFor(1500);
    EXPECT_EQ(ExitCode(other), 0);
    ProcessEventsFor(500);
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(SendOpenProject(name, "/obras/BR-Exemplo.prj", 0));
    ProcessEventsFor(3000, [&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "/obras/BR-Exemplo.prj");
}

TEST(OpenProjectChannel, CarriesPathAndWParamToTheListeningWindow) {
    const QString name = "vialtrix-test-" + QString::number(QCoreApplication::applicationPid());
    OpenProjectListener listener;
    ASSERT_TRUE(listener.Listen(name));
    OpenProjectListener second;
    EXPECT_FALSE(second.Listen(name));  // one window listens

    std::vector<std::pair<QString, int>> received;
    QObject::connect(&listener, &OpenProjectListener::openProjectRequested, [&](const QString& path, int wparam) {
        received.push_back({path, wparam});
    });
    const QString path = QString::fromUtf8("/obras/Estrada São João.prj");
    ASSERT_TRUE(SendOpenProject(name, path, 0));
    ASSERT_TRUE(SendOpenProject(name, path, 1));
    QElapsedTimer clock;
    clock.start();
    while (received.size() < 2 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].first, path);
    EXPECT_EQ(received[0].second, 0);
    EXPECT_EQ(received[1].second, 1);
    EXPECT_FALSE(SendOpenProject(name + "-none", path, 0, 200));
}

TEST(OpenProjectChannel, RefusesAMessageWithoutWParam) {
    QString path;
    int wparam = -1;
    EXPECT_FALSE(DecodeOpenProject("no line end", path, wparam));
    EXPECT_FALSE(DecodeOpenProject("x\n/a.prj", path, wparam));
    EXPECT_TRUE(DecodeOpenProject(EncodeOpenProject("/a\nb.prj", 7), path, wparam));
    EXPECT_EQ(path, "/a\nb.prj");
    EXPECT_EQ(wparam, 7);
}

}  // namespace
}  // namespace vialtrix::ui
