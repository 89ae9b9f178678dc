/*
 * Sends project paths, each with an integer, to a listener found by name, and checks that both
 * arrive intact and in order. The message format is also tested alone, by encoding and decoding
 * without a connection.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "ui/app/OpenProjectChannel.h"

namespace vialtrix::ui {
namespace {

TEST(OpenProjectChannel, CarriesPathAndWParamToTheListeningWindow) {
    // The process id keeps test runs going on at the same time from sharing a name.
    const QString name = "vialtrix-test-" + QString::number(QCoreApplication::applicationPid());
    OpenProjectListener listener;
    ASSERT_TRUE(listener.Listen(name));
    OpenProjectListener second;
    EXPECT_FALSE(second.Listen(name));  // one window listens

    std::vector<std::pair<QString, int>> received;
    QObject::connect(&listener, &OpenProjectListener::openProjectRequested,
                     [&](const QString& path, int wparam) { received.push_back({path, wparam}); });
    const QString path = QString::fromUtf8("/obras/Estrada São João.prj");
    ASSERT_TRUE(SendOpenProject(name, path, 0));
    ASSERT_TRUE(SendOpenProject(name, path, 1));
    // Delivery needs the event loop, so the wait below pumps events and gives up after five
    // seconds.
    QElapsedTimer clock;
    clock.start();
    while (received.size() < 2 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].first, path);
    EXPECT_EQ(received[0].second, 0);
    EXPECT_EQ(received[1].second, 1);
    // Nobody listens under this name, so sending must report failure.
    EXPECT_FALSE(SendOpenProject(name + "-none", path, 0, 200));
}

TEST(OpenProjectChannel, RefusesAMessageWithoutWParam) {
    QString path;
    int wparam = -1;
    EXPECT_FALSE(DecodeOpenProject("no line end", path, wparam));
    EXPECT_FALSE(DecodeOpenProject("x\n/a.prj", path, wparam));
    // The line break inside the path survives, so decoding splits the message at the first line
    // end only.
    EXPECT_TRUE(DecodeOpenProject(EncodeOpenProject("/a\nb.prj", 7), path, wparam));
    EXPECT_EQ(path, "/a\nb.prj");
    EXPECT_EQ(wparam, 7);
}

}  // namespace
}  // namespace vialtrix::ui
