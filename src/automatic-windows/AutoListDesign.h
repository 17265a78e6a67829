#pragma once

#include "automatic/AutoListModel.h"
#include "automatic/StoredPlace.h"
#include "exchange/ClipboardLine.h"
#include "texts/oLigne.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class Account;
class AutoEntryDialog;

// All that tells the monthly and the yearly windows apart: their look, where
// the account keeps their list and bounds, and how their rows are placed,
// filled, totalled and pasted.
struct AutoListDesign
{
    const char *objectName = "";
    QString title;
    // Places of the controls for the content's designed size of 750 x 300.
    QRect labelCompte, boutonSaisie, buttonModif, buttonSup, listOperation, totalOperation;
    // Column widths ("3%,1*,0"), the columns drawn as amounts (aligned on
    // their decimals), and every column of figures (amounts, dates, the
    // recap's months), which is drawn whole.
    QString listWidths, totalWidths;
    QList<int> listAmountColumns, totalAmountColumns;
    QList<int> listFigureColumns, totalFigureColumns;
    // The total row lines its columns up under the list's: its figures
    // and the list's take the same room.
    bool totalUnderList = false;
    bool buttonsBeforeList = false; // in the keyboard order
    bool resizableColumns = false;
    // The account's list that the window edits, and where the account keeps
    // the window's bounds.
    AutoOperationModel *(Account::*accountList)() const = nullptr;
    StoredPlace storedPlace;
    ClipboardLine::Kind clipboardKind = ClipboardLine::Kind::Monthly;
    // The account window's command that opens this window, disabled while
    // it is in front.
    QString openingItem;
    bool copyWithoutRowEmptiesClipboard = false;
    bool deletionHidesEntry = false;

    // The list and the rows beneath it (totals or recap).
    AutoListModel *(*makeList)() = nullptr;
    AutoListModel *(*makeTotal)() = nullptr;
    // Fills the working copy from the account's list; the identity of the
    // row to select (0: none).
    quint64 (*load)(AutoOperationModel &into, const AutoOperationModel &stored) = nullptr;
    QList<QStringList> (*totals)(const AutoOperationModel &list) = nullptr;
    // A new operation placed where the list puts it; an existing row filled
    // in place; the operation of a row as the entry dialog loads it.
    PlacedRow (*place)(AutoOperationModel &list, oLigne &ligne) = nullptr;
    void (*fill)(AutoOperationModel &list, int row, oLigne &ligne) = nullptr;
    oLigne (*recordOf)(const AutoOperationModel &list, int row) = nullptr;
    std::optional<oLigne> (*pasted)(const ClipboardLine &line, const QDate &today) = nullptr;
    // The eighth field of a row's clipboard line.
    QString (*clipboardExtra)(const AutoOperationModel &list, int row) = nullptr;
    // The entry dialog: the open one, made when create is true.
    AutoEntryDialog *(*entryDialog)(bool create) = nullptr;

    static AutoListDesign of(AutoKind kind);
};
