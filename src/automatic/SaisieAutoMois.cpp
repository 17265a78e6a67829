#include "automatic/SaisieAutoMois.h"

#include "account/Account.h"
#include "app/SettingsStore.h"
#include "automatic/UpDownArrows.h"
#include "automatic/WAutoMois.h"
#include "automatic/MonthlyListModel.h"
#include "entry/EntryRules.h"
#include "foundations/AmountField.h"
#include "foundations/Amounts.h"
#include "foundations/Clock.h"
#include "foundations/Dates.h"
#include "foundations/ErreurWindow.h"
#include "foundations/Sounds.h"
#include "foundations/TextCompare.h"
#include "foundations/TextTable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>

#include <cmath>

namespace {

QPointer<SaisieAutoMois> g_instance;

constexpr int kWidth = 415;
constexpr int kHeight = 266;
constexpr int kFifthType = 4;

// Limits what the user types without cutting what the program writes: a
// maximum length would also cut setText.
class MaxLengthValidator : public QValidator
{
public:
    MaxLengthValidator(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};

// Sizes are in pixels, like the places and sizes of the controls.
QFont fontOfSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

void blackOnWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

// The menus show the settings as they stood at the last Get, while the
// preferences may change the lists meanwhile: a text is looked up among the
// menu's own rows, never by its place in the current settings.
int rowOf(const QComboBox *menu, const QString &text)
{
    for (int row = 0; row < menu->count(); ++row) {
        if (routines::sameText(menu->itemText(row), text))
            return row;
    }
    return -1;
}

void fill(QComboBox *menu, const QStringList &rows)
{
    const QSignalBlocker blocker(menu);
    menu->clear();
    menu->addItems(rows);
    menu->setCurrentIndex(-1);
}

QStringList firstEntries(const QStringList &list, int count)
{
    return list.mid(0, std::max(0, std::min<int>(count, int(list.size()))));
}

} // namespace

SaisieAutoMois *SaisieAutoMois::instance()
{
    if (!g_instance)
        g_instance = new SaisieAutoMois;
    return g_instance.data();
}

SaisieAutoMois *SaisieAutoMois::existing()
{
    return g_instance.data();
}

SaisieAutoMois::SaisieAutoMois() : QDialog(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Opening();
}

SaisieAutoMois::~SaisieAutoMois()
{
    if (g_instance == this)
        g_instance.clear();
}

void SaisieAutoMois::Layout()
{
    setObjectName(QStringLiteral("SaisieAutoMois"));
    setWindowTitle(mSaisie::TitreSaisieOpMensuelles());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);
}

void SaisieAutoMois::CreateControls()
{
    const QFont plain = fontOfSize(font(), 12);
    auto field = [this, &plain](const char *name, const QRect &bounds, bool amount = false) {
        auto *edit = amount ? new AmountField(this) : new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        blackOnWhite(edit);
        edit->setGeometry(bounds);
        edit->setFont(plain);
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

    m_fieldJour = field("FieldJour", QRect(6, 52, 27, 22));
    m_fieldJour->setText(QStringLiteral("15"));
    m_fieldJour->setValidator(new MaxLengthValidator(2, m_fieldJour));
    m_fieldJour->setToolTip(mSaisie::HelpJour());
    m_fieldLibelle = field("FieldLibelle", QRect(12, 115, 195, 25));
    m_fieldLibelle->setToolTip(mSaisie::HelpFieldLibelle());
    m_fieldDebit = field("FieldDebit", QRect(76, 194, 80, 25), true);
    m_fieldDebit->setToolTip(mSaisie::helpFieldDebit());
    m_fieldCredit = field("FieldCredit", QRect(287, 194, 80, 25), true);
    m_fieldCredit->setToolTip(mSaisie::helpFieldCredit());

    m_staticText1 = label("StaticText1", mSaisie::efJour(), QRect(6, 32, 48, 16));
    m_staticText1->setAlignment(Qt::AlignCenter);

    m_arrowsJour = new UpDownArrows(this);
    m_arrowsJour->setObjectName(QStringLiteral("ArrowsJour"));
    m_arrowsJour->setGeometry(41, 52, 13, 23);

    m_pushButton1 = new QPushButton(routines::bOK(), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(322, 233, 71, 20);
    m_pushButton1->setFont(plain);

    m_menuLibelle = menu("MenuLibelle", mSaisie::helpMenuLibelle(), QRect(12, 149, 195, 25));
    m_menuCategorie = menu("MenuCategorie", mSaisie::helpMenuCategorie(), QRect(221, 117, 189, 25));

    m_staticText5 = label("StaticText5", mSaisie::efDebit(), QRect(13, 197, 60, 16));
    m_staticText6 = label("StaticText6", mSaisie::efCredit(), QRect(216, 197, 60, 16));

    m_fieldPointage = field("FieldPointage", QRect(6, 238, 80, 22));
    m_fieldPointage->setVisible(false);
    m_fieldPointage->setEnabled(false);

    m_menuType = menu("MenuType", mSaisie::HelpMenuType(), QRect(216, 52, 186, 25));

    m_pushButton2 = new QPushButton(mSaisie::Aujourdhui(), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(41, 85, 117, 20);

    m_labelCompte = new QLabel(QStringLiteral("Untitled"), this);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    m_labelCompte->setTextFormat(Qt::PlainText);
    blackOnWhite(m_labelCompte);
    m_labelCompte->setAlignment(Qt::AlignCenter);
    m_labelCompte->setGeometry(51, 0, 335, 20);

    // A click on a button must not take the focus first: the day field keeps
    // it while OK reads the fields.
    for (QPushButton *button : {m_pushButton1, m_pushButton2}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    m_pushButton1->setDefault(true);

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
    connect(m_arrowsJour, &UpDownArrows::upPressed, this, &SaisieAutoMois::JourUp);
    connect(m_arrowsJour, &UpDownArrows::downPressed, this, &SaisieAutoMois::Jourdown);
    connect(m_pushButton1, &QPushButton::clicked, this, &SaisieAutoMois::PushButton1_Pressed);
    connect(m_pushButton2, &QPushButton::clicked, this, &SaisieAutoMois::PushButton2_Pressed);
    connect(m_menuLibelle, &QComboBox::currentIndexChanged, this, &SaisieAutoMois::MenuLibelle_SelectionChanged);
}

void SaisieAutoMois::Event_Opening()
{
    fillMenus();
}

void SaisieAutoMois::fillMenus()
{
    fill(m_menuCategorie, firstEntries(routines::ListeCategories, routines::NbCategories));
    QStringList descriptions;
    for (const QString &preset : firstEntries(routines::ListeLibelles, routines::NbLibelles))
        descriptions.append(preset.section(u'\t', 0, 0));
    fill(m_menuLibelle, descriptions);
    fill(m_menuType, firstEntries(routines::ListeNature, routines::nbNature));
}

bool SaisieAutoMois::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const bool overArrows = watched == m_arrowsJour || watched == m_arrowsJour->upButton()
                                || watched == m_arrowsJour->downButton();
        if (watched == m_fieldJour || overArrows) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            const int vertical = wheel->angleDelta().y();
            if (vertical > 0)
                JourUp();
            else if (vertical < 0)
                Jourdown();
            // Taken here, so that one notch steps the day exactly once.
            wheel->accept();
            return true;
        }
        if (qobject_cast<QComboBox *>(watched))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

Account *SaisieAutoMois::boundAccount() const
{
    return m_list ? m_list->account() : nullptr;
}

void SaisieAutoMois::Get(WAutoMois *list, int row, const oLigne &ligne)
{
    m_list = list;
    m_numOp = row;
    Account *account = boundAccount();
    m_account = AccountLink(list ? list->host() : nullptr);
    m_rowId = row >= 0 && list ? list->listModel()->rowId(row) : 0;
    m_pending = account != nullptr && (row < 0 || m_rowId != 0);

    // The settings may have changed since the dialog opened.
    fillMenus();
    if (account)
        setGeometry(QRect(account->SaisieAutoMensLeft, account->SaisieAutoMensTop, kWidth, kHeight));
    if (AccountHost *host = list ? list->host() : nullptr)
        m_labelCompte->setText(host->accountWindow()->windowTitle());

    m_fieldPointage->setText(ligne.pointage);
    m_fieldJour->setText(ligne.jour);
    SelNature(ligne.nature);
    m_fieldLibelle->setText(ligne.description);
    m_fieldLibelle->setCursorPosition(0);
    SelCategorie(ligne.code);
    m_fieldDebit->setText(ligne.debit);
    m_fieldCredit->setText(ligne.credit);

    raise();
    activateWindow();
    m_fieldJour->setFocus(Qt::OtherFocusReason);
    m_fieldJour->selectAll();
}

void SaisieAutoMois::cancelPending()
{
    m_pending = false;
    hide();
}

void SaisieAutoMois::SelCategorie(const QString &text)
{
    m_menuCategorie->setCurrentIndex(rowOf(m_menuCategorie, text));
}

void SaisieAutoMois::SelNature(const QString &text)
{
    int row = rowOf(m_menuType, text);
    if (row < 0)
        row = kFifthType;
    m_menuType->setCurrentIndex(row < m_menuType->count() ? row : -1);
}

void SaisieAutoMois::SelType(const QString &text)
{
    m_menuType->setCurrentIndex(rowOf(m_menuType, text));
}

int SaisieAutoMois::dayInField() const
{
    return int(std::trunc(routines::Util2Dble(m_fieldJour->text())));
}

void SaisieAutoMois::JourUp()
{
    const int day = dayInField();
    m_fieldJour->setText(QString::number(day < 31 ? day + 1 : 1));
}

void SaisieAutoMois::Jourdown()
{
    const int day = dayInField();
    m_fieldJour->setText(QString::number(day > 1 ? day - 1 : 31));
}

void SaisieAutoMois::PushButton2_Pressed()
{
    m_fieldJour->setText(QString::number(Clock::instance().today().day()));
}

void SaisieAutoMois::MenuLibelle_SelectionChanged()
{
    const int row = m_menuLibelle->currentIndex();
    if (row < 0)
        return;
    // The preset that the row names, also when the preferences have moved
    // it since the menu was filled; none when it is gone.
    const std::optional<EntryRules::Preset> preset = EntryRules::presetForRow(
        row, m_menuLibelle->itemText(row), routines::ListeLibelles, routines::NbLibelles);
    if (!preset)
        return;
    m_fieldLibelle->setText(preset->description);
    m_fieldLibelle->setCursorPosition(0);
    SelCategorie(preset->category);
    SelType(preset->type);
    QString debit = preset->debit;
    if (routines::Util2Dble(debit) == 0)
        debit.clear();
    QString credit = preset->credit;
    if (routines::Util2Dble(credit) == 0)
        credit.clear();
    // Never over an amount the user typed.
    if (m_fieldDebit->text().isEmpty())
        m_fieldDebit->setText(debit);
    if (m_fieldCredit->text().isEmpty())
        m_fieldCredit->setText(credit);
}

void SaisieAutoMois::PushButton1_Pressed()
{
    oLigne ligne;
    ligne.pointage = m_fieldPointage->text();

    const double day = routines::Util2Dble(m_fieldJour->text());
    if (day < 1 || day > 31) {
        Erreurs::ErreurStr(Erreurs::erreur02(), this);
        return;
    }
    m_fieldJour->setText(routines::formatagedate(m_fieldJour->text(), 2));
    ligne.jour = m_fieldJour->text();

    ligne.nature = m_menuType->currentIndex() >= 0 ? m_menuType->currentText() : QString();

    if (m_fieldLibelle->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur06(), this);
        return;
    }
    ligne.description = routines::withoutLineBreaks(m_fieldLibelle->text());

    if (m_menuCategorie->currentIndex() < 0) {
        Erreurs::ErreurStr(Erreurs::erreur07(), this);
        return;
    }
    ligne.code = m_menuCategorie->currentText();

    if (m_fieldDebit->text().isEmpty() && m_fieldCredit->text().isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur08(), this);
        return;
    }
    QString debit = m_fieldDebit->text();
    if (!routines::CheckFloat(debit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    ligne.debit = routines::Util2Util(debit);
    QString credit = m_fieldCredit->text();
    if (!routines::CheckFloat(credit)) {
        Erreurs::ErreurStr(Erreurs::erreur10(), this);
        return;
    }
    ligne.credit = routines::Util2Util(credit);

    // Hand back only to the account the dialog was opened for.
    Account *account = boundAccount();
    if (!m_pending || !account || !m_list || !m_account.refersTo(m_list->host())) {
        cancelPending();
        return;
    }
    if (m_numOp < 0)
        m_list->EcritOperation(ligne);
    else
        m_list->RemplaceOperation(m_rowId, ligne);
    account->setBmodif(true);
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundEntryValidated));
    m_pending = false;
    hide();
}

void SaisieAutoMois::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    event->accept();
    if (g_instance == this)
        g_instance.clear();
    // Not QDialog's: it would reject, which does nothing here, and keep the
    // dialog open.
    QWidget::closeEvent(event);
}

void SaisieAutoMois::Event_Closing()
{
    if (Account *account = boundAccount()) {
        const QRect bounds = geometry();
        account->SaisieAutoMensTop = bounds.top();
        account->SaisieAutoMensLeft = bounds.left();
    }
}
