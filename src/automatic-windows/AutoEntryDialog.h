#pragma once

#include "windows/AccountHost.h"
#include "automatic-windows/AutoEntryDesign.h"
#include "entry-windows/EntryForm.h"
#include "texts/oLigne.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class Account;
class AutoListWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWheelEvent;
class UpDownArrows;

// A dialog in which the user enters a new automatic operation or modifies
// one of a list. One of each kind exists at a time; it is modeless, hides
// after a successful OK and ends when closed. Only its list window opens
// it, and on OK it hands the operation back to that window: into the same
// account it was opened for, onto the same operation, found again by its
// identity wherever it now is in the list (entered as a new one when it is
// gone).
//
// Its description, amounts and menus (and the monthly dialog's mark) are an
// EntryForm, read and filled as in the entry window.
class AutoEntryDialog : public QDialog, public EntryForm
{
    Q_OBJECT

public:
    ~AutoEntryDialog() override;

    // Binds the dialog to the list window and loads the operation: row -1
    // for a new operation, else the 0-based row being modified. The record
    // is only read. The menus are filled again from the settings.
    void Get(AutoListWindow *list, int row, const oLigne &ligne);
    // The list window, and the row given to the last Get (-1: new).
    AutoListWindow *pCompte() const;
    qint64 pNumOp() const { return m_numOp; }

    // The entry can no longer go where it was meant to (the list window was
    // bound to another account, its account is gone, or the list dropped
    // it): the dialog hides and OK hands nothing back until the next Get.
    void cancelPending();
    // False once the dialog has begun to close: the accessor of its kind
    // then makes a new one.
    bool isOpen() const { return !m_closed; }

    // Controls.
    QLineEdit *FieldJour() const { return m_fieldJour; }
    QLineEdit *FieldLibelle() const { return m_fieldLibelle; }
    QLineEdit *FieldDebit() const { return m_fieldDebit; }
    QLineEdit *FieldCredit() const { return m_fieldCredit; }
    QLabel *StaticText1() const { return m_staticText1; }
    UpDownArrows *ArrowsJour() const { return m_arrowsJour; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QComboBox *MenuLibelle() const { return m_menuLibelle; }
    QComboBox *MenuCategorie() const { return m_menuCategorie; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QComboBox *MenuType() const { return m_menuType; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *LabelCompte() const { return m_labelCompte; }

    // The next and previous day, wrapping between 31 and 1.
    void JourUp();
    void Jourdown();
    // Chooses the type row equal to the text (letter case aside), else the
    // fifth type when there is one (SelType, SelCategorie: EntryForm).
    void SelNature(const QString &text);

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void MenuLibelle_SelectionChanged();

protected:
    explicit AutoEntryDialog(AutoKind kind);

    // What a kind of dialog adds to the common fields. The mark: loaded,
    // and read back as OK begins.
    virtual void loadMark(const oLigne &ligne) = 0;
    virtual QString markOfEntry() const = 0;
    // The months: loaded, and read back once the day has passed its check;
    // false when they refuse the entry (the message is then shown).
    virtual void loadMonths(const oLigne &ligne);
    virtual bool takeMonths(oLigne &ligne);

    // Text fields and labels show black on white whatever the system's
    // colours, in the size the controls were designed for.
    static void blackOnWhite(QWidget *widget);
    QFont plainFont() const;
    // A text field that the program alone reads and writes: never shown,
    // never focused.
    QLineEdit *hiddenField(const char *name, const QRect &bounds);
    // Where the wheel over the whole dialog steps the day: every control,
    // once all are made, hands its turns of the wheel to the dialog.
    void watchWheelOfEveryControl();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Escape does nothing: the close box is the way out.
    void reject() override {}

private:
    void CreateControls();
    void Event_Opening();
    void Event_Closing();
    // Stores where the dialog stands in its list's account, as it moves,
    // without marking the account modified.
    void keepPlace();
    int dayInField() const;
    void stepDay(const QWheelEvent *wheel);
    Account *boundAccount() const;

    const AutoEntryDesign m_design;
    QLineEdit *m_fieldJour = nullptr;
    QLineEdit *m_fieldLibelle = nullptr;
    QLineEdit *m_fieldDebit = nullptr;
    QLineEdit *m_fieldCredit = nullptr;
    QLabel *m_staticText1 = nullptr;
    UpDownArrows *m_arrowsJour = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QComboBox *m_menuLibelle = nullptr;
    QComboBox *m_menuCategorie = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QComboBox *m_menuType = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_labelCompte = nullptr;

    QPointer<AutoListWindow> m_list;
    qint64 m_numOp = 0;
    // What OK hands back to: the account of the list window at Get, and the
    // identity of the operation being modified (0 for a new one).
    AccountLink m_account;
    quint64 m_rowId = 0;
    bool m_pending = false;
    bool m_closed = false;
};
