// The controls of the preferences window: names, places, captions, help
// texts and starting states. Places are in the window's content, also for
// the controls of the tabs: those lie over the tab panel and are shown only
// while their tab is the current one.
#include "preferences-windows/Preferences.h"

#include "preferences-windows/ColourSwatch.h"
#include "preferences/PreferenceRules.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "widgets/AmountField.h"
#include "widgets/HeldText.h"
#include "widgets/Pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The value is the tab's index in the tab panel plus one: BindEvents passes index + 1 to
// showPanel, so tab index 2 shows the controls registered under DescriptionsTab (3).
// defaultButtonOfPanel tests the same numbers as bare literals, so a renumbering has to reach it
// too.
enum Panel { Window = 0, TypesTab = 1, CategoriesTab = 2, DescriptionsTab = 3, MiscellaneousTab = 4, SoundsTab = 5 };

// The controls were laid out for text 12 pixels high.
void useSystemFont(QWidget *control, bool twelvePixels = true)
{
    // Starting from the control's own font keeps its family; only the size and the styles below
    // are forced.
    QFont font = control->font();
    if (twelvePixels)
        font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    control->setFont(font);
}

// Help texts break their lines with carriage returns; tooltips with line feeds.
QString tooltipOf(const QString &help)
{
    QString text = help;
    // Pairs go first. Were single carriage returns replaced first, "a\r\nb" would become "a\n\nb"
    // and the tooltip would gain an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Gives a fresh control its name, place, tooltip and font, then hands back the same pointer with
// its own type, so that the factories below can create and set up in one expression. The place is
// relative to the control's parent, and an empty help text leaves the control without a tooltip.
template<typename Control>
Control *named(Control *control, const char *name, const QRect &place, const QString &help = QString())
{
    // The name is more than a label: swatchNamed finds the colour swatches by it among the direct
    // children of the content.
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    if (!help.isEmpty())
        control->setToolTip(tooltipOf(help));
    useSystemFont(control);
    return control;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                        const QString &help = QString())
{
    auto *button = named(new QPushButton(caption, parent), name, place, help);
    // Return goes to the default button of the tab shown, never to the
    // button that has the focus.
    button->setAutoDefault(false);
    return button;
}

// An amount field draws its amount whole, in a smaller type where it is too
// wide, whenever the user is not typing in it.
QLineEdit *makeField(QWidget *parent, const char *name, const QRect &place, bool amount = false)
{
    // Both branches meet as a QLineEdit pointer, so callers treat an amount field like any other
    // field.
    auto *field = named(amount ? new AmountField(parent) : new QLineEdit(parent), name, place);
    // Base and text colours are set as a pair: with only one of them fixed, a dark system theme
    // could put light text on the white base or dark text on a dark one.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = named(new QLabel(text, parent), name, place);
    // By default a QLabel guesses whether its text is rich text; plain format shows a caption
    // containing markup characters literally.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                        const QString &help)
{
    auto *box = named(new QCheckBox(caption, parent), name, place, help);
    box->setChecked(false);
    return box;
}

QRadioButton *makeRadio(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                        const QString &help)
{
    return named(new QRadioButton(caption, parent), name, place, help);
}

// The name must be one of the swatch names in the table of PreferencesColours.cpp, such as
// "RectCredit": an unknown one makes Swatch_MouseDown return without opening the panel.
ColourSwatch *makeSwatch(QWidget *parent, const char *name, const QRect &place)
{
    return named(new ColourSwatch(parent), name, place, mDialogs::HelpSelectCouleur());
}

QComboBox *makePopup(QWidget *parent, const char *name, const QRect &place)
{
    return named(new QComboBox(parent), name, place);
}

ReorderableList *makeList(TextRowsModel *rows, QWidget *parent, const char *name, const QRect &place)
{
    auto *list = named(new ReorderableList(rows, parent), name, place);
    // Copied after named() has set the list's font; done earlier, the headings would take the font
    // the list had before.
    list->horizontalHeader()->setFont(list->font());
    return list;
}

// Cuts a tab-separated text into at most count headings: six headings with a count of 5 lose the
// last one, while a shorter text simply gives fewer headings.
QStringList headingsOf(const QString &tabSeparated, int count)
{
    return tabSeparated.split(u'\t').mid(0, count);
}

} // namespace

// Needs m_content from Layout, and must finish before BindEvents, which dereferences the controls
// made here. The three steps keep their order: the second limits fields made by the first, and the
// third completes the radio group of the second and then hides whatever is not on the first tab.
void Preferences::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

void Preferences::_CreateControls0()
{
    // The controls are direct children of the content, not of the tab pages. Siblings stack in
    // creation order, and Qt's default Tab key order follows it too, so moving a creation can
    // change both what covers what and the keyboard's path.
    QWidget *w = m_content;
    // Not registered with any tab, so it stays visible on each of them. It sits at y 449, below
    // the tab panel, which ends at 13 + 428 = 441.
    m_buttonOK = makeButton(w, "ButtonOK", routines::bOK(), QRect(578, 449, 71, 20));

    // Created before the controls of the tabs so that it lies beneath them; created after, it
    // would cover them.
    m_tabPanel = named(new QTabWidget(w), "TabPanel1", QRect(8, 13, 674, 428));
    // The order of the captions fixes the tab indexes and so must match the Panel numbers. The
    // pages are empty widgets that the tab panel takes over; they only provide the background.
    for (const QString &caption : {mDialogs::efNatures(), mDialogs::efCategories(), mDialogs::efLibelles(),
                                   mDialogs::efDivers(), mDialogs::efSonorisation()})
        m_tabPanel->addTab(new QWidget, caption);
    // currentChanged is not connected yet, so this does not reach showPanel; the loop ending
    // _CreateControls2 sets the matching visibility.
    m_tabPanel->setCurrentIndex(0);

    // Only records which tab a control belongs to; it neither shows nor hides it. A control left
    // out would show on every tab, since showPanel walks this list alone.
    const auto onTab = [this](QWidget *control, int panel) {
        m_panelControls.append({control, panel});
        return control;
    };

    m_categories = new TextRowsModel({mDialogs::efCategories()}, this);
    m_listCategories = makeList(m_categories, w, "ListCategories", QRect(174, 46, 342, 325));
    // With a single column, stretching the last section makes it fill the width of the list.
    m_listCategories->horizontalHeader()->setStretchLastSection(true);
    onTab(m_listCategories, CategoriesTab);
    m_editCategories = makeField(w, "EditCategories", QRect(174, 377, 325, 22));
    m_heldCategories = new HeldText(m_editCategories);
    onTab(m_editCategories, CategoriesTab);
    m_butCatNew = makeButton(w, "ButCatNew", mDialogs::bCreer(), QRect(130, 411, 77, 20), mDialogs::HelpBCreerCat());
    onTab(m_butCatNew, CategoriesTab);
    m_butCatModif = makeButton(w, "ButCatModif", mDialogs::bValidationModif(), QRect(318, 411, 125, 20),
                               mDialogs::helpBvalidation());
    // One Modify button is flagged as default on each of the three list tabs, and only one of them
    // is visible at a time. The Return key itself is routed by keyPressEvent through
    // defaultButtonOfPanel, which must name the same button as the flag.
    m_butCatModif->setDefault(true);
    onTab(m_butCatModif, CategoriesTab);
    m_butCatDel = makeButton(w, "ButCatDel", mFenetre1::bSupprimer(), QRect(221, 411, 85, 20),
                             mDialogs::helpbsupprimerPrefs());
    onTab(m_butCatDel, CategoriesTab);

    m_editTypes = makeField(w, "EditTypes", QRect(160, 377, 147, 22));
    m_heldTypes = new HeldText(m_editTypes);
    onTab(m_editTypes, TypesTab);
    m_butTypeNew = makeButton(w, "ButTypeNew", mDialogs::bCreer(), QRect(130, 411, 72, 20),
                              mDialogs::helpBcreerNature());
    onTab(m_butTypeNew, TypesTab);
    m_butTypeModif = makeButton(w, "ButTypeModif", mDialogs::bValidationModif(), QRect(319, 411, 123, 20),
                                mDialogs::helpBvalidation());
    m_butTypeModif->setDefault(true);
    onTab(m_butTypeModif, TypesTab);
    m_butTypeDel = makeButton(w, "ButTypeDel", mFenetre1::bSupprimer(), QRect(216, 411, 85, 20),
                              mDialogs::helpbsupprimerPrefs());
    onTab(m_butTypeDel, TypesTab);

    // First of the preset fields, laid out as one line under the list: this text ends at x 258,
    // then come the category pop-up (265 to 375), the type pop-up (380 to 490), debit (493 to 568)
    // and credit (572 to 647). Widening one means shifting those to its right.
    m_editLibelles = makeField(w, "EditLibelles", QRect(23, 376, 235, 25));
    m_heldLibelles = new HeldText(m_editLibelles);
    onTab(m_editLibelles, DescriptionsTab);
    m_libelles = new TextRowsModel(headingsOf(mDialogs::efEnteteLibellesPrefs(), PreferenceRules::ColumnCount),
                                   this);
    m_listLibelles = makeList(m_libelles, w, "ListLibelles", QRect(22, 56, 643, 315));
    // The widths add up to 626 of the list's 643 pixels, leaving 17 for what else it draws, such
    // as its frame. If ColumnCount grows, the missing entries become 0 and those columns get no
    // width; if it drops below five, this no longer compiles.
    const int widths[PreferenceRules::ColumnCount] = {240, 115, 115, 78, 78};
    for (int column = 0; column < PreferenceRules::ColumnCount; ++column)
        m_listLibelles->setColumnWidth(column, widths[column]);
    onTab(m_listLibelles, DescriptionsTab);
    m_butLibNew = makeButton(w, "ButLibNew", mDialogs::bCreer(), QRect(281, 411, 70, 22),
                             mDialogs::helpBcreerLibelle());
    onTab(m_butLibNew, DescriptionsTab);
    m_butLibModif = makeButton(w, "ButLibModif", mDialogs::bValidationModif(), QRect(465, 412, 131, 20),
                               mDialogs::helpBvalidation());
    m_butLibModif->setDefault(true);
    onTab(m_butLibModif, DescriptionsTab);
    m_butLibDel = makeButton(w, "ButLibDel", mFenetre1::bSupprimer(), QRect(364, 411, 85, 22),
                             mDialogs::helpbsupprimerPrefs());
    onTab(m_butLibDel, DescriptionsTab);
    m_menuCategories = makePopup(w, "MenuCategories", QRect(265, 376, 110, 25));
    onTab(m_menuCategories, DescriptionsTab);
    m_menuTypes = makePopup(w, "MenuTypes", QRect(380, 376, 110, 25));
    onTab(m_menuTypes, DescriptionsTab);

    m_staticText2 = makeLabel(w, "StaticText2", mDialogs::efCouleurLignesDebits(), QRect(329, 59, 183, 20));
    onTab(m_staticText2, MiscellaneousTab);
    m_rectCredit = makeSwatch(w, "RectCredit", QRect(251, 50, 41, 40));
    onTab(m_rectCredit, MiscellaneousTab);
    m_rectDebit = makeSwatch(w, "RectDebit", QRect(527, 51, 41, 40));
    onTab(m_rectDebit, MiscellaneousTab);

    // The last argument asks for an AmountField. BindEvents also installs the window's event
    // filter on this field and on the credit field, to catch the moment they receive the focus.
    m_editDebit = makeField(w, "EditDebit", QRect(493, 376, 75, 25), true);
    m_heldDebit = new HeldText(m_editDebit);
    onTab(m_editDebit, DescriptionsTab);
    m_editCredit = makeField(w, "EditCredit", QRect(572, 376, 75, 25), true);
    m_heldCredit = new HeldText(m_editCredit);
    onTab(m_editCredit, DescriptionsTab);

    m_cbSaisieDateJour = makeCheckBox(w, "CbSaisieDateJour", mDialogs::cbProposeDateJour(), QRect(44, 382, 573, 20),
                                      mDialogs::helpProposerDateJour());
    onTab(m_cbSaisieDateJour, MiscellaneousTab);
    m_cbSaveAuto = makeCheckBox(w, "cbSaveAuto", mDialogs::cbSauvegardeAuto(), QRect(44, 401, 625, 20),
                                mDialogs::helpSauvegardeAuto());
    onTab(m_cbSaveAuto, MiscellaneousTab);
    m_cbLignesVerti = makeCheckBox(w, "CbLignesVerti", mDialogs::CbLignesVertiNom(), QRect(44, 245, 492, 20),
                                   mDialogs::helpLignesVerticales());
    onTab(m_cbLignesVerti, MiscellaneousTab);
    m_cbLignesHori = makeCheckBox(w, "CbLignesHori", mDialogs::CbLignesHoriNom(), QRect(44, 229, 479, 15),
                                  mDialogs::helpLignesHorizontales());
    onTab(m_cbLignesHori, MiscellaneousTab);
    m_rectPaires = makeSwatch(w, "RectPaires", QRect(251, 155, 41, 40));
    onTab(m_rectPaires, MiscellaneousTab);
    m_staticText3 = makeLabel(w, "StaticText3", mDialogs::efCouleurLignesPaires(), QRect(53, 165, 183, 20));
    onTab(m_staticText3, MiscellaneousTab);

    // This label must be the first in m_soundLabels: _CreateControls1 appends the others, so that
    // positions 0 to 5 match the sound choosers and the last one belongs to the music path.
    m_soundLabels.append(makeLabel(w, "StaticText4", mDialogs::efValidSaisie(), QRect(36, 66, 203, 20)));
    onTab(m_soundLabels.last(), SoundsTab);
}

void Preferences::_CreateControls1()
{
    QWidget *w = m_content;
    const auto onTab = [this](QWidget *control, int panel) { m_panelControls.append({control, panel}); };

    // Builds the chooser of one sound slot, 32 pixels below the previous one: index 4 lands at 65
    // + 128 = 193, one pixel above its label at 194. The six share the name "Son", so it cannot
    // tell them apart; the "Index" property and the position in m_son do.
    const auto makeSon = [this, w, &onTab](int index) {
        auto *son = makePopup(w, "Son", QRect(296, 65 + 32 * index, index == 5 ? 288 : 287, 22));
        son->setProperty("Index", index);
        // Filling changes the current row, but the choosers are connected only in BindEvents, so
        // Son_SelectionChanged does not run here.
        son->addItems(PreferenceRules::soundRows());
        son->setCurrentIndex(0);
        m_son.append(son);
        onTab(son, SoundsTab);
    };
    const auto makeSoundLabel = [this, w, &onTab](const char *name, const QString &text, int top, int width) {
        m_soundLabels.append(makeLabel(w, name, text, QRect(36, top, width, 20)));
        onTab(m_soundLabels.last(), SoundsTab);
    };
    // The calls must go from 0 to 5 in order: each appends to m_son, and both Son(index) and the
    // connections in BindEvents take the position in that list as the slot number.
    makeSon(0);
    makeSon(1);
    makeSoundLabel("StaticText5", mDialogs::efOpenSaisie(), 98, 211);
    makeSon(2);
    makeSoundLabel("StaticText6", mDialogs::efModifOpe(), 130, 211);
    makeSoundLabel("StaticText7", mDialogs::efSupOpe(), 162, 211);
    makeSon(3);
    makeSoundLabel("StaticText8", mSaisie::efPointage(), 194, 211);
    makeSon(4);
    makeSoundLabel("StaticText9", mDialogs::efAlerte(), 226, 211);
    makeSon(5);
    makeSoundLabel("StaticText10", mDialogs::efMusiqueIntroNom(), 259, 248);
    m_efMusiqueIntro = makeField(w, "efMusiqueIntro", QRect(296, 257, 288, 22));
    m_efMusiqueIntro->setReadOnly(true);
    // The music field is left out of the length limit below because a path may be longer. On the
    // other five, setMaxLength also cuts text set by the program, not just typing, which is why
    // each has a HeldText of its own.
    m_heldMusique = new HeldText(m_efMusiqueIntro);
    // What the user types is held to the length of a text that comes in.
    for (QLineEdit *text : {m_editCategories, m_editTypes, m_editLibelles, m_editDebit, m_editCredit})
        text->setMaxLength(int(Limits::kMaximumInputLength));
    onTab(m_efMusiqueIntro, SoundsTab);
    m_pushButton1 = makeButton(w, "PushButton1", mDialogs::bChoisir(), QRect(595, 257, 69, 20));
    onTab(m_pushButton1, SoundsTab);

    // The radio buttons are siblings lying over this box, not its children, so hiding the box does
    // not hide them: each is registered with the tab separately.
    m_groupBox1 = named(new QGroupBox(mDialogs::gbPositionListe(), w), "GroupBox1", QRect(44, 303, 531, 67));
    onTab(m_groupBox1, MiscellaneousTab);
    // The four places where an account's list may stand form one choice.
    m_listPosition = new QButtonGroup(this);
    m_listPosition->setExclusive(true);
    m_rbDebutListe = makeRadio(w, "rbDebutListe", mDialogs::rbDebutListeNom(), QRect(58, 323, 172, 20),
                               mDialogs::HelpDebutListe());
    m_rbNonPointee = makeRadio(w, "rbNonPointee", mDialogs::rbNonPointeeNom(), QRect(58, 345, 268, 20),
                               mDialogs::HelpNonPointee());
    m_rbFinListe = makeRadio(w, "rbFinListe", mDialogs::rbFinListeNom(), QRect(375, 323, 193, 20),
                             mDialogs::HelpFinListe());
    for (QRadioButton *choice : {m_rbDebutListe, m_rbNonPointee, m_rbFinListe}) {
        // Added without an id, a button gets a negative one from Qt, so a choice has to be
        // recognised by its button and not by its id.
        m_listPosition->addButton(choice);
        onTab(choice, MiscellaneousTab);
    }

    m_staticText11 = makeLabel(w, "StaticText11", mDialogs::efCouleurLignesPointees(), QRect(329, 165, 183, 20));
    onTab(m_staticText11, MiscellaneousTab);
    m_rectPointees = makeSwatch(w, "RectPointees", QRect(527, 155, 41, 40));
    onTab(m_rectPointees, MiscellaneousTab);
    m_staticText1 = makeLabel(w, "StaticText1", mDialogs::efCouleurLignesCredits(), QRect(53, 57, 194, 20));
    onTab(m_staticText1, MiscellaneousTab);

    m_types = new TextRowsModel({mDialogs::efNatures()}, this);
    // The types list is made here, although its field and buttons come from _CreateControls0; code
    // that needs the whole editor must wait until CreateControls has finished.
    m_listTypes = makeList(m_types, w, "ListTypes", QRect(160, 46, 164, 325));
    m_listTypes->horizontalHeader()->setStretchLastSection(true);
    onTab(m_listTypes, TypesTab);
    m_butAjoutCheque = makeButton(w, "ButAjoutCheque", mDialogs::bAjoutNatureCheque(), QRect(336, 195, 298, 31),
                                  mDialogs::helpBAjoutChequeNature());
    onTab(m_butAjoutCheque, TypesTab);

    m_rectSoldeNegatif = makeSwatch(w, "RectSoldeNegatif", QRect(251, 102, 41, 40));
    onTab(m_rectSoldeNegatif, MiscellaneousTab);
    m_label1 = makeLabel(w, "Label1", mDialogs::efCouleurSoldeNegatif(), QRect(53, 110, 194, 20));
    onTab(m_label1, MiscellaneousTab);
    m_label2 = makeLabel(w, "Label2", mDialogs::efCouleurSoldePositif(), QRect(329, 110, 194, 20));
    onTab(m_label2, MiscellaneousTab);
    m_rectSoldePositif = makeSwatch(w, "RectSoldePositif", QRect(527, 102, 41, 40));
    onTab(m_rectSoldePositif, MiscellaneousTab);
    m_cbNoPrintColor = makeCheckBox(w, "CbNoPrintColor", mDialogs::CbPrintColor(), QRect(44, 207, 468, 15),
                                    mDialogs::helpNoPrintColorLines());
    onTab(m_cbNoPrintColor, MiscellaneousTab);
    m_cbRepereDateJour = makeCheckBox(w, "CbRepereDateJour", mDialogs::CbRepDateJour(), QRect(44, 270, 516, 20),
                                      mDialogs::helpCbRepereDateJour());
    onTab(m_cbRepereDateJour, MiscellaneousTab);

    // A sample of today's mark, over the right end of its check box; it
    // shows the picture and nothing else, so clicks go through to the box.
    m_canvas1 = named(new QLabel(w), "Canvas1", QRect(460, 256, 130, 39));
    // The check box spans x 44 to 560 and this sample 460 to 590, so they overlap by 100 pixels.
    // The sample has to be created after the box to be drawn above it.
    m_canvas1->setPixmap(x_RepereDate());
    m_canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    // Keeps the label from filling its rectangle over the part of the check box beneath it.
    m_canvas1->setAttribute(Qt::WA_TranslucentBackground);
    m_canvas1->setAttribute(Qt::WA_TransparentForMouseEvents);
    onTab(m_canvas1, MiscellaneousTab);
}

void Preferences::_CreateControls2()
{
    QWidget *w = m_content;
    m_rbDateJour = makeRadio(w, "rbDateJour", mDialogs::rbDateJourNom(), QRect(375, 344, 185, 20),
                             mDialogs::HelpDateJour());
    // The only control in the toolkit's default size.
    m_rbDateJour->setFont(QFont());
    // The fourth choice joins the group made in _CreateControls1. Outside it, this button could
    // stay checked together with one of the other three.
    m_listPosition->addButton(m_rbDateJour);
    // Has to happen before the visibility loop at the end, or the button would show on the first
    // tab.
    m_panelControls.append({m_rbDateJour, MiscellaneousTab});

    // Like OK, it belongs to no tab and stays visible. keyPressEvent clicks it for Escape when no
    // colour panel is showing.
    m_buttonAnnuler = makeButton(w, "ButtonAnnuler", mDialogs::bAnnuler(), QRect(399, 449, 100, 20));

    // The colour panel reports every colour the user passes through; it has
    // no buttons of its own and is a window of its own, owned by this one.
    m_colorPicker1 = new QColorDialog(this);
    m_colorPicker1->setObjectName(QStringLiteral("ColorPicker1"));
    // Without buttons there is no final confirmation to wait for, so BindEvents listens to
    // currentColorChanged, which fires as the colour moves.
    m_colorPicker1->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
    // Non-modal, so the preferences window stays usable beside the panel: a click on another
    // swatch points the same panel at that colour.
    m_colorPicker1->setModal(false);

    // Leaves only the first tab's controls visible, to agree with tab index 0. Without it the
    // controls of the five tabs would be drawn over one another until the first change of tab. It
    // must stay after the last registration, since a control added later would escape it.
    for (const auto &[control, panel] : m_panelControls)
        control->setVisible(panel == TypesTab);
}
