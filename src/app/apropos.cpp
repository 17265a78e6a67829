/*
 * Shows the about box, a fixed window of 400 by 300 that closes on a click, from its title bar or
 * when its timer fires. instance() hands out the open window or builds one; the constructor lays
 * out the window first, then the labels and the timer. g_open is the shared record of the open
 * window, which closeEvent clears before the deferred deletion runs.
 */
#include "app/apropos.h"

#include "app/Version.h"
#include "texts/TextTable.h"
#include "widgets/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// Does not own the window: WA_DeleteOnClose has it deleted, and the QPointer turns null if it is
// destroyed in some other way.
QPointer<apropos> g_open;

// The author's lines of the layout: about the project, not about a person.
const char *const kProjectLines = "The Tallivor project.\n"
                                  "Your accounts stay in files on your own computer.";

} // namespace

apropos *apropos::instance()
{
    if (!g_open) {
        g_open = new apropos;
        g_open->show();
    }
    return g_open;
}

apropos *apropos::existing()
{
    return g_open.data();
}

apropos::apropos() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("apropos"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    // Creates m_version, so it has to run before the version text is filled in.
    CreateControls();
    // Opening: the version shown is the application's short version text.
    m_version->setText(QString::fromLatin1(Version::kShort));
}

void apropos::Layout()
{
    setWindowTitle(mFenetre1::Titleapropos());
    setFixedSize(400, 300);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    m_backdrop = x_TALInfo2();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // With a free area of 1920 by 1080 at (0, 0) the two centres are (959, 539) and (199,
        // 149), so the window goes to (760, 390). This needs the fixed size set above.
        move(area.center() - rect().center());
    }
}

// The label becomes a child of the window, which deletes it. The alignment passed in gives the
// horizontal part; the text is kept at the top of its box.
QLabel *apropos::addLabel(const char *name, const QRect &bounds, int pixelSize, bool bold, bool wrap,
                          Qt::Alignment alignment, const QColor &colour, const QString &text)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = label->font();
    // Sizes in the unit of the places, so that each text keeps to its box.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    label->setText(text);
    // Clicks go to the window, which closes.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void apropos::CreateControls()
{
    const QColor green(0x00, 0xFF, 0x00);
    const QColor black(0x00, 0x00, 0x00);
    const QColor yellow(0xFF, 0xFF, 0x00);
    addLabel("StaticText2", QRect(302, 130, 94, 67), 11, false, true, Qt::AlignHCenter, green,
             mDialogs::efProposDesc());
    addLabel("StaticText3", QRect(9, 264, 382, 16), 12, false, false, Qt::AlignHCenter, black,
             mDialogs::efEcritiMac());
    addLabel("StaticText5", QRect(9, 147, 116, 19), 12, false, true, Qt::AlignLeft, yellow, mDialogs::efAuteur());
    addLabel("StaticText6", QRect(9, 169, 310, 69), 12, false, true, Qt::AlignLeft, yellow,
             QString::fromUtf8(kProjectLines));
    m_version = addLabel("StVersion", QRect(290, 77, 110, 41), 18, true, true, Qt::AlignHCenter, yellow,
                         QStringLiteral("version"));
    addLabel("StaticText7", QRect(9, 232, 382, 20), 12, false, false, Qt::AlignLeft, black,
             mDialogs::efTraducteur());

    // Started while the window is being built, so the 2000 ms count from there.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &apropos::Timer1_Action);
    m_timer->start();
}

void apropos::Timer1_Action()
{
    // If Temporisation is false at this moment, the window stays until the user closes it, since
    // the single-shot timer does not fire again.
    if (Temporisation)
        close();
}

void apropos::mousePressEvent(QMouseEvent *)
{
    close();
}

void apropos::closeEvent(QCloseEvent *event)
{
    // Gone from now on, though deleted later: the next About opens a new one.
    if (g_open == this)
        g_open = nullptr;
    QWidget::closeEvent(event);
}

void apropos::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Without a picture, the white background set in Layout remains.
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}
