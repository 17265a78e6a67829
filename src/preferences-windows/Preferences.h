#pragma once

#include "settings/PreferencesFile.h"
#include "windows/DocumentWindow.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class ColourSwatch;
class HeldText;
class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ReorderableList;
class TextRowsModel;

// The preferences window, where the user edits the settings: types of
// payment, categories and preset descriptions, the colours of the lists,
// display options, the list position on opening and the sounds. At most
// one is open. It works on copies held in its controls: OK hands them all
// to the settings store at once, Cancel and Close drop them. Colours are
// the exception: a colour chosen in the panel is stored at once, so that the
// account windows show it at their next repaint.
//
// Split by concern: Preferences.cpp the window, its opening, closing and
// keys; PreferencesControls.cpp the controls; PreferencesSettings.cpp the
// loading and committing of the settings; PreferencesLists.cpp the type and
// category editors; PreferencesPresets.cpp the preset editor;
// PreferencesColours.cpp and PreferencesSounds.cpp the colours and sounds.
class Preferences : public DocumentWindow
{
    Q_OBJECT

public:
    // The open preferences window; without one, a new one, filled from the
    // settings store and shown at once.
    static Preferences *instance();
    static Preferences *existing();
    ~Preferences() override;

    // ---- State ---------------------------------------------------------------

    // True while the sound choosers are filled by the program: nothing plays.
    bool pInitialisation() const { return m_pInitialisation; }
    // Whether the window shows something other than what it showed when it
    // opened: a type, category or preset created, modified or deleted, a
    // colour, a sound or the music, a box ticked or another list position.
    // OK has not confirmed it, and Cancel would drop it (a colour is kept
    // by the store at once, but not yet by the user).
    bool hasUnconfirmedChange() const;
    // The swatch for which the colour panel was opened last ("RectCredit",
    // ...), or empty.
    QString TypeOfColor() const { return m_typeOfColor; }

    // ---- Controls, by their names ----------------------------------------------

    QWidget *content() const { return m_content; }
    QPushButton *ButtonOK() const { return m_buttonOK; }
    QPushButton *ButtonAnnuler() const { return m_buttonAnnuler; }
    QTabWidget *TabPanel1() const { return m_tabPanel; }
    ReorderableList *ListTypes() const { return m_listTypes; }
    QLineEdit *EditTypes() const { return m_editTypes; }
    QPushButton *ButTypeNew() const { return m_butTypeNew; }
    QPushButton *ButTypeModif() const { return m_butTypeModif; }
    QPushButton *ButTypeDel() const { return m_butTypeDel; }
    QPushButton *ButAjoutCheque() const { return m_butAjoutCheque; }
    ReorderableList *ListCategories() const { return m_listCategories; }
    QLineEdit *EditCategories() const { return m_editCategories; }
    QPushButton *ButCatNew() const { return m_butCatNew; }
    QPushButton *ButCatModif() const { return m_butCatModif; }
    QPushButton *ButCatDel() const { return m_butCatDel; }
    ReorderableList *ListLibelles() const { return m_listLibelles; }
    QLineEdit *EditLibelles() const { return m_editLibelles; }
    QComboBox *MenuCategories() const { return m_menuCategories; }
    QComboBox *MenuTypes() const { return m_menuTypes; }
    QLineEdit *EditDebit() const { return m_editDebit; }
    QLineEdit *EditCredit() const { return m_editCredit; }
    QPushButton *ButLibNew() const { return m_butLibNew; }
    QPushButton *ButLibModif() const { return m_butLibModif; }
    QPushButton *ButLibDel() const { return m_butLibDel; }
    ColourSwatch *RectCredit() const { return m_rectCredit; }
    ColourSwatch *RectDebit() const { return m_rectDebit; }
    ColourSwatch *RectPaires() const { return m_rectPaires; }
    ColourSwatch *RectPointees() const { return m_rectPointees; }
    ColourSwatch *RectSoldeNegatif() const { return m_rectSoldeNegatif; }
    ColourSwatch *RectSoldePositif() const { return m_rectSoldePositif; }
    QCheckBox *CbSaisieDateJour() const { return m_cbSaisieDateJour; }
    QCheckBox *cbSaveAuto() const { return m_cbSaveAuto; }
    QCheckBox *CbLignesHori() const { return m_cbLignesHori; }
    QCheckBox *CbLignesVerti() const { return m_cbLignesVerti; }
    QCheckBox *CbNoPrintColor() const { return m_cbNoPrintColor; }
    QCheckBox *CbRepereDateJour() const { return m_cbRepereDateJour; }
    QLabel *Canvas1() const { return m_canvas1; }
    QGroupBox *GroupBox1() const { return m_groupBox1; }
    QRadioButton *rbDebutListe() const { return m_rbDebutListe; }
    QRadioButton *rbNonPointee() const { return m_rbNonPointee; }
    QRadioButton *rbFinListe() const { return m_rbFinListe; }
    QRadioButton *rbDateJour() const { return m_rbDateJour; }
    // The six sound choosers, one per sound slot (0 to 5).
    QComboBox *Son(int index) const { return m_son.value(index); }
    QLineEdit *efMusiqueIntro() const { return m_efMusiqueIntro; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    // The colour panel: a window of its own that closes with this one.
    QColorDialog *ColorPicker1() const { return m_colorPicker1; }

    // ---- Handlers ------------------------------------------------------------------

    void ButtonOK_Pressed();
    void ButtonAnnuler_Pressed();
    void TabPanel1_PanelChanged();

    void EditTypes_TextChanged();
    void ListTypes_SelectionChanged();
    void ButTypeNew_Pressed();
    void ButTypeModif_Pressed();
    void ButTypeDel_Pressed();
    void ButAjoutCheque_Pressed();

    void EditCategories_TextChanged();
    void ListCategories_SelectionChanged();
    void ButCatNew_Pressed();
    void ButCatModif_Pressed();
    void ButCatDel_Pressed();

    void EditLibelles_TextChanged();
    void ListLibelles_SelectionChanged();
    void EditDebit_FocusReceived();
    void EditCredit_FocusReceived();
    void ButLibNew_Pressed();
    void ButLibModif_Pressed();
    void ButLibDel_Pressed();
    // Select in the pop-up the row of that type (category), letter case
    // ignored; the blank row when the list has none.
    void SelType(const QString &type);
    void SelCategorie(const QString &category);

    // Opens the colour panel for the swatch of that name.
    void Swatch_MouseDown(const QString &swatchName);
    void ColorPicker1_ColorSelected(const QColor &colour);

    void Son_SelectionChanged(int index);
    void PushButton1_Pressed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Preferences();

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void BindEvents();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Closing();
    // Keeps the window's place in the preferences as it moves, and as it
    // closes, whichever way: the preferences written next hold where it
    // stands.
    void keepPlace();
    bool _FileFermer_Action();

    // Loading, in PreferencesSettings.cpp.
    void loadLists();
    void loadOptions();
    void loadColours();
    void loadSounds();
    void placeWindow();
    void rebuildDescriptionPopups();

    // The shared rules of the type and category editors.
    struct ListEditor
    {
        ReorderableList *list;
        QLineEdit *field;
        // The whole name of the selected row, which the field may show only
        // the beginning of.
        HeldText *held;
        QPushButton *create;
        QPushButton *modify;
        QPushButton *remove;
        // Rows the list may hold (Limits).
        int maximum;
    };
    // Whether a list of those rows can take one more; tells the user when
    // it cannot.
    bool hasRoomIn(const TextRowsModel *rows, int maximum);
    // The lists and sounds as OK would hand them to the store.
    PreferencesFile::Lists pendingLists() const;
    // Everything the window shows of the settings.
    struct Shown
    {
        PreferencesFile::Lists lists;
        QList<bool> boxes;
        QList<QColor> colours;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    // Whether the preferences, with that change made to what OK would hand
    // to the store, would still be written within the bound; tells the user
    // when they would not.
    bool fitsWith(const std::function<void(PreferencesFile::Lists &)> &change);
    ListEditor typeEditor() const;
    ListEditor categoryEditor() const;
    void textRule(const ListEditor &editor);
    void selectionRule(const ListEditor &editor);
    void createRow(const ListEditor &editor);
    void updateChequeButton();
    // Empties the fields of the preset editor and leaves its pop-ups with
    // no chosen row.
    void clearPresetFields();

    // Closes the colour panel; false when it was not shown.
    bool closeColorPanel();
    ColourSwatch *swatchNamed(const QString &name) const;
    void showPanel(int panel);
    QPushButton *defaultButtonOfPanel(int panel) const;
    void beep();

    bool m_pInitialisation = false;
    QString m_typeOfColor;
    // What the window showed once it had opened.
    Shown m_opened;

    QWidget *m_content = nullptr;
    // Each control of a tab, with its tab's number (1 to 5): shown only
    // while that tab is the current one.
    QList<QPair<QWidget *, int>> m_panelControls;

    QPushButton *m_buttonOK = nullptr;
    QPushButton *m_buttonAnnuler = nullptr;
    QTabWidget *m_tabPanel = nullptr;
    TextRowsModel *m_types = nullptr;
    TextRowsModel *m_categories = nullptr;
    TextRowsModel *m_libelles = nullptr;
    ReorderableList *m_listTypes = nullptr;
    QLineEdit *m_editTypes = nullptr;
    QPushButton *m_butTypeNew = nullptr;
    QPushButton *m_butTypeModif = nullptr;
    QPushButton *m_butTypeDel = nullptr;
    QPushButton *m_butAjoutCheque = nullptr;
    ReorderableList *m_listCategories = nullptr;
    QLineEdit *m_editCategories = nullptr;
    QPushButton *m_butCatNew = nullptr;
    QPushButton *m_butCatModif = nullptr;
    QPushButton *m_butCatDel = nullptr;
    ReorderableList *m_listLibelles = nullptr;
    QLineEdit *m_editLibelles = nullptr;
    QComboBox *m_menuCategories = nullptr;
    QComboBox *m_menuTypes = nullptr;
    QLineEdit *m_editDebit = nullptr;
    QLineEdit *m_editCredit = nullptr;
    // A preset's texts longer than the user may type are shown in part and
    // kept whole for Modify.
    HeldText *m_heldTypes = nullptr;
    HeldText *m_heldCategories = nullptr;
    HeldText *m_heldLibelles = nullptr;
    HeldText *m_heldDebit = nullptr;
    HeldText *m_heldCredit = nullptr;
    QPushButton *m_butLibNew = nullptr;
    QPushButton *m_butLibModif = nullptr;
    QPushButton *m_butLibDel = nullptr;
    ColourSwatch *m_rectCredit = nullptr;
    ColourSwatch *m_rectDebit = nullptr;
    ColourSwatch *m_rectPaires = nullptr;
    ColourSwatch *m_rectPointees = nullptr;
    ColourSwatch *m_rectSoldeNegatif = nullptr;
    ColourSwatch *m_rectSoldePositif = nullptr;
    QLabel *m_staticText1 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText11 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QCheckBox *m_cbSaisieDateJour = nullptr;
    QCheckBox *m_cbSaveAuto = nullptr;
    QCheckBox *m_cbLignesHori = nullptr;
    QCheckBox *m_cbLignesVerti = nullptr;
    QCheckBox *m_cbNoPrintColor = nullptr;
    QCheckBox *m_cbRepereDateJour = nullptr;
    QLabel *m_canvas1 = nullptr;
    QGroupBox *m_groupBox1 = nullptr;
    QButtonGroup *m_listPosition = nullptr;
    QRadioButton *m_rbDebutListe = nullptr;
    QRadioButton *m_rbNonPointee = nullptr;
    QRadioButton *m_rbFinListe = nullptr;
    QRadioButton *m_rbDateJour = nullptr;
    QList<QComboBox *> m_son;
    // The row each sound chooser showed last: a choice that would take the
    // preferences past their bound goes back to it.
    QList<int> m_shownSounds;
    QList<QLabel *> m_soundLabels;
    QLineEdit *m_efMusiqueIntro = nullptr;
    // The music path read may pass what a field takes or shows: held whole.
    HeldText *m_heldMusique = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QColorDialog *m_colorPicker1 = nullptr;
};
