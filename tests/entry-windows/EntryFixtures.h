/*
 * Drives the entry window as a user would, against an account that lives only in memory. EntryTest
 * installs a fixed clock, recorded sounds and fixed modifier keys through static setters, then
 * creates a TestHost whose account receives what the window writes. A test calls openEntry first,
 * then fill and pressOk, and reads the outcome through columnOf, shownAlert and the recorded sound
 * lines. The replacements are members of the fixture, so TearDown unsets them before they cease to
 * exist.
 */
#pragma once

#include "windows/AccountHost.h"
#include "widgets/UpDownArrows.h"
#include "entry/ModifierKeys.h"
#include "entry-windows/wSaisie.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "widgets/ErreurWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <ostream>

// Failed comparisons show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace entrytest {

// Stands for the account window: a window that owns its account.
class TestHost : public QWidget, public AccountHost
{
public:
    explicit TestHost(const QString &title = QStringLiteral("Household.tvr"))
    {
        setWindowTitle(title);
        resize(750, 300);
    }
    Account *account() override { return &m_account; }
    QWidget *accountWindow() override { return this; }
    // Counts the request and writes nothing, so a save asked of this host leaves no document
    // behind.
    void Enregistre(bool) override { ++saves; }

    Account m_account;
    int saves = 0;
};

// The arguments are not in cell order: the mark comes first in the row and the category stands
// before the amounts. The last two cells stay empty, because loadLedger numbers the rows and has
// the balances computed.
inline LedgerCells ledgerRow(const QString &date, const QString &type, const QString &description,
                             const QString &debit, const QString &credit = QString(),
                             const QString &mark = QStringLiteral(" "), const QString &category = QStringLiteral("Cash"))
{
    return {mark, date, type, description, category, debit, credit, QString(), QString()};
}

// Loads rows as given (ascending date order), numbering them within their
// dates, and computes the balances.
inline void loadLedger(Account &account, std::vector<LedgerCells> rows, const QString &initial = "1,000.00")
{
    QString previous;
    int order = 0;
    for (LedgerCells &cells : rows) {
        // Dates 01/03, 01/03, 05/03 give the orders 1, 2, 1. A date that came back after another
        // one would start at 1 again, so rows of one date must stand together.
        order = cells[LedgerColumn::Date] == previous ? order + 1 : 1;
        previous = cells[LedgerColumn::Date];
        cells[LedgerColumn::Order] = QString::number(order);
    }
    account.setTriListOperation(1);
    account.setSoldeInit(initial);
    account.ledger()->setRows(rows);
    // The description index and both balances are derived from the rows, so these calls come after
    // setRows and after the initial balance.
    account.InitlbIndex();
    account.CalcSolde();
    account.CalcSoldeBanque();
}

inline QStringList columnOf(const Account &account, int column)
{
    QStringList texts;
    for (int row = 0; row < account.ledger()->rowCount(); ++row)
        texts << account.ledger()->cell(row, column);
    return texts;
}

// The text of the alert window when it is shown, else empty.
inline QString shownAlert()
{
    // There may be no alert window yet, and a hidden one counts as no alert. That is why hideAlert
    // is enough to start the next case afresh.
    ErreurWindow *alert = ErreurWindow::instance();
    if (!alert || !alert->isVisible())
        return QString();
    return alert->findChild<QLabel *>(QStringLiteral("STerreur"))->text();
}

inline void hideAlert()
{
    if (ErreurWindow *alert = ErreurWindow::instance())
        alert->hide();
}

// Sends one wheel turn to a widget, as the windowing system does.
inline bool turnWheel(QWidget *target, int vertical, int horizontal = 0)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // Only the angle delta is filled; 120 is one notch of an ordinary wheel. The pixel delta stays
    // null.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(horizontal, vertical), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Replaces the text of a field as the user does: select all and type.
inline void typeInto(QLineEdit *field, const QString &text)
{
    // Taking the focus makes the field left behind handle its focus loss, which may correct its
    // contents. The order of typeInto calls therefore matters.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // An empty text would send no key at all and leave the selected contents in place, so clearing
    // takes a Backspace.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

inline void choose(QComboBox *menu, const QString &text)
{
    const int row = menu->findText(text);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_GE(row, 0) << text.toStdString();
    // Emits currentIndexChanged when the row differs, but not activated, and does nothing when the
    // row is already current.
    menu->setCurrentIndex(row);
}

// Settings of a first run, a fixed day, recorded sounds, a keyboard without
// modifiers, and an account window with its entry window bound, shown and
// ready for a new operation.
class EntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        routines::gSonorisation[routines::SoundEntryValidated] = QStringLiteral("Glass");
        routines::gSonorisation[routines::SoundAlert] = QStringLiteral("Basso");
        Clock::set(&clock);
        SoundOutput::set(&sounds);
        ModifierKeys::set(&keys);

        host = new TestHost;
        account().joursaisie = QStringLiteral("10");
        account().moissaisie = QStringLiteral("3");
        account().anneesaisie = QStringLiteral("2024");
        account().numerocheque = QStringLiteral("0000125");
        // Year times 100 plus month of the last month written: March 2024 is 202403.
        account().gDateAuto = 202403;
        account().SaisieLeft = 120;
        account().SaisieTop = 140;
        account().setTriListOperation(1);
        account().setSoldeInit(QStringLiteral("1,000.00"));
        host->show();
    }

    void TearDown() override
    {
        // A test may have closed or deleted either object already; the QPointers then read null
        // and the deletes do nothing.
        if (window)
            delete window.data();
        delete host.data();
        hideAlert();
        ModifierKeys::set(nullptr);
        SoundOutput::set(nullptr);
        Clock::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    Account &account() { return host->m_account; }

    // Opens the entry window as the Add button does.
    void openEntry(int row = -1)
    {
        // An open window is reused without binding it again. A test that needs a fresh binding
        // deletes the window first.
        if (!window) {
            window = new wSaisie;
            window->Set(host);
        }
        window->show();
        window->Get(row);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Drops sounds made while opening, so that a test sees only those of its own actions.
        sounds.lines.clear();
    }

    // Fills a whole operation.
    void fill(const QString &jour, const QString &mois, const QString &annee, const QString &type,
              const QString &description, const QString &category, const QString &debit,
              const QString &credit = QString())
    {
        // Month and year go first so that the day is typed into its final month; leaving the day
        // field brings it into the range of the month shown.
        typeInto(window->FieldMois(), mois);
        typeInto(window->FieldAnnee(), annee);
        typeInto(window->FieldJour(), jour);
        if (!type.isEmpty())
            choose(window->MenuType(), type);
        // Set directly rather than typed, so that inline completion cannot extend the text.
        window->FieldLibelle()->setEditText(description);
        if (!category.isEmpty())
            choose(window->MenuCategorie(), category);
        typeInto(window->FieldDebit(), debit);
        typeInto(window->FieldCredit(), credit);
    }

    void pressOk() { QTest::mouseClick(window->BouttonOK(), Qt::LeftButton); }

    // Differs from the account's proposed 10/3/2024, so today's date cannot be mistaken for the
    // proposed one.
    FixedClock clock{QDate(2024, 3, 15)};
    RecordingSoundOutput sounds;
    FixedModifierKeys keys;
    QPointer<TestHost> host;
    QPointer<wSaisie> window;
};

} // namespace entrytest
