#pragma once

#include "windows/AccountHost.h"
#include "entry-windows/EntryForm.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QWidget>

class Account;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrows;

// The entry window of one account: a floating window where the user types a
// new operation or changes one of the ledger. It stays open after each
// validated operation, ready for the next one, and is destroyed when it is
// closed (the account window then makes a new one at its next Add).
//
// It is bound once to its account window and holds it only weakly: when the
// account window is gone the window does nothing. A modification remembers
// its operation by the ledger's identity of the row, so that sorting,
// deleting or adding rows meanwhile never makes OK replace another one.
//
// Its description, amounts, cheque number, mark and menus are an EntryForm,
// read and filled as in the dialogs of the automatic operations.
class wSaisie : public QWidget, public EntryForm
{
    Q_OBJECT

public:
    // A window of its own: created with no parent, no menu bar.
    explicit wSaisie(QWidget *parent = nullptr);
    ~wSaisie() override;

    // Binds the window to its account: moves it to the account's stored
    // place, shows the account's title and descriptions, proposes the
    // account's entry date and clears the fields.
    void Set(AccountHost *host);
    // Loads the fields: -1 (any negative row) for a new operation, else the
    // 0-based ledger row to modify. A row that the ledger does not hold
    // prepares a new operation.
    void Get(int row);
    AccountHost *host() const { return m_link.host(); }
    // Whether a field (date, type, cheque number, description, category,
    // amounts, mark) differs from what the window loaded when it was bound
    // or given an operation, or from what its last OK left: an operation
    // being typed, which closing the window would drop.
    bool holdsTypedOperation() const;

    // ---- Controls, by name -------------------------------------------------
    QLineEdit *FieldJour() const { return m_fieldJour; }
    QLabel *StaticText1() const { return m_staticText1; }
    QLineEdit *FieldMois() const { return m_fieldMois; }
    QLabel *StaticText2() const { return m_staticText2; }
    QLineEdit *FieldAnnee() const { return m_fieldAnnee; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText4() const { return m_staticText4; }
    QLineEdit *FieldDebit() const { return m_fieldDebit; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLineEdit *FieldCredit() const { return m_fieldCredit; }
    UpDownArrows *ArrowsJour() const { return m_arrowsJour; }
    UpDownArrows *ArrowsMois() const { return m_arrowsMois; }
    UpDownArrows *ArrowsAnnee() const { return m_arrowsAnnee; }
    QComboBox *MenuType() const { return m_menuType; }
    QLineEdit *FieldCheque() const { return m_fieldCheque; }
    QComboBox *MenuCategorie() const { return m_menuCategorie; }
    QComboBox *MenuLibelle() const { return m_menuLibelle; }
    QPushButton *BouttonOK() const { return m_bouttonOK; }
    QPushButton *PushButtonToday() const { return m_pushButtonToday; }
    QCheckBox *CBpointage() const { return m_cbPointage; }
    QComboBox *FieldLibelle() const { return m_fieldLibelle; }
    QPushButton *EcritOpMens() const { return m_ecritOpMens; }
    QLabel *LabelCompte() const { return m_labelCompte; }
    QLineEdit *FieldPointage() const { return m_fieldPointage; }

    // ---- State -------------------------------------------------------------
    // -1 while a new operation is typed, else the ledger row loaded for
    // modification (as it stood when loaded).
    qint64 pNumOp() const { return m_pNumOp; }
    // The ledger identity of the operation being modified; 0 for none.
    quint64 modifiedId() const { return m_modifiedId; }
    QString PointageSave() const { return m_pointageSave; }
    qint64 NbreJoursDuMoisSaisie() const { return m_nbreJoursDuMoisSaisie; }
    bool DebitSaisie() const { return m_debitSaisie; }
    bool CreditSaisie() const { return m_creditSaisie; }

    // ---- Look-ups ----------------------------------------------------------
    // Chooses the type of cheques.
    void SelNatureCheque();
    // The type of an operation: a listed type, else a cheque number when the
    // text begins with a digit, else no type and the next cheque number.
    void SelNature(const QString &text);
    // Days of the month shown in the month and year fields.
    void NbreJoursSaisie();

    // ---- Date stepping -----------------------------------------------------
    void JourUp();
    void JourDown();
    void MoisUp();
    void MoisDown();
    void AnneeUp();
    void AnneeDown();
    // Re-evaluates the month-writing button and pulls the day into the
    // month shown.
    void CorrectJour();

    // Enables the month-writing button while the month shown lies after the
    // month last written.
    void SetBtOpeAutos();

    // ---- Handlers ----------------------------------------------------------
    void BouttonOK_Pressed();
    void PushButtonToday_Pressed();
    void CBpointage_ValueChanged();
    void MenuLibelle_SelectionChanged(int row);
    void EcritOpMens_Pressed();
    void EcritOpMens_MouseMove();
    void EcritOpMens_MouseWheel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Building (wSaisieControls.cpp).
    void _CreateControls0();
    void setTabOrders();
    void Event_Opening();

    // Events of the controls.
    bool wheelOverDateControl(QObject *watched, int verticalStep);
    void FieldMois_FocusLost();
    void FieldJour_FocusLost();

    // The fields of a new operation: the account's proposed date, nothing else.
    void loadNewOperation(const Account &account);
    // Writes a whole date so that exactly these texts stay in the fields.
    void setDateFields(const QString &jour, const QString &mois, const QString &annee);
    void writeStepped(QLineEdit *field, int value, int cursor);
    void refillDescriptions(const QStringList &descriptions);
    // One description added to the list at that row.
    void insertDescription(int row, const QString &description);
    // A row of the description list chosen: its whole text into the field.
    void descriptionChosen(int row);
    void refuse(const QString &message);
    // What the fields stand for now, and what they stood for when last
    // loaded or validated.
    QStringList typedFields() const;
    void takeFieldsAsLoaded();
    void Event_Moved();
    void storePosition(Account *account, const QRect &place);

    AccountLink m_link;
    QMetaObject::Connection m_accountGone;
    qint64 m_pNumOp = -1;
    quint64 m_modifiedId = 0;
    QString m_pointageSave;
    qint64 m_nbreJoursDuMoisSaisie = 0;
    bool m_debitSaisie = false;
    bool m_creditSaisie = false;
    QStringList m_loadedFields;
    // Set while the window places itself or loads fields, so that its own
    // moves are not taken for the user's.
    bool m_loading = false;

    QLineEdit *m_fieldJour = nullptr;
    QLabel *m_staticText1 = nullptr;
    QLineEdit *m_fieldMois = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLineEdit *m_fieldAnnee = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText4 = nullptr;
    QLineEdit *m_fieldDebit = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLineEdit *m_fieldCredit = nullptr;
    UpDownArrows *m_arrowsJour = nullptr;
    UpDownArrows *m_arrowsMois = nullptr;
    UpDownArrows *m_arrowsAnnee = nullptr;
    QComboBox *m_menuType = nullptr;
    QLineEdit *m_fieldCheque = nullptr;
    QComboBox *m_menuCategorie = nullptr;
    QComboBox *m_menuLibelle = nullptr;
    QPushButton *m_bouttonOK = nullptr;
    QPushButton *m_pushButtonToday = nullptr;
    QCheckBox *m_cbPointage = nullptr;
    QComboBox *m_fieldLibelle = nullptr;
    QPushButton *m_ecritOpMens = nullptr;
    QLabel *m_labelCompte = nullptr;
    QLineEdit *m_fieldPointage = nullptr;
};
