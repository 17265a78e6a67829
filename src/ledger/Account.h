#pragma once

#include "ledger/AutoOperationModel.h"
#include "ledger/LedgerModel.h"
#include "texts/oLigne.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The state of one open account and the operations on its ledger, without
// any window: the account window owns one and shows it; the entry window,
// the automatic-operation windows, statistics, budget, the document reader
// and writer read and write it directly.
//
// Row numbers: the operations that place or look up rows (CalIndex,
// Classement, CalIndexDebut, CalIndexFin, the searches) count from 1, with
// -1 for "none" in the searches; rows of the models count from 0.
class Account : public QObject
{
    Q_OBJECT

public:
    explicit Account(QObject *parent = nullptr);
    ~Account() override;

    // ---- Lists ------------------------------------------------------------

    // The ledger: the rows of the account window's operations list.
    LedgerModel *ledger() const { return m_ledger; }
    // The two lists of automatic operations (never shown by the account
    // window; the automatic-operation windows edit them).
    AutoOperationModel *FieldOpAutoMois() const { return m_autoMois; }
    AutoOperationModel *FieldOpAutoAnnee() const { return m_autoAnnee; }

    // ---- State with change signals ---------------------------------------

    // Unsaved changes. Only a successful save of the account's own file
    // clears it.
    bool bmodif() const { return m_bmodif; }
    void setBmodif(bool modified);

    // Sort mode: 1 date ascending (oldest first), -1 date descending; any
    // other value, the ledger sorted on another column, its sign keeping the
    // last date direction; 0 before any order was set. Setting it sorts
    // nothing (the reader sets the saved value).
    qint64 TriListOperation() const { return m_triListOperation; }
    void setTriListOperation(qint64 mode) { m_triListOperation = mode; }

    // Texts of the initial-balance and bank-balance fields, display form.
    QString soldeInit() const { return m_soldeInit; }
    void setSoldeInit(const QString &text);
    QString soldeBanque() const { return m_soldeBanque; }
    void setSoldeBanque(const QString &text);

    // ---- Plain state, read and written directly ---------------------------

    QString myFile; // the account document; empty until first saved or read
    // Month (year * 100 + month) up to which the automatic operations have
    // been written.
    qint64 gDateAuto = 0;
    QString numerocheque;
    QString moissaisie;
    QString joursaisie;
    QString anneesaisie;
    // Budget lines "category TAB monthly TAB yearly"; entries 0 to NbBudget - 1
    // are in use.
    int NbBudget = 0;
    QStringList ListeBudget = QStringList(6);
    // The distinct descriptions of the ledger in ascending order, offered by
    // the entry window.
    QStringList LbIndex;
    bool bModifSoldeInit = false;
    // Column widths of the operations list, as the document keeps them.
    QString columnWidths = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");

    // The account window's own position and size, as the document keeps them.
    int windowLeft = 0;
    int windowTop = 0;
    int windowWidth = 750;
    int windowHeight = 300;

    // Where the windows that work for this account were last placed.
    int SaisieLeft = 100;
    int SaisieTop = 100;
    int SaisieAutoMensLeft = 50;
    int SaisieAutoMensTop = 50;
    int wStatistiquesLeft = 50;
    int wStatistiquesTop = 50;
    int wStatistiquesHeight = 505;
    int wStatistiquesWidth = 660;
    int SaisieAutoAnneeLeft = 50;
    int SaisieAutoAnneeTop = 50;
    int wAutoAnneeLeft = 50;
    int wAutoAnneeTop = 50;
    int wAutoAnneeHeight = 342;
    int wAutoAnneeWidth = 745;
    int wAutoMoisTop = 50;
    int wAutoMoisLeft = 50;
    int wAutoMoisHeight = 378;
    int wAutoMoisWidth = 745;
    int wBudgetTop = 50;
    int wBudgetLeft = 50;
    int wBudgetHeight = 606;
    int wBudgetWidth = 650;
    // The splitter positions of the statistics and budget windows. One that
    // the reader set is the document's own (AsRead) until its window first
    // opens for the account: a save writes it back as it was read; the
    // window brings it within its height (StoredGeometry::splitter, then
    // its own bounds), and keeps where its splitter stands from then on.
    int wStatistiquesMiddle = 0;
    int wBudgetMiddle = 0;
    bool wStatistiquesMiddleAsRead = false;
    bool wBudgetMiddleAsRead = false;
    int wDetailStatLeft = 50;
    int wDetailStatTop = 50;
    int wDetailStatHeight = 297;
    int wDetailStatWidth = 747;

    // 0-based row of today's mark (see updateTodayRow).
    int NumLigneAjourdhui = 0;

    // ---- Order and sorting ------------------------------------------------

    // A press of the user on a column header: a second press on the column
    // the ledger is sorted on reverses that column's direction (the only way
    // to reach descending date order), then ListOperation_HeaderPressed.
    void headerClicked(int column);
    // Sorts on a column: the date column sets mode 1 or -1 from its kept
    // direction (and gives the mark and category columns that direction);
    // any other column doubles the mode, so its sign keeps the date
    // direction. A date order recomputes the running balances. Marks the
    // account modified. Always true.
    bool ListOperation_HeaderPressed(int column);
    // Date order, oldest first (mode 1), or newest first (mode -1).
    void TriParDateUp();
    void TriParDateDown();
    // Puts the rows in date order in that direction without touching the
    // sort mode, the balances or bmodif: the last step of reading.
    void sortLedgerByDate(Qt::SortOrder order);

    // The direction kept for each column, and the column sorted on (-1
    // before any sort): for the header's sort indicator.
    Qt::SortOrder columnDirection(int column) const;
    void setColumnDirection(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }

    // ---- Insertion by date ------------------------------------------------

    // Key year * 10000 + month * 100 + day of a date given as three texts.
    static qint64 dateKey(const QString &jour, const QString &mois, const QString &annee);
    // 1-based insertion position of an operation of that date: after every
    // row of its date in ascending order, before them in descending order.
    // A ledger sorted on another column is first put back into date order
    // in its last date direction.
    int CalIndex(const QString &jour, const QString &mois, const QString &annee);
    int CalIndexUp(const QString &jour, const QString &mois, const QString &annee) const;
    int CalindexDown(const QString &jour, const QString &mois, const QString &annee) const;
    // Inserts the row built from the record at a 1-based position and
    // numbers it within its date. Returns the row's identity.
    quint64 Classement(int position, const oLigne &ligne);
    // Enters one operation by its date. Pads the record's day, month and
    // year in place ("5" -> "05", year to four digits), marks the account
    // modified, and emits operationWritten. Recomputes no balance. Returns
    // the new row's identity.
    quint64 EcritOperation(oLigne &ligne);
    // Replaces the operation of that identity, wherever it now is, by the
    // record, entered by its date like a new operation and keeping the
    // identity. When no row has it any more, the record is entered as a new
    // operation. No other row is ever removed. Returns the row's identity.
    quint64 RemplaceOperation(quint64 id, oLigne &ligne);

    // ---- Date ranges --------------------------------------------------------

    // Row (1-based, 1 to the number of rows; 1 when empty) where a period
    // starting on / ending on that date begins / ends.
    int CalIndexDebut(const QString &jour, const QString &mois, const QString &annee);
    int CalIndexFin(const QString &jour, const QString &mois, const QString &annee);
    // NumLigneAjourdhui = CalIndexDebut(today) - 1, passed on to the ledger's
    // painting; run each time the account window is activated.
    void updateTodayRow();

    // ---- Balances ---------------------------------------------------------

    // Running balance of every row from the initial balance, in date order
    // whatever the order shown; nothing in mode 0.
    void CalcSolde();
    // Bank balance: the initial balance plus the pointed rows (the initial
    // balance alone when the ledger is empty).
    void CalcSoldeBanque();
    // Empties every running balance.
    void SoldeBlanc();

    // ---- Pointing and deleting -------------------------------------------

    // Points the given rows (0-based), or unpoints them when the first of
    // them (the lowest) is pointed; plays the pointing sound, recomputes the
    // bank balance and marks the account modified. Returns whether the rows
    // are now pointed. Without a row: the system beep, nothing else.
    bool PointageOperations(const QList<int> &rows);
    // Double-click on one row: toggles its mark ("x" / " "), with the same
    // sound, bank balance and modified flag. Returns whether it is pointed.
    bool togglePointing(int row);
    // Removes the given rows (0-based, after the user confirmed), marks the
    // account modified and recomputes both balances. Without a row: nothing.
    void deleteOperations(const QList<int> &rows);

    // ---- Automatic operations ---------------------------------------------

    // Writes every monthly automatic operation for that month and year
    // (texts, "3" or "03"), the day lowered to the month's length.
    // Recomputes no balance.
    void EcritOpAutoMois(const QString &mois, const QString &annee);
    // Writes every yearly operation due in that month, plays "Blow" for each
    // that carries the beep mark, then recomputes the running balances.
    void EcritOpAutoAnnee(const QString &mois, const QString &annee);

    struct CatchUpResult
    {
        bool invalidMonth = false; // gDateAuto cannot be a month: nothing
                                   // written; tell the user (Erreur21)
        bool tooManyOperations = false; // the ledger could not take them
                                        // all: nothing written, gDateAuto
                                        // as it was (Erreur22)
        int monthsWritten = 0;
    };
    // How many operations writing the automatic operations of that month
    // (1 to 12) adds to the ledger.
    qint64 automaticOperationsOf(int month) const;
    // Catches up every month after gDateAuto up to the current month, each
    // month the yearly operations first, then the monthly ones, advancing
    // gDateAuto month by month; running balances recomputed once at the end.
    // All the months or none: the ledger never passes
    // Limits::kMaximumOperations.
    CatchUpResult AjouteOpAuto();

    // ---- Descriptions and search -------------------------------------------

    // Rebuilds LbIndex from the ledger.
    void InitlbIndex();
    // Adds a description that LbIndex does not hold (ignoring case) and
    // keeps the index sorted: what the entry window does after OK.
    void addDescriptionToIndex(const QString &description);
    // 1-based row of the next / previous row (start itself first, wrapping
    // around) whose shown cells contain the text ignoring case; -1 for none.
    int ChercherSuivant(const QString &text, int start) const;
    int ChercherPrecedent(const QString &text, int start) const;

signals:
    void bmodifChanged(bool modified);
    void soldeInitChanged(const QString &text);
    void soldeBanqueChanged(const QString &text);
    // The ledger was sorted on that column in that direction.
    void sortChanged(int column, Qt::SortOrder order);
    // An operation entered the ledger at that 0-based row: the account
    // window scrolls to it and selects it.
    void operationWritten(int row, quint64 id);

private:
    void writeMonthly(const QString &mois, const QString &annee);
    void writeYearly(const QString &mois, const QString &annee);
    quint64 enterOperation(oLigne &ligne, quint64 id);
    // Inserts and numbers the row; returns its 0-based row.
    int placeRow(int position, const oLigne &ligne, quint64 id);
    routines::WideCents initialCents() const;

    LedgerModel *m_ledger;
    AutoOperationModel *m_autoMois;
    AutoOperationModel *m_autoAnnee;
    bool m_bmodif = false;
    qint64 m_triListOperation = 0;
    QString m_soldeInit;
    QString m_soldeBanque;
    std::array<Qt::SortOrder, LedgerColumn::Count> m_directions;
    int m_sortColumn = -1;
};
