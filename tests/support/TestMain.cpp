// Shared entry point of the test programs: offscreen windows, a fixed
// English (United States) locale, and a private home, configuration folder
// and working directory, so that no test ever touches a real preferences file.
// Built with TALLIVOR_TEST_X_SERVER, the windows go to an X server of the
// program's own, with a window manager, whose monitors TALLIVOR_X_MONITORS
// gives ("800x600,1920x1080"; one 800 x 600 monitor when unset), and which
// TALLIVOR_X_WINDOW_MANAGER names (openbox when unset; see XServer.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

#ifdef TALLIVOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#ifdef TALLIVOR_TEST_X_SERVER
#include "support/XServer.h"
#include "widgets/WindowManagerFrame.h"
#endif

#ifdef TALLIVOR_TEST_X_SERVER
namespace {

bool onlyListsTests(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

} // namespace
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("TALLIVOR_SOUND_LOG");
    qunsetenv("TALLIVOR_TODAY");

    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString config = scratch.filePath(QStringLiteral("config"));
    const QString work = scratch.filePath(QStringLiteral("work"));
    QDir().mkpath(home);
    QDir().mkpath(config);
    QDir().mkpath(work);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    QDir::setCurrent(work);

#ifdef TALLIVOR_TEST_X_SERVER
    // Listing the tests needs no server.
    std::unique_ptr<XServer> server;
    if (onlyListsTests(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        const QString monitors = qEnvironmentVariable("TALLIVOR_X_MONITORS");
        const std::optional<XServer::WindowManager> windowManager =
            XServer::parseWindowManager(qEnvironmentVariable("TALLIVOR_X_WINDOW_MANAGER"));
        if (!windowManager) {
            std::fprintf(stderr, "No such window manager for the tests: %s\n",
                         qPrintable(qEnvironmentVariable("TALLIVOR_X_WINDOW_MANAGER")));
            return 2;
        }
        server = std::make_unique<XServer>(XServer::parseMonitors(monitors), *windowManager);
        if (!server->started()) {
            std::fprintf(stderr, "No X server for the tests: %s\n", qPrintable(server->why()));
            return 2;
        }
        qputenv("DISPLAY", server->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int status = 0;
    {
        TestApplication application(argc, argv);
#ifdef TALLIVOR_TEST_X_SERVER
        // The windows are placed with the window manager's answer however
        // busy the machine is: where they appear does not depend on it.
        WindowManagerFrame::setLongestWait(60000);
#endif
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
