// The commands of a window of automatic operations: entering, modifying,
// deleting, copying and pasting operations, its buttons, contextual menu
// and menu items.
#include "automatic-windows/AutoListWindow.h"

#include "automatic-windows/AutoEntryDialog.h"
#include "entry-windows/Suppression.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

void playSlot(routines::SoundSlot slot)
{
    Erreurs::JoueSon(routines::gSonorisation.value(slot));
}

QString clipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace

int AutoListWindow::selectedRow() const
{
    // selectedRows reports a row only when all its columns are selected, and promises no order, so
    // the lowest is searched for: with rows 5 and 2 selected the answer is 2.
    const QModelIndexList rows = m_listOperation->selectionModel()->selectedRows();
    int lowest = -1;
    for (const QModelIndex &index : rows) {
        if (lowest < 0 || index.row() < lowest)
            lowest = index.row();
    }
    return lowest;
}

void AutoListWindow::selectRow(int row)
{
    QItemSelectionModel *selection = m_listOperation->selectionModel();
    if (row < 0 || row >= m_list->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_list->index(row, 0);
    // The Rows flag selects the row in all its columns, without which selectedRow would not find
    // it.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_listOperation->scrollTo(index);
}

void AutoListWindow::handBack(quint64 id, oLigne &ligne)
{
    if (!account())
        return;
    // The identity is looked up only now, because the row may have moved or gone while the dialog
    // was open. A row still there is filled where it stands; only a newly placed one is selected
    // here.
    const int row = m_list->rowOfId(id);
    if (row >= 0)
        m_design.fill(*m_list, row, ligne);
    else
        selectRow(m_design.place(*m_list, ligne).row);
    CopyOpAuto();
    menuStateChanged();
}

bool AutoListWindow::hasRoomFor(quint64 id) const
{
    // Identity 0 is tested first because it stands for a new operation. The strict comparison
    // leaves space for the one added: one row below the maximum there is room, at the maximum
    // there is none.
    return (id != 0 && m_list->rowOfId(id) >= 0) || m_list->rowCount() < Limits::kMaximumAutomaticOperations;
}

void AutoListWindow::openEntry(int row, const oLigne &ligne)
{
    AutoEntryDialog *dialog = entryDialog(true);
    // Bound, and so placed, before it shows: a window manager places a
    // window shown without a place where it sees fit, and answers a move
    // that follows in its own time.
    dialog->Get(this, row, ligne);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void AutoListWindow::ModifOperation()
{
    const int row = selectedRow();
    if (row < 0 || !account())
        return;
    const oLigne ligne = m_design.recordOf(*m_list, row);
    playSlot(routines::SoundModification);
    openEntry(row, ligne);
}

void AutoListWindow::SupOperations()
{
    const int row = selectedRow();
    if (row < 0 || !account())
        return;
    // The identity, not the row number, is kept across the question, since rows may shift while it
    // is on screen.
    const quint64 id = m_list->rowId(row);
    playSlot(routines::SoundAlert);
    if (Suppression::instance()->ask(this) != QLatin1String("Delete"))
        return;
    // The question may have outlived the account.
    Account *bound = account();
    if (!bound)
        return;
    playSlot(routines::SoundDeletion);
    m_list->removeRowAt(m_list->rowOfId(id));
    // No row is left selected after a deletion.
    selectRow(-1);
    // handBack places an operation whose row is gone as a new one, so an entry left pending on the
    // deleted operation could bring it back at OK. Passing false asks for the dialog without
    // creating one.
    if (m_design.deletionHidesEntry) {
        if (AutoEntryDialog *dialog = entryDialog(false))
            dialog->cancelPending();
    }
    CopyOpAuto();
    bound->setBmodif(true);
    menuStateChanged();
}

void AutoListWindow::Copy2Clipboard(int first, int count, const QString &tag)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QString text;
    // The end is counted from first as given, before it is raised to 0: first -2 and count 5 copy
    // rows 0 to 2. Rows past the end of the list are left out.
    for (int row = std::max(first, 0); row < first + count && row < m_list->rowCount(); ++row)
        text += ClipboardLine::write(m_list->rowCells(row), m_design.clipboardExtra(*m_list, row), tag);
    // An empty text replaces the clipboard only for a count below 1, in the kind that asks for it;
    // a count of 1 or more whose rows all lie outside the list leaves the clipboard untouched.
    if (!text.isEmpty() || (count < 1 && m_design.copyWithoutRowEmptiesClipboard))
        clipboard->setText(text);
}

void AutoListWindow::copySelection()
{
    const int row = selectedRow();
    Copy2Clipboard(row, row < 0 ? 0 : 1, ClipboardLine::tagOf(m_design.clipboardKind));
}

void AutoListWindow::Paste4Clipboard(int /*row*/)
{
    Account *bound = account();
    if (!bound)
        return;
    // The month of today, taken once for the whole paste.
    const QDate today = Clock::instance().today();
    const QList<ClipboardLine> lines = ClipboardLine::read(clipboardText());
    std::vector<oLigne> pasted;
    bool shortened = false;
    bool amountBeyondLargest = false;
    for (const ClipboardLine &line : lines) {
        // A line that the design turns into no operation is passed over, and neither flag is noted
        // for it. Nothing is placed in this loop, so the refusals below can still leave the list
        // as it was.
        if (std::optional<oLigne> ligne = m_design.pasted(line, today)) {
            pasted.push_back(std::move(*ligne));
            shortened = shortened || line.shortened();
            amountBeyondLargest = amountBeyondLargest || !line.amountsKept();
        }
    }
    if (pasted.empty())
        return;
    // All the lines or none.
    if (amountBeyondLargest) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    // The whole paste is measured at once: it may fill the list exactly to the maximum, but one
    // operation more refuses all of it.
    if (qsizetype(m_list->rowCount()) + qsizetype(pasted.size()) > Limits::kMaximumAutomaticOperations) {
        Erreurs::ErreurStr(Erreurs::Erreur24(), this);
        return;
    }
    quint64 lastId = 0;
    for (oLigne &ligne : pasted)
        lastId = m_design.place(*m_list, ligne).id;
    selectRow(m_list->rowOfId(lastId));
    CopyOpAuto();
    bound->setBmodif(true);
    menuStateChanged();
    // Told after the write-back, since shortened texts, unlike the two refusals above, do not stop
    // the paste.
    if (shortened)
        Erreurs::ErreurStr(Erreurs::Erreur23(), this);
}

void AutoListWindow::Boutonsaisie_Pressed()
{
    Account *bound = account();
    if (!bound)
        return;
    // The new operation starts with a mark of one space and the entry date held by the account.
    oLigne ligne;
    ligne.pointage = QStringLiteral(" ");
    ligne.jour = bound->joursaisie;
    ligne.mois = bound->moissaisie;
    ligne.annee = bound->anneesaisie;
    playSlot(routines::SoundEntryWindowOpened);
    openEntry(-1, ligne);
}

void AutoListWindow::ButtonModif_Pressed()
{
    ModifOperation();
}

void AutoListWindow::ButtonSup_Pressed()
{
    SupOperations();
}

void AutoListWindow::ListOperation_SelectionChanged()
{
    const bool selected = selectedRow() >= 0;
    m_buttonModif->setEnabled(selected);
    m_buttonSup->setEnabled(selected);
    menuStateChanged();
}

void AutoListWindow::showContextualMenu(const QPoint &position)
{
    QMenu menu(this);
    ListOperation_ConstructContextualMenu(&menu);
    // exec returns once the menu closes, with nullptr when nothing was chosen. The choice is run
    // while the menu still lives, because its actions die with it.
    QAction *chosen = menu.exec(m_listOperation->viewport()->mapToGlobal(position));
    ListOperation_ContextualMenuItemSelected(chosen);
}

void AutoListWindow::ListOperation_ConstructContextualMenu(QMenu *menu)
{
    // Texts may hold "&", which a menu would read as a mnemonic.
    auto add = [menu](const QString &text) {
        QAction *action = menu->addAction(QString(text).replace(u'&', QStringLiteral("&&")));
        action->setEnabled(true);
        return action;
    };
    m_contextual.modify = add(mMenu::mModifier());
    m_contextual.remove = add(mFenetre1::bSupprimer());
    menu->addSeparator();
    m_contextual.copy = add(mMenu::mCopier());
    m_contextual.paste = add(mMenu::mColler());
}

void AutoListWindow::ListOperation_ContextualMenuItemSelected(QAction *item)
{
    // The entries are QPointers that turn null when their menu is deleted, so a null item let
    // through could equal an empty one and open the modification.
    if (!item)
        return;
    if (item == m_contextual.modify)
        ModifOperation();
    else if (item == m_contextual.remove)
        SupOperations();
    else if (item == m_contextual.copy)
        copySelection();
    else if (item == m_contextual.paste)
        Paste4Clipboard(selectedRow());
}

void AutoListWindow::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
    bindMenuHandler(QStringLiteral("FileSave"), [this] {
        // The account window is asked for at each use, since the binding may change after the
        // handlers are set up.
        if (AccountHost *bound = host())
            bound->Enregistre(false);
    });
    bindMenuHandler(QStringLiteral("EditCopym"), [this] { copySelection(); });
    bindMenuHandler(QStringLiteral("EditPaste"), [this] { Paste4Clipboard(selectedRow()); });
}

void AutoListWindow::Event_MenuBarSelected()
{
    if (QAction *save = MenuBar1::FileSave())
        save->setEnabled(host() != nullptr);
    if (QAction *opening = MenuBar1::instance().item(m_design.openingItem))
        opening->setEnabled(false);
    if (selectedRow() < 0)
        return;
    if (QAction *copy = MenuBar1::EditCopym())
        copy->setEnabled(true);
    if (QAction *paste = MenuBar1::EditPaste())
        paste->setEnabled(!clipboardText().isEmpty());
}
