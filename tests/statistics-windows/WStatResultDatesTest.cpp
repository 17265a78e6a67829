// Binding the statistics window to an account, and choosing its period.
#include "StatisticsWindowFixture.h"

#include "account-windows/Fenetre1.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using statfixtures::op;

namespace {

QStringList range(int first, int last)
{
    QStringList texts;
    for (int value = first; value <= last; ++value)
        texts << QString::number(value);
    return texts;
}

} // namespace

TEST_F(StatisticsWindowTest, AccountCommandOpensOneWindowTitledAfterTheLastAccount)
{
    QPointer<Fenetre1> savings = new Fenetre1;
    QPointer<Fenetre1> current = new Fenetre1;
    savings->setWindowTitle("Savings.tvr");
    current->setWindowTitle("Current.tvr");
    fixtures::load(*savings->account(), statfixtures::smallLedger(), 1);
    fixtures::load(*current->account(), {op("01/02/2024", "CB", "Rent", "Home", "7.00"),
                                         op("02/02/2024", "CB", "Rent", "Home", "8.00")},
                   1);
    savings->show();
    current->show();

    savings->CalculStatistiques_Action();
    // A ledger already in date order is not sorted again, nor marked modified.
    EXPECT_FALSE(savings->account()->bmodif());
    WStatResult *window = WStatResult::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Statistics - Savings.tvr");
    EXPECT_EQ(window->computationCount(), 1);
    EXPECT_EQ(window->TotalDebit(), 510.40);

    current->CalculStatistiques_Action();
    EXPECT_EQ(WStatResult::existing(), window);
    EXPECT_EQ(window->windowTitle(), "Statistics - Current.tvr");
    current->CalculStatistiques_Action();
    EXPECT_EQ(window->windowTitle(), "Statistics - Current.tvr");
    EXPECT_EQ(window->computationCount(), 3);
    EXPECT_EQ(window->TotalDebit(), 15.00);
    EXPECT_EQ(shownAlert(), QString());

    // Left minimised, the window comes back up with the next command.
    window->showMinimized();
    settle();
    ASSERT_TRUE(window->isMinimized());
    savings->CalculStatistiques_Action();
    EXPECT_EQ(WStatResult::existing(), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Statistics - Savings.tvr");

    // Closing any account window closes the statistics, whatever they show.
    savings->close();
    settle();
    EXPECT_EQ(WStatResult::existing(), nullptr);
    delete current.data();
    settle();
}

TEST_F(StatisticsWindowTest, TheMenuCommandOfAnAccountWindowOpensTheStatistics)
{
    QPointer<Fenetre1> account = new Fenetre1;
    fixtures::load(*account->account(), statfixtures::smallLedger(), 1);
    // Sorted on the descriptions after the newest-first date order: the
    // command puts it back newest first.
    account->account()->TriParDateDown();
    account->account()->ListOperation_HeaderPressed(LedgerColumn::Description);
    account->show();
    MenuBar1::instance().updateMenus();
    ASSERT_TRUE(MenuBar1::CalculStatistiques()->isEnabled());
    MenuBar1::CalculStatistiques()->trigger();
    ASSERT_NE(WStatResult::existing(), nullptr);
    EXPECT_EQ(WStatResult::existing()->windowTitle(), "Statistics - " + routines::SansTitre());
    EXPECT_EQ(account->account()->TriListOperation(), -1);
    EXPECT_EQ(account->account()->ledger()->cell(0, LedgerColumn::Date), "02/03/2024");
    EXPECT_EQ(WStatResult::existing()->TotalDebit(), 510.40);
    account->account()->setBmodif(false);
    delete account.data();
    settle();
    EXPECT_EQ(WStatResult::existing(), nullptr);
}

TEST_F(StatisticsWindowTest, BindingShowsTheSharedPeriodAndListsTheYears)
{
    struct Case
    {
        const char *name;
        QString start;
        QString end;
        QString shown;
        QStringList years;
    };
    const Case cases[] = {
        {"as saved", "1/1/2024", "31/12/2024", "1/1/2024 - 31/12/2024", range(2024, 2025)},
        {"leading zeros", "05/03/2024", "09/09/2024", "5/3/2024 - 9/9/2024", range(2024, 2025)},
        {"an earlier start year", "5/3/2021", "20/11/2024", "5/3/2021 - 20/11/2024", range(2021, 2025)},
        // Out of the lists: brought to the nearest row; a year 0 is no start year.
        {"years past the list", "1/1/2024", "31/12/2030", "1/1/2024 - 31/12/2025", range(2024, 2025)},
        {"a start year of 0", "1/1/0", "31/12/2024", "1/1/2024 - 31/12/2024", range(2024, 2025)},
        {"a day the month lacks", "31/2/2024", "31/4/2024", "29/2/2024 - 30/4/2024", range(2024, 2025)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setPeriod(c.start, c.end);
        WStatResult *window = open(*host);
        EXPECT_EQ(periodShown(window), c.shown);
        EXPECT_EQ(menuRows(window->PopAnneeDeb()), c.years);
        EXPECT_EQ(menuRows(window->PopAnneeFin()), c.years);
        EXPECT_EQ(menuRows(window->PopMoisDeb()), range(1, 12));
        // The period shared from now on: what the menus show, no leading zeros.
        EXPECT_EQ(statfixtures::period(c.shown.section(" - ", 0, 0), c.shown.section(" - ", 1, 1)),
                  Statistics::Period::fromSettings());
        EXPECT_EQ(window->computationCount(), 1);
        closeStatistics();
        dismissAlert();
    }
}

TEST_F(StatisticsWindowTest, NothingIsComputedBeforeTheWindowIsBound)
{
    WStatResult *window = WStatResult::instance();
    EXPECT_EQ(menuRows(window->PopJourDeb()), range(1, 31));
    EXPECT_EQ(window->PopJourDeb()->currentIndex(), 0);
    EXPECT_EQ(window->PopMoisFin()->currentIndex(), 0);
    window->PopMoisDeb()->setCurrentIndex(1);
    EXPECT_EQ(window->PopJourDeb()->count(), 29); // February of a year read as 0
    EXPECT_EQ(window->computationCount(), 0);
    EXPECT_EQ(window->ListResultatCategory()->model()->rowCount(), 0);
    EXPECT_EQ(Statistics::Period::fromSettings(), statfixtures::period("1/1/2024", "31/12/2024"));
    // Closing a window never bound touches no period.
    window->close();
    settle();
    EXPECT_EQ(Statistics::Period::fromSettings(), statfixtures::period("1/1/2024", "31/12/2024"));
}

TEST_F(StatisticsWindowTest, RebindingComputesOnceAndLeavesNoStaleAlert)
{
    WStatResult *window = open(*host);
    StatisticsHost other(QStringLiteral("Other.tvr"));
    fixtures::load(*other.account(), {op("10/06/2024", "CB", "Rent", "Home", "1.00"),
                                      op("11/06/2024", "CB", "Rent", "Home", "2.00")},
                   1);
    window->Get(&other);
    EXPECT_EQ(window->computationCount(), 2);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(window->windowTitle(), "Statistics - Other.tvr");
    EXPECT_EQ(window->TotalDebit(), 3.00);
    EXPECT_EQ(periodShown(window), "1/1/2024 - 31/12/2024");
}

TEST_F(StatisticsWindowTest, AMonthOrYearChangeRebuildsItsSideDaysAndComputesOnce)
{
    setPeriod("31/1/2024", "15/12/2024");
    WStatResult *window = open(*host);
    ASSERT_EQ(window->computationCount(), 1);

    window->PopMoisDeb()->setCurrentIndex(1); // February 2024
    EXPECT_EQ(menuRows(window->PopJourDeb()), range(1, 29));
    EXPECT_EQ(window->PopJourDeb()->currentText(), "29");
    EXPECT_EQ(window->computationCount(), 2);
    EXPECT_EQ(routines::StatMoisDebut, "2");
    EXPECT_EQ(routines::StatJourDebut, "29");

    window->PopAnneeDeb()->setCurrentIndex(1); // February 2025: 28 days
    EXPECT_EQ(window->PopJourDeb()->currentText(), "28");
    EXPECT_EQ(window->computationCount(), 3);
    window->PopAnneeDeb()->setCurrentIndex(0); // back to 2024: the 28th stays
    EXPECT_EQ(window->PopJourDeb()->count(), 29);
    EXPECT_EQ(window->PopJourDeb()->currentText(), "28");

    // A day changes no day list; the end's month only the end's.
    window->PopJourDeb()->setCurrentIndex(0);
    EXPECT_EQ(window->PopJourDeb()->count(), 29);
    window->PopMoisFin()->setCurrentIndex(3); // April: 30 days, the 15th stays
    EXPECT_EQ(window->PopJourFin()->count(), 30);
    EXPECT_EQ(window->PopJourFin()->currentText(), "15");
    EXPECT_EQ(window->PopJourDeb()->count(), 29);
    EXPECT_EQ(window->computationCount(), 6);
}

TEST_F(StatisticsWindowTest, TodaySelectsTheYearThenTheMonthThenTheDayAndComputesOnce)
{
    // The 31st, while the end shows a month of 30 days; today's year is after
    // every operation and yet listed.
    clock.setToday(QDate(2026, 3, 31));
    setPeriod("1/1/2024", "15/4/2024");
    WStatResult *window = open(*host);
    EXPECT_EQ(menuRows(window->PopAnneeFin()), range(2024, 2026));
    const int before = window->computationCount();

    QTest::mouseClick(window->PushButtonTodayFin(), Qt::LeftButton);
    EXPECT_EQ(periodShown(window), "1/1/2024 - 31/3/2026");
    EXPECT_EQ(window->computationCount(), before + 1);
    EXPECT_EQ(routines::statAnneeFin, "2026");
    EXPECT_EQ(routines::StatJourFin, "31");

    // Today again: nothing changes, nothing is computed.
    QTest::mouseClick(window->PushButtonTodayFin(), Qt::LeftButton);
    EXPECT_EQ(window->computationCount(), before + 1);

    QTest::mouseClick(window->PushButtonTodayDeb(), Qt::LeftButton);
    EXPECT_EQ(periodShown(window), "31/3/2026 - 31/3/2026");
    EXPECT_EQ(window->computationCount(), before + 2);
    EXPECT_FALSE(window->PushButtonTodayDeb()->isDefault());
}

TEST_F(StatisticsWindowTest, TheWheelStepsOneRowAndWrapsAround)
{
    setPeriod("1/1/2024", "31/12/2024");
    WStatResult *window = open(*host);
    const int before = window->computationCount();

    wheel(window->PopMoisFin(), 120); // from "12" to "1": January's days
    EXPECT_EQ(window->PopMoisFin()->currentText(), "1");
    EXPECT_EQ(window->PopAnneeFin()->currentText(), "2024");
    EXPECT_EQ(window->PopJourFin()->count(), 31);
    EXPECT_EQ(window->computationCount(), before + 1);

    wheel(window->PopMoisFin(), -120); // from "1" back to the last row
    EXPECT_EQ(window->PopMoisFin()->currentText(), "12");
    wheel(window->PopMoisFin(), 0);
    EXPECT_EQ(window->PopMoisFin()->currentText(), "12");
    wheel(window->PopMoisFin(), -600); // one row, however far the wheel turns
    EXPECT_EQ(window->PopMoisFin()->currentText(), "11");
    EXPECT_EQ(window->PopJourFin()->count(), 30);
    EXPECT_EQ(window->computationCount(), before + 3);

    wheel(window->PopAnneeDeb(), 120);
    wheel(window->PopAnneeDeb(), 120); // past the last year: the first
    EXPECT_EQ(window->PopAnneeDeb()->currentText(), "2024");
    EXPECT_EQ(window->PopJourDeb()->currentText(), "1");
}

TEST_F(StatisticsWindowTest, ARefusedPeriodEmptiesTheResultsUntilAnAcceptedOne)
{
    WStatResult *window = open(*host);
    ASSERT_EQ(rowsOf(window, 0).size(), 5);

    window->PopMoisFin()->setCurrentIndex(0); // 31 January: rows 0 to 3
    ASSERT_EQ(shownAlert(), QString());
    window->PopJourFin()->setCurrentIndex(0); // 1 January: one operation
    EXPECT_EQ(shownAlert(), Erreurs::erreur01());
    EXPECT_EQ(sounds.lines.last(), "sound Sosumi");
    EXPECT_TRUE(rowsOf(window, 0).isEmpty());
    EXPECT_TRUE(rowsOf(window, 1).isEmpty());
    EXPECT_TRUE(rowsOf(window, 2).isEmpty());
    EXPECT_EQ(window->TotalDebit(), 0);
    // The refused period is the shared one all the same.
    EXPECT_EQ(Statistics::Period::fromSettings(), statfixtures::period("1/1/2024", "1/1/2024"));

    window->PopMoisFin()->setCurrentIndex(11);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(rowsOf(window, 0).size(), 5);
    EXPECT_EQ(window->indexDebut(), 1);
    EXPECT_EQ(window->indexFin(), 7);

    // Every operation deleted while the window stays open: the next change
    // shows empty results, says nothing, and the shared period stays.
    const Statistics::Period before = Statistics::Period::fromSettings();
    host->account()->ledger()->setRows({});
    window->PopJourDeb()->setCurrentIndex(1);
    EXPECT_EQ(window->computationCount(), 5);
    EXPECT_TRUE(rowsOf(window, 0).isEmpty());
    EXPECT_TRUE(rowsOf(window, 1).isEmpty());
    EXPECT_EQ(window->TotalDebit(), 0);
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(Statistics::Period::fromSettings(), before);
}

TEST_F(StatisticsWindowTest, TheAccountKeepsThePlaceAsTheWindowMovesClosingThePeriodTooWithoutMarkingIt)
{
    Account &account = *host->account();
    account.wStatistiquesLeft = 0;
    account.wStatistiquesTop = 60;
    account.wStatistiquesWidth = 700;
    account.wStatistiquesHeight = 720;
    account.wStatistiquesMiddle = 350;
    WStatResult *window = open(*host);
    EXPECT_EQ(account.wStatistiquesLeft, 2) << "its frame's left edge at the screen's";
    EXPECT_EQ(window->categoryPage().barTop, 350);
    window->PopMoisFin()->setCurrentIndex(5);

    // A save made now writes where the window stands.
    window->setGeometry(QRect(QPoint(40, 20), QSize(760, window->height() + 30)));
    settle();
    EXPECT_EQ(QRect(account.wStatistiquesLeft, account.wStatistiquesTop, account.wStatistiquesWidth,
                    account.wStatistiquesHeight),
              QRect(40, 20, 760, 750));
    EXPECT_EQ(account.wStatistiquesMiddle, 350);
    EXPECT_FALSE(account.bmodif());

    window->close();
    settle();
    EXPECT_EQ(account.wStatistiquesWidth, 760);
    EXPECT_EQ(account.wStatistiquesHeight, 750);
    EXPECT_EQ(account.wStatistiquesMiddle, 350);
    EXPECT_FALSE(account.bmodif());
    EXPECT_EQ(Statistics::Period::fromSettings(), statfixtures::period("1/1/2024", "30/6/2024"));
}

// The window shown for one account, bound to another: what the other keeps
// is read before anything moves, so that the window's moves while it is
// being bound write none of the first account's values into it.
TEST_F(StatisticsWindowTest, RebindingReadsTheNewAccountsPlaceAndSplitterBeforeAnythingMoves)
{
    Account &first = *host->account();
    first.wStatistiquesLeft = 10;
    first.wStatistiquesTop = 20;
    first.wStatistiquesMiddle = 350;
    WStatResult *window = open(*host);
    ASSERT_EQ(window->categoryPage().barTop, 350);
    const QRect firstPlace(first.wStatistiquesLeft, first.wStatistiquesTop, first.wStatistiquesWidth,
                           first.wStatistiquesHeight);

    StatisticsHost other(QStringLiteral("Other.tvr"));
    fixtures::load(*other.account(), {op("10/06/2024", "CB", "Rent", "Home", "1.00"),
                                      op("11/06/2024", "CB", "Rent", "Home", "2.00")},
                   1);
    Account &second = *other.account();
    second.wStatistiquesLeft = 60;
    second.wStatistiquesTop = 40;
    second.wStatistiquesWidth = 700;
    second.wStatistiquesHeight = 700;
    second.wStatistiquesMiddle = 420;
    window->Get(&other);
    settle();
    EXPECT_EQ(window->categoryPage().barTop, 420);
    EXPECT_EQ(QRect(second.wStatistiquesLeft, second.wStatistiquesTop, second.wStatistiquesWidth,
                    second.wStatistiquesHeight),
              QRect(60, 40, 700, 700));
    EXPECT_EQ(second.wStatistiquesMiddle, 420);
    EXPECT_EQ(QRect(first.wStatistiquesLeft, first.wStatistiquesTop, first.wStatistiquesWidth,
                    first.wStatistiquesHeight),
              firstPlace);
    EXPECT_EQ(first.wStatistiquesMiddle, 350);
}

// A splitter as a document keeps it is the window's to bring within its
// height, as the window first opens for the account: measured against the
// height the document keeps (too low for it, it goes to its middle), then
// within the window's own bounds. The account keeps what the window shows
// from then on, as it keeps the window's place, and a second opening takes
// that as it is.
TEST_F(StatisticsWindowTest, ASplitterAsReadIsBroughtWithinTheWindowAsItFirstOpens)
{
    struct Case
    {
        const char *what;
        int height;
        int middle;
        int shown;
    };
    const Case cases[] = {
        {"within the window", 700, 350, 350},
        {"too low for the height kept: to its middle", 800, 650, 400},
        {"300 in a window 500 high", 500, 300, 300},
        {"250 in a window 300 high", 300, 250, 300},
        {"300 in a window -3,000 high", -3000, 300, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeStatistics();
        Account &account = *host->account();
        account.wStatistiquesLeft = 40;
        account.wStatistiquesTop = 20;
        account.wStatistiquesHeight = c.height;
        account.wStatistiquesMiddle = c.middle;
        account.wStatistiquesMiddleAsRead = true;
        WStatResult *window = open(*host);
        settle();
        EXPECT_EQ(window->categoryPage().barTop, c.shown);
        EXPECT_EQ(account.wStatistiquesMiddle, c.shown);
        EXPECT_FALSE(account.wStatistiquesMiddleAsRead);
        const QRect kept(account.wStatistiquesLeft, account.wStatistiquesTop, account.wStatistiquesWidth,
                         account.wStatistiquesHeight);

        // Closed and opened again unchanged: the same place and splitter.
        closeStatistics();
        EXPECT_EQ(account.wStatistiquesMiddle, c.shown);
        window = open(*host);
        settle();
        EXPECT_EQ(window->categoryPage().barTop, c.shown);
        EXPECT_EQ(QRect(account.wStatistiquesLeft, account.wStatistiquesTop, account.wStatistiquesWidth,
                        account.wStatistiquesHeight),
                  kept);
        EXPECT_FALSE(account.bmodif());
    }

    // A splitter the window kept is not measured again: a window made
    // shorter than its splitter allows keeps it at the height less 200.
    closeStatistics();
    Account &account = *host->account();
    account.wStatistiquesHeight = 700;
    account.wStatistiquesMiddle = 650;
    open(*host);
    settle();
    EXPECT_EQ(account.wStatistiquesMiddle, 500);
}
