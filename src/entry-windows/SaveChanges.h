#pragma once

#include "entry-windows/ConfirmationDialog.h"

#include <QList>

class QLabel;
class QPushButton;

// Asks, before an account with unsaved changes closes, whether its changes
// are to be recorded: "Save", "NoSave" or "Cancel".
class SaveChanges : public ConfirmationDialog
{
    Q_OBJECT

public:
    // The application's instance, created at the first use.
    static SaveChanges *instance();
    // The instance if one was created, else nullptr.
    static SaveChanges *existing();

    // Asks over the parent and waits for the answer. When the save just
    // tried before asking failed, why (the alert's words: what failed, why,
    // the file) stands under the fixed question, which grows to hold it:
    // an alert beside a question that waits could not be answered until
    // the question is, and would be lost behind it.
    QString ask(QWidget *parent, const QString &whyNotSaved = QString());
    // The question as ask() shows it; empty text for the question alone.
    void setWhyNotSaved(const QString &whyNotSaved);

private:
    SaveChanges();

    QLabel *m_whyNotSaved = nullptr;
    QList<QPushButton *> m_buttons;
};
