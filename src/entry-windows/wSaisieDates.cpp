// The date fields of the entry window: stepping the day, month and year with
// the arrows and the wheel, carrying over into the neighbouring month or
// year, and pulling the day back into the month shown.
#include "entry-windows/wSaisie.h"

#include "entry/EntryRules.h"
#include "widgets/UpDownArrows.h"

#include <QLineEdit>

using EntryRules::fieldValue;

void wSaisie::writeStepped(QLineEdit *field, int value, int cursor)
{
    // Written without leading zeros; the insertion point after the second
    // (the fourth for the year) character, nothing selected.
    field->setText(QString::number(value));
    field->setCursorPosition(qMin(cursor, int(field->text().size())));
    field->deselect();
    field->update();
}

void wSaisie::JourUp()
{
    const int day = fieldValue(m_fieldJour->text());
    int next = day + 1;
    if (day >= m_nbreJoursDuMoisSaisie) {
        MoisUp();
        next = 1;
    }
    writeStepped(m_fieldJour, next, 2);
}

void wSaisie::JourDown()
{
    const int day = fieldValue(m_fieldJour->text());
    int next = day - 1;
    if (day <= 1) {
        MoisDown();
        next = int(m_nbreJoursDuMoisSaisie);
    }
    writeStepped(m_fieldJour, next, 2);
}

void wSaisie::MoisUp()
{
    const int month = fieldValue(m_fieldMois->text());
    int next = month + 1;
    if (month >= 12) {
        AnneeUp();
        next = 1;
    }
    writeStepped(m_fieldMois, next, 2);
    SetBtOpeAutos();
    CorrectJour();
}

void wSaisie::MoisDown()
{
    const int month = fieldValue(m_fieldMois->text());
    int next = month - 1;
    if (month <= 1) {
        AnneeDown();
        next = 12;
    }
    writeStepped(m_fieldMois, next, 2);
    SetBtOpeAutos();
    CorrectJour();
}

void wSaisie::AnneeUp()
{
    writeStepped(m_fieldAnnee, fieldValue(m_fieldAnnee->text()) + 1, 4);
    SetBtOpeAutos();
    CorrectJour();
}

void wSaisie::AnneeDown()
{
    writeStepped(m_fieldAnnee, fieldValue(m_fieldAnnee->text()) - 1, 4);
    SetBtOpeAutos();
    CorrectJour();
}

void wSaisie::CorrectJour()
{
    SetBtOpeAutos();
    NbreJoursSaisie();
    const int day = fieldValue(m_fieldJour->text());
    if (day < 1) {
        m_fieldJour->setText(QStringLiteral("1"));
        m_fieldJour->setCursorPosition(qMin(2, int(m_fieldJour->text().size())));
    } else if (day > m_nbreJoursDuMoisSaisie) {
        m_fieldJour->setText(QString::number(m_nbreJoursDuMoisSaisie));
        m_fieldJour->setCursorPosition(qMin(2, int(m_fieldJour->text().size())));
    }
}

void wSaisie::FieldJour_FocusLost()
{
    CorrectJour();
}

void wSaisie::FieldMois_FocusLost()
{
    const int month = fieldValue(m_fieldMois->text());
    if (month < 1) {
        m_fieldMois->setText(QStringLiteral("1"));
        m_fieldMois->setCursorPosition(1);
    }
    if (month > 12) {
        m_fieldMois->setText(QStringLiteral("12"));
        m_fieldMois->setCursorPosition(2);
    }
    CorrectJour();
}

bool wSaisie::wheelOverDateControl(QObject *watched, int verticalStep)
{
    // A turn over one of the two arrow buttons is a turn over the arrows.
    if (watched && qobject_cast<UpDownArrows *>(watched->parent()))
        watched = watched->parent();
    void (wSaisie::*up)() = nullptr;
    void (wSaisie::*down)() = nullptr;
    if (watched == m_fieldJour || watched == m_arrowsJour) {
        up = &wSaisie::JourUp;
        down = &wSaisie::JourDown;
    } else if (watched == m_fieldMois || watched == m_arrowsMois) {
        up = &wSaisie::MoisUp;
        down = &wSaisie::MoisDown;
    } else if (watched == m_fieldAnnee || watched == m_arrowsAnnee) {
        up = &wSaisie::AnneeUp;
        down = &wSaisie::AnneeDown;
    } else {
        return false;
    }
    // One step per turn whatever its size; a horizontal turn steps nothing.
    if (verticalStep > 0)
        (this->*up)();
    else if (verticalStep < 0)
        (this->*down)();
    return true;
}
