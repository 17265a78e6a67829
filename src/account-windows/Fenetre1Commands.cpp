// The account window's everyday commands: adding, modifying, deleting and
// pointing operations, the initial-balance field and the search.
#include "account-windows/Fenetre1.h"

#include "entry-windows/Suppression.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Two presses at most this many ticks apart (a third of a second) unlock the
// initial balance.
constexpr qint64 kUnlockTicks = 20;

void playSlot(int slot)
{
    Erreurs::JoueSon(routines::gSonorisation.value(slot));
}

void colourField(QLineEdit *field, const QColor &background)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    field->setPalette(palette);
}

} // namespace

// ---- Adding, modifying, deleting, pointing -------------------------------------------

void Fenetre1::Boutonsaisie_Pressed()
{
    playSlot(routines::SoundEntryWindowOpened);
    openEntryWindow();
    loadEntryWindow(-1);
}

void Fenetre1::ButtonModif_Pressed()
{
    openEntryWindow();
    ModifOperation();
}

void Fenetre1::ButtonSup_Pressed()
{
    SupOperations();
}

void Fenetre1::ButtonPointage_Pressed()
{
    PointageOperations();
}

void Fenetre1::ModifOperation()
{
    const int row = selection().first();
    playSlot(routines::SoundModification);
    loadEntryWindow(row);
    m_account->setBmodif(true);
}

void Fenetre1::SupOperations()
{
    if (selection().isEmpty()) {
        SoundOutput::instance().beep();
        return;
    }
    playSlot(routines::SoundAlert);
    QPointer<Fenetre1> self(this);
    const QString answer = Suppression::instance()->ask(this);
    if (!self || answer != QLatin1String("Delete"))
        return;
    // The rows selected now: the question was modal, but the ledger may have
    // been written to by a timer meanwhile, and rows are found by position.
    const LedgerSelection selected = selection();
    if (selected.isEmpty())
        return;
    playSlot(routines::SoundDeletion);
    m_account->deleteOperations(selected.rows());
    ListOperation_SelectionChanged();
}

void Fenetre1::PointageOperations()
{
    const LedgerSelection selected = selection();
    if (selected.isEmpty()) {
        SoundOutput::instance().beep();
        return;
    }
    setPointingCaption(m_account->PointageOperations(selected.rows()));
}

// ---- Initial balance --------------------------------------------------------------------

void Fenetre1::FieldSoldeInit_MouseDown()
{
    const qint64 now = Clock::instance().ticks();
    const bool quick = now - TicksFieldInit <= kUnlockTicks;
    TicksFieldInit = now;
    if (!quick)
        return;
    if (!m_soldeInitUnlocked)
        m_soldeInitBeforeEdit = m_fieldSoldeInit->text();
    m_soldeInitUnlocked = true;
    m_fieldSoldeInit->setReadOnly(false);
    colourField(m_fieldSoldeInit, QColor(255, 0, 0));
    SoundOutput::instance().beep();
}

bool Fenetre1::lockSoldeInit()
{
    m_fieldSoldeInit->setReadOnly(true);
    colourField(m_fieldSoldeInit, Qt::white);
    if (!m_soldeInitUnlocked)
        return true;
    m_soldeInitUnlocked = false;
    // A balance beyond the largest that comes in would be shown, yet counted
    // as 0.00 or its sums refused at saving: the one the field had stays.
    const bool kept = routines::typedBalanceCents(m_fieldSoldeInit->text()).has_value();
    if (!kept) {
        m_fieldSoldeInit->setText(m_soldeInitBeforeEdit);
        m_account->setSoldeInit(m_soldeInitBeforeEdit);
    }
    // A new initial balance is a change of the account: without the mark,
    // closing would not offer to save it.
    if (m_fieldSoldeInit->text() != m_soldeInitBeforeEdit)
        m_account->setBmodif(true);
    return kept;
}

void Fenetre1::FieldSoldeInit_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    m_account->setSoldeInit(m_fieldSoldeInit->text());
    const bool kept = lockSoldeInit();
    m_fieldSoldeInit->deselect();
    m_account->bModifSoldeInit = true;
    m_account->CalcSolde();
    m_account->CalcSoldeBanque();
    if (!kept)
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
}

void Fenetre1::FieldSoldeInit_FocusLost()
{
    m_account->setSoldeInit(m_fieldSoldeInit->text());
    if (!lockSoldeInit())
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
}

bool Fenetre1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fieldSoldeInit) {
        switch (event->type()) {
        // The second of two quick presses arrives as a double click.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FieldSoldeInit_MouseDown();
            break;
        case QEvent::KeyPress:
            FieldSoldeInit_KeyDown(static_cast<QKeyEvent *>(event)->key());
            break;
        case QEvent::FocusOut:
            // The field's own menu takes the focus only while it is open: the
            // user is still editing (pasting an amount, say).
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                FieldSoldeInit_FocusLost();
            break;
        default:
            break;
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

// ---- Search ----------------------------------------------------------------------------

void Fenetre1::SearchField1_TextChanged(const QString &text)
{
    if (text.isEmpty())
        return;
    const int first = selection().first();
    const int found = m_account->ChercherSuivant(text, first < 0 ? 1 : first + 1);
    if (found < 0)
        SoundOutput::instance().beep();
    else
        selectLedgerRow(found - 1);
}

void Fenetre1::SearchNext_Pressed()
{
    const QString text = m_searchField->text();
    if (text.isEmpty())
        return;
    const int count = m_account->ledger()->rowCount();
    const int first = selection().first();
    const int start = first < 0 || first + 1 == count ? 1 : first + 2;
    const int found = m_account->ChercherSuivant(text, start);
    if (found < 0)
        SoundOutput::instance().beep();
    else
        selectLedgerRow(found - 1);
}

void Fenetre1::SearchPrevious_Pressed()
{
    const QString text = m_searchField->text();
    if (text.isEmpty())
        return;
    const int count = m_account->ledger()->rowCount();
    const int first = selection().first();
    const int start = first <= 0 ? count : first;
    const int found = m_account->ChercherPrecedent(text, start);
    if (found < 0)
        SoundOutput::instance().beep();
    else
        selectLedgerRow(found - 1);
}
