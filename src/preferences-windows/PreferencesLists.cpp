// The editors of the types of payment and of the categories: one list, a
// field and three buttons each, with the same rules. Two types are kept by
// name: the cheque type cannot be renamed (a button of its own puts it back
// after a deletion), and the automatic-transfer type cannot be deleted.
#include "preferences-windows/Preferences.h"

#include "preferences/PreferenceRules.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "texts/Limits.h"
#include "texts/TextCompare.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "widgets/HeldText.h"

#include <QLineEdit>
#include <QPushButton>

Preferences::ListEditor Preferences::typeEditor() const
{
    return {m_listTypes, m_editTypes, m_heldTypes, m_butTypeNew, m_butTypeModif, m_butTypeDel, Limits::kMaximumTypes};
}

Preferences::ListEditor Preferences::categoryEditor() const
{
    return {m_listCategories, m_editCategories, m_heldCategories, m_butCatNew, m_butCatModif, m_butCatDel, Limits::kMaximumCategories};
}

void Preferences::textRule(const ListEditor &editor)
{
    editor.create->setEnabled(!editor.field->text().isEmpty());
}

void Preferences::selectionRule(const ListEditor &editor)
{
    const int selected = editor.list->selectedCount();
    if (selected == 1) {
        editor.held->setText(editor.list->rows()->cell(editor.list->selectedRow(), 0));
        editor.modify->setEnabled(true);
    } else {
        editor.field->clear();
        editor.modify->setEnabled(false);
        editor.create->setEnabled(false);
    }
    editor.remove->setEnabled(selected > 0);
    if (selected == 0)
        editor.create->setEnabled(false);
}

bool Preferences::hasRoomIn(const TextRowsModel *rows, int maximum)
{
    // Additions stop at the limit; a list read longer from the file keeps
    // every entry, and takes no more.
    if (rows->rowCount() < maximum)
        return true;
    Erreurs::ErreurStr(Erreurs::Erreur24(), this);
    return false;
}

void Preferences::createRow(const ListEditor &editor)
{
    if (editor.field->text().isEmpty() || !hasRoomIn(editor.list->rows(), editor.maximum))
        return;
    const QString name = PreferenceRules::storedName(editor.field->text());
    const bool types = editor.list->rows() == m_types;
    if (!fitsWith([&](PreferencesFile::Lists &lists) { (types ? lists.types : lists.categories) << name; }))
        return;
    editor.list->rows()->appendRow({name});
    editor.field->clear();
}

void Preferences::updateChequeButton()
{
    m_butAjoutCheque->setEnabled(PreferenceRules::chequeFlagOf(m_types->firstColumn()) == 0);
}

// ---- Types ------------------------------------------------------------------------

void Preferences::EditTypes_TextChanged()
{
    textRule(typeEditor());
}

void Preferences::ListTypes_SelectionChanged()
{
    selectionRule(typeEditor());
}

void Preferences::ButTypeNew_Pressed()
{
    createRow(typeEditor());
    updateChequeButton();
}

void Preferences::ButTypeModif_Pressed()
{
    const int row = m_listTypes->selectedRow();
    // An empty field renames nothing: Return right after Create must not
    // blank the selected type.
    if (row < 0 || m_editTypes->text().isEmpty())
        return;
    if (routines::sameText(m_types->cell(row, 0), routines::nature00())) {
        Erreurs::ErreurStr(Erreurs::erreur14(), this);
        return;
    }
    // A name read longer than can be typed is held whole: renaming it to
    // itself keeps it as it was.
    const QString name = PreferenceRules::storedName(m_heldTypes->text());
    if (!fitsWith([&](PreferencesFile::Lists &lists) { lists.types[row] = name; }))
        return;
    m_types->setCell(row, 0, name);
    m_editTypes->clear();
    m_listLibelles->clearSelection();
    updateChequeButton();
}

void Preferences::ButTypeDel_Pressed()
{
    const int row = m_listTypes->selectedRow();
    if (row < 0)
        return;
    const QString type = m_types->cell(row, 0);
    const bool kept = routines::sameText(type, routines::nature04());
    m_listTypes->clearSelection();
    if (kept)
        Erreurs::ErreurStr(Erreurs::erreur13(), this);
    else
        m_types->removeRowAt(row);
    m_editTypes->clear();
    updateChequeButton();
}

void Preferences::ButAjoutCheque_Pressed()
{
    if (PreferenceRules::chequeFlagOf(m_types->firstColumn()) != 0 || !hasRoomIn(m_types, Limits::kMaximumTypes)
        || !fitsWith([](PreferencesFile::Lists &lists) { lists.types << routines::nature00(); }))
        return;
    m_types->appendRow({routines::nature00()});
    updateChequeButton();
}

// ---- Categories -----------------------------------------------------------------------

void Preferences::EditCategories_TextChanged()
{
    textRule(categoryEditor());
}

void Preferences::ListCategories_SelectionChanged()
{
    selectionRule(categoryEditor());
}

void Preferences::ButCatNew_Pressed()
{
    createRow(categoryEditor());
}

void Preferences::ButCatModif_Pressed()
{
    const int row = m_listCategories->selectedRow();
    if (row < 0 || m_editCategories->text().isEmpty())
        return;
    const QString name = PreferenceRules::storedName(m_heldCategories->text());
    if (!fitsWith([&](PreferencesFile::Lists &lists) { lists.categories[row] = name; }))
        return;
    m_categories->setCell(row, 0, name);
    m_editCategories->clear();
    m_listLibelles->clearSelection();
}

void Preferences::ButCatDel_Pressed()
{
    const int row = m_listCategories->selectedRow();
    if (row < 0)
        return;
    m_listCategories->clearSelection();
    m_categories->removeRowAt(row);
    m_editCategories->clear();
}
