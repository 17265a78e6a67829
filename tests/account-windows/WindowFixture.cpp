/*
 * Gives each window test one live account window in scripted surroundings: the clock, sounds and
 * file dialogs are replaced by test doubles before the window opens, and document writes are
 * recorded instead of made. The window is loaded, has its balances computed, is marked unmodified
 * and only then activated, so a test starts with no pending change and no recorded sound. Teardown
 * deletes the window first, while the doubles are still installed, and then takes them out.
 */
#include "WindowFixture.h"

#include "entry-windows/SaveChanges.h"
#include "entry-windows/Suppression.h"
#include "settings/SettingsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace windowtests {

// The write is recorded before duringWrite runs, so a nested write would show as a second entry.
// The modified flag falls only after that hook, and stays up when outcome is Failed.
RecordingAccountWindow::WriteOutcome RecordingAccountWindow::writeDocument(const QString &path, WriteKind kind)
{
    writes.append(Write{path, kind == WriteKind::AutoSave, kind});
    if (duringWrite)
        duringWrite();
    if (outcome == WriteOutcome::Written || outcome == WriteOutcome::Unchanged)
        account()->setBmodif(false);
    return outcome;
}

QPoint cellCentre(QTableView *list, int row, int column)
{
    // visualRect answers in viewport coordinates, so the row has to be scrolled into view first
    // for a click at its centre to land.
    list->scrollTo(list->model()->index(row, column));
    return list->visualRect(list->model()->index(row, column)).center();
}

void selectRows(Fenetre1 *window, const QList<int> &rows)
{
    QItemSelectionModel *model = window->ListOperation()->selectionModel();
    model->clearSelection();
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = window->ListOperation()->model()->index(row, 0);
        selection.select(index, index);
    }
    // The Rows flag widens each column 0 index to its whole row. An empty list leaves nothing
    // selected.
    model->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

std::vector<LedgerCells> AccountWindowTest::smallLedger()
{
    using fixtures::row;
    return {
        row(QStringLiteral("01/02/2025"), QStringLiteral("30.00"), QString(), QStringLiteral(" "), QStringLiteral("Rent")),
        row(QStringLiteral("05/02/2025"), QString(), QStringLiteral("50.00"), QStringLiteral("X"), QStringLiteral("Salary")),
        row(QStringLiteral("10/02/2025"), QStringLiteral("20.00"), QString(), QStringLiteral(" "), QStringLiteral("Grocer")),
        row(QStringLiteral("15/02/2025"), QStringLiteral("5.00"), QString(), QStringLiteral("x"), QStringLiteral("Bakery")),
        row(QStringLiteral("20/02/2025"), QString(), QStringLiteral("12.50"), QStringLiteral(" "), QStringLiteral("Refund")),
        row(QStringLiteral("25/02/2025"), QStringLiteral("7.25"), QString(), QStringLiteral(" "), QStringLiteral("grocer")),
    };
}

std::vector<LedgerCells> AccountWindowTest::largeLedger(int count)
{
    std::vector<LedgerCells> rows;
    rows.reserve(size_t(count));
    QDate day(2000, 1, 1);
    for (int row = 0; row < count; ++row) {
        // Row 0 already moves the day on, so rows 0 to 10 fall on 2 January and row 11 starts 3
        // January.
        if (row % 11 == 0)
            day = day.addDays(1);
        const bool debit = row % 3 != 0;
        // The cents run from 10 to 99 and so keep two digits: row 0 gives 1.10, row 89 gives
        // 90.99.
        const QString amount = QString::number(1 + row % 997) + QStringLiteral(".") +
                               QString::number(10 + row % 90);
        rows.push_back(fixtures::row(day.toString(QStringLiteral("dd/MM/yyyy")), debit ? amount : QString(),
                                     debit ? QString() : amount, row % 2 ? QStringLiteral("X") : QStringLiteral(" "),
                                     QStringLiteral("Operation %1").arg(row % 1500)));
    }
    return rows;
}

void AccountWindowTest::SetUp()
{
    useStartSettings();
    Clock::set(&clock);
    SoundOutput::set(&sounds);
    FileChooser::set(&chooser);
    QGuiApplication::clipboard()->clear();
    openWindow(smallLedger());
}

void AccountWindowTest::openWindow(const std::vector<LedgerCells> &rows, qint64 mode, const QString &initial)
{
    // Deleting skips the close event and with it the save question. On the first call the pointer
    // is null and nothing happens.
    delete window.data();
    window = new RecordingAccountWindow;
    fixtures::load(*window->account(), rows, mode, initial);
    window->account()->CalcSolde();
    window->account()->CalcSoldeBanque();
    window->account()->setBmodif(false);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    sounds.lines.clear();
}

void AccountWindowTest::TearDown()
{
    delete window.data();
    dismissAlert();
    settle();
    QGuiApplication::clipboard()->clear();
    FileChooser::set(nullptr);
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
    routines::resetSettingsToLoadValues();
}

} // namespace windowtests
