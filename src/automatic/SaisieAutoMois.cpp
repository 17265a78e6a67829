#include "automatic/SaisieAutoMois.h"

#include <QLineEdit>

SaisieAutoMois::SaisieAutoMois()
    : AutoEntryDialog(AutoKind::Monthly), m_fieldPointage(hiddenField("FieldPointage", QRect(6, 238, 80, 22)))
{
}

void SaisieAutoMois::loadMark(const oLigne &ligne)
{
    m_fieldPointage->setText(ligne.pointage);
}

QString SaisieAutoMois::markOfEntry() const
{
    return m_fieldPointage->text();
}
