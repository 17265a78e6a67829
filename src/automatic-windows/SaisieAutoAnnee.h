#pragma once

#include "automatic-windows/AutoEntryDialog.h"
#include "automatic-windows/SingleInstance.h"

#include <array>

class QCheckBox;

// The dialog in which the user enters a new yearly automatic operation or
// modifies one of the list: besides the day, type, description, category
// and amounts, the months it falls due in (twelve boxes) and whether its
// writing into the ledger is announced by a beep. The wheel turned anywhere
// over the dialog steps the day.
class SaisieAutoAnnee : public AutoEntryDialog, public SingleInstance<SaisieAutoAnnee>
{
    Q_OBJECT

public:
    // The chosen months as two-digit numbers run together; never shown.
    QLineEdit *FieldMois() const { return m_fieldMois; }
    QCheckBox *cbBeep() const { return m_cbBeep; }
    // The box and the letter of a month, 1 (January) to 12.
    QCheckBox *monthBox(int month) const;
    QLabel *monthLetter(int month) const;

protected:
    void loadMark(const oLigne &ligne) override;
    QString markOfEntry() const override;
    void loadMonths(const oLigne &ligne) override;
    bool takeMonths(oLigne &ligne) override;

private:
    friend class SingleInstance<SaisieAutoAnnee>;
    SaisieAutoAnnee();

    QLineEdit *m_fieldMois = nullptr;
    std::array<QLabel *, 12> m_letters{};
    std::array<QCheckBox *, 12> m_boxes{};
    QCheckBox *m_cbBeep = nullptr;
};
