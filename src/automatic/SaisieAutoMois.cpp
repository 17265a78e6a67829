/*
 * Carries an operation's mark through the entry dialog: loadMark puts it in a text held for a
 * hidden field, and markOfEntry reads it back.
 */
#include "automatic/SaisieAutoMois.h"

#include "foundations/HeldText.h"

#include <QLineEdit>

SaisieAutoMois::SaisieAutoMois()
    : AutoEntryDialog(AutoKind::Monthly), m_fieldPointage(hiddenField("FieldPointage", QRect(6, 238, 80, 22))),
      m_heldPointage(new HeldText(m_fieldPointage))
{
}

void SaisieAutoMois::loadMark(const oLigne &ligne)
{
    m_heldPointage->setText(ligne.pointage);
}

QString SaisieAutoMois::markOfEntry() const
{
    return m_heldPointage->text();
}
