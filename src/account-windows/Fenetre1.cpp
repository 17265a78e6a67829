// The account window's construction: its own settings and its controls.
#include "account-windows/Fenetre1.h"

#include "widgets/AnchoredLayout.h"
#include "account-windows/LedgerDelegate.h"
#include "document/AccountDocument.h"
#include "ledger/Account.h"
#include "texts/CaptionRoom.h"
#include "texts/TextTable.h"
#include "widgets/AmountField.h"
#include "widgets/Pictures.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScreenFit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// The size of the content below the menu bar. The rectangles given to the layout are in these
// coordinates, so a control at x = 700 lies 50 pixels from the right edge of the design, however
// wide the window is.
constexpr QSize kDesignSize(750, 300);
// The balance fields, and the free areas around them into which they grow
// when an amount needs more room: up to the picture, and between the search
// field and the window's edge.
constexpr QRect kSoldeBanque(460, 10, 90, 22);
// Built from two corners, both included: 191 pixels wide, x = 460 to 650. It stops short of the
// picture, which starts at x = 656, and of the row of buttons at y = 53.
constexpr QRect kSoldeBanqueRoom(QPoint(460, 0), QPoint(650, 52));
constexpr QRect kSoldeInit(630, 71, 100, 20);
// Ends at x = 749, the last column of the design, and starts at 616, since the search field ends
// at 614 (411 + 204 - 1). Its last row, 91, stays above the list, which starts at 93.
constexpr QRect kSoldeInitRoom(QPoint(616, 71), QPoint(749, 91));
// In milliseconds: the timer fires every 30 seconds.
constexpr int kAutoSavePeriod = 30000;

using Edges = AnchoredLayout::Edges;
constexpr Edges kTopLeft = AnchoredLayout::Top | AnchoredLayout::Left;
// For controls that keep their distance to the right edge, and so move when the window widens.
constexpr Edges kTopRight = AnchoredLayout::Top | AnchoredLayout::Right;
constexpr Edges kAllEdges = AnchoredLayout::Top | AnchoredLayout::Left | AnchoredLayout::Bottom
                            | AnchoredLayout::Right;

// The list's monospaced font and that of the balance fields: the designs
// name Mac fonts ("Courrier", "Monaco") that this system does not have.
QFont fixedFont(int pixels)
{
    QFont font(QStringLiteral("Courier"));
    // When the named family is missing, this hint is what makes Qt look for a typewriter face
    // instead of the default proportional one.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Pixels, not points: the boxes are designed in pixels, and a size in points would change with
    // the screen's resolution.
    font.setPixelSize(pixels);
    return font;
}

QFont systemFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Sets the text colour along with the background, since a dark system theme would otherwise put
// light text on the white field.
void paintField(QLineEdit *field, const QColor &background)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption, const QString &help)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(help);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int pixels)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(systemFont(pixels));
    // Left to itself, QLabel guesses whether a text is rich text; a caption holding something like
    // a tag would then be shown as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QToolButton *pictureButton(QWidget *parent, const char *name, const QPixmap &picture)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(22, 15));
    button->setAutoRaise(true);
    // A tool button takes the focus by Tab only unless told otherwise; here a click takes it too,
    // and so takes it away from the field being edited.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// m_account is declared before m_document in the class, so it exists when the document takes its
// reference. The account is also a child of the window, deleted by the base class after the
// members, so the document goes first. The order of the calls matters: Layout makes the content
// and its layout, CreateControls fills them, and bindAccount needs the balance fields.
Fenetre1::Fenetre1(QWidget *parent)
    : DocumentWindow(parent), m_account(new Account(this)), m_document(std::make_unique<AccountDocument>(*m_account))
{
    Layout();
    CreateControls();
    bindLedgerList();
    bindAccount();
    AddMenuHandlers();
    // The document keeps the window as the user arranged it, whenever it
    // moves or is resized.
    PlaceFollower::follow(this, [this] { keepPlace(accountGeometry()); });
}

// Must stay in a file that includes AccountDocument.h: the header only declares that class, and
// the unique_ptr needs it complete to delete it.
Fenetre1::~Fenetre1()
{
    // The controls and the account go after this part of the window: what
    // they signal while they go must not reach it.
    disconnectFromControls();
}

void Fenetre1::disconnectFromControls()
{
    // An event filter is not a connection, so the disconnections below would leave it in place.
    m_fieldSoldeInit->removeEventFilter(this);
    // The search goes through all levels, so it finds the controls inside the content as well as
    // the timer and the account, which are direct children.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
}

AutoOperationModel *Fenetre1::FieldOpAutoMois() const
{
    return m_account->FieldOpAutoMois();
}

AutoOperationModel *Fenetre1::FieldOpAutoAnnee() const
{
    return m_account->FieldOpAutoAnnee();
}

void Fenetre1::Layout()
{
    setObjectName(QStringLiteral("Fenetre1"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere
    // must expect it to vanish.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(routines::SansTitre());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("Fenetre1Content"));
    new AnchoredLayout(kDesignSize, content);
    setCentralWidget(content);
    setMaximumSize(32000, 32000);
    // The menu bar's height comes on top of the design: with a bar of 22 pixels the window is 750
    // x 322 and the content keeps its 300.
    resize(kDesignSize.width(), kDesignSize.height() + menuBarHeight());
}

// Uses the size hint, because the bar's real height is not settled until the window has been laid
// out. Without a menu bar the result is 0.
int Fenetre1::menuBarHeight() const
{
    QMenuBar *bar = qobject_cast<QMenuBar *>(menuWidget());
    return bar ? bar->sizeHint().height() : 0;
}

// The inverse of setAccountGeometry. Despite the local name, geometry() leaves out the window
// manager's frame. With a menu bar of 22 pixels, a window of 750 x 322 gives 750 x 300 at the same
// top left.
QRect Fenetre1::accountGeometry() const
{
    const QRect frame = geometry();
    return QRect(frame.topLeft(), QSize(frame.width(), frame.height() - menuBarHeight()));
}

void Fenetre1::setAccountGeometry(const QRect &placeAndContentSize)
{
    // Only the bottom edge moves, so the place is unchanged. Both directions must use the same
    // menuBarHeight, or the window would grow or shrink each time it is kept and reopened.
    setGeometry(placeAndContentSize.adjusted(0, 0, 0, menuBarHeight()));
}

void Fenetre1::placeOnScreen(const QRect &placeAndContentSize)
{
    ScreenFit::place(this, {placeAndContentSize, menuBarHeight(), [this](const QRect &place) { keepPlace(place); }});
}

void Fenetre1::CreateControls()
{
    QWidget *content = centralWidget();
    // The unchecked cast relies on Layout having given the content an AnchoredLayout; another kind
    // of layout there would be undefined behaviour here and in fitAmountField.
    auto *layout = static_cast<AnchoredLayout *>(content->layout());

    m_list = new QTableView(content);
    m_list->setObjectName(QStringLiteral("ListOperation"));
    // Anchored on all four sides, the list takes up the change of the window's size. It ends at y
    // = 287, which leaves 13 pixels free below it in the design.
    layout->addWidget(m_list, QRect(0, 93, 750, 194), kAllEdges);

    m_staticText1 = label(content, "StaticText1", mFenetre1::efListeOperations(), 14);
    {
        QPalette palette = m_staticText1->palette();
        palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x40));
        m_staticText1->setPalette(palette);
    }
    // A line of its font may be taller than the box: the room above the
    // buttons is free.
    layout->addWidget(m_staticText1,
                      captionRect(m_staticText1->font(), m_staticText1->text(), QRect(13, 13, 180, 16),
                                  QRect(QPoint(13, 0), QPoint(192, 52)), m_staticText1->alignment()),
                      kTopLeft);

    m_boutonSaisie = pushButton(content, "Boutonsaisie", mFenetre1::bSaisie(), mFenetre1::helpBSaisie());
    layout->addWidget(m_boutonSaisie, QRect(4, 53, 96, 20), kTopLeft);

    m_buttonModif = pushButton(content, "ButtonModif", mFenetre1::bModifNom(), mFenetre1::helpbModif());
    m_buttonModif->setFont(systemFont(12));
    // Disabled at first, like the delete and pointing buttons: the three act on selected rows, and
    // a new window has none.
    m_buttonModif->setEnabled(false);
    layout->addWidget(m_buttonModif, QRect(106, 53, 80, 20), kTopLeft);

    m_staticText2 = label(content, "StaticText2", mFenetre1::SoldeInit(), 12);
    m_staticText2->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_staticText2, QRect(630, 55, 105, 16), kTopRight);

    m_buttonSup = pushButton(content, "ButtonSup", mFenetre1::bSupprimer(), mFenetre1::helpbSupprimer());
    m_buttonSup->setFont(systemFont(12));
    m_buttonSup->setEnabled(false);
    layout->addWidget(m_buttonSup, QRect(192, 53, 83, 20), kTopLeft);

    m_fieldSoldeBanque = new AmountField(content);
    m_fieldSoldeBanque->setObjectName(QStringLiteral("FieldSoldeBanque"));
    // Read-only stops typing but not setText, through which the account shows the computed
    // balance.
    m_fieldSoldeBanque->setReadOnly(true);
    m_fieldSoldeBanque->setFont(fixedFont(12));
    m_fieldSoldeBanque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fieldSoldeBanque->setToolTip(mFenetre1::helpSoldeBanque());
    paintField(m_fieldSoldeBanque, Qt::white);
    layout->addWidget(m_fieldSoldeBanque, kSoldeBanque, kTopLeft);

    m_staticText3 = label(content, "StaticText3", mFenetre1::soldebanque(), 12);
    layout->addWidget(m_staticText3, QRect(363, 13, 90, 16), kTopLeft);

    m_buttonPointage = pushButton(content, "ButtonPointage", mFenetre1::bPointage(), mFenetre1::helpbPointage());
    m_buttonPointage->setFont(systemFont(12));
    m_buttonPointage->setEnabled(false);
    layout->addWidget(m_buttonPointage, QRect(280, 53, 119, 20), kTopLeft);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kAutoSavePeriod);
    m_timer->setSingleShot(false);
    // The timer can start before the window is complete, because its timeouts are delivered by the
    // event loop, not during construction.
    connect(m_timer, &QTimer::timeout, this, &Fenetre1::Timer1_Action);
    m_timer->start();

    m_boutonPrint = pushButton(content, "BoutonPrint", mFenetre1::bPrint(), mFenetre1::HelpbPrint());
    layout->addWidget(m_boutonPrint, QRect(176, 14, 169, 20), kTopLeft);

    m_canvas = new QLabel(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setPixmap(x_Piggy_small());
    m_canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas->setFocusPolicy(Qt::NoFocus);
    // Clicks on the picture go to the widget behind it.
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_canvas, QRect(656, 0, 55, 45), kTopRight);

    m_fieldSoldeInit = new AmountField(content);
    m_fieldSoldeInit->setObjectName(QStringLiteral("FieldSoldeInit"));
    m_fieldSoldeInit->setReadOnly(true);
    m_fieldSoldeInit->setFont(fixedFont(12));
    m_fieldSoldeInit->setAlignment(Qt::AlignCenter);
    m_fieldSoldeInit->setToolTip(mFenetre1::HelpSoldeInit());
    paintField(m_fieldSoldeInit, Qt::white);
    // The filter lets the window see the presses, keys and focus changes of this field before the
    // field does, with no subclass needed to unlock and lock it.
    m_fieldSoldeInit->installEventFilter(this);
    layout->addWidget(m_fieldSoldeInit, kSoldeInit, kTopRight);

    m_searchField = new QLineEdit(content);
    m_searchField->setObjectName(QStringLiteral("SearchField1"));
    m_searchField->setPlaceholderText(mDialogs::efRechercher());
    m_searchField->setClearButtonEnabled(true);
    layout->addWidget(m_searchField, QRect(411, 53, 204, 22), kTopLeft);

    m_searchNext = pictureButton(content, "SearchNext", x_FlecheDroite());
    layout->addWidget(m_searchNext, QRect(522, 73, 26, 19), kTopLeft);
    m_searchPrevious = pictureButton(content, "SearchPrevious", x_FlecheGauche());
    // 497 + 26 = 523, so the two arrows share the pixel column x = 522.
    layout->addWidget(m_searchPrevious, QRect(497, 73, 26, 19), kTopLeft);

    // The list sits first in the design but behind the controls that
    // overlap its top edge.
    m_list->lower();

    connect(m_boutonSaisie, &QPushButton::clicked, this, &Fenetre1::Boutonsaisie_Pressed);
    connect(m_buttonModif, &QPushButton::clicked, this, &Fenetre1::ButtonModif_Pressed);
    connect(m_buttonSup, &QPushButton::clicked, this, &Fenetre1::ButtonSup_Pressed);
    connect(m_buttonPointage, &QPushButton::clicked, this, &Fenetre1::ButtonPointage_Pressed);
    connect(m_boutonPrint, &QPushButton::clicked, this, &Fenetre1::BoutonPrint_Pressed);
    connect(m_searchField, &QLineEdit::textChanged, this, &Fenetre1::SearchField1_TextChanged);
    // Connected before bindAccount sets the first texts, so those amounts are fitted too.
    // textChanged also fires for texts set by the program, unlike textEdited.
    connect(m_fieldSoldeBanque, &QLineEdit::textChanged, this,
            [this] { fitAmountField(m_fieldSoldeBanque, kSoldeBanque, kSoldeBanqueRoom, Qt::AlignLeft); });
    connect(m_fieldSoldeInit, &QLineEdit::textChanged, this,
            [this] { fitAmountField(m_fieldSoldeInit, kSoldeInit, kSoldeInitRoom, Qt::AlignHCenter); });
    connect(m_searchNext, &QToolButton::clicked, this, &Fenetre1::SearchNext_Pressed);
    connect(m_searchPrevious, &QToolButton::clicked, this, &Fenetre1::SearchPrevious_Pressed);
}

// Starts from the designed rectangle each time, not from the present one, so a shorter amount
// gives the room back. The result goes to the layout as the field's new design; a geometry set on
// the field itself would be lost when the layout next runs.
void Fenetre1::fitAmountField(AmountField *field, const QRect &designed, const QRect &room, Qt::Alignment side)
{
    const QSize needed(field->widthFor(field->text()), designed.height());
    static_cast<AnchoredLayout *>(centralWidget()->layout())
        ->setDesigned(field, grownRect(needed, designed, room, side));
}

void Fenetre1::bindAccount()
{
    // The first values are copied by hand, since the signals connected below tell only of later
    // changes.
    m_fieldSoldeInit->setText(m_account->soldeInit());
    m_fieldSoldeBanque->setText(m_account->soldeBanque());
    connect(m_account, &Account::soldeInitChanged, this, [this](const QString &text) {
        // While the user types, the account may signal back the very text just typed. Setting it
        // again would send the cursor to the end and clear the undo history, so an equal text is
        // skipped.
        if (m_fieldSoldeInit->text() != text)
            m_fieldSoldeInit->setText(text);
    });
    connect(m_account, &Account::soldeBanqueChanged, m_fieldSoldeBanque, &QLineEdit::setText);
    // What the user types is the initial balance that the next computation
    // starts from.
    connect(m_fieldSoldeInit, &QLineEdit::textEdited, m_account, &Account::setSoldeInit);
    connect(m_account, &Account::operationWritten, this, [this](int row, quint64) { selectLedgerRow(row); });
}
