#pragma once

#include "account/Fenetre1.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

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
