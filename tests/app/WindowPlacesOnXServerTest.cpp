// Where the program's windows appear, and where its saves keep them, on a
// real X server with two monitors side by side (800 x 600, then 1920 x 1080)
// and a window manager: each window is mapped once, at the place and size
// it opens at, and a window that the window manager moves is saved where it
// was moved, whichever save comes (the quit's too, which comes before any
// other window closes), and where it stood while normal when the window
// manager maximised it or put it full screen. Showing a window marks nothing.
#include "ProgramProcess.h"
#include "document/AccountDocument.h"
#include "ledger/Account.h"
#include "support/FramePlaces.h"
#include "support/ScopedEnvironment.h"
#include "support/XServerSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// Places in a failure's message as "x,y wxh" and "x,y".
static void PrintTo(const QRect &place, std::ostream *out)
{
    *out << qPrintable(FramePlaces::described({place}));
}

static void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << point.x() << ',' << point.y();
}

namespace {

// What the hand tells of a window shown (`window NAME`).
struct Placed
{
    quint32 id = 0;
    QRect place;
    int menu = 0;
    bool framed = false;
};

Placed placedFrom(const QByteArray &answer)
{
    static const QRegularExpression told(
        QStringLiteral("^id=(\\d+) place=(-?\\d+),(-?\\d+),(\\d+),(\\d+) menu=(\\d+) framed=(yes|no)$"));
    const QRegularExpressionMatch match = told.match(QString::fromUtf8(answer));
    Placed placed;
    if (!match.hasMatch())
        return placed;
    placed.id = match.captured(1).toUInt();
    placed.place = QRect(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt(),
                         match.captured(5).toInt());
    placed.menu = match.captured(6).toInt();
    placed.framed = match.captured(7) == QLatin1String("yes");
    return placed;
}

class WindowPlacesOnXServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frames.connected());
        ASSERT_TRUE(QDir().mkpath(folders.root() + QStringLiteral("/documents")));
        // Auto-save on: the quit saves the document without asking.
        ASSERT_TRUE(ScopedEnvironment::writeFile(folders.workPreferences(), savingPreferences()));
        // The household sample: on the small monitor its account window is
        // wider than the screen, and the statistics and the budget taller.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_SOURCE_DIR "/tests/exchange/data/household.tvr"), document));
        folders.apply(program);
        program.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.environment().insert(QStringLiteral("TALLIVOR_TODAY"), QStringLiteral("2026-02-03"));
    }

    ::testing::AssertionResult start()
    {
        if (auto started = program.start({document}); !started)
            return started;
        QByteArray seen;
        return program.waitForState("accounts=household.tvr", &seen);
    }

    // Waits until the window manager has framed the window, and has handled
    // whatever the program asked of it since (a move that would follow its
    // first showing); tells where it stands then.
    Placed shown(const char *name)
    {
        Placed placed;
        const QByteArray ask = QByteArray("window ") + name;
        EXPECT_TRUE(program.waitFor(
            [&] {
                QByteArray answer;
                return program.tell(ask, &answer) && (placed = placedFrom(answer)).framed;
            },
            QStringLiteral("waiting for %1 to be framed").arg(QString::fromLatin1(name))));
        // Once more through the program's event loop, which sends the
        // window system what the program asked meanwhile; then the window
        // manager has handled it, and the program has taken in what it did.
        QByteArray seen;
        EXPECT_TRUE(program.tell("state", &seen));
        EXPECT_TRUE(waitForWindowManager());
        EXPECT_TRUE(program.tell("settle"));
        QByteArray answer;
        EXPECT_TRUE(program.tell(ask, &answer));
        return placedFrom(answer);
    }

    // Asks the window manager to put the window in that state or back, as a
    // user's double click on its title bar does, and tells where it stands
    // once the window manager has done it and the program has taken it in.
    Placed setByTheWindowManager(const Placed &window, const char *name, WindowState state, bool on)
    {
        askWindowManagerToSetState(window.id, state, on);
        EXPECT_TRUE(waitForWindowManager());
        EXPECT_TRUE(program.tell("settle"));
        QByteArray answer;
        EXPECT_TRUE(program.tell(QByteArray("window ") + name, &answer));
        return placedFrom(answer);
    }

    // Whether the account has changes to save, as its state tells.
    bool accountMarked()
    {
        QByteArray state;
        EXPECT_TRUE(program.tell("state", &state));
        EXPECT_TRUE(state.contains(" accounts=household.tvr")) << state.constData();
        return state.contains("household.tvr*");
    }

    // Asks the window manager to put the window there, as a user's drag of
    // its frame does, and waits until the program sees it there and has
    // taken in whatever else the window manager did.
    void moveByTheWindowManager(const char *name, const QRect &to)
    {
        askWindowManagerToPlace(shown(name).id, to);
        Placed placed;
        EXPECT_TRUE(program.waitFor(
            [&] {
                QByteArray answer;
                return program.tell(QByteArray("window ") + name, &answer)
                    && (placed = placedFrom(answer)).place == to;
            },
            QStringLiteral("waiting for the window manager to move %1").arg(QString::fromLatin1(name))))
            << "it stands at " << placed.place.x() << "," << placed.place.y() << " " << placed.place.width()
            << "x" << placed.place.height();
        EXPECT_TRUE(program.tell("settle"));
    }

    FramePlaces frames;
    ProgramFolders folders;
    const QString document = folders.root() + QStringLiteral("/documents/household.tvr");
    ProgramProcess program{QStringLiteral(TALLIVOR_HAND_PROGRAM)};
};

} // namespace

// The account window is the program's first (no other frame to foresee its
// own from) and wider than the small monitor; the budget is taller than it,
// the statistics open on the large monitor, and the entry window has no
// grip. Run under openbox, which tells each frame before the window is
// mapped, and under a window manager that tells none.
TEST_F(WindowPlacesOnXServer, EachWindowIsMappedOnceAtThePlaceAndSizeItOpensAt)
{
    const QString windowManager = qEnvironmentVariable("TALLIVOR_X_WINDOW_MANAGER");
    const bool told = windowManager.isEmpty() || windowManager == QLatin1String("openbox");
    QByteArray bytes = ScopedEnvironment::readFile(document);
    const QByteArray kept = "50\t// horizontal position of the statistics window";
    ASSERT_TRUE(bytes.contains(kept));
    bytes.replace(kept, "1000\t// horizontal position of the statistics window");
    ASSERT_TRUE(ScopedEnvironment::writeFile(document, bytes));
    ASSERT_TRUE(start());
    const QRect small(0, 0, 800, 600);
    const QRect large(800, 0, 1920, 1080);
    const struct
    {
        const char *command;
        const char *window;
        QRect monitor;
    } windows[] = {{nullptr, "Fenetre1", small},
                   {"monthly", "WAutoMois", small},
                   {"budget", "WBudget", small},
                   {"statistics", "WStatResult", large},
                   {"entry", "wSaisie", small}};
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        if (w.command) {
            ASSERT_TRUE(program.tell(w.command));
        }
        const Placed placed = shown(w.window);
        const QList<QRect> places = frames.placesOf(placed.id);
        ASSERT_FALSE(places.isEmpty()) << "never mapped";
        // Where the window manager tells no frame ahead, nothing foretells
        // the first window's: it may move once, to bring its frame within
        // the screen.
        if (!told && w.window == windows[0].window && places.size() == 2) {
            EXPECT_FALSE(w.monitor.contains(places.first())) << qPrintable(FramePlaces::described(places));
        } else {
            EXPECT_EQ(places.size(), 1) << "the frame took " << qPrintable(FramePlaces::described(places));
        }
        EXPECT_TRUE(w.monitor.contains(places.last())) << qPrintable(FramePlaces::described(places));
    }
    const auto ended = program.terminate(0);
    EXPECT_TRUE(ended) << ended.message();
}

// The monthly list and the statistics moved (and the list resized) by the
// window manager, then Ctrl+Q in the account window, which closes first:
// its save writes where they stand, as the document keeps places (the
// statistics' height below its menu bar).
TEST_F(WindowPlacesOnXServer, TheQuitSavesTheWindowsWhereTheWindowManagerMovedThem)
{
    ASSERT_TRUE(start());
    for (const char *command : {"monthly", "statistics", "budget"}) {
        ASSERT_TRUE(program.tell(command));
    }
    const QRect list(820, 40, 800, 420);
    moveByTheWindowManager("WAutoMois", list);
    const Placed before = shown("WStatResult");
    const QRect statistics(before.place.translated(900, 30));
    moveByTheWindowManager("WStatResult", statistics);
    const Placed budget = shown("WBudget");

    // The account window in front, then Ctrl+Q there.
    ASSERT_TRUE(program.tell("activate"));
    ASSERT_TRUE(program.waitFor(
        [&] {
            QByteArray active;
            return program.tell("active", &active) && active.startsWith("Fenetre1");
        },
        QStringLiteral("waiting for the account window to be active")));
    ASSERT_TRUE(program.tell("key Ctrl+Q"));
    const auto ended = program.waitForEnd(0);
    ASSERT_TRUE(ended) << ended.message();

    Account saved;
    ASSERT_EQ(AccountDocument::fromBytes(ScopedEnvironment::readFile(document), saved).status, DocumentStatus::Read);
    EXPECT_EQ(QRect(saved.wAutoMoisLeft, saved.wAutoMoisTop, saved.wAutoMoisWidth, saved.wAutoMoisHeight), list);
    EXPECT_EQ(QRect(saved.wStatistiquesLeft, saved.wStatistiquesTop, saved.wStatistiquesWidth,
                    saved.wStatistiquesHeight),
              statistics.adjusted(0, 0, 0, -before.menu));
    EXPECT_EQ(QRect(saved.wBudgetLeft, saved.wBudgetTop, saved.wBudgetWidth, saved.wBudgetHeight),
              budget.place.adjusted(0, 0, 0, -budget.menu));
}

// The entry window opened: its showing, whatever places the program reads
// while the window manager frames it, is no move of the user's, and marks
// nothing; the account keeps the place it shows at.
TEST_F(WindowPlacesOnXServer, OpeningTheEntryWindowMarksNothing)
{
    ASSERT_TRUE(start());
    shown("Fenetre1");
    ASSERT_TRUE(program.tell("entry"));
    const Placed entry = shown("wSaisie");
    EXPECT_FALSE(accountMarked());
    const auto ended = program.terminate(0);
    ASSERT_TRUE(ended) << ended.message();

    Account saved;
    ASSERT_EQ(AccountDocument::fromBytes(ScopedEnvironment::readFile(document), saved).status, DocumentStatus::Read);
    EXPECT_EQ(QPoint(saved.SaisieLeft, saved.SaisieTop), entry.place.topLeft());
}

// The account window maximised and back, the statistics closed maximised,
// the entry window put full screen and back, each by the window manager as
// a user asks it: none marks the account, and the quit's save writes each
// where it stood while normal, whichever the window manager tells first, the
// window's new size or its state.
TEST_F(WindowPlacesOnXServer, WindowsMaximisedOrFullScreenAreSavedWhereTheyStoodWhileNormal)
{
    ASSERT_TRUE(start());
    const Placed account = shown("Fenetre1");
    EXPECT_NE(setByTheWindowManager(account, "Fenetre1", WindowState::Maximised, true).place, account.place);
    EXPECT_EQ(setByTheWindowManager(account, "Fenetre1", WindowState::Maximised, false).place, account.place);

    ASSERT_TRUE(program.tell("statistics"));
    const Placed statistics = shown("WStatResult");
    EXPECT_NE(setByTheWindowManager(statistics, "WStatResult", WindowState::Maximised, true).place,
              statistics.place);
    ASSERT_TRUE(program.tell("close-window WStatResult"));

    ASSERT_TRUE(program.tell("entry"));
    const Placed entry = shown("wSaisie");
    EXPECT_NE(setByTheWindowManager(entry, "wSaisie", WindowState::FullScreen, true).place, entry.place);
    EXPECT_FALSE(accountMarked()) << "full screen";
    EXPECT_EQ(setByTheWindowManager(entry, "wSaisie", WindowState::FullScreen, false).place, entry.place);
    EXPECT_FALSE(accountMarked()) << "back from full screen";
    const auto ended = program.terminate(0);
    ASSERT_TRUE(ended) << ended.message();

    Account saved;
    ASSERT_EQ(AccountDocument::fromBytes(ScopedEnvironment::readFile(document), saved).status, DocumentStatus::Read);
    EXPECT_EQ(QRect(saved.windowLeft, saved.windowTop, saved.windowWidth, saved.windowHeight),
              account.place.adjusted(0, 0, 0, -account.menu));
    EXPECT_EQ(QRect(saved.wStatistiquesLeft, saved.wStatistiquesTop, saved.wStatistiquesWidth,
                    saved.wStatistiquesHeight),
              statistics.place.adjusted(0, 0, 0, -statistics.menu));
    EXPECT_EQ(QPoint(saved.SaisieLeft, saved.SaisieTop), entry.place.topLeft());
}
