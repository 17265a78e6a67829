/*
 * Gives a monthly list its look: titles cut from one tab-separated text, or none, and
 * right-aligned amounts in both cases, so the total row matches the list.
 */
#include "automatic/MonthlyListModel.h"

#include "automatic/MonthlyList.h"
#include "texts/TextTable.h"

namespace {

AutoListModel::Look monthlyLook(bool withHeader)
{
    AutoListModel::Look look;
    if (withHeader)
        look.titles = mDialogs::efenteteOpAutoMois().split(u'\t');
    look.rightAligned = {MonthlyList::Debit, MonthlyList::Credit};
    return look;
}

} // namespace

MonthlyListModel::MonthlyListModel(bool withHeader, QObject *parent)
    : AutoListModel(kMonthlyColumns, monthlyLook(withHeader), parent)
{
}
