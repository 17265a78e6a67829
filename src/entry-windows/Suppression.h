#pragma once

#include "entry-windows/ConfirmationDialog.h"

// Asks whether operations are to be deleted: "Delete" or "Cancel".
class Suppression : public ConfirmationDialog
{
    Q_OBJECT

public:
    // The application's instance, created at the first use.
    static Suppression *instance();
    // The instance if one was created, else nullptr.
    static Suppression *existing();

private:
    Suppression();
};
