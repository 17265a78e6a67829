// Shared entry point of the test programs: offscreen windows, a fixed
// English (United States) locale, and a private home, configuration folder
// and working directory, so that no test ever touches a real preferences file.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#ifdef TALLIVOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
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

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
