#pragma once

#include "automatic-windows/AutoListWindow.h"
#include "automatic-windows/SingleInstance.h"

// The window of an account's monthly automatic operations: one row per
// operation, placed by day as it comes in, with the total row beneath.
class WAutoMois : public AutoListWindow, public SingleInstance<WAutoMois>
{
    Q_OBJECT
    friend class SingleInstance<WAutoMois>;
    WAutoMois() : AutoListWindow(AutoKind::Monthly) {}
};
