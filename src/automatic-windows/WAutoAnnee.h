#pragma once

#include "automatic-windows/AutoListWindow.h"
#include "automatic-windows/SingleInstance.h"

// The window of an account's yearly automatic operations: one row per
// operation, with its day, the marks of the months it falls due in and its
// annual total; below them the twelve-month recap of their debits and
// credits. The user may drag the rows into another order.
class WAutoAnnee : public AutoListWindow, public SingleInstance<WAutoAnnee>
{
    Q_OBJECT
    friend class SingleInstance<WAutoAnnee>;
    WAutoAnnee() : AutoListWindow(AutoKind::Yearly) {}
};
