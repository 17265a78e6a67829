#pragma once

#include "automatic/AutoListModel.h"

// The monthly list as the window shows it: the account's cells, with the
// column titles of the settings' language and the amounts aligned right.
class MonthlyListModel : public AutoListModel
{
    Q_OBJECT

public:
    // withHeader false for the total row beneath the list, which has none.
    explicit MonthlyListModel(bool withHeader, QObject *parent = nullptr);
};
