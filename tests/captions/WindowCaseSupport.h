#pragma once

#include "account/Fenetre1.h"
#include "app/SettingsStore.h"
#include "foundations/Clock.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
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
