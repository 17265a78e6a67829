// Every window whose place and size a document or the preferences keep opens
// within the screen, whatever they hold, and the account keeps the place it
// opened at: a document that keeps sizes no screen shows opens its windows
// at the screen's size, and is saved so.
#include "OpenedDocumentsFixture.h"

#include "app/SettingsStore.h"
#include "automatic/SaisieAutoAnnee.h"
#include "automatic/SaisieAutoMois.h"
#include "automatic/WAutoAnnee.h"
#include "automatic/WAutoMois.h"
#include "budget/ContentGeometry.h"
#include "budget/DetailStat.h"
#include "budget/WBudget.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "entry/wSaisie.h"
#include "preferences/Preferences.h"
#include "statistics/WStatResult.h"
#include "support/FileBytes.h"
#include "widgets/ScreenArea.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace windowtests;

namespace {

// Within the area as the account window is kept within it: its sides within
// the area's, its top at least 23 points (a title bar) below the area's, at
// most the area's height less 23 high, its bottom at most 23 points below the
// area's.
::testing::AssertionResult liesWithin(const QRect &window, const QRect &area)
{
    const bool within = window.left() >= area.left() && window.right() <= area.right()
                        && window.top() >= area.top() + 23 && window.height() <= area.height() - 23
                        && window.bottom() <= area.bottom() + 23;
    if (within)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window at " << window.x() << "," << window.y() << " "
                                         << window.width() << "x" << window.height() << " leaves the area "
                                         << area.x() << "," << area.y() << " " << area.width() << "x"
                                         << area.height();
}

QRect contentPlace(int left, int top, int width, int height, const QMainWindow *window)
{
    return QRect(left, top, width, height + ContentGeometry::menuBarHeight(window));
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
};

const QMainWindow *mainWindow(const QWidget *window)
{
    return qobject_cast<const QMainWindow *>(window);
}

const WindowCase kWindows[] = {
    {"statistics",
     [](Fenetre1 *account) -> QWidget * {
         account->CalculStatistiques_Action();
         return WStatResult::existing();
     },
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.wStatistiquesLeft, a.wStatistiquesTop, a.wStatistiquesWidth, a.wStatistiquesHeight,
                             mainWindow(window));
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
     }},
    {"budget",
     [](Fenetre1 *account) -> QWidget * {
         account->CalculBudget_Action();
         return WBudget::existing();
     },
     // The window opens at its narrowest: the width kept waits for OK or
     // its closing, and is never read.
     [](const Account &a, const QWidget *window) {
         return contentPlace(a.wBudgetLeft, a.wBudgetTop, window->width(), a.wBudgetHeight, mainWindow(window));
     }},
    {"monthly list",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoMois_Action();
         return WAutoMois::existing();
     },
     [](const Account &a, const QWidget *) {
         return QRect(a.wAutoMoisLeft, a.wAutoMoisTop, a.wAutoMoisWidth, a.wAutoMoisHeight);
     }},
    {"yearly list",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoAnnee_Action();
         return WAutoAnnee::existing();
     },
     [](const Account &a, const QWidget *) {
         return QRect(a.wAutoAnneeLeft, a.wAutoAnneeTop, a.wAutoAnneeWidth, a.wAutoAnneeHeight);
     }},
    {"monthly entry",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoMois_Action();
         QTest::mouseClick(WAutoMois::existing()->Boutonsaisie(), Qt::LeftButton);
         return SaisieAutoMois::existing();
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieAutoMensLeft, a.SaisieAutoMensTop), window->size());
     }},
    {"yearly entry",
     [](Fenetre1 *account) -> QWidget * {
         account->OpAutoAnnee_Action();
         QTest::mouseClick(WAutoAnnee::existing()->Boutonsaisie(), Qt::LeftButton);
         return SaisieAutoAnnee::existing();
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieAutoAnneeLeft, a.SaisieAutoAnneeTop), window->size());
     }},
    {"operation entry",
     [](Fenetre1 *account) -> QWidget * {
         account->Boutonsaisie_Pressed();
         return entryWindowOf(account);
     },
     [](const Account &a, const QWidget *window) {
         return QRect(QPoint(a.SaisieLeft, a.SaisieTop), window->size());
     }},
};

class WindowsOnScreenTest : public OpenedDocumentsTest
{
protected:
    void TearDown() override
    {
        if (DetailStat *detail = DetailStat::existing())
            detail->close();
        if (Preferences *preferences = Preferences::existing())
            preferences->close();
        OpenedDocumentsTest::TearDown();
    }

    // A document of the test's account whose every kept place, size and
    // splitter of another window is that value.
    QString documentKeeping(int value)
    {
        Account &a = account();
        for (int *kept :
             {&a.SaisieLeft, &a.SaisieTop, &a.SaisieAutoMensLeft, &a.SaisieAutoMensTop, &a.SaisieAutoAnneeLeft,
              &a.SaisieAutoAnneeTop, &a.wAutoMoisLeft, &a.wAutoMoisTop, &a.wAutoMoisWidth, &a.wAutoMoisHeight,
              &a.wAutoAnneeLeft, &a.wAutoAnneeTop, &a.wAutoAnneeWidth, &a.wAutoAnneeHeight, &a.wStatistiquesLeft,
              &a.wStatistiquesTop, &a.wStatistiquesWidth, &a.wStatistiquesHeight, &a.wDetailStatLeft,
              &a.wDetailStatTop, &a.wDetailStatWidth, &a.wDetailStatHeight, &a.wBudgetLeft, &a.wBudgetTop,
              &a.wBudgetWidth, &a.wBudgetHeight, &a.wStatistiquesMiddle, &a.wBudgetMiddle})
            *kept = value;
        const QString path = folder.filePath(QStringLiteral("Kept %1.tvr").arg(value));
        EXPECT_TRUE(testfiles::writeFile(path, DocumentWriter::wholeDocument(a)));
        return path;
    }
};

const int kStoredValues[] = {1000, 16384, 99999999, -5};

TEST_F(WindowsOnScreenTest, EveryWindowOfADocumentOpensWithinTheScreenAndIsKeptSo)
{
    const QRect area = ScreenArea::first();
    ASSERT_LT(area.width(), 1000) << "the screen must be smaller than the sizes kept";
    for (const int value : kStoredValues) {
        Fenetre1 *opened = open(documentKeeping(value));
        for (const WindowCase &c : kWindows) {
            SCOPED_TRACE(testing::Message() << c.name << ", kept " << value);
            QWidget *window = c.open(opened);
            ASSERT_NE(window, nullptr);
            settle();
            EXPECT_TRUE(liesWithin(window->geometry(), area));
            EXPECT_EQ(c.kept(*opened->account(), window), window->geometry())
                << "the account keeps the place the window opened at";
        }
        // The splitters stay within the windows they divide.
        const Account &kept = *opened->account();
        EXPECT_LE(kept.wStatistiquesMiddle, kept.wStatistiquesHeight - 200) << value;
        EXPECT_LE(kept.wBudgetMiddle, kept.wBudgetHeight - 200) << value;
        // Saved with the places the windows opened at.
        opened->account()->setBmodif(true);
        opened->FileSave_Action();
        Account saved;
        ASSERT_EQ(AccountDocument::fromBytes(testfiles::readFile(opened->account()->myFile), saved,
                                             {clock.today(), area})
                      .status,
                  DocumentStatus::Read);
        EXPECT_LE(saved.wStatistiquesHeight, area.height());
        EXPECT_LE(saved.wStatistiquesWidth, area.width());
        EXPECT_LE(saved.wDetailStatWidth, area.width());
        EXPECT_LE(saved.wAutoMoisWidth, area.width());
        delete opened;
        settle();
    }
}

TEST_F(WindowsOnScreenTest, ThePreferencesDialogOpensWithinTheScreenWhereverTheFileKeptIt)
{
    const QRect area = ScreenArea::first();
    for (const int value : kStoredValues) {
        SCOPED_TRACE(value);
        routines::gPrefsTop = value;
        routines::gPrefsLeft = value;
        Preferences *preferences = Preferences::instance();
        preferences->show();
        settle();
        EXPECT_TRUE(liesWithin(preferences->geometry(), area));
        preferences->close();
        settle();
    }
}


// An ordinary document opens its windows where it kept them, at least at
// their minimum sizes; a window that passes the screen's edge (the wider ones
// of the household sample on this 800-pixel screen) moves only as far as it.
TEST_F(WindowsOnScreenTest, AnOrdinaryDocumentsWindowsOpenWhereItKeptThem)
{
    const QRect area = ScreenArea::first();
    const QString path = folder.filePath(QStringLiteral("household.tvr"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLIVOR_SOURCE_DIR "/tests/exchange/data/household.tvr"), path));
    Fenetre1 *opened = open(path);
    Account document;
    ASSERT_EQ(AccountDocument::fromBytes(testfiles::readFile(path), document, {clock.today(), area}).status,
              DocumentStatus::Read);
    QStringList moved;
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.name);
        QWidget *window = c.open(opened);
        ASSERT_NE(window, nullptr);
        settle();
        const QRect kept = c.kept(document, window);
        const QRect shown = window->geometry();
        EXPECT_EQ(shown.size(), kept.size().expandedTo(window->minimumSize()));
        EXPECT_EQ(shown.top(), kept.top());
        if (shown.left() != kept.left()) {
            moved << QString::fromLatin1(c.name);
            EXPECT_EQ(window->frameGeometry().right(), area.right()) << "moved only as far as the screen's edge";
        }
    }
    // 750 wide from 50 or 60, with their frames: 800 pixels and more.
    EXPECT_EQ(moved, QStringList({"statistics detail", "budget", "monthly list", "yearly list"}));
}

} // namespace
