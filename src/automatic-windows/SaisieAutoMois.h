#pragma once

#include "automatic-windows/AutoEntryDialog.h"
#include "automatic-windows/SingleInstance.h"

// The dialog in which the user enters a new monthly automatic operation or
// modifies one of the list. The operation's reconciliation mark travels
// through it unchanged, in a hidden field.
class SaisieAutoMois : public AutoEntryDialog, public SingleInstance<SaisieAutoMois>
{
    Q_OBJECT

public:
    QLineEdit *FieldPointage() const { return m_fieldPointage; }

protected:
    void loadMark(const oLigne &ligne) override;
    QString markOfEntry() const override;

private:
    friend class SingleInstance<SaisieAutoMois>;
    SaisieAutoMois();

    // A mark of any length travels whole (EntryForm::markText).
    QLineEdit *m_fieldPointage = nullptr;
};
