#pragma once

#include <QPointer>
#include <QWidget>

class Account;

// What the windows that work for an account (entry window, automatic lists,
// statistics, budget, the catch-up question) need of the account window:
// the account itself, the window (its title, the parent of alerts), and the
// save command. The account window implements it; tests give a small one.
class AccountHost
{
public:
    virtual ~AccountHost() = default;
    virtual Account *account() = 0;
    virtual QWidget *accountWindow() = 0;
    // Saves the document (asks for a name when the account has none yet).
    virtual void Enregistre(bool autoSave) = 0;
};

// A weak link to an account window: it reads as empty once the window is
// gone, so a window that outlives the account it worked for never reaches a
// destroyed one.
class AccountLink
{
public:
    AccountLink() = default;
    explicit AccountLink(AccountHost *host) : m_window(host ? host->accountWindow() : nullptr) {}

    AccountHost *host() const { return dynamic_cast<AccountHost *>(m_window.data()); }
    Account *account() const
    {
        AccountHost *bound = host();
        return bound ? bound->account() : nullptr;
    }
    QWidget *window() const { return m_window.data(); }
    bool isBound() const { return !m_window.isNull(); }
    bool refersTo(const AccountHost *other) const { return other && host() == other; }
    void clear() { m_window.clear(); }

private:
    QPointer<QWidget> m_window;
};
