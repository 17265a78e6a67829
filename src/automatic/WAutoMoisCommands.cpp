// The monthly window's commands: entering, modifying, deleting, copying and
// pasting operations, its buttons, contextual menu and menu items.
#include "automatic/WAutoMois.h"

#include "account/Account.h"
#include "app/MenuBar1.h"
#include "app/SettingsStore.h"
#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic/SaisieAutoMois.h"
#include "entry/Suppression.h"
#include "exchange/ClipboardLine.h"
#include "foundations/Dates.h"
#include "foundations/Sounds.h"
#include "foundations/TextTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <optional>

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

// Gives the topmost selected row, or -1 when nothing is selected. The selection model does not
// promise its rows in list order, so the lowest number is searched for: rows 5 and 2 give 2. The
// commands below work on this one row and treat a negative result as nothing to do.
int WAutoMois::selectedRow() const
{
    const QModelIndexList rows = m_listOperation->selectionModel()->selectedRows();
    int lowest = -1;
    for (const QModelIndex &index : rows) {
        if (lowest < 0 || index.row() < lowest)
            lowest = index.row();
    }
    return lowest;
}

// A row outside the list, such as the -1 that SupOperations passes, clears the selection instead
// of failing.
void WAutoMois::selectRow(int row)
{
    QItemSelectionModel *selection = m_listOperation->selectionModel();
    if (row < 0 || row >= m_list->rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_list->index(row, 0);
    // The Rows flag widens the single index in column 0 to its whole row, which selectedRows()
    // needs in order to report it. The current index moves with the selection, so keyboard
    // movement goes on from here.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_listOperation->scrollTo(index);
}

int WAutoMois::CalIndex(const QString &day) const
{
    return MonthlyList::CalIndex(*m_list, day);
}

// Places the record through MonthlyList, then selects the row it landed on. The result is the
// row's identity, which stays usable when later insertions shift the row, or 0 when no account is
// bound and nothing was written.
quint64 WAutoMois::EcritOperation(oLigne &ligne)
{
    if (!account())
        return 0;
    const MonthlyList::Placed placed = MonthlyList::EcritOperation(*m_list, ligne);
    selectRow(placed.row);
    CopyOpAuto();
    menuStateChanged();
    return placed.id;
}

// Looks the row up by identity, because its position may have changed since the record was taken
// from the list. If the row has gone, the record is added as a new operation, with an identity of
// its own, so the entry is not lost.
void WAutoMois::RemplaceOperation(quint64 id, oLigne &ligne)
{
    if (!account())
        return;
    const int row = m_list->rowOfId(id);
    if (row < 0) {
        EcritOperation(ligne);
        return;
    }
    ligne.jour = routines::formatagedate(ligne.jour, 2);
    MonthlyList::setRow(*m_list, row, ligne);
    CopyOpAuto();
}

void WAutoMois::ModifOperation()
{
    const int row = selectedRow();
    if (row < 0 || !account())
        return;
    const oLigne ligne = MonthlyList::recordOf(*m_list, row);
    playSlot(routines::SoundModification);
    SaisieAutoMois *dialog = SaisieAutoMois::instance();
    dialog->show();
    dialog->Get(this, row, ligne);
}

// Asks before deleting the topmost selected row. Anything but the exact answer "Delete" leaves the
// list as it is.
void WAutoMois::SupOperations()
{
    const int row = selectedRow();
    if (row < 0 || !account())
        return;
    // The identity is taken before the question and turned back into a row after it. If the
    // operation stood at row 4 and one was inserted above it meanwhile, row 5 is removed, not its
    // neighbour.
    const quint64 id = m_list->rowId(row);
    playSlot(routines::SoundAlert);
    if (Suppression::instance()->ask(nullptr) != QLatin1String("Delete"))
        return;
    // The question may have outlived the account.
    Account *bound = account();
    if (!bound)
        return;
    playSlot(routines::SoundDeletion);
    m_list->removeRowAt(m_list->rowOfId(id));
    // No row is left selected after a deletion.
    selectRow(-1);
    CopyOpAuto();
    bound->setBmodif(true);
    menuStateChanged();
}

// Writes up to count rows from first on as clipboard lines, keeping within the list: with four
// rows, first 3 and count 2 give row 3 alone, and first -1 with count 3 gives rows 0 and 1. When
// no line results, the clipboard keeps what it held.
void WAutoMois::Copy2Clipboard(int first, int count, const QString &tag)
{
    if (count < 1)
        return;
    QString text;
    for (int row = std::max(first, 0); row < first + count && row < m_list->rowCount(); ++row)
        text += ClipboardLine::write(m_list->rowCells(row), QStringLiteral(" "), tag);
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void WAutoMois::copySelection()
{
    const int row = selectedRow();
    // Without a selection the row is -1, so a count of 0 is passed and Copy2Clipboard returns at
    // once.
    Copy2Clipboard(row, row < 0 ? 0 : 1, ClipboardLine::tagOf(ClipboardLine::Kind::Monthly));
}

// Adds one operation for each clipboard line that gives a monthly record and passes over the
// others. The row argument is ignored, as MonthlyList chooses each place.
void WAutoMois::Paste4Clipboard(int /*row*/)
{
    Account *bound = account();
    if (!bound)
        return;
    const QList<ClipboardLine> lines = ClipboardLine::read(clipboardText());
    quint64 lastId = 0;
    for (const ClipboardLine &line : lines) {
        std::optional<oLigne> ligne = line.toMonthlyRecord();
        if (!ligne)
            continue;
        // Calls the list function rather than this class's EcritOperation, so that selecting,
        // CopyOpAuto and the menu update happen once after the loop and not for every line.
        lastId = MonthlyList::EcritOperation(*m_list, *ligne).id;
    }
    // Still 0 when no line gave a record: the account is then not marked modified.
    if (lastId == 0)
        return;
    selectRow(m_list->rowOfId(lastId));
    CopyOpAuto();
    bound->setBmodif(true);
    menuStateChanged();
}

void WAutoMois::Boutonsaisie_Pressed()
{
    Account *bound = account();
    if (!bound)
        return;
    oLigne ligne;
    ligne.pointage = QStringLiteral(" ");
    ligne.jour = bound->joursaisie;
    ligne.mois = bound->moissaisie;
    ligne.annee = bound->anneesaisie;
    playSlot(routines::SoundEntryWindowOpened);
    SaisieAutoMois *dialog = SaisieAutoMois::instance();
    dialog->show();
    // The row -1 stands for an operation not yet in the list; ModifOperation passes a real row
    // here.
    dialog->Get(this, -1, ligne);
}

void WAutoMois::ButtonModif_Pressed()
{
    ModifOperation();
}

void WAutoMois::ButtonSup_Pressed()
{
    SupOperations();
}

void WAutoMois::ListOperation_SelectionChanged()
{
    const bool selected = selectedRow() >= 0;
    m_buttonModif->setEnabled(selected);
    m_buttonSup->setEnabled(selected);
    menuStateChanged();
}

void WAutoMois::showContextualMenu(const QPoint &position)
{
    QMenu menu(this);
    ListOperation_ConstructContextualMenu(&menu);
    // exec() waits until the menu closes and gives null when it is dismissed. The actions belong
    // to this local menu, so the choice has to be handled before the function returns; the
    // pointers in m_contextual mean nothing after that.
    QAction *chosen = menu.exec(m_listOperation->viewport()->mapToGlobal(position));
    ListOperation_ContextualMenuItemSelected(chosen);
}

void WAutoMois::ListOperation_ConstructContextualMenu(QMenu *menu)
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

void WAutoMois::ListOperation_ContextualMenuItemSelected(QAction *item)
{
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

void WAutoMois::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
    // The host is asked for when the command runs, not when the handler is bound, so the handler
    // follows later changes of account.
    bindMenuHandler(QStringLiteral("FileSave"), [this] {
        if (AccountHost *bound = host())
            bound->Enregistre(false);
    });
    bindMenuHandler(QStringLiteral("EditCopym"), [this] { copySelection(); });
    bindMenuHandler(QStringLiteral("EditPaste"), [this] { Paste4Clipboard(selectedRow()); });
}

void WAutoMois::Event_MenuBarSelected()
{
    if (QAction *save = MenuBar1::FileSave())
        save->setEnabled(host() != nullptr);
    if (QAction *monthly = MenuBar1::OpAutoMois())
        monthly->setEnabled(false);
    if (selectedRow() < 0)
        return;
    if (QAction *copy = MenuBar1::EditCopym())
        copy->setEnabled(true);
    // Any text enables the command; whether its lines give operations is only found out in
    // Paste4Clipboard.
    if (QAction *paste = MenuBar1::EditPaste())
        paste->setEnabled(!clipboardText().isEmpty());
}
