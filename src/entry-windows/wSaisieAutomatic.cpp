// The button that writes the automatic operations of the month shown into
// the ledger, and the rule that enables it.
#include "entry-windows/wSaisie.h"

#include "entry/EntryRules.h"
#include "entry/ModifierKeys.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <QLineEdit>
#include <QPushButton>

void wSaisie::SetBtOpeAutos()
{
    Account *account = m_link.account();
    if (!account)
        return;
    const qint64 key = EntryRules::monthKey(m_fieldMois->text(), m_fieldAnnee->text());
    m_ecritOpMens->setEnabled(key - account->gDateAuto >= 1);
}

void wSaisie::EcritOpMens_MouseMove()
{
    // Holding Option or Alt lets the user write any month, again or earlier.
    if (ModifierKeys::instance().altDown())
        m_ecritOpMens->setEnabled(true);
    else
        SetBtOpeAutos();
}

void wSaisie::EcritOpMens_MouseWheel()
{
    m_ecritOpMens->setEnabled(true);
}

void wSaisie::EcritOpMens_Pressed()
{
    Account *account = m_link.account();
    if (!account)
        return;
    const double month = routines::leadingNumber(m_fieldMois->text());
    if (month < 1 || month > 12)
        return refuse(Erreurs::erreur03());
    const double year = routines::leadingNumber(m_fieldAnnee->text());
    if (year < 1900 || year > 2100)
        return refuse(Erreurs::erreur04());

    const QString mois = m_fieldMois->text();
    const QString annee = m_fieldAnnee->text();
    // All of the month's operations or none.
    if (account->ledger()->rowCount() + account->automaticOperationsOf(int(month)) > Limits::kMaximumOperations)
        return refuse(Erreurs::Erreur22());
    // The monthly operations of the month before its yearly ones; the
    // yearly writer recomputes the running balances.
    account->EcritOpAutoMois(mois, annee);
    account->EcritOpAutoAnnee(mois, annee);
    account->moissaisie = mois;
    account->anneesaisie = annee;
    account->gDateAuto = EntryRules::monthKey(mois, annee);
    m_ecritOpMens->setEnabled(false);
}
