// OK of the entry window: the checks of the typed operation in their fixed
// order, the hand-over to the account, the cheque numbering and the reset
// for the next operation; and the Today button and the pointing box.
#include "entry-windows/wSaisie.h"

#include "entry/EntryRules.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "sounds/Sounds.h"
#include "texts/Limits.h"
#include "texts/StoredTexts.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"
#include "texts/oLigne.h"
#include "widgets/ShownItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void wSaisie::BouttonOK_Pressed()
{
    Account *account = m_link.account();
    if (!account) {
        // The account window has gone: there is nowhere to write.
        SoundOutput::instance().beep();
        return;
    }

    // The texts that the fields stand for: a long text loaded into one is
    // handed back whole, whatever else changed.
    oLigne ligne;
    ligne.pointage = markText();

    // Each part of the date is stored as the proposed date for the next
    // operation as soon as it has passed, also when a later check refuses.
    const double month = routines::leadingNumber(m_fieldMois->text());
    if (month < 1 || month > 12)
        return refuse(Erreurs::erreur03());
    // Writing the month back pulls the day into that month.
    m_fieldMois->setText(routines::formatagedate(m_fieldMois->text(), 2));
    ligne.mois = m_fieldMois->text();
    account->moissaisie = ligne.mois;

    const double year = routines::leadingNumber(m_fieldAnnee->text());
    if (year < 1900 || year > 2100)
        return refuse(Erreurs::erreur04());
    m_fieldAnnee->setText(routines::formatagedate(m_fieldAnnee->text(), 4));
    ligne.annee = m_fieldAnnee->text();
    account->anneesaisie = ligne.annee;

    NbreJoursSaisie();
    const double day = routines::leadingNumber(m_fieldJour->text());
    if (day < 1 || day > m_nbreJoursDuMoisSaisie)
        return refuse(Erreurs::erreur02());
    m_fieldJour->setText(routines::formatagedate(m_fieldJour->text(), 2));
    ligne.jour = m_fieldJour->text();
    account->joursaisie = ligne.jour;

    if (m_menuType->currentIndex() < 0)
        return refuse(Erreurs::erreur05());
    const QString type = ShownItems::current(m_menuType);
    const bool cheque = routines::sameText(type, routines::nature00());
    // Texts are stored in line- and TAB-structured files: a pasted TAB or
    // line break would shift every later field.
    ligne.nature = routines::withoutLineBreaks(cheque ? chequeText() : type);

    const QString description = descriptionText();
    if (description.isEmpty())
        return refuse(Erreurs::erreur06());
    ligne.description = routines::withoutLineBreaks(description);

    if (m_menuCategorie->currentIndex() < 0)
        return refuse(Erreurs::erreur07());
    ligne.code = routines::withoutLineBreaks(ShownItems::current(m_menuCategorie));

    if (debitText() == QStringLiteral(" "))
        m_fieldDebit->setText(QString());
    if (creditText() == QStringLiteral(" "))
        m_fieldCredit->setText(QString());
    if (debitText().isEmpty() && creditText().isEmpty())
        return refuse(Erreurs::erreur08());
    QString debit = debitText();
    if (!routines::CheckFloat(debit))
        return refuse(Erreurs::erreur10());
    ligne.debit = routines::Util2Util(debit);
    QString credit = creditText();
    if (!routines::CheckFloat(credit))
        return refuse(Erreurs::erreur10());
    ligne.credit = routines::Util2Util(credit);

    // A modification replaces its own operation wherever it now stands; when
    // that operation has gone meanwhile it is entered as a new one.
    const bool modification = m_pNumOp != -1;
    const bool added = !modification || m_modifiedId == 0 || account->ledger()->rowOfId(m_modifiedId) < 0;
    if (added && account->ledger()->rowCount() >= Limits::kMaximumOperations)
        return refuse(Erreurs::Erreur22());
    if (modification && m_modifiedId != 0)
        account->RemplaceOperation(m_modifiedId, ligne);
    else
        account->EcritOperation(ligne);
    account->CalcSolde();
    account->CalcSoldeBanque();

    bool known = false;
    for (const QString &entry : std::as_const(account->LbIndex)) {
        if (routines::sameText(entry, ligne.description)) {
            known = true;
            break;
        }
    }
    if (!known) {
        account->addDescriptionToIndex(ligne.description);
        // One row in its place rather than the whole list again: an old
        // account offers thousands of descriptions.
        const qsizetype at = account->LbIndex.indexOf(ligne.description);
        if (at >= 0 && m_fieldLibelle->count() == account->LbIndex.size() - 1) {
            insertDescription(int(at), ligne.description);
        } else {
            refillDescriptions(account->LbIndex);
        }
    }

    if (modification) {
        m_fieldCheque->setText(EntryRules::chequeNumber(EntryRules::chequeValue(account->numerocheque)));
        m_pNumOp = -1;
        m_modifiedId = 0;
    } else if (cheque) {
        account->numerocheque = EntryRules::chequeNumber(EntryRules::chequeValue(chequeText()) + 1);
        m_fieldCheque->setText(EntryRules::chequeNumber(EntryRules::chequeValue(account->numerocheque)));
    } else {
        account->numerocheque = EntryRules::chequeNumber(EntryRules::chequeValue(chequeText()));
    }

    m_fieldPointage->setText(QString());
    m_fieldLibelle->setEditText(QString());
    m_menuLibelle->setCurrentIndex(-1);
    m_menuCategorie->setCurrentIndex(-1);
    m_fieldDebit->setText(QString());
    m_fieldDebit->setCursorPosition(0);
    m_debitSaisie = false;
    m_fieldCredit->setText(QString());
    m_fieldCredit->setCursorPosition(0);
    m_creditSaisie = false;
    m_cbPointage->setChecked(false);
    takeFieldsAsLoaded();

    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundEntryValidated));
}

void wSaisie::PushButtonToday_Pressed()
{
    const QDate today = Clock::instance().today();
    setDateFields(QString::number(today.day()), QString::number(today.month()), QString::number(today.year()));
}

void wSaisie::CBpointage_ValueChanged()
{
    // A mark set in the entry window is always the small "x".
    m_fieldPointage->setText(m_cbPointage->isChecked() ? QStringLiteral("x") : QString());
}
