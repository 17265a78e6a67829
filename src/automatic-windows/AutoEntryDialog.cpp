/*
 * Runs the dialog in which one automatic entry is added or changed. The constructor builds the
 * controls from the design of its kind; Get then binds the dialog to a list and a row and loads
 * the entry into the fields. OK checks the fields, gathers them into an oLigne and hands it back
 * to that list, provided the dialog is still pending for the same account. m_pending is the switch
 * between the two: Get sets it, and a successful OK or cancelPending clears it.
 */
#include "automatic-windows/AutoEntryDialog.h"

#include "automatic-windows/AutoListWindow.h"
#include "widgets/UpDownArrows.h"
#include "entry/EntryRules.h"
#include "entry-windows/TypingLimit.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "numbers/Dates.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/ShownText.h"
#include "texts/StoredTexts.h"
#include "texts/TextTable.h"
#include "widgets/AmountField.h"
#include "widgets/ErreurWindow.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScreenFit.h"
#include "widgets/ShownItems.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

// The size of both designs, used for the window and again in Get to work out the stored place; the
// two uses have to agree.
constexpr int kWidth = 415;
constexpr int kHeight = 266;
// Rows count from 0, so 4 is the fifth row of the type menu, the one SelNature falls back on.
constexpr int kFifthType = 4;

} // namespace

// The order matters: m_design is ready before the body because CreateControls reads its
// rectangles, and the menus have to exist before Event_Opening fills them.
AutoEntryDialog::AutoEntryDialog(AutoKind kind) : QDialog(nullptr), m_design(AutoEntryDesign::of(kind))
{
    // Closing the window deletes the dialog, while the hide() after OK or cancelPending leaves it
    // alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(m_design.objectName));
    setWindowTitle(m_design.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
    CreateControls();
    Event_Opening();
    PlaceFollower::follow(this, [this] { keepPlace(); });
}

AutoEntryDialog::~AutoEntryDialog() = default;

// Sets both text roles because line edits draw with Text and labels with WindowText; this one
// helper serves both.
void AutoEntryDialog::blackOnWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

QFont AutoEntryDialog::plainFont() const
{
    // Sizes are in pixels, like the places and sizes of the controls.
    QFont plain = font();
    plain.setPixelSize(12);
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    return plain;
}

// The field is both invisible and disabled, so the user can neither see it, type in it nor reach
// it with Tab.
QLineEdit *AutoEntryDialog::hiddenField(const char *name, const QRect &bounds)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    blackOnWhite(field);
    field->setGeometry(bounds);
    field->setFont(plainFont());
    field->setVisible(false);
    field->setEnabled(false);
    return field;
}

// Needed for turns over a child control, which might consume the wheel before wheelEvent of the
// dialog sees it. Covers the controls that exist at the time of the call, so it belongs after
// their creation. A control that already has this filter does not get it twice: Qt just moves the
// filter to the front.
void AutoEntryDialog::watchWheelOfEveryControl()
{
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // Not inside the list of an open menu, which scrolls on its own.
        if (control->window() == this)
            control->installEventFilter(this);
    }
}

void AutoEntryDialog::CreateControls()
{
    const QFont plain = plainFont();
    auto field = [this, &plain](const char *name, const QRect &bounds, const QString &help, bool amount = false) {
        auto *edit = amount ? new AmountField(this) : new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        blackOnWhite(edit);
        edit->setGeometry(bounds);
        edit->setFont(plain);
        edit->setToolTip(help);
        return edit;
    };
    auto label = [this, &plain](const char *name, const QString &text, const QRect &bounds) {
        auto *shown = new QLabel(text, this);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setTextFormat(Qt::PlainText);
        blackOnWhite(shown);
        shown->setGeometry(bounds);
        shown->setFont(plain);
        shown->setTextInteractionFlags(Qt::NoTextInteraction);
        return shown;
    };
    auto menu = [this, &plain](const char *name, const QString &help, const QRect &bounds) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setToolTip(help);
        combo->setGeometry(bounds);
        combo->setFont(plain);
        combo->setEditable(false);
        // A turn of the wheel over a menu must not choose a row silently.
        combo->installEventFilter(this);
        return combo;
    };

    m_fieldJour = field("FieldJour", m_design.fieldJour, mSaisie::HelpJour());
    m_fieldJour->setText(QStringLiteral("15"));
    m_fieldJour->setValidator(new TypingLimit(2, m_fieldJour));
    m_fieldLibelle = field("FieldLibelle", m_design.fieldLibelle, mSaisie::HelpFieldLibelle());
    m_fieldDebit = field("FieldDebit", m_design.fieldDebit, mSaisie::helpFieldDebit(), true);
    m_fieldCredit = field("FieldCredit", m_design.fieldCredit, mSaisie::helpFieldCredit(), true);

    m_staticText1 = label("StaticText1", mSaisie::efJour(), m_design.staticText1);
    m_staticText1->setAlignment(Qt::AlignCenter);

    m_arrowsJour = new UpDownArrows(this);
    m_arrowsJour->setObjectName(QStringLiteral("ArrowsJour"));
    m_arrowsJour->setGeometry(m_design.arrowsJour);

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(m_design.pushButton1);
    m_pushButton1->setFont(plain);

    m_menuLibelle = menu("MenuLibelle", mSaisie::helpMenuLibelle(), m_design.menuLibelle);
    m_menuCategorie = menu("MenuCategorie", mSaisie::helpMenuCategorie(), m_design.menuCategorie);

    m_staticText5 = label("StaticText5", mSaisie::efDebit(), m_design.staticText5);
    m_staticText6 = label("StaticText6", mSaisie::efCredit(), m_design.staticText6);

    m_menuType = menu("MenuType", mSaisie::HelpMenuType(), m_design.menuType);
    // Takes the widgets by pointer, so it has to follow the creation of all six.
    setUpForm({m_menuType, m_menuCategorie, m_menuLibelle, m_fieldLibelle, m_fieldDebit, m_fieldCredit});

    m_pushButton2 = new QPushButton(mSaisie::Aujourdhui(), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(m_design.pushButton2);

    m_labelCompte = new QLabel(QStringLiteral("Untitled"), this);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    m_labelCompte->setTextFormat(Qt::PlainText);
    blackOnWhite(m_labelCompte);
    m_labelCompte->setAlignment(Qt::AlignCenter);
    m_labelCompte->setGeometry(m_design.labelCompte);

    // A click on a button must not take the focus first: the day field keeps
    // it while OK reads the fields.
    for (QPushButton *button : {m_pushButton1, m_pushButton2}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    m_pushButton1->setDefault(true);

    // Each call links one pair, so the calls follow the chain from its start. Tab goes through the
    // typed fields, then OK, and reaches the menus and the today button after that.
    setTabOrder(m_fieldJour, m_fieldLibelle);
    setTabOrder(m_fieldLibelle, m_fieldDebit);
    setTabOrder(m_fieldDebit, m_fieldCredit);
    setTabOrder(m_fieldCredit, m_pushButton1);
    setTabOrder(m_pushButton1, m_menuLibelle);
    setTabOrder(m_menuLibelle, m_menuCategorie);
    setTabOrder(m_menuCategorie, m_menuType);
    setTabOrder(m_menuType, m_pushButton2);

    m_fieldJour->installEventFilter(this);
    // The wheel over either arrow reaches the arrows' handler.
    for (QWidget *arrows : {static_cast<QWidget *>(m_arrowsJour), static_cast<QWidget *>(m_arrowsJour->upButton()),
                            static_cast<QWidget *>(m_arrowsJour->downButton())})
        arrows->installEventFilter(this);
    connect(m_arrowsJour, &UpDownArrows::upPressed, this, &AutoEntryDialog::JourUp);
    connect(m_arrowsJour, &UpDownArrows::downPressed, this, &AutoEntryDialog::Jourdown);
    connect(m_pushButton1, &QPushButton::clicked, this, &AutoEntryDialog::PushButton1_Pressed);
    connect(m_pushButton2, &QPushButton::clicked, this, &AutoEntryDialog::PushButton2_Pressed);
    connect(m_menuLibelle, &QComboBox::currentIndexChanged, this, &AutoEntryDialog::MenuLibelle_SelectionChanged);
}

void AutoEntryDialog::Event_Opening()
{
    fillMenus();
}

// The sign of the turn counts, not its size: a delta of 120 and one of 240 both step one day. A
// purely horizontal turn has y 0 and changes nothing.
void AutoEntryDialog::stepDay(const QWheelEvent *wheel)
{
    const int vertical = wheel->angleDelta().y();
    if (vertical > 0)
        JourUp();
    else if (vertical < 0)
        Jourdown();
}

// Sees the wheel before the watched control does. The day field and the arrows step the day in
// both designs; with wheelOverWindow any other watched control does so too, menus included. Events
// other than the wheel pass through untouched.
bool AutoEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const bool overArrows = watched == m_arrowsJour || watched == m_arrowsJour->upButton()
                                || watched == m_arrowsJour->downButton();
        if (watched == m_fieldJour || overArrows || m_design.wheelOverWindow) {
            stepDay(wheel);
            // Taken here, so that one notch steps the day exactly once.
            wheel->accept();
            return true;
        }
        // Reached when the design has no wheelOverWindow: the turn over a menu is swallowed, so it
        // changes neither the row nor the day.
        if (qobject_cast<QComboBox *>(watched))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AutoEntryDialog::wheelEvent(QWheelEvent *event)
{
    // Turns over the dialog between its controls.
    if (!m_design.wheelOverWindow) {
        QDialog::wheelEvent(event);
        return;
    }
    stepDay(event);
    event->accept();
}

AutoListWindow *AutoEntryDialog::pCompte() const
{
    return m_list.data();
}

// Asks the list anew at each call instead of keeping a pointer to the account. The result may be
// null, and callers have to check it.
Account *AutoEntryDialog::boundAccount() const
{
    return m_list ? m_list->account() : nullptr;
}

// Binds the dialog to a list and one of its entries and shows that entry. A negative row means a
// new entry: with row -1 the row id is 0 and the dialog is pending as long as there is an account.
// With row 3 the list must give an id other than 0; otherwise nothing is pending, and OK will hide
// the dialog without handing anything back.
void AutoEntryDialog::Get(AutoListWindow *list, int row, const oLigne &ligne)
{
    m_list = list;
    m_numOp = row;
    Account *account = boundAccount();
    // Remembers which account the entry belongs to, so that OK can tell whether the list still
    // shows the same one.
    m_account = AccountLink(list ? list->host() : nullptr);
    m_rowId = row >= 0 && list ? list->listModel()->rowId(row) : 0;
    m_pending = account != nullptr && (row < 0 || m_rowId != 0);

    // The settings may have changed since the dialog opened.
    fillMenus();
    if (account) {
        // The callback looks the account up again when it runs rather than holding on to the
        // pointer found here.
        ScreenFit::place(this, {m_design.storedPlace.bounds(*account, QSize(kWidth, kHeight)), 0,
                                [this](const QRect &place) {
                                    if (Account *kept = boundAccount())
                                        m_design.storedPlace.keep(*kept, place);
                                }});
    }
    if (AccountHost *host = list ? list->host() : nullptr)
        m_labelCompte->setText(host->accountWindow()->windowTitle());

    loadMark(ligne);
    // OK writes the day again as two digits: only its beginning counts.
    m_fieldJour->setText(ShownText::head(ligne.jour).toString());
    loadMonths(ligne);
    // Searches the rows of the type menu, so it has to come after fillMenus.
    SelNature(ligne.nature);
    showTexts(ligne.description, ligne.code, ligne.debit, ligne.credit);

    raise();
    activateWindow();
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    // With the day selected, the first digit typed replaces it.
    m_fieldJour->selectAll();
}

// There are no months to show at this level; Get calls this once the day is in its field.
void AutoEntryDialog::loadMonths(const oLigne &)
{
}

// Answering false makes PushButton1_Pressed stop at once, with the dialog still open and no
// message shown from there.
bool AutoEntryDialog::takeMonths(oLigne &)
{
    return true;
}

// Hides without closing, so the dialog is not deleted. A later OK hands nothing back until Get has
// made it pending again.
void AutoEntryDialog::cancelPending()
{
    m_pending = false;
    hide();
}

// Looked up among the menu's own rows, as EntryForm::SelType is.
void AutoEntryDialog::SelNature(const QString &text)
{
    int row = ShownItems::findSame(m_menuType, text);
    if (row < 0)
        row = kFifthType;
    // An unknown type selects row 4 in a menu of six rows. In a menu of four rows that row does
    // not exist, so the index becomes -1 and nothing is selected.
    m_menuType->setCurrentIndex(row < m_menuType->count() ? row : -1);
}

int AutoEntryDialog::dayInField() const
{
    return routines::truncatedToInt(routines::Util2Dble(m_fieldJour->text()));
}

// Wraps at 31 whatever the month: 30 gives 31, and 31 or anything above it gives 1.
void AutoEntryDialog::JourUp()
{
    const int day = dayInField();
    m_fieldJour->setText(QString::number(day < 31 ? day + 1 : 1));
}

// The reverse of JourUp: 2 gives 1, and 1 or anything below it gives 31.
void AutoEntryDialog::Jourdown()
{
    const int day = dayInField();
    m_fieldJour->setText(QString::number(day > 1 ? day - 1 : 31));
}

void AutoEntryDialog::PushButton2_Pressed()
{
    m_fieldJour->setText(QString::number(Clock::instance().today().day()));
}

// Offers the texts and amounts stored with the chosen label. A row without a preset leaves the
// fields alone. The two flags tell applyPreset which amount fields are still empty: with 20 typed
// as debit and no credit, the first is false and the second true.
void AutoEntryDialog::MenuLibelle_SelectionChanged()
{
    std::optional<EntryRules::Preset> preset = presetOfRow(m_menuLibelle->currentIndex());
    if (!preset)
        return;
    // A zero amount of a preset is offered as none.
    for (QString *amount : {&preset->debit, &preset->credit}) {
        // Compared as a number, so that zero is recognised however it is written.
        if (routines::Util2Dble(*amount) == 0)
            amount->clear();
    }
    // Never over an amount the user typed.
    applyPreset(*preset, debitText().isEmpty(), creditText().isEmpty());
}

// Checks the fields one after another and stops at the first that fails, with an alert and the
// dialog left open and still pending. Nothing reaches the list before the last check has passed,
// so a refused entry changes no account.
void AutoEntryDialog::PushButton1_Pressed()
{
    oLigne ligne;
    ligne.pointage = markOfEntry();

    const double day = routines::Util2Dble(m_fieldJour->text());
    // Tests the number before the text is rewritten: 0 and 32 are refused, while 31 passes here
    // without regard to any month.
    if (day < 1 || day > 31) {
        Erreurs::ErreurStr(Erreurs::erreur02(), this);
        return;
    }
    // The field itself is rewritten, 5 becoming 05, and the entry takes the day from there, so
    // what is shown and what is stored agree. The field keeps this form even if a later check
    // fails.
    m_fieldJour->setText(routines::formatagedate(m_fieldJour->text(), 2));
    ligne.jour = m_fieldJour->text();

    if (!takeMonths(ligne))
        return;

    ligne.nature = ShownItems::current(m_menuType);

    // The texts that the fields stand for: a long text loaded into one is
    // handed back whole, whatever else changed.
    if (descriptionText().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur06(), this);
        return;
    }
    ligne.description = routines::withoutLineBreaks(descriptionText());

    // An index of -1 means that no category is chosen.
    if (m_menuCategorie->currentIndex() < 0) {
        Erreurs::ErreurStr(Erreurs::erreur07(), this);
        return;
    }
    ligne.code = ShownItems::current(m_menuCategorie);

    // One amount is enough; the alert comes when both are empty.
    if (debitText().isEmpty() && creditText().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur08(), this);
        return;
    }
    // Checked and converted in a local copy, so the field keeps what the user typed.
    QString debit = debitText();
    if (!routines::CheckFloat(debit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    ligne.debit = routines::Util2Util(debit);
    QString credit = creditText();
    if (!routines::CheckFloat(credit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    ligne.credit = routines::Util2Util(credit);

    // Hand back only to the account the dialog was opened for.
    Account *account = boundAccount();
    // The list may have gone, or have come to another account, since Get. The dialog then hides
    // without an alert and the typed entry is dropped, rather than landing in the wrong account.
    if (!m_pending || !account || !m_list || !m_account.refersTo(m_list->host())) {
        cancelPending();
        return;
    }
    // The row is named by the id taken in Get, not by its number; 0 stands for a new entry.
    const quint64 id = m_numOp < 0 ? 0 : m_rowId;
    // Asked before anything is handed over; on refusal the dialog stays open with its texts.
    if (!m_list->hasRoomFor(id)) {
        Erreurs::ErreurStr(Erreurs::Erreur24(), this);
        return;
    }
    m_list->handBack(id, ligne);
    account->setBmodif(true);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundEntryValidated));
    // Keeps a second OK from handing the same entry back again: it would end in cancelPending.
    m_pending = false;
    hide();
}

void AutoEntryDialog::closeEvent(QCloseEvent *event)
{
    // Comes first, while the window still has its geometry and its list.
    Event_Closing();
    event->accept();
    m_closed = true;
    // Not QDialog's: it would reject, which does nothing here, and keep the
    // dialog open.
    QWidget::closeEvent(event);
}

void AutoEntryDialog::Event_Closing()
{
    if (PlaceFollower::keepsPlace(this))
        keepPlace();
}

// Does nothing while no account is bound, as before the first Get. The follower set up in the
// constructor calls this too, so it has to cope with that state.
void AutoEntryDialog::keepPlace()
{
    if (Account *account = boundAccount())
        m_design.storedPlace.keep(*account, geometry());
}
