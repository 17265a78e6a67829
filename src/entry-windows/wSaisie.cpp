// The entry window itself: binding to its account, loading an operation,
// the type and category look-ups, and the window's own events.
#include "entry-windows/wSaisie.h"

#include "widgets/UpDownArrows.h"
#include "document/StoredGeometry.h"
#include "entry/EntryRules.h"
#include "ledger/Account.h"
#include "numbers/Dates.h"
#include "settings/SettingsStore.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScreenFit.h"
#include "widgets/ShownItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWindow>

namespace {

bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text.at(0) >= u'0' && text.at(0) <= u'9';
}

} // namespace

wSaisie::wSaisie(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("wSaisie"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(mSaisie::TitreSaisieOp());
    setFixedSize(422, 289);
    _CreateControls0();
    Event_Opening();

    connect(m_fieldMois, &QLineEdit::textChanged, this, [this] { CorrectJour(); });
    connect(m_fieldAnnee, &QLineEdit::textChanged, this, [this] { CorrectJour(); });
    connect(m_arrowsJour, &UpDownArrows::upPressed, this, &wSaisie::JourUp);
    connect(m_arrowsJour, &UpDownArrows::downPressed, this, &wSaisie::JourDown);
    connect(m_arrowsMois, &UpDownArrows::upPressed, this, &wSaisie::MoisUp);
    connect(m_arrowsMois, &UpDownArrows::downPressed, this, &wSaisie::MoisDown);
    connect(m_arrowsAnnee, &UpDownArrows::upPressed, this, &wSaisie::AnneeUp);
    connect(m_arrowsAnnee, &UpDownArrows::downPressed, this, &wSaisie::AnneeDown);
    connect(m_menuLibelle, &QComboBox::currentIndexChanged, this, &wSaisie::MenuLibelle_SelectionChanged);
    // The list puts a row's text in the field; a long one is then held whole.
    connect(m_fieldLibelle, &QComboBox::currentIndexChanged, this, &wSaisie::descriptionChosen);
    connect(m_fieldLibelle, &QComboBox::activated, this, &wSaisie::descriptionChosen);
    // Choosing the preset already shown applies it again.
    connect(m_menuLibelle, &QComboBox::activated, this, [this](int row) {
        if (row == m_menuLibelle->currentIndex())
            MenuLibelle_SelectionChanged(row);
    });
    connect(m_bouttonOK, &QPushButton::clicked, this, &wSaisie::BouttonOK_Pressed);
    connect(m_pushButtonToday, &QPushButton::clicked, this, &wSaisie::PushButtonToday_Pressed);
    connect(m_cbPointage, &QCheckBox::toggled, this, &wSaisie::CBpointage_ValueChanged);
    connect(m_ecritOpMens, &QPushButton::clicked, this, &wSaisie::EcritOpMens_Pressed);
    // Only a move once the window stands shown is the user's: the places
    // its showing passes through, and the one the window manager shows it
    // at, are kept without marking the account.
    PlaceFollower::follow(this, [this](PlaceFollower::Cause cause) {
        if (m_loading)
            return;
        if (cause == PlaceFollower::Cause::Later)
            Event_Moved();
        else if (Account *account = m_link.account())
            storePosition(account, geometry());
    });
}

wSaisie::~wSaisie()
{
    // The controls go only once this object is no longer a wSaisie, and
    // their going still signals: the window hides, the description loses
    // the focus, and its combo box picks the row that its completed text
    // names. No slot of this window may run then.
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

void wSaisie::Event_Opening()
{
    fillMenus();

    // Whether cheques are numbered is decided once, for the life of the
    // window.
    const bool numbered = routines::gPrefCheque == 1;
    m_fieldCheque->setEnabled(numbered);
    QPalette palette = m_staticText4->palette();
    const QColor caption = numbered ? QColor(0x00, 0x00, 0x00) : QColor(0x80, 0x80, 0x80);
    palette.setColor(QPalette::Active, QPalette::WindowText, caption);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, caption);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, caption);
    m_staticText4->setPalette(palette);

    NbreJoursSaisie();
}

// ---- Binding and loading -------------------------------------------------------

void wSaisie::Set(AccountHost *host)
{
    m_link = AccountLink(host);
    Account *account = m_link.account();
    QWidget *accountWindow = m_link.window();
    if (!account || !accountWindow)
        return;

    // The entry window belongs to its account: it goes when the account
    // window goes, however that ends.
    disconnect(m_accountGone);
    m_accountGone = connect(accountWindow, &QObject::destroyed, this, [this] {
        m_link.clear();
        close();
    });

    m_loading = true;
    // The window stays in front of its account window.
    if (!windowHandle())
        create();
    if (QWindow *handle = windowHandle())
        handle->setTransientParent(accountWindow->window()->windowHandle());
    // Kept without marking the account modified: opening the window is not
    // a move by the user.
    ScreenFit::place(this, {StoredGeometry::keptRect(account->SaisieLeft, account->SaisieTop, width(), height()), 0,
                            [this](const QRect &place) {
                                if (Account *kept = m_link.account())
                                    storePosition(kept, place);
                            }});

    m_labelCompte->setText(accountWindow->windowTitle());
    refillDescriptions(account->LbIndex);
    loadNewOperation(*account);
    m_debitSaisie = false;
    m_creditSaisie = false;
    m_cbPointage->setChecked(false);
    // The fields may already have shown the account's month: the button
    // follows the account all the same.
    NbreJoursSaisie();
    SetBtOpeAutos();
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
    m_loading = false;
    takeFieldsAsLoaded();
}

void wSaisie::Get(int row)
{
    Account *account = m_link.account();
    if (!account)
        return;
    const LedgerModel *ledger = account->ledger();
    if (row >= ledger->rowCount())
        row = -1;

    m_loading = true;
    m_pNumOp = row < 0 ? -1 : row;
    m_modifiedId = row < 0 ? 0 : ledger->rowId(row);
    if (row < 0) {
        loadNewOperation(*account);
    } else {
        const QString mark = ledger->cell(row, LedgerColumn::Mark);
        setMarkText(mark);
        m_pointageSave = mark;
        const QString date = ledger->cell(row, LedgerColumn::Date);
        setDateFields(date.left(2), date.mid(3, 2), date.right(4));
        SelNature(ledger->cell(row, LedgerColumn::Type));
        showTexts(ledger->cell(row, LedgerColumn::Description), ledger->cell(row, LedgerColumn::Category),
                  ledger->cell(row, LedgerColumn::Debit), ledger->cell(row, LedgerColumn::Credit));
    }
    // Ticking or unticking the box puts its own mark in the hidden field.
    const QString mark = markText();
    m_cbPointage->setChecked(mark == QStringLiteral("X") || mark == QStringLiteral("x"));
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
    m_loading = false;
    takeFieldsAsLoaded();
}

QStringList wSaisie::typedFields() const
{
    return {m_fieldJour->text(),
            m_fieldMois->text(),
            m_fieldAnnee->text(),
            QString::number(m_menuType->currentIndex()),
            chequeText(),
            descriptionText(),
            QString::number(m_menuCategorie->currentIndex()),
            debitText(),
            creditText(),
            markText()};
}

void wSaisie::takeFieldsAsLoaded()
{
    m_loadedFields = typedFields();
}

bool wSaisie::holdsTypedOperation() const
{
    // Before it is bound, nothing was loaded, and nothing can be entered.
    return !m_loadedFields.isEmpty() && typedFields() != m_loadedFields;
}

void wSaisie::loadNewOperation(const Account &account)
{
    // An unpointed operation on the account's proposed date, nothing chosen.
    setMarkText(QStringLiteral(" "));
    setDateFields(account.joursaisie, account.moissaisie, account.anneesaisie);
    SelNature(QString());
    showTexts(QString(), QString(), QString(), QString());
}

void wSaisie::setDateFields(const QString &jour, const QString &mois, const QString &annee)
{
    // The month and year first: each change of them pulls the day into the
    // month shown, and the day written last must stay as it is.
    m_fieldMois->setText(mois);
    m_fieldAnnee->setText(annee);
    m_fieldJour->setText(jour);
}

void wSaisie::refillDescriptions(const QStringList &descriptions)
{
    const QString text = descriptionText();
    const QSignalBlocker blocker(m_fieldLibelle);
    m_fieldLibelle->clear();
    ShownItems::add(m_fieldLibelle, descriptions);
    m_fieldLibelle->setCurrentIndex(-1);
    setDescriptionText(text);
}

void wSaisie::insertDescription(int row, const QString &description)
{
    const QString text = descriptionText();
    const QSignalBlocker blocker(m_fieldLibelle);
    ShownItems::insert(m_fieldLibelle, row, description);
    m_fieldLibelle->setCurrentIndex(-1);
    setDescriptionText(text);
}

void wSaisie::descriptionChosen(int row)
{
    // The list put the row's beginning in the field.
    const QString whole = ShownItems::text(m_fieldLibelle, row);
    if (ShownText::isPartial(whole))
        setDescriptionText(whole);
}

// ---- Look-ups ------------------------------------------------------------------

void wSaisie::SelNatureCheque()
{
    m_menuType->setCurrentIndex(ShownItems::findSame(m_menuType, routines::nature00()));
}

void wSaisie::SelNature(const QString &text)
{
    if (const int row = ShownItems::findSame(m_menuType, text); row >= 0) {
        m_menuType->setCurrentIndex(row);
        return;
    }
    if (startsWithDigit(text)) {
        setChequeText(text);
        SelNatureCheque();
        return;
    }
    m_menuType->setCurrentIndex(-1);
    Account *account = m_link.account();
    setChequeText(account ? account->numerocheque : QString());
}

void wSaisie::NbreJoursSaisie()
{
    m_nbreJoursDuMoisSaisie = routines::nbjoursMois(EntryRules::fieldValue(m_fieldMois->text()),
                                                    EntryRules::fieldValue(m_fieldAnnee->text()));
}

// ---- Window events ---------------------------------------------------------------

bool wSaisie::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        const int step = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (watched == m_ecritOpMens) {
            EcritOpMens_MouseWheel();
            event->accept();
            return true;
        }
        if (wheelOverDateControl(watched, step)) {
            event->accept();
            return true;
        }
        // The menus and the description list would change their choice
        // under a passing wheel, silently applying a preset or replacing
        // the description.
        if (watched == m_menuType || watched == m_menuCategorie || watched == m_menuLibelle
            || watched == m_fieldLibelle) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (watched == m_ecritOpMens)
            EcritOpMens_MouseMove();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming to the front, or a menu opening, does not
        // leave the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == m_fieldJour)
            FieldJour_FocusLost();
        else if (watched == m_fieldMois)
            FieldMois_FocusLost();
        break;
    }
    case QEvent::KeyPress: {
        // The description completes as it is typed: left to it, a Return
        // would only accept the completion (or replace the text by the
        // row it matches in another letter case). OK takes the text as
        // shown, at the first Return.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_fieldLibelle->lineEdit() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        if (watched == m_fieldDebit)
            m_debitSaisie = true;
        else if (watched == m_fieldCredit)
            m_creditSaisie = true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void wSaisie::keyPressEvent(QKeyEvent *event)
{
    // OK is the window's default button: Return presses it from any field.
    // Escape closes nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (m_bouttonOK->isEnabled())
            m_bouttonOK->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void wSaisie::Event_Moved()
{
    Account *account = m_link.account();
    if (!account)
        return;
    // Showing the window at its stored place is not a move by the user.
    const QRect frame = geometry();
    if (frame.left() == account->SaisieLeft && frame.top() == account->SaisieTop)
        return;
    account->setBmodif(true);
    storePosition(account, frame);
}

void wSaisie::closeEvent(QCloseEvent *event)
{
    Account *account = m_link.account();
    if (account && PlaceFollower::keepsPlace(this))
        storePosition(account, geometry());
    QWidget::closeEvent(event);
}

void wSaisie::storePosition(Account *account, const QRect &place)
{
    account->SaisieLeft = place.left();
    account->SaisieTop = place.top();
}

void wSaisie::refuse(const QString &message)
{
    Erreurs::ErreurStr(message, this);
}
