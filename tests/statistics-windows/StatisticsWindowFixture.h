#pragma once

#include "statistics/StatisticsFixtures.h"

#include "windows/AccountHost.h"
#include "numbers/Clock.h"
#include "sounds/SoundOutput.h"
#include "statistics-windows/WStatResult.h"
#include "statistics-windows/myPopUpMenu.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <memory>

// An account window as small as the statistics window needs: a titled
// window that owns its account and counts its saves.
class StatisticsHost : public QWidget, public AccountHost
{
public:
    explicit StatisticsHost(const QString &title) { setWindowTitle(title); }
    Account *account() override { return &m_account; }
    QWidget *accountWindow() override { return this; }
    void Enregistre(bool) override { ++saves; }
    int saves = 0;

private:
    Account m_account;
};

// Settings of three categories (Food, Home, Car), three types (Cheque, CB,
// Transfer) and two presets (Rent, Grocery), a shared period of the whole of
// 2024, recorded sounds, the 14th of March 2024 as today, and a host over the
// small ledger of 2024 (oldest first).
class StatisticsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void closeStatistics();
    static void setPeriod(const QString &start, const QString &end);
    // Opens the statistics window on a host as the account's command does.
    WStatResult *open(StatisticsHost &host);
    // The period the six menus show, "d/m/y - d/m/y".
    static QString periodShown(const WStatResult *window);
    static QStringList rows(const QTableView *list);
    static QStringList rowsOf(const WStatResult *window, int list); // 0 category, 1 type, 2 description
    static QStringList menuRows(const myPopUpMenu *menu);
    // A turn of the wheel over a menu.
    static void wheel(QWidget *menu, int deltaY);

    FixedClock clock{QDate(2024, 3, 14)};
    RecordingSoundOutput sounds;
    std::unique_ptr<StatisticsHost> host;
};
