// How long the program takes from its launch to four windows shown (the
// account, the entry window, the statistics and the monthly list), on an X
// server of its own under each kind of window manager: openbox, which tells
// each frame before a window is mapped; one that lists the frame question
// and never answers it, as fluxbox (the tests' own window manager, see
// tests/support/FramingWindowManager.cpp); and none at all, the root
// listing the question (as a window manager that died leaves it). Each
// window is counted shown once the window system has exposed it.
//
//   windows_shown_timing [RUNS]   RUNS launches (default 7) under each, the
//                                 medians as a table, with each one's ratio
//                                 to openbox's
#include "ProgramChild.h"
#include "account-windows/Fenetre1.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "support/SyntheticLedger.h"
#include "support/XServer.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using ProgramChild::median;
using ProgramChild::monotonicNs;

bool writeDocument(const QString &path)
{
    Account account;
    SyntheticLedger::load(account, 2000);
    SyntheticLedger::addAutomaticOperations(account);
    const QDate today = QDate::currentDate();
    // Written up to this month: opening asks nothing.
    account.gDateAuto = today.year() * 100 + today.month();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(DocumentWriter::wholeDocument(account)) > 0;
}

// The root lists the frame question, with nothing to answer it.
bool listTheQuestion()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    const xcb_atom_t question = atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                        &question);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

// The program as it starts on the document; once its account window shows,
// the three others are opened as their commands do, and the moment the last
// is exposed is printed.
int programChild(int argc, char **argv)
{
    return ProgramChild::serve(argc, argv, [](Fenetre1 *account) {
        if (!QTest::qWaitForWindowExposed(account, 60000)) {
            std::fprintf(stderr, "no account window shown\n");
            _exit(1);
        }
        account->Boutonsaisie_Pressed();
        account->CalculStatistiques_Action();
        account->OpAutoMois_Action();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const QString name = window->objectName();
            if ((name == QLatin1String("wSaisie") || name == QLatin1String("WStatResult")
                 || name == QLatin1String("WAutoMois"))
                && !QTest::qWaitForWindowExposed(window, 60000)) {
                std::fprintf(stderr, "%s not shown\n", qPrintable(name));
                _exit(1);
            }
        }
        std::printf("shown %lld\n", monotonicNs());
    });
}

// One launch: milliseconds from its start to its four windows shown, or a
// negative value.
double launch(const QString &document, const QString &folder, const QString &display)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder);
    environment.insert(QStringLiteral("TALLIVOR_SOUND_LOG"), folder + QStringLiteral("/sounds.log"));
    environment.insert(QStringLiteral("TALLIVOR_TIMING_PROGRAM"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 start = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {document});
    if (!child.waitForFinished(600000))
        child.kill();
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("shown "))
            return double(line.mid(6).toLongLong() - start) / 1e6;
    }
    return -1;
}

int run(int runs)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("ledger.tvr"));
    if (!writeDocument(document)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(document));
        return 1;
    }
    const struct
    {
        const char *label;
        XServer::WindowManager windowManager;
        bool listsTheQuestion;
    } kinds[] = {
        {"openbox (answers)", XServer::WindowManager::Openbox, false},
        {"lists the question, never answers (as fluxbox)", XServer::WindowManager::FramingOffering, false},
        {"no window manager, the root listing the question", XServer::WindowManager::None, true},
    };
    std::printf("Launch to four windows shown (account, entry, statistics, monthly list), %d runs each\n\n", runs);
    std::printf("| Window manager | Median | Ratio to openbox |\n|---|---|---|\n");
    double openbox = 0;
    for (const auto &kind : kinds) {
        XServer server({QSize(800, 600)}, kind.windowManager);
        if (!server.started()) {
            std::fprintf(stderr, "no X server: %s\n", qPrintable(server.why()));
            return 1;
        }
        qputenv("DISPLAY", server.display().toLocal8Bit());
        if (kind.listsTheQuestion && !listTheQuestion()) {
            std::fprintf(stderr, "the root's list could not be set\n");
            return 1;
        }
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const double ms = launch(document, folder.path(), server.display());
            if (ms < 0) {
                std::fprintf(stderr, "a launch under %s did not show its windows\n", kind.label);
                return 1;
            }
            times.push_back(ms);
        }
        const double ms = median(times);
        if (openbox == 0)
            openbox = ms;
        std::printf("| %s | %.0f ms | %.2fx |\n", kind.label, ms, ms / openbox);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("TALLIVOR_TIMING_PROGRAM"))
        return programChild(argc, argv);
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 7);
}
