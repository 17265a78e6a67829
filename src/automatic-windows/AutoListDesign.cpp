/*
 * Turns a kind of automatic operations into the one record from which its list window is built and
 * run. The small functions at the top give both kinds matching signatures, so that each slot of
 * the record holds either the monthly or the yearly one, and the window calls through the slot
 * without asking which kind it serves. The models they make have no parent; the window's
 * constructor adopts them. Rows pass through these functions both ways: loaded from the account,
 * placed or filled from an entry, totalled, and copied or pasted as clipboard lines.
 */
#include "automatic-windows/AutoListDesign.h"

#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic/YearlyList.h"
#include "ledger/Account.h"
#include "texts/TextTable.h"

namespace {

// One label column, twelve months and the year's total: columns 0, 1 to 12 and 13.
constexpr int kRecapColumns = 14;

// ---- Monthly rows: placed by day, one total row beneath -------------------------------------

AutoListModel *monthlyList()
{
    return new MonthlyListModel(true);
}

AutoListModel *monthlyTotal()
{
    return new MonthlyListModel(false);
}

// The monthly list has nothing of its own for the eighth clipboard field, so it holds a single
// space; both parameters are there only to match the slot's signature.
QString blankExtra(const AutoOperationModel &, int)
{
    return QStringLiteral(" ");
}

// With create false no dialog is made, and the result is null when none is open.
AutoEntryDialog *monthlyEntry(bool create)
{
    return create ? SaisieAutoMois::instance() : SaisieAutoMois::existing();
}

// ---- Yearly rows: in the order given, with a twelve-month recap beneath ---------------------

AutoListModel *yearlyList()
{
    AutoListModel::Look look;
    // One tab-separated text holds all the headings, so their order in it has to follow the column
    // order.
    look.titles = mDialogs::efenteteOpAutoAnnuelles().split(u'\t');
    look.rightAligned = {YearlyList::Debit, YearlyList::Credit, YearlyList::AnnualTotal};
    look.reorderable = true;
    return new AutoListModel(AutoOperationModel::kYearlyColumns, look);
}

AutoListModel *yearlyRecap()
{
    AutoListModel::Look look;
    look.titles = mDialogs::efenteteOpAutoAnRecap().split(u'\t');
    // The loop runs from 1 to 13, so the total column is centred along with the months.
    for (int month = 1; month < kRecapColumns; ++month)
        look.centred.append(month);
    // The labels and the year's totals.
    look.bold = {0, kRecapColumns - 1};
    return new AutoListModel(kRecapColumns, look);
}

// Joins the two steps, summing the list and laying the sums out as rows, into the single call that
// the slot expects.
QList<QStringList> yearlyTotals(const AutoOperationModel &list)
{
    return YearlyList::recapRows(YearlyList::CalculTotal(list));
}

PlacedRow yearlyPlace(AutoOperationModel &list, oLigne &ligne)
{
    return YearlyList::AjouteOperation(list, ligne);
}

QString chosenMonths(const AutoOperationModel &list, int row)
{
    return list.cell(row, YearlyList::Months);
}

AutoEntryDialog *yearlyEntry(bool create)
{
    return create ? SaisieAutoAnnee::instance() : SaisieAutoAnnee::existing();
}

// Where each control stands in the monthly design, and in the yearly one.
const ControlPlace<AutoListDesign> kPlaces[] = {
    {&AutoListDesign::labelCompte, {82, 6, 624, 20}, {76, 6, 624, 20}},
    {&AutoListDesign::boutonSaisie, {8, 38, 107, 20}, {9, 38, 101, 20}},
    {&AutoListDesign::buttonModif, {127, 38, 71, 20}, {128, 38, 71, 20}},
    {&AutoListDesign::buttonSup, {216, 38, 97, 20}, {211, 38, 88, 20}},
    {&AutoListDesign::listOperation, {-1, 70, 750, 191}, {-1, 70, 750, 169}},
    {&AutoListDesign::totalOperation, {0, 270, 750, 30}, {0, 237, 750, 65}},
};

} // namespace

AutoListDesign AutoListDesign::of(AutoKind kind)
{
    const bool monthly = kind == AutoKind::Monthly;
    // Both arguments are evaluated whatever the kind, and they need a common type, as they are the
    // two branches of one conditional.
    const auto pick = [monthly](auto forMonthly, auto forYearly) { return monthly ? forMonthly : forYearly; };
    using MonthlyList::Credit;
    using MonthlyList::Debit;

    AutoListDesign d;
    placeControls(d, kPlaces, kind);
    // Each line: what the monthly window has, then what the yearly one has.
    d.objectName = pick("WAutoMois", "WAutoAnnee");
    d.title = monthly ? mSaisie::TitreWAutoMois() : mSaisie::TitreWAutoAnnee();
    d.listWidths = pick("3%,10%,9%,1*,13%,10%,10%,0", "3%,16%,9%,1*,13%,10%,10%,10%,0");
    // The monthly total repeats the list's eight widths so that both line up; the recap has
    // fourteen, thirteen of 7% and one of 9%, which make 100%.
    d.totalWidths = pick("3%,10%,9%,1*,13%,10%,10%,0", "7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,7%,9%");
    d.listAmountColumns = pick(QList<int>{Debit, Credit}, QList<int>{Debit, Credit, YearlyList::AnnualTotal});
    d.totalAmountColumns = pick(QList<int>{Debit, Credit}, QList<int>{});
    d.listFigureColumns = d.listAmountColumns;
    // Day and Date belong to different enumerations, hence the casts to int. The amounts stay in
    // this list as well, because the window gives a delegate only to columns found here.
    d.listFigureColumns.prepend(pick(int(MonthlyList::Day), int(YearlyList::Date)));
    QList<int> recapFigures;
    for (int month = 1; month < kRecapColumns; ++month)
        recapFigures.append(month);
    d.totalFigureColumns = pick(d.totalAmountColumns, recapFigures);
    d.totalUnderList = monthly;
    d.buttonsBeforeList = !monthly;
    d.resizableColumns = !monthly;
    d.accountList = pick(&Account::FieldOpAutoMois, &Account::FieldOpAutoAnnee);
    d.storedPlace = pick(StoredPlace{&Account::wAutoMoisLeft, &Account::wAutoMoisTop, &Account::wAutoMoisWidth,
                                     &Account::wAutoMoisHeight},
                         StoredPlace{&Account::wAutoAnneeLeft, &Account::wAutoAnneeTop, &Account::wAutoAnneeWidth,
                                     &Account::wAutoAnneeHeight});
    d.clipboardKind = pick(ClipboardLine::Kind::Monthly, ClipboardLine::Kind::Yearly);
    d.openingItem = pick("OpAutoMois", "OpAutoAnnee");
    // Copy with no row selected empties the clipboard only in the yearly
    // list, and only a deletion there drops an entry under way.
    d.copyWithoutRowEmptiesClipboard = !monthly;
    d.deletionHidesEntry = !monthly;

    d.makeList = pick(&monthlyList, &yearlyList);
    d.makeTotal = pick(&monthlyTotal, &yearlyRecap);
    d.load = pick(&MonthlyList::load, &YearlyList::load);
    d.totals = pick(&MonthlyList::totalRows, &yearlyTotals);
    d.place = pick(&MonthlyList::EcritOperation, &yearlyPlace);
    d.fill = pick(&MonthlyList::RemplaceOperation, &YearlyList::EcritOperation);
    d.recordOf = pick(&MonthlyList::recordOf, &YearlyList::recordOf);
    d.pasted = pick(&MonthlyList::recordOfLine, &YearlyList::recordOfLine);
    d.clipboardExtra = pick(&blankExtra, &chosenMonths);
    d.entryDialog = pick(&monthlyEntry, &yearlyEntry);
    return d;
}
