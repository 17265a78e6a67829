#pragma once

#include "entry/ConfirmationDialog.h"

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

private:
    SaveChanges();
};
