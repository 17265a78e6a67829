#pragma once

#include "windows/AccountHost.h"

#include <QDialog>
#include <QMetaObject>

class QLabel;
class QPushButton;

// The question asked after reading an account whose automatic operations
// are two months or more behind: write every month due now (OK), or nothing
// for now (Cancel). One instance serves the whole application and always
// asks about the account that bound it last. It does not hold up the
// caller: it is shown over the account window, modal to that window only,
// and the answer arrives later as a button press.
//
// It is a top-level window, never a child of an account window, and holds
// its account weakly: when that account window closes (or is destroyed) the
// question is hidden and unbound, and OK never writes into a closed account.
class EcritOpAutosDial : public QDialog
{
    Q_OBJECT

public:
    // The application's instance, created at the first use.
    static EcritOpAutosDial *instance();
    // The instance if one was created, else nullptr.
    static EcritOpAutosDial *existing();

    // Binds the question to that account, shows its title and shows the
    // question over its window without waiting. A second account rebinds
    // the question shown for a first one. An account whose month of last
    // writing cannot be a month is not asked about: the user is told.
    void Get(AccountHost *host);
    AccountHost *host() const { return m_link.host(); }

    QLabel *STerreur() const { return m_question; }
    QPushButton *PushButton1() const { return m_ok; }
    QPushButton *PushButton2() const { return m_cancel; }
    QLabel *LabelCompte() const { return m_labelCompte; }

    // OK: writes every month due into the bound account, then hides.
    void PushButton1_Pressed();
    // Cancel: hides; nothing is written.
    void PushButton2_Pressed();

protected:
    void reject() override;

private:
    EcritOpAutosDial();
    void placeOver(QWidget *accountWindow);
    void accountWindowGone(QObject *window);

    AccountLink m_link;
    QMetaObject::Connection m_watch;
    QMetaObject::Connection m_closingWatch;
    QLabel *m_question = nullptr;
    QLabel *m_labelCompte = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
};
