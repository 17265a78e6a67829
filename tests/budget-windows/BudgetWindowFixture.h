#pragma once

#include "account-windows/WindowFixture.h"

#include "budget-windows/ContentGeometry.h"
#include "budget-windows/WBudget.h"

namespace budgettests {

// The account window of the shared fixture, titled "Savings.tvr", with the
// categories Food, Rent and Car in the settings; today is 15 February 2025,
// and every operation of the small ledger is of category Food in February
// 2025 (debits 62.25, credits 62.50).
class BudgetWindowTest : public windowtests::AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        routines::ListeCategories = {QStringLiteral("Food"), QStringLiteral("Rent"), QStringLiteral("Car"), QString()};
        routines::NbCategories = 3;
        window->setWindowTitle(QStringLiteral("Savings.tvr"));
        account().ListeBudget = {QStringLiteral("Food\t25\t600"), QStringLiteral("Gone\t1\t2"), QString()};
        account().NbBudget = 2;
    }
    void TearDown() override
    {
        if (WBudget *budget = WBudget::existing())
            budget->close();
        for (Fenetre1 *other : others)
            delete other;
        settle();
        AccountWindowTest::TearDown();
    }

    // The Budget command of an account window; the budget window it shows.
    WBudget *openBudget(Fenetre1 *on = nullptr)
    {
        (on ? on : window.data())->CalculBudget_Action();
        settle();
        return WBudget::existing();
    }

    // A second account window, shown, titled and with a ledger of its own.
    Fenetre1 *otherAccount(const QString &title, const std::vector<LedgerCells> &rows)
    {
        auto *other = new windowtests::RecordingAccountWindow;
        fixtures::load(*other->account(), rows, 1);
        other->account()->setBmodif(false);
        other->setWindowTitle(title);
        other->show();
        others.append(other);
        return other;
    }

    static QRect place(WBudget *budget) { return ContentGeometry::get(budget); }

    QList<QPointer<Fenetre1>> others;
};

} // namespace budgettests
