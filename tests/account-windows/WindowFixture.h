#pragma once

#include "ledger/LedgerFixtures.h"

#include "account-windows/Fenetre1.h"
#include "support/ScriptedFileChooser.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "support/WindowTestSupport.h"

class QAbstractButton;

namespace windowtests {

// An account window whose document writer is a recorder: each write is kept,
// and answers as the test says.
class RecordingAccountWindow : public Fenetre1
{
public:
    using Fenetre1::WriteKind;
    using Fenetre1::WriteOutcome;
    struct Write
    {
        QString path;
        bool autoSave = false;
        WriteKind kind = WriteKind::Save;
    };
    QList<Write> writes;
    WriteOutcome outcome = WriteOutcome::Written;
    // Runs inside each write, as a timer or a second request would.
    std::function<void()> duringWrite;

protected:
    WriteOutcome writeDocument(const QString &path, WriteKind kind) override;
};

// The centre of a row's cell in the list's viewport.
QPoint cellCentre(QTableView *list, int row, int column = 3);
// Selects exactly those rows, as ctrl-clicks would.
void selectRows(Fenetre1 *window, const QList<int> &rows);

// A fixed day, recorded sounds, scripted file dialogs, the settings of a
// first run with a sound in each slot, and one account window shown over a
// small ledger (ascending, initial balance 100.00):
//   0 01/02/2025 debit 30.00 "Rent"      " "
//   1 05/02/2025 credit 50.00 "Salary"   "X"
//   2 10/02/2025 debit 20.00 "Grocer"    " "
//   3 15/02/2025 debit 5.00  "Bakery"    "x"
//   4 20/02/2025 credit 12.50 "Refund"   " "
//   5 25/02/2025 debit 7.25  "grocer"    " "
class AccountWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the shown window by a new one over these rows.
    void openWindow(const std::vector<LedgerCells> &rows, qint64 mode = 1,
                    const QString &initial = QStringLiteral("100.00"));
    static std::vector<LedgerCells> smallLedger();
    // count operations from 2 January 2000 on, eleven a day, debits and
    // credits of amounts 1.10 to 997.99, every other one pointed, among
    // 1,500 descriptions.
    static std::vector<LedgerCells> largeLedger(int count);

    Account &account() { return *window->account(); }
    QStringList marks() const { return fixtures::column(*window->account(), LedgerColumn::Mark); }
    QStringList descriptions() const
    {
        return fixtures::column(*window->account(), LedgerColumn::Description);
    }

    FixedClock clock{QDate(2025, 2, 15)};
    RecordingSoundOutput sounds;
    ScriptedFileChooser chooser;
    QPointer<RecordingAccountWindow> window;
};

} // namespace windowtests
