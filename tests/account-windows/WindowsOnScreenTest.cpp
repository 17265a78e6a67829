// Every window whose place and size a document or the preferences keep opens
// with its whole frame within the screen it opens on, whatever they hold, and
// the account keeps the place it opened at: a document that keeps sizes no
// screen shows opens its windows at the screen's size, is saved so, and
// reopens the same way. Run on two screens side by side: the smallest on
// which every window lies whole (800 x 600) and a large one at its right;
// once on the offscreen platform, whose frames are thin borders, and once
// on an X server with a window manager, whose frames are its own, and where
// each window is mapped once, at the place and size it opens at.
#include "OpenedDocumentsFixture.h"

#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget-windows/ContentGeometry.h"
#include "budget-windows/DetailStat.h"
#include "budget-windows/WBudget.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "entry-windows/wSaisie.h"
#include "preferences-windows/Preferences.h"
#include "settings/SettingsStore.h"
#include "statistics-windows/WStatResult.h"
#include "support/FileBytes.h"
#ifdef TALLIVOR_WINDOWS_ON_X_SERVER
#include "support/FramePlaces.h"
#include "support/XServerSupport.h"
#endif

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <limits>

using namespace windowtests;

namespace {

const QRect kSmallScreen(0, 0, 800, 600);
const QRect kLargeScreen(800, 0, 1920, 1080);

// The window's frame: its client area and the margins the window system
// draws around it (QWidget::frameGeometry() can lag behind them).
QRect frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return window->geometry().marginsAdded(handle ? handle->frameMargins() : QMargins());
}

::testing::AssertionResult frameWithin(const QWidget *window, const QRect &area)
{
    const QRect frame = frameOf(window);
    if (area.contains(frame))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame at " << frame.x() << "," << frame.y() << " "
                                         << frame.width() << "x" << frame.height() << " leaves the area "
                                         << area.x() << "," << area.y() << " " << area.width() << "x"
                                         << area.height();
}

QRect contentPlace(int left, int top, int width, int height, const QMainWindow *window)
{
    return QRect(left, top, width, height + ContentGeometry::menuBarHeight(window));
}

const QMainWindow *mainWindow(const QWidget *window)
{
    return qobject_cast<const QMainWindow *>(window);
}

wSaisie *entryWindowOf(const Fenetre1 *account)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *entry = qobject_cast<wSaisie *>(widget);
        if (entry && entry->isVisible() && entry->host() == account)
            return entry;
    }
    return nullptr;
}

struct WindowCase
{
    const char *name;
    // Opens the window for that account window.
    std::function<QWidget *(Fenetre1 *)> open;
    // The place and size the account keeps for it, as the window's client
    // area.
    std::function<QRect(const Account &, const QWidget *)> kept;
    // Its controls that lie farthest from its top left.
    std::function<QList<QWidget *>(QWidget *)> farControls;
};

QList<QWidget *> controlsNamed(QWidget *window, std::initializer_list<const char *> names)
{
    QList<QWidget *> controls;
    for (const char *name : names)
        controls << window->findChild<QWidget *>(QString::fromLatin1(name));
    return controls;
}

const WindowCase kWindows[] = {
    {"account",
     [](Fenetre1 *account) -> QWidget * { return account; },
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.windowLeft, a.windowTop, a.windowWidth, a.windowHeight, mainWindow(window));
     },
     [](QWidget *window) { return controlsNamed(window, {"ListOperation"}); }},
    {"statistics",
     [](Fenetre1 *account) -> QWidget * {
         account->CalculStatistiques_Action();
         return WStatResult::existing();
     },
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.wStatistiquesLeft, a.wStatistiquesTop, a.wStatistiquesWidth, a.wStatistiquesHeight,
                             mainWindow(window));
     },
     [](QWidget *window) {
         return controlsNamed(window, {"PushButtonTodayFin", "GraphiqueCredit"});
     }},
    {"statistics detail",
     [](Fenetre1 *account) -> QWidget * {
         DetailStat *window = DetailStat::instance();
         window->Get(account, 1, account->account()->ledger()->rowCount(), QStringLiteral("Food"),
                     StatDetail::CategoryKind);
         window->showInFront();
         return window;
     },
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.wDetailStatLeft, a.wDetailStatTop, a.wDetailStatWidth, a.wDetailStatHeight,
                             mainWindow(window));
     },
     [](QWidget *window) { return controlsNamed(window, {"ListOpSel"}); }},
    {"budget",
     [](Fenetre1 *account) -> QWidget * {
         account->CalculBudget_Action();
         return WBudget::existing();
     },
     // The window opens at its narrowest: the width kept waits for OK or
     // its closing, and is never read.
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.wBudgetLeft, a.wBudgetTop, window->width(), a.wBudgetHeight, mainWindow(window));
     },
     [](QWidget *window) { return controlsNamed(window, {"PushButton1", "PushButton2", "TFcredit"}); }},
    {"monthly list",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoMois_Action();
         return WAutoMois::existing();
     },
     [](const Account &a, const QWidget *) {
         return QRect(a.wAutoMoisLeft, a.wAutoMoisTop, a.wAutoMoisWidth, a.wAutoMoisHeight);
     },
     [](QWidget *window) { return controlsNamed(window, {"ButtonSup"}); }},
    {"yearly list",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoAnnee_Action();
         return WAutoAnnee::existing();
     },
     [](const Account &a, const QWidget *) {
         return QRect(a.wAutoAnneeLeft, a.wAutoAnneeTop, a.wAutoAnneeWidth, a.wAutoAnneeHeight);
     },
     [](QWidget *window) { return controlsNamed(window, {"ButtonSup"}); }},
    {"monthly entry",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoMois_Action();
         QTest::mouseClick(WAutoMois::existing()->Boutonsaisie(), Qt::LeftButton);
         return SaisieAutoMois::existing();
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieAutoMensLeft, a.SaisieAutoMensTop), window->size());
     },
     [](QWidget *window) { return controlsNamed(window, {"PushButton1", "PushButton2"}); }},
    {"yearly entry",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoAnnee_Action();
         QTest::mouseClick(WAutoAnnee::existing()->Boutonsaisie(), Qt::LeftButton);
         return SaisieAutoAnnee::existing();
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieAutoAnneeLeft, a.SaisieAutoAnneeTop), window->size());
     },
     [](QWidget *window) { return controlsNamed(window, {"PushButton1", "PushButton2"}); }},
    {"operation entry",
     [](Fenetre1 *account) -> QWidget * {
         account->Boutonsaisie_Pressed();
         return entryWindowOf(account);
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieLeft, a.SaisieTop), window->size());
     },
     [](QWidget *window) { return controlsNamed(window, {"BouttonOK", "EcritOpMens"}); }},
};

// Every control can be reached: it lies within the window, or the window's
// content scrolls to show it whole.
::testing::AssertionResult reachable(QWidget *window, QWidget *control)
{
    if (!control)
        return ::testing::AssertionFailure() << "no such control";
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        if (auto *scroll = qobject_cast<QScrollArea *>(main->centralWidget())) {
            const QRect inContent(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
            scroll->ensureVisible(inContent.center().x(), inContent.center().y(), inContent.width() / 2 + 1,
                                  inContent.height() / 2 + 1);
        }
    }
    const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
    if (window->rect().contains(shown))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qPrintable(control->objectName()) << " lies at " << shown.x() << ","
                                         << shown.y() << " " << shown.width() << "x" << shown.height()
                                         << ", outside the window's " << window->width() << "x"
                                         << window->height();
}

#ifdef TALLIVOR_WINDOWS_ON_X_SERVER
// The frames as the X server tells them, from the first test on.
FramePlaces &frames()
{
    static FramePlaces places;
    return places;
}
#endif

// Waits until the window shows as a user sees it: on an X server, framed and
// placed by the window manager, and moved by it wherever the program asked
// it since (a window fitted again to its real frame).
void waitUntilShown(QWidget *window)
{
#ifdef TALLIVOR_WINDOWS_ON_X_SERVER
    EXPECT_TRUE(waitForFrame(window));
    EXPECT_TRUE(waitForWindowManager());
    // Mapped once at its place and size: the window manager never moved
    // it, nor changed its size, once it showed. The program sees it where
    // it is, which is what the account keeps.
    const QList<QRect> places = frames().placesOf(window->winId());
    EXPECT_EQ(places.size(), 1) << "the frame took " << qPrintable(FramePlaces::described(places));
    if (!places.isEmpty()) {
        EXPECT_EQ(places.last(), frameOf(window));
    }
#else
    (void)window;
#endif
    settle();
}

class WindowsOnScreenTest : public OpenedDocumentsTest
{
protected:
    void SetUp() override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "run by ctest, on the screens its CMakeLists.txt gives";
        ASSERT_EQ(screens.at(0)->availableGeometry(), kSmallScreen);
        ASSERT_EQ(screens.at(1)->availableGeometry(), kLargeScreen);
#ifdef TALLIVOR_WINDOWS_ON_X_SERVER
        ASSERT_TRUE(frames().connected());
#endif
        OpenedDocumentsTest::SetUp();
    }

    void TearDown() override
    {
        closeWindowsOfAccounts();
        if (Preferences *preferences = Preferences::existing())
            preferences->close();
        OpenedDocumentsTest::TearDown();
    }

    // Every window but the accounts', so that the next opening of each is
    // its first showing.
    static void closeWindowsOfAccounts()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !qobject_cast<Fenetre1 *>(window))
                window->close();
        }
        settle();
    }

    // A document of the test's account whose account window is kept at
    // window, and every other window at place with that size.
    // A place as the document stores it: its left, top, width and height,
    // any of which may be as large as an int holds (a QRect of those would
    // overflow computing its right edge).
    struct PlaceAsStored
    {
        int x, y, width, height;
        PlaceAsStored(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
        PlaceAsStored(const QRect &r) : PlaceAsStored(r.x(), r.y(), r.width(), r.height()) {}
    };

    QString documentKeeping(const QString &name, const PlaceAsStored &window, const PlaceAsStored &place)
    {
        Account &a = account();
        a.windowLeft = window.x;
        a.windowTop = window.y;
        a.windowWidth = window.width;
        a.windowHeight = window.height;
        for (int *left : {&a.SaisieLeft, &a.SaisieAutoMensLeft, &a.SaisieAutoAnneeLeft, &a.wAutoMoisLeft,
                          &a.wAutoAnneeLeft, &a.wStatistiquesLeft, &a.wDetailStatLeft, &a.wBudgetLeft})
            *left = place.x;
        for (int *top : {&a.SaisieTop, &a.SaisieAutoMensTop, &a.SaisieAutoAnneeTop, &a.wAutoMoisTop,
                         &a.wAutoAnneeTop, &a.wStatistiquesTop, &a.wDetailStatTop, &a.wBudgetTop})
            *top = place.y;
        for (int *width :
             {&a.wAutoMoisWidth, &a.wAutoAnneeWidth, &a.wStatistiquesWidth, &a.wDetailStatWidth, &a.wBudgetWidth})
            *width = place.width;
        for (int *height : {&a.wAutoMoisHeight, &a.wAutoAnneeHeight, &a.wStatistiquesHeight,
                            &a.wDetailStatHeight, &a.wBudgetHeight, &a.wStatistiquesMiddle, &a.wBudgetMiddle})
            *height = place.height;
        const QString path = folder.filePath(name + QStringLiteral(".tvr"));
        EXPECT_TRUE(testfiles::writeFile(path, DocumentWriter::wholeDocument(a)));
        return path;
    }

    // Opens every window of the document, each checked by check; returns
    // where each opened.
    QList<QRect> openEveryWindow(const QString &path,
                                 const std::function<void(const WindowCase &, QWidget *, const Account &)> &check)
    {
        Fenetre1 *opened = open(path);
        QList<QRect> places;
        for (const WindowCase &c : kWindows) {
            SCOPED_TRACE(c.name);
            QWidget *window = c.open(opened);
            if (!window) {
                ADD_FAILURE() << "not opened";
                places << QRect();
                continue;
            }
            waitUntilShown(window);
            check(c, window, *opened->account());
            places << window->geometry();
        }
        closeWindowsOfAccounts();
        return places;
    }

    // Saves the account of the last document opened.
    void saveLastOpened()
    {
        Fenetre1 *opened = windows.last();
        opened->account()->setBmodif(true);
        opened->FileSave_Action();
        delete opened;
        settle();
    }
};

// Far and huge places: off every screen, larger than any, negative. Each
// window takes the screen that holds its kept top left (or the first), at
// most that screen's size, its whole frame on it; the account keeps that
// place, saves it, and the saved document reopens every window there.
TEST_F(WindowsOnScreenTest, EveryWindowOfADocumentOpensWithItsFrameWithinTheScreenAndIsKeptSo)
{
    const struct
    {
        int place;
        int size;
        QRect screen;
    } kept[] = {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), kSmallScreen},
                {99999999, 99999999, kSmallScreen},
                {16384, 16384, kSmallScreen},
                {-5, -5, kSmallScreen},
                {1000, 1000, kLargeScreen},
                {1000, 99999999, kLargeScreen}};
    for (const auto &k : kept) {
        SCOPED_TRACE(testing::Message() << "kept at " << k.place << ", " << k.size << " large");
        const PlaceAsStored far(k.place, k.place, k.size, k.size);
        const QString path = documentKeeping(QStringLiteral("Kept %1 %2").arg(k.place).arg(k.size), far, far);
        const QList<QRect> first = openEveryWindow(path, [&k](const WindowCase &c, QWidget *window,
                                                              const Account &account) {
            EXPECT_TRUE(frameWithin(window, k.screen));
            EXPECT_EQ(c.kept(account, window), window->geometry()) << "the account keeps where it opened";
            for (QWidget *control : c.farControls(window))
                EXPECT_TRUE(reachable(window, control));
        });
        saveLastOpened();
        const QList<QRect> again = openEveryWindow(path, [](const WindowCase &, QWidget *, const Account &) {});
        EXPECT_EQ(again, first) << "reopened the same way";
    }
}

// An ordinary document (the household sample) on the smallest screen: a
// window that fits where it was kept opens there at its kept size; one that
// does not moves only as far as the screen's edge, and one wider or taller
// than the screen takes the screen's width or height.
TEST_F(WindowsOnScreenTest, AnOrdinaryDocumentsWindowsOpenWhereItKeptThemAsFarAsTheScreenAllows)
{
    const QString path = folder.filePath(QStringLiteral("household.tvr"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_SOURCE_DIR "/tests/exchange/data/household.tvr"), path));
    Account document;
    ASSERT_EQ(AccountDocument::fromBytes(testfiles::readFile(path), document).status, DocumentStatus::Read);
    QStringList narrowed;
    QStringList shortened;
    QStringList moved;
    openEveryWindow(path, [&](const WindowCase &c, QWidget *window, const Account &) {
        EXPECT_TRUE(frameWithin(window, kSmallScreen));
        const QRect shown = window->geometry();
        const QRect frame = frameOf(window);
        const QSize frameRoom = frame.size() - shown.size();
        const QRect kept = c.kept(document, window);
        const QSize wanted = kept.size().expandedTo(window->minimumSize());
        if (wanted.width() + frameRoom.width() <= kSmallScreen.width()) {
            EXPECT_EQ(shown.width(), wanted.width());
        } else {
            narrowed << QString::fromLatin1(c.name);
            EXPECT_EQ(frame.width(), kSmallScreen.width());
        }
        if (wanted.height() + frameRoom.height() <= kSmallScreen.height()) {
            EXPECT_EQ(shown.height(), wanted.height());
        } else {
            shortened << QString::fromLatin1(c.name);
            EXPECT_EQ(frame.height(), kSmallScreen.height());
        }
        if (shown.topLeft() != kept.topLeft()) {
            moved << QString::fromLatin1(c.name);
            EXPECT_TRUE(frame.right() == kSmallScreen.right() || frame.bottom() == kSmallScreen.bottom())
                << "moved only as far as the screen's edge";
        }
        for (QWidget *control : c.farControls(window))
            EXPECT_TRUE(reachable(window, control));
    });
    // 750 wide and more from 20 to 60, with their frames; the statistics and
    // the budget taller than 600.
    EXPECT_EQ(narrowed, QStringList({"account"}));
    EXPECT_EQ(shortened, QStringList({"statistics", "budget"}));
    EXPECT_EQ(moved, QStringList({"account", "statistics", "statistics detail", "budget", "monthly list",
                                  "yearly list"}));
}

// A window kept on the second screen reopens there, where it was kept.
TEST_F(WindowsOnScreenTest, AWindowKeptOnTheSecondScreenReopensThere)
{
    const QRect window(900, 60, 800, 400);
    const QRect others(1000, 100, 760, 720);
    const QString path = documentKeeping(QStringLiteral("Second screen"), window, others);
    openEveryWindow(path, [&others](const WindowCase &c, QWidget *opened, const Account &) {
        EXPECT_TRUE(frameWithin(opened, kLargeScreen));
        EXPECT_EQ(opened->geometry().topLeft(), c.name == QStringLiteral("account") ? QPoint(900, 60)
                                                                                     : others.topLeft());
    });
}

TEST_F(WindowsOnScreenTest, ThePreferencesDialogOpensWithItsFrameWithinTheScreenWhereverTheFileKeptIt)
{
    const struct
    {
        int left, top;
        QRect screen;
        QPoint opened;
    } kept[] = {{99999999, 99999999, kSmallScreen, QPoint()},
                {-5, -5, kSmallScreen, QPoint()},
                {20, 50, kSmallScreen, QPoint(20, 50)},
                {1000, 100, kLargeScreen, QPoint(1000, 100)}};
    for (const auto &k : kept) {
        SCOPED_TRACE(k.left);
        routines::gPrefsTop = k.top;
        routines::gPrefsLeft = k.left;
        Preferences *preferences = Preferences::instance();
        waitUntilShown(preferences);
        EXPECT_TRUE(frameWithin(preferences, k.screen));
        if (!k.opened.isNull()) {
            EXPECT_EQ(preferences->geometry().topLeft(), k.opened);
        }
        EXPECT_EQ(QPoint(routines::gPrefsLeft, routines::gPrefsTop), preferences->geometry().topLeft());
        for (const char *button : {"ButtonOK", "ButtonAnnuler"})
            EXPECT_TRUE(reachable(preferences, preferences->findChild<QWidget *>(QString::fromLatin1(button))));
        preferences->close();
        settle();
    }
}

} // namespace
