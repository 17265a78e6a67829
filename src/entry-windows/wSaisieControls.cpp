// The controls of the entry window: their names, places, captions, help
// texts, starting states and order of keyboard focus.
#include "entry-windows/wSaisie.h"

#include "widgets/UpDownArrows.h"
#include "entry-windows/TypingLimit.h"
#include "texts/CaptionRoom.h"
#include "texts/TextTable.h"
#include "widgets/AmountField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Help texts keep their line breaks as carriage returns; a tooltip breaks
// lines on line feeds.
QString helpText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

// The design gives font sizes in the unit of its places and sizes: a font
// "of 12 points" is 12 pixels high, as tall as the design's controls expect.
void setSystemFont(QWidget *widget, bool twelvePoints)
{
    QFont font = widget->font();
    if (twelvePoints)
        font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    widget->setFont(font);
}

void setBlackText(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
}

QLineEdit *makeField(QWidget *window, const char *name, const QRect &bounds, const QString &help,
                     bool amount = false)
{
    auto *field = amount ? new AmountField(window) : new QLineEdit(window);
    field->setObjectName(QString::fromLatin1(name));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    if (!help.isEmpty())
        field->setToolTip(helpText(help));
    field->setGeometry(bounds);
    setSystemFont(field, true);
    return field;
}

QLabel *makeLabel(QWidget *window, const char *name, const QString &caption, const QRect &bounds,
                  Qt::Alignment alignment, bool twelvePoints = true)
{
    auto *label = new QLabel(caption, window);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setBlackText(label);
    label->setGeometry(bounds);
    label->setAlignment(alignment | Qt::AlignVCenter);
    setSystemFont(label, twelvePoints);
    return label;
}

QComboBox *makePopup(QWidget *window, const char *name, const QRect &bounds, const QString &help)
{
    auto *menu = new QComboBox(window);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setToolTip(helpText(help));
    menu->setGeometry(bounds);
    setSystemFont(menu, true);
    return menu;
}

UpDownArrows *makeArrows(QWidget *window, const char *name, const QRect &bounds)
{
    auto *arrows = new UpDownArrows(window);
    arrows->setObjectName(QString::fromLatin1(name));
    arrows->setGeometry(bounds);
    return arrows;
}

QPushButton *makeButton(QWidget *window, const char *name, const QString &caption, const QRect &bounds,
                        bool twelvePoints = true)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    button->setAutoDefault(false);
    // A button that took the focus on a click would run the corrections of
    // the field being left before its own work: OK must judge the date as
    // typed.
    button->setFocusPolicy(Qt::TabFocus);
    setSystemFont(button, twelvePoints);
    return button;
}

} // namespace

void wSaisie::_CreateControls0()
{
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centred = Qt::AlignHCenter;

    m_fieldJour = makeField(this, "FieldJour", QRect(13, 56, 27, 22), mSaisie::HelpJour());
    m_fieldJour->setText(QStringLiteral("15"));
    m_fieldJour->setValidator(new TypingLimit(2, m_fieldJour));
    m_staticText1 = makeLabel(this, "StaticText1", mSaisie::efJour(), QRect(6, 35, 53, 16), centred);
    m_fieldMois = makeField(this, "FieldMois", QRect(70, 56, 27, 22), mSaisie::HelpMois());
    m_fieldMois->setText(QStringLiteral("12"));
    m_fieldMois->setValidator(new TypingLimit(2, m_fieldMois));
    m_staticText2 = makeLabel(this, "StaticText2", mSaisie::efMois(), QRect(59, 35, 57, 16), centred);
    m_fieldAnnee = makeField(this, "FieldAnnee", QRect(127, 56, 48, 22), mSaisie::HelpAnnee());
    m_fieldAnnee->setText(QStringLiteral("2000"));
    m_fieldAnnee->setValidator(new TypingLimit(4, m_fieldAnnee));
    m_staticText3 = makeLabel(this, "StaticText3", mSaisie::efAnnee(), QRect(127, 35, 68, 16), centred);
    m_staticText4 = makeLabel(this, "StaticText4", mSaisie::efNcheque(), QRect(221, 91, 67, 14), left);
    // Its caption may need more than its box: it takes the room up to the
    // cheque field, between the type and category menus.
    m_staticText4->setGeometry(captionRect(m_staticText4->font(), m_staticText4->text(), m_staticText4->geometry(),
                                           QRect(QPoint(221, 80), QPoint(299, 119)), m_staticText4->alignment()));
    m_fieldDebit = makeField(this, "FieldDebit", QRect(308, 164, 80, 25), mSaisie::helpFieldDebit(), true);
    m_staticText5 = makeLabel(this, "StaticText5", mSaisie::efDebit(), QRect(245, 167, 60, 16), left);
    m_staticText6 = makeLabel(this, "StaticText6", mSaisie::efCredit(), QRect(245, 204, 60, 16), left);
    m_fieldCredit = makeField(this, "FieldCredit", QRect(308, 201, 80, 25), mSaisie::helpFieldCredit(), true);
    m_arrowsJour = makeArrows(this, "ArrowsJour", QRect(41, 54, 13, 23));
    m_arrowsMois = makeArrows(this, "ArrowsMois", QRect(98, 55, 13, 23));
    m_arrowsAnnee = makeArrows(this, "ArrowsAnnee", QRect(176, 55, 13, 23));
    m_menuType = makePopup(this, "MenuType", QRect(216, 54, 186, 25), mSaisie::HelpMenuType());
    m_fieldCheque = makeField(this, "FieldCheque", QRect(300, 87, 93, 25), mSaisie::helpFieldCheque());
    m_menuCategorie = makePopup(this, "MenuCategorie", QRect(221, 120, 189, 25), mSaisie::helpMenuCategorie());
    m_menuLibelle = makePopup(this, "MenuLibelle", QRect(12, 152, 195, 25), mSaisie::helpMenuLibelle());
    m_bouttonOK = makeButton(this, "BouttonOK", routines::bOK(), QRect(336, 247, 71, 20));
    // Drawn as the default button; Return reaches it through the window.
    m_bouttonOK->setDefault(true);
    m_pushButtonToday = makeButton(this, "PushButtonToday", mSaisie::Aujourdhui(), QRect(41, 86, 117, 20), false);

    m_cbPointage = new QCheckBox(mSaisie::efPointage(), this);
    m_cbPointage->setObjectName(QStringLiteral("CBpointage"));
    m_cbPointage->setGeometry(40, 198, 100, 20);
    m_cbPointage->setChecked(false);
    setSystemFont(m_cbPointage, false);

    m_fieldLibelle = new QComboBox(this);
    m_fieldLibelle->setObjectName(QStringLiteral("FieldLibelle"));
    m_fieldLibelle->setEditable(true);
    // Return validates the operation; it never adds the text to the list.
    m_fieldLibelle->setInsertPolicy(QComboBox::NoInsert);
    m_fieldLibelle->setGeometry(10, 118, 197, 22);
    m_fieldLibelle->setEditText(QString());
    setSystemFont(m_fieldLibelle, false);

    m_ecritOpMens = makeButton(this, "EcritOpMens", mSaisie::bEcritureOpeAuto(), QRect(16, 248, 304, 20));
    m_ecritOpMens->setToolTip(helpText(mSaisie::HelpOpMens()));
    m_ecritOpMens->setEnabled(true);
    // Pointer moves must arrive without a button held, also while disabled.
    m_ecritOpMens->setMouseTracking(true);
    {
        // Keeps its active look when the window is not the active one.
        QPalette palette = m_ecritOpMens->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = QPalette::ColorRole(role);
            palette.setBrush(QPalette::Inactive, colorRole, palette.brush(QPalette::Active, colorRole));
        }
        m_ecritOpMens->setPalette(palette);
    }

    m_labelCompte = makeLabel(this, "LabelCompte", QStringLiteral("Untitled"), QRect(52, 0, 336, 20), centred,
                              false);

    m_fieldPointage = makeField(this, "FieldPointage", QRect(6, 238, 80, 22), QString());
    m_fieldPointage->setEnabled(false);
    m_fieldPointage->setVisible(false);

    for (UpDownArrows *arrows : {m_arrowsJour, m_arrowsMois, m_arrowsAnnee}) {
        arrows->installEventFilter(this);
        arrows->upButton()->installEventFilter(this);
        arrows->downButton()->installEventFilter(this);
    }
    for (QWidget *watched : std::initializer_list<QWidget *>{
             m_fieldJour, m_fieldMois, m_fieldAnnee, m_fieldDebit, m_fieldCredit, m_ecritOpMens, m_menuType,
             m_menuCategorie, m_menuLibelle, m_fieldLibelle})
        watched->installEventFilter(this);
    // Return reaches the window before the description's completion takes it.
    m_fieldLibelle->lineEdit()->installEventFilter(this);

    setUpForm({m_menuType, m_menuCategorie, m_menuLibelle, m_fieldLibelle->lineEdit(), m_fieldDebit, m_fieldCredit});
    holdCheque(m_fieldCheque);
    holdMark(m_fieldPointage);

    setTabOrders();
}

void wSaisie::setTabOrders()
{
    // Controls that cannot take the focus (labels, arrows, the hidden mark
    // field) are left out of the chain.
    const QList<QWidget *> chain = {m_fieldJour,     m_fieldMois,   m_fieldAnnee,      m_fieldLibelle,
                                    m_fieldDebit,    m_fieldCredit, m_cbPointage,      m_fieldCheque,
                                    m_menuType,      m_pushButtonToday, m_menuLibelle, m_menuCategorie,
                                    m_bouttonOK,     m_ecritOpMens};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
