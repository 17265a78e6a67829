// The editor of the preset descriptions: a description with its category,
// type and amounts, offered by the entry windows. Amounts that are not
// numbers sound the beep and go on as they are.
#include "preferences-windows/Preferences.h"

#include "preferences/PreferenceRules.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "texts/Limits.h"
#include "texts/TextCompare.h"
#include "widgets/HeldText.h"
#include "widgets/ShownItems.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace PreferenceRules;

namespace {

// The row of the list holding that text, letter case ignored, as the row of
// its pop-up (which starts with the blank row); 0 when none holds it.
int popupRowOf(const TextRowsModel *list, const QString &text)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (routines::sameText(list->cell(row, 0), text))
            return row + 1;
    }
    return 0;
}

} // namespace

void Preferences::clearPresetFields()
{
    m_editLibelles->clear();
    m_editDebit->clear();
    m_editCredit->clear();
    m_menuCategories->setCurrentIndex(-1);
    m_menuTypes->setCurrentIndex(-1);
}

void Preferences::SelType(const QString &type)
{
    m_menuTypes->setCurrentIndex(popupRowOf(m_types, type));
}

void Preferences::SelCategorie(const QString &category)
{
    m_menuCategories->setCurrentIndex(popupRowOf(m_categories, category));
}

void Preferences::ListLibelles_SelectionChanged()
{
    const int selected = m_listLibelles->selectedCount();
    if (selected == 1) {
        const int row = m_listLibelles->selectedRow();
        m_heldLibelles->setText(m_libelles->cell(row, Description));
        SelType(m_libelles->cell(row, Type));
        SelCategorie(m_libelles->cell(row, Category));
        m_heldDebit->setText(m_libelles->cell(row, Debit));
        m_heldCredit->setText(m_libelles->cell(row, Credit));
        m_butLibModif->setEnabled(true);
    } else {
        m_editLibelles->clear();
        m_editDebit->clear();
        m_editCredit->clear();
        m_menuCategories->setCurrentIndex(0);
        m_menuTypes->setCurrentIndex(0);
        m_butLibModif->setEnabled(false);
        m_butLibNew->setEnabled(false);
    }
    m_butLibDel->setEnabled(selected > 0);
    if (selected == 0)
        m_butLibNew->setEnabled(false);
}

void Preferences::EditLibelles_TextChanged()
{
    m_butLibNew->setEnabled(!m_editLibelles->text().isEmpty());
}

void Preferences::EditDebit_FocusReceived()
{
    m_butLibNew->setEnabled(true);
}

void Preferences::EditCredit_FocusReceived()
{
    m_butLibNew->setEnabled(true);
}

// A new preset takes what the fields show: a text that comes in is held to
// what the user may type, also when it began as a longer preset's.
void Preferences::ButLibNew_Pressed()
{
    if (m_editLibelles->text().isEmpty() || !hasRoomIn(m_libelles, Limits::kMaximumPresets))
        return;
    const PreparedAmount debit = prepareNewDebit(m_editDebit->text());
    const PreparedAmount credit = prepareAmount(m_editCredit->text());
    const QStringList row{storedName(m_editLibelles->text()), ShownItems::current(m_menuCategories),
                          ShownItems::current(m_menuTypes), debit.text, credit.text};
    if (!fitsWith([&](PreferencesFile::Lists &lists) { lists.presets << rowToRecord(row); }))
        return;
    m_libelles->appendRow(row);
    for (const PreparedAmount &amount : {debit, credit}) {
        if (amount.refused)
            beep();
    }
    clearPresetFields();
}

void Preferences::ButLibModif_Pressed()
{
    const int row = m_listLibelles->selectedRow();
    // An empty description changes nothing: Return right after Create must
    // not blank the selected preset.
    if (row < 0 || m_editLibelles->text().isEmpty())
        return;
    // The preset's own texts, whole where they were longer than is shown.
    const PreparedAmount debit = prepareAmount(m_heldDebit->text());
    const PreparedAmount credit = prepareAmount(m_heldCredit->text());
    const QStringList changed{storedName(m_heldLibelles->text()), ShownItems::current(m_menuCategories),
                              ShownItems::current(m_menuTypes), debit.text, credit.text};
    if (!fitsWith([&](PreferencesFile::Lists &lists) { lists.presets[row] = rowToRecord(changed); }))
        return;
    for (int column = Description; column < ColumnCount; ++column)
        m_libelles->setCell(row, column, changed.at(column));
    for (const PreparedAmount &amount : {debit, credit}) {
        if (amount.refused)
            beep();
    }
    clearPresetFields();
    m_listLibelles->clearSelection();
}

void Preferences::ButLibDel_Pressed()
{
    const int row = m_listLibelles->selectedRow();
    if (row < 0)
        return;
    m_listLibelles->clearSelection();
    m_libelles->removeRowAt(row);
    clearPresetFields();
}
