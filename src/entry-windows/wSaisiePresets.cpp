// Preset descriptions: choosing one fills the description, the category, the
// type and the amounts that the user has not typed.
#include "entry-windows/wSaisie.h"

void wSaisie::MenuLibelle_SelectionChanged(int row)
{
    if (const std::optional<EntryRules::Preset> preset = presetOfRow(row))
        applyPreset(*preset, !m_debitSaisie, !m_creditSaisie);
}
