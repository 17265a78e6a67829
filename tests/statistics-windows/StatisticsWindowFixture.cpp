/*
 * Builds the known state a statistics window test starts from, and detaches it afterwards. Setup
 * fills the global settings, installs a fixed clock and a recording sound output, then loads the
 * small ledger into a new host. Tests open the shared window instance on that host and read its
 * lists, menus and period back as plain strings to compare.
 */
#include "StatisticsWindowFixture.h"

#include "settings/SettingsStore.h"
#include "widgets/ErreurWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QWheelEvent>

void StatisticsWindowTest::SetUp()
{
    closeStatistics();
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    // Each list ends with an empty string that its count leaves out: four entries here, but a
    // count of 3. A test adding a category inserts it at index 3, before that last entry, and
    // raises the count.
    routines::ListeCategories = {"Food", "Home", "Car", QString()};
    routines::NbCategories = 3;
    routines::ListeNature = {"Cheque", "CB", "Transfer", QString()};
    routines::nbNature = 3;
    routines::ListeLibelles = {"Rent\tHome\tCheque\t500.00\t ", "Grocery\tFood\tCB\t \t ", QString()};
    routines::NbLibelles = 2;
    routines::gSonorisation = {"Glass", "Pop", "Tink", "Basso", "Ping", "Sosumi", "---"};
    setPeriod("1/1/2024", "31/12/2024");
    // The clock and the sounds are members of the fixture, so TearDown must unset both pointers
    // before the fixture is destroyed.
    Clock::set(&clock);
    SoundOutput::set(&sounds);
    QGuiApplication::clipboard()->clear();
    host = std::make_unique<StatisticsHost>(QStringLiteral("Savings.tvr"));
    fixtures::load(*host->account(), statfixtures::smallLedger(), 1);
}

void StatisticsWindowTest::TearDown()
{
    // The window goes before the host, whose address it received in Get().
    closeStatistics();
    host.reset();
    dismissAlert();
    settle();
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
}

void StatisticsWindowTest::closeStatistics()
{
    if (WStatResult *window = WStatResult::existing())
        window->close();
    settle();
}

void StatisticsWindowTest::setPeriod(const QString &start, const QString &end)
{
    statfixtures::period(start, end).toSettings();
}

WStatResult *StatisticsWindowTest::open(StatisticsHost &account)
{
    WStatResult *window = WStatResult::instance();
    window->show();
    window->Get(&account);
    return window;
}

QString StatisticsWindowTest::periodShown(const WStatResult *window)
{
    return window->PopJourDeb()->currentText() + u'/' + window->PopMoisDeb()->currentText() + u'/'
           + window->PopAnneeDeb()->currentText() + QStringLiteral(" - ") + window->PopJourFin()->currentText()
           + u'/' + window->PopMoisFin()->currentText() + u'/' + window->PopAnneeFin()->currentText();
}

QStringList StatisticsWindowTest::rows(const QTableView *list)
{
    QStringList lines;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines << cells.join(u'|');
    }
    return lines;
}

QStringList StatisticsWindowTest::rowsOf(const WStatResult *window, int list)
{
    // The index is not checked: list must be 0, 1 or 2.
    const QTableView *lists[] = {window->ListResultatCategory(), window->ListResultatType(),
                                 window->ListResultatDescription()};
    return rows(lists[list]);
}

QStringList StatisticsWindowTest::menuRows(const myPopUpMenu *menu)
{
    QStringList texts;
    for (int row = 0; row < menu->count(); ++row)
        texts << menu->itemText(row);
    return texts;
}

void StatisticsWindowTest::wheel(QWidget *menu, int deltaY)
{
    const QPointF at(menu->width() / 2.0, menu->height() / 2.0);
    // The turn is given as an angle delta, with a null pixel delta. sendEvent() delivers before
    // returning, so the event can live on the stack.
    QWheelEvent event(at, menu->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(menu, &event);
}
