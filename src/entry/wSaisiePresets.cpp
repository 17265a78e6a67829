// Preset descriptions: choosing one fills the description, the category, the
// type and the amounts that the user has not typed.
#include "entry/wSaisie.h"

#include "app/SettingsStore.h"
#include "entry/EntryRules.h"
#include "foundations/HeldText.h"
#include "foundations/ShownItems.h"

#include <QComboBox>
#include <QLineEdit>

void wSaisie::MenuLibelle_SelectionChanged(int row)
{
    if (row < 0)
        return;
    const std::optional<EntryRules::Preset> preset = EntryRules::presetForRow(
        row, ShownItems::text(m_menuLibelle, row), routines::ListeLibelles, routines::NbLibelles);
    if (!preset)
        return;
    m_heldLibelle->setText(preset->description);
    m_fieldLibelle->lineEdit()->setCursorPosition(0);
    SelCategorie(preset->category);
    SelType(preset->type);
    if (!m_debitSaisie)
        m_heldDebit->setText(preset->debit);
    if (!m_creditSaisie)
        m_heldCredit->setText(preset->credit);
}
