/*
 * Hands the hidden field to the entry form at construction; the mark then passes through the
 * form's mark text.
 */
#include "automatic-windows/SaisieAutoMois.h"

#include <QLineEdit>

SaisieAutoMois::SaisieAutoMois()
    : AutoEntryDialog(AutoKind::Monthly), m_fieldPointage(hiddenField("FieldPointage", QRect(6, 238, 80, 22)))
{
    holdMark(m_fieldPointage);
}

void SaisieAutoMois::loadMark(const oLigne &ligne)
{
    setMarkText(ligne.pointage);
}

QString SaisieAutoMois::markOfEntry() const
{
    return markText();
}
