#pragma once

#include "windows/AccountHost.h"
#include "files/FileHold.h"
#include "ledger/LedgerSelection.h"
#include "widgets/AmountField.h"
#include "windows/DocumentWindow.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <limits>
#include <memory>

class Account;
class AccountDocument;
class AutoOperationModel;
class FigureColumns;
class LedgerDelegate;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

// The window of one open account: the ledger list over the account's
// ledger, the buttons that add, modify, delete and point operations, the
// initial and bank balances, the search, the account's menu commands, the
// auto-save timer and the closing with its save prompt. The account itself
// (ledger, lists, balances, positions of the windows that work for it) is
// the Account this window owns; the windows that work for the account reach
// it through AccountHost and AccountLink.
//
// Split by concern: Fenetre1.cpp builds the controls; Fenetre1Ledger.cpp
// follows the list (selection, double-click, context menu, columns);
// Fenetre1Commands.cpp the buttons, the initial balance and the search;
// Fenetre1Lifecycle.cpp activation, saving, reading and closing;
// Fenetre1Menus.cpp the menu commands; Fenetre1Links.cpp the calls into the
// windows of other parts of the program.
class Fenetre1 : public DocumentWindow, public AccountHost
{
    Q_OBJECT

public:
    explicit Fenetre1(QWidget *parent = nullptr);
    ~Fenetre1() override;

    // ---- The account --------------------------------------------------------

    Account *account() override { return m_account; }
    const Account *account() const { return m_account; }
    QWidget *accountWindow() override { return this; }

    // ---- Document ------------------------------------------------------------

    // Saves the account into its file; without a file, asks for one
    // (EnregistreSous) unless it is the auto-save that calls. A failed write
    // is reported and leaves bmodif set. Never runs inside another save.
    void Enregistre(bool autoSave) override;
    // Asks for a file, saves the account into it and takes the file's name
    // as title. Cancelling writes nothing and keeps the file. The dialog
    // opens in the document's folder (see DialogFolder); a name typed
    // without ".tvr" gets it. The document of another account window is
    // refused at once ("File already open", what happened and what to do,
    // and a line on standard error); otherwise, when a file is at the name,
    // the user is asked once, by this program, before it is replaced,
    // whether the ".tvr" was typed or added. The file chosen is written
    // whatever became of it, this window's own file included, unless
    // another program holds it.
    void EnregistreSous();

    enum class LectureStatus {
        Read,      // the document is in the window, bound to its file
        Refused,   // too new or damaged: the window told the user why and
                   // keeps no file, so that no save can write over it
        Unreadable, // the file could not be read: nothing was shown
        Held,       // another window or another Tallivor holds the file:
                    // nothing was read or shown
    };
    // Reads the document into the account, then shows the window as the
    // document left it (place, columns, list position) and catches up the
    // automatic operations, asking first when two months or more are due.
    // The window holds the file (locked) from then until it closes; where
    // the file system cannot lock it, standard error says so in a line.
    // `taken`: the file already taken at that path, when it was. *error,
    // when given: for Unreadable, the errno that refused the read (0 when
    // the system gave none).
    LectureStatus Lecture(const QString &path, FileHold taken = FileHold(), int *error = nullptr);

    // The open account window, other than `except`, whose document is the
    // file at `path`: its title is the file's name (letter case and Unicode
    // forms ignored; two files of one name cannot be open at once), or the
    // file it holds is the one the path names (device and inode: a link, a
    // hard link, another spelling of its path, its name since it was
    // renamed). Only windows bound to a file count: a file named
    // "Untitled" or "Preferences" is no match. The window whose
    // document is that very file comes first. Opening brings that window
    // forward (or, for another file of its name, says why it opens
    // nothing); Save As refuses its name.
    static Fenetre1 *openAccountOfFile(const QString &path, const Fenetre1 *except = nullptr);
    // Whether this window is such a window for that path.
    bool showsDocumentOf(const QString &path) const override;
    // Whether the path names this window's document: the file it holds
    // (however spelled), or its file's path while nothing is there, which
    // the next save would write again. Not a file of the same name in
    // another folder, nor another file put at its own path since it was
    // read. False for a window without a file.
    bool isDocumentFile(const QString &path) const override;
    // The window's document file named for a line on standard error: its
    // path, while that path still names it; otherwise (another file was
    // put at its path) where it stands now, or that it was removed, by
    // its device and inode, so that a line never names one path for two
    // files.
    QString documentFileNamed() const;

    // ---- Controls, by their names -------------------------------------------

    QTableView *ListOperation() const { return m_list; }
    AutoOperationModel *FieldOpAutoMois() const;
    QLabel *StaticText1() const { return m_staticText1; }
    QPushButton *Boutonsaisie() const { return m_boutonSaisie; }
    QPushButton *ButtonModif() const { return m_buttonModif; }
    QLabel *StaticText2() const { return m_staticText2; }
    QPushButton *ButtonSup() const { return m_buttonSup; }
    AmountField *FieldSoldeBanque() const { return m_fieldSoldeBanque; }
    QLabel *StaticText3() const { return m_staticText3; }
    QPushButton *ButtonPointage() const { return m_buttonPointage; }
    AutoOperationModel *FieldOpAutoAnnee() const;
    QTimer *Timer1() const { return m_timer; }
    QPushButton *BoutonPrint() const { return m_boutonPrint; }
    QLabel *Canvas1() const { return m_canvas; }
    AmountField *FieldSoldeInit() const { return m_fieldSoldeInit; }
    QLineEdit *SearchField1() const { return m_searchField; }
    QToolButton *SearchNext() const { return m_searchNext; }
    QToolButton *SearchPrevious() const { return m_searchPrevious; }
    LedgerDelegate *ledgerDelegate() const { return m_delegate; }

    // The window's place (the top left of geometry()) with the size of its
    // content below the menu bar, for which the controls are designed
    // (750 x 300 at least): what the account keeps of its window.
    QRect accountGeometry() const;
    void setAccountGeometry(const QRect &placeAndContentSize);
    // Opens the window from the place and content size kept for it, fitted
    // to the screen (ScreenFit): the account keeps where it opens.
    void placeOnScreen(const QRect &placeAndContentSize);

    // ---- Windows that work for this account ----------------------------------

    // The entry window of this account, created on first use; the entry
    // window empties it when it closes.
    QPointer<QWidget> myWsaisie;
    // The shared monthly and yearly windows, when this account opened them.
    QPointer<QWidget> myWautoMois;
    QPointer<QWidget> myWautoAnnee;

    // The paper and orientation of this window's printouts, as the page
    // set-up dialog left them; the printer's default until then. Kept for
    // the window's life only.
    QPageLayout PageSetup;

    // ---- The ledger list -------------------------------------------------------

    // The selected rows, read from the selection's ranges.
    LedgerSelection selection() const;
    // Selects that row (0-based) alone and scrolls it into view.
    void selectLedgerRow(int row);
    // Applies the account's column widths to the list's width, the dates
    // and amounts first taking the room their widest figures need from the
    // description (on screen only: the account keeps its widths).
    void applyColumnWidths();

    void ListOperation_HeaderPressed(int column);
    void ListOperation_SelectionChanged();
    void ListOperation_DoublePressed();
    // Fills the context menu with its five commands; the chosen one goes to
    // ListOperation_ContextualMenuItemSelected.
    void ListOperation_ConstructContextualMenu(QMenu &menu);
    void ListOperation_ContextualMenuItemSelected(QAction *item);

    // ---- Buttons and their commands -------------------------------------------

    void Boutonsaisie_Pressed();
    void ButtonModif_Pressed();
    void ButtonSup_Pressed();
    void ButtonPointage_Pressed();
    void BoutonPrint_Pressed();
    // Loads the first selected row into the entry window.
    void ModifOperation();
    // Deletes the selected rows once the user confirms; without a selected
    // row only the system beep sounds.
    void SupOperations();
    // Points the selected rows, or unpoints them when the first is pointed;
    // without a selected row only the system beep sounds.
    void PointageOperations();

    // ---- Initial balance --------------------------------------------------------

    // Two presses within 20 ticks unlock the field (red, editable, beep).
    void FieldSoldeInit_MouseDown();
    // Return or Enter locks the field and recomputes both balances.
    void FieldSoldeInit_KeyDown(int key);
    // Leaving the field locks it; the balances follow at their next
    // computation.
    // Either way, a typed balance beyond the largest kept (25 digits) is
    // refused: the field takes back the balance it had when it was
    // unlocked, and the user is told "Incorrect numeric value.".
    void FieldSoldeInit_FocusLost();
    bool isSoldeInitUnlocked() const { return m_soldeInitUnlocked; }

    // ---- Search --------------------------------------------------------------------

    void SearchField1_TextChanged(const QString &text);
    void SearchNext_Pressed();
    void SearchPrevious_Pressed();

    // ---- Lifecycle ----------------------------------------------------------------

    void Event_Activated();
    void Event_Minimized();
    // Back from minimised, as the window system tells it.
    void Event_Restored();
    void Event_Maximized();
    void Event_KeyDown();
    void Timer1_Action();
    // Asked before the window closes: saves or asks; true keeps the window
    // open.
    bool Event_CancelClosing();
    // The window closes: closes the windows that work for this account.
    void Event_Closing();

    // The system asks the program to quit (SIGTERM, SIGHUP): saves the
    // account now where auto-save is on, even under a dialog of this window
    // (the write does not wait for it), and says on standard error, one
    // line each, what of this window keeps the program up: unsaved changes,
    // and why; an operation being typed in its entry window, which comes
    // back up if it was hidden. True when something does.
    bool saveAndTellWhatKeepsTheQuit();
    // Whether the entry window of this account holds an operation being
    // typed (see wSaisie::holdsTypedOperation).
    bool operationBeingTyped() const;
    // For a quit the user asked for: asks whether to keep the operation
    // being typed, over its entry window brought up. Save takes it as OK
    // does, Don't Save lets it go with the window; false, to keep the
    // window, for Cancel and for an operation OK refuses. True at once
    // with nothing typed.
    bool askAboutTypedOperation();

    // ---- Menus ---------------------------------------------------------------------

    void AddMenuHandlers();
    void Event_MenuBarSelected() override;
    void FileFermer_Action();
    void FileImport_Action();
    void FileExporter_Action();
    void FileSave_Action();
    void SaveAs_Action();
    void FilePrintSetup_Action();
    void FilePrint_Action();
    void FilePrintSelect_Action();
    void EditCopyM_Action();
    void EditPaste_Action();
    void EditClear_Action();
    void CalculSoldeBanque_Action();
    void CalculSoldes_Action();
    void CalculBudget_Action();
    void CalculStatistiques_Action();
    void OpAutoMois_Action();
    void OpAutoAnnee_Action();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- The document reader and writer ------------------------------------------

    enum class WriteOutcome {
        Written,    // the file holds the account; bmodif is clear
        Unchanged,  // auto-save found the file already holding it
        Failed,     // nothing written; the file is as it was
    };
    enum class WriteKind {
        Save,     // into the account's own file, only as this window left it
        AutoSave, // the same, from the timer
        SaveAs,   // into the file the user chose, unless another holds it
    };
    // Writes the whole account into that file (its own, or the one chosen
    // in Save As); clears bmodif on success.
    virtual WriteOutcome writeDocument(const QString &path, WriteKind kind);
    // The alert after a failed write into that file: why, and which file.
    QString saveAlert(const QString &path) const;
    // Why the last write failed, for a line on standard error.
    QString saveDiagnostic() const;
    // The line on standard error of a failed write into that file.
    void reportUnsaved(const QString &path) const;
    // Save As refused onto that file, because of the other window: its
    // document itself ("Another window shows this document"), or another
    // file of its name (which window, from which folder, and what to do);
    // an alert and a line on standard error naming the file, and, for a
    // name alone, the other window's file too.
    void refuseSaveAsOpenIn(const Fenetre1 &open, const QString &path);
    void reportWaitingForAnswer(bool saveFailed) const;
    // The account as standard error names it: its file, else its title.
    QString shownName() const;

    // System tick count of the last press in the initial-balance field; far
    // in the past at first, so that the first press never unlocks it.
    qint64 TicksFieldInit = std::numeric_limits<qint64>::min() / 2;

private:
    void Layout();
    void CreateControls();
    void bindLedgerList();
    void bindAccount();
    void disconnectFromControls();
    // Gives a balance field the room its amount needs, within the free area
    // around it, or its designed place back when the amount fits there.
    void fitAmountField(AmountField *field, const QRect &designed, const QRect &room, Qt::Alignment side);

    // Follows a change of the ledger's rows or order in the buttons and
    // menus.
    void ledgerChanged();
    void setPointingCaption(bool pointed);
    // Locks the field; false when the typed balance was refused (see
    // FieldSoldeInit_FocusLost), which the caller then tells.
    bool lockSoldeInit();
    void showContextMenu(const QPoint &position);
    void columnResizedByUser();
    // The account keeps the window's place and content size.
    void keepPlace(const QRect &place);
    // Rows the list shows at once in a content of that height.
    int visibleRowCount(int contentHeight) const;
    // First and last row for printing the selection (Fenetre1.Print's
    // convention): the selection when two rows or more are selected, else
    // the whole ledger.
    void selectionPrintRange(int &first, int &last) const;
    int menuBarHeight() const;

    // ---- Calls into the windows of other parts of the program ------------------
    // Each stands for a window or file function that is not part of the
    // account window; where that part is missing, the call does nothing.
    void openEntryWindow();
    void loadEntryWindow(int row);
    // Brings up the entry window left minimised, or hidden by a minimised
    // account window (with the account window), in front and active, so
    // that the operation being typed there can be confirmed or dropped.
    void showTypedOperation();
    // Copies exactly the selected rows; pastes at the operations' dates.
    void copyToClipboard();
    void pasteFromClipboard();
    void printLedger(int first, int last);
    void printSetup();
    void importOperations();
    void exportOperations();
    void openStatistics();
    void openBudget();
    void openMonthlyWindow();
    void openYearlyWindow();
    void closeSharedWindows();
    // Hides the catch-up question when it asks about this account.
    void withdrawCatchUpQuestion();

    // Writes the account into its own file. Empty text when it is written;
    // otherwise the alert that says why, already said on standard error
    // (unless the system's quit says it), or empty text again for an
    // auto-save that failed as the last one did.
    QString saveIntoItsFile(bool autoSave);

    Account *m_account = nullptr;
    std::unique_ptr<AccountDocument> m_document;
    LedgerDelegate *m_delegate = nullptr;
    FigureColumns *m_figureColumns = nullptr;

    QTableView *m_list = nullptr;
    QLabel *m_staticText1 = nullptr;
    QPushButton *m_boutonSaisie = nullptr;
    QPushButton *m_buttonModif = nullptr;
    QLabel *m_staticText2 = nullptr;
    QPushButton *m_buttonSup = nullptr;
    AmountField *m_fieldSoldeBanque = nullptr;
    QLabel *m_staticText3 = nullptr;
    QPushButton *m_buttonPointage = nullptr;
    QTimer *m_timer = nullptr;
    QPushButton *m_boutonPrint = nullptr;
    QLabel *m_canvas = nullptr;
    AmountField *m_fieldSoldeInit = nullptr;
    QLineEdit *m_searchField = nullptr;
    QToolButton *m_searchNext = nullptr;
    QToolButton *m_searchPrevious = nullptr;

    // The context menu's commands while it is built, by identity.
    struct ContextActions
    {
        QAction *pointing = nullptr;
        QAction *modify = nullptr;
        QAction *remove = nullptr;
        QAction *copy = nullptr;
        QAction *paste = nullptr;
    } m_context;

    bool m_soldeInitUnlocked = false;
    QString m_soldeInitBeforeEdit;
    // A save is running (it may wait in a dialog, where timers still fire).
    bool m_saving = false;
    // The closing question is up.
    bool m_askingToClose = false;
    bool m_closed = false;
    // The alert of the last failed save: an auto-save that fails for the
    // same reason does not show it again. Cleared by a save that works.
    QString m_lastSaveAlert;
    // The save of a quit the system asked for: its failure is told with
    // why the program waits, not on a line of its own.
    bool m_savingForTheSystem = false;
    // Saved whole when the system asked the program to quit: the closing
    // that follows need not write it again.
    bool m_savedForTheSystem = false;
    // Named on standard error as unsaved when the system asked the program
    // to quit: the closing that follows names it only if it was not.
    bool m_namedForTheSystem = false;
    // An operation being typed holds a quit the system asked for: its entry
    // window comes back up each time this window is restored. The window
    // manager's news of a minimise may reach the program after the program
    // restored this window, and hide the entry window again behind it.
    bool m_typedOperationHoldsQuit = false;
};
