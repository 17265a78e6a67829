#pragma once

#include "entry-windows/ConfirmationDialog.h"

// Asks, when the preferences could not be written at quitting, whether to
// write them again or to quit without them: "TryAgain" or
// "QuitWithoutSaving". The file named is left as it was either way. Any way
// out that is not a button (Escape, the window manager) quits without them.
class PreferencesNotWritten : public ConfirmationDialog
{
    Q_OBJECT

public:
    // The application's instance, created at the first use.
    static PreferencesNotWritten *instance();
    // The instance if one was created, else nullptr.
    static PreferencesNotWritten *existing();

    // Shows the question over the parent, naming the file and why it could
    // not be written, and waits; true for Try Again.
    bool askToTryAgain(const QString &file, const QString &reason, QWidget *parent);

private:
    PreferencesNotWritten();

    class QLabel *m_question = nullptr;
};
