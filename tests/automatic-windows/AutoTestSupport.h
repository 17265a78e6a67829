#pragma once

#include "windows/AccountHost.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "sounds/SoundOutput.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>

class AutoListWindow;
class SaisieAutoAnnee;
class SaisieAutoMois;
class WAutoAnnee;
class WAutoMois;

// A turn of the mouse wheel over the widget, with these amounts.
void turnWheel(QWidget *target, int horizontal, int vertical);

// An account window as small as the automatic-operation windows need: a titled window
// that owns its account and counts its saves.
class TestHost : public QWidget, public AccountHost
{
public:
    explicit TestHost(const QString &title);
    Account *account() override { return &m_account; }
    QWidget *accountWindow() override { return this; }
    void Enregistre(bool autoSave) override;

    // Monthly rows: mark, day, type, description, category, debit, credit.
    void setMonthly(const QList<QStringList> &rows);
    QStringList monthlyDays() const;
    // Yearly rows: beep mark, date cell, type, description, category, debit,
    // credit, annual total, chosen months.
    void setYearly(const QList<QStringList> &rows);

    int saves = 0;

private:
    Account m_account;
};

// Built-in settings, named sounds in every slot, a fixed day, and no
// window left over from another test.
class MonthlyWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes whatever automatic-operation windows and entry dialogs are open
    // and deletes them.
    static void closeAll();
    static void flushDeletes();

    // Opens the monthly window on a host, as the account window does.
    WAutoMois *open(TestHost &host);
    // Selects a row of the list (−1: none); the cells of a column of the list.
    static void select(AutoListWindow *window, int row);
    static QStringList column(AutoListWindow *window, int column);

    // Fills the entry dialog and presses OK.
    static void enter(SaisieAutoMois *dialog, const QString &day, const QString &description,
                      const QString &category, const QString &debit, const QString &credit = QString());

    // Runs the action on the modal dialog once it is up.
    static void whenModal(std::function<void(QWidget *)> action);
    static void answerDelete(const char *button);

    RecordingSoundOutput sounds;
    FixedClock clock{QDate(2024, 3, 14)};
};

// The same, for the yearly window.
class YearlyWindowTest : public MonthlyWindowTest
{
protected:
    // Opens the yearly window on a host, as the account window does.
    static WAutoAnnee *openYearly(TestHost &host);
    // Selects the row and opens the entry dialog on it; the dialog.
    static SaisieAutoAnnee *modifyYearly(WAutoAnnee *window, int row);
    // Fills the yearly entry dialog (months as numbers 1 to 12) and presses OK.
    static void enterYearly(SaisieAutoAnnee *dialog, const QString &day, const QList<int> &months,
                            const QString &description, const QString &category, const QString &debit,
                            const QString &credit = QString());
};
