#pragma once

#include "account/AccountHost.h"
#include "foundations/oLigne.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;
class WAutoMois;

// The dialog in which the user enters a new monthly automatic operation or
// modifies one of the list. One exists at a time; it is modeless, hides
// after a successful OK and ends when closed. Only the monthly window opens
// it, and on OK it hands the operation back to that window: into the same
// account it was opened for, onto the same operation, found again by its
// identity wherever it now is in the list.
class SaisieAutoMois : public QDialog
{
    Q_OBJECT

public:
    // The dialog, created when none is open.
    static SaisieAutoMois *instance();
    // The open dialog, or nullptr; never creates one.
    static SaisieAutoMois *existing();
    ~SaisieAutoMois() override;

    // Binds the dialog to the list window and loads the operation: row -1
    // for a new operation, else the 0-based row being modified. The record
    // is only read.
    void Get(WAutoMois *list, int row, const oLigne &ligne);
    // The list window, and the row given to the last Get (-1: new).
    WAutoMois *pCompte() const { return m_list.data(); }
    qint64 pNumOp() const { return m_numOp; }

    // The entry can no longer go where it was meant to (the list window was
    // bound to another account, or its account is gone): the dialog hides
    // and OK hands nothing back until the next Get.
    void cancelPending();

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
    QLineEdit *FieldPointage() const { return m_fieldPointage; }
    QComboBox *MenuType() const { return m_menuType; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *LabelCompte() const { return m_labelCompte; }

    // The next and previous day, wrapping between 31 and 1.
    void JourUp();
    void Jourdown();
    // Choose the menu row equal to the text (letter case aside). Not found:
    // no row, except SelNature, which chooses the fifth type when there is
    // one.
    void SelCategorie(const QString &text);
    void SelNature(const QString &text);
    void SelType(const QString &text);

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void MenuLibelle_SelectionChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape does nothing: the close box is the way out.
    void reject() override {}

private:
    SaisieAutoMois();
    void Layout();
    void CreateControls();
    void Event_Opening();
    void Event_Closing();
    void fillMenus();
    int dayInField() const;
    Account *boundAccount() const;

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
    QLineEdit *m_fieldPointage = nullptr;
    QComboBox *m_menuType = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_labelCompte = nullptr;

    QPointer<WAutoMois> m_list;
    qint64 m_numOp = 0;
    // What OK hands back to: the account of the list window at Get, and the
    // identity of the operation being modified (0 for a new one).
    AccountLink m_account;
    quint64 m_rowId = 0;
    bool m_pending = false;
};
