#pragma once

#include "account-windows/Fenetre1.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "statistics-windows/WStatResult.h"
#include "support/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <vector>

#include <gtest/gtest.h>

// The windows a test opened: all hidden at its end, then the ones it made
// deleted, the account window last, so that none outlives what it shows.
class OwnedWindows
{
public:
    OwnedWindows() = default;
    OwnedWindows(const OwnedWindows &) = delete;
    OwnedWindows &operator=(const OwnedWindows &) = delete;

    // Keeps a window that the test made, to delete it at the end.
    QWidget *own(QWidget *window)
    {
        m_owned.emplace_back(window);
        return window;
    }

    ~OwnedWindows()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        for (const QPointer<QWidget> &window : m_owned)
            delete window.data();
        delete m_account.data();
        dismissAlert();
        settle();
    }

protected:
    QPointer<Fenetre1> m_account;

private:
    std::vector<QPointer<QWidget>> m_owned;
};

// A test over windows, one window per case: the settings of a first run and
// a fixed day, put back as they were at its end.
template <typename Case>
class FirstRunWindowsTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::applyBuiltInDefaults();
        Clock::set(&m_clock);
    }
    void TearDown() override
    {
        Clock::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    FixedClock m_clock{QDate(2025, 2, 15)};
};

// Selects a row of the list as a click does; the window, to go on with it.
template <typename Window>
Window *selectingRow(Window *window, QAbstractItemView *list, int row)
{
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return window;
}

// The statistics of the account, shown on that page of their tabs.
inline QWidget *statisticsOnPage(Fenetre1 *account, int page)
{
    WStatResult *statistics = WStatResult::instance();
    statistics->show();
    statistics->Get(account);
    statistics->TabPanel2()->setCurrentIndex(page);
    return statistics;
}
