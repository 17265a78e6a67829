#include "widgets/ErreurWindow.h"

#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

QPointer<ErreurWindow> g_window;

constexpr int kWidth = 502;
constexpr int kHeight = 144;

} // namespace

ErreurWindow *ErreurWindow::instance()
{
    return g_window.data();
}

ErreurWindow *ErreurWindow::get()
{
    if (!g_window) {
        g_window = new ErreurWindow;
        // Top-level, so nobody else owns it: let it go when the event loop ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_window.data(), &QObject::deleteLater);
    }
    return g_window.data();
}

ErreurWindow::ErreurWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ErreurWindow"));
    setWindowTitle(QString());
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setSizeGripEnabled(false);

    m_button = new QPushButton(routines::bOK(), this);
    m_button->setObjectName(QStringLiteral("PushButton1"));
    m_button->setGeometry(413, 109, 69, 20);
    m_button->setDefault(true);
    m_button->setAutoDefault(true);
    connect(m_button, &QPushButton::clicked, this, &ErreurWindow::PushButton1_Pressed);

    m_message = new QLabel(QStringLiteral("Erreur"), this);
    m_message->setObjectName(QStringLiteral("STerreur"));
    m_message->setGeometry(74, 34, 354, 68);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextInteractionFlags(Qt::NoTextInteraction);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Canvas1"));
    m_icon->setGeometry(7, 12, 55, 53);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFocusPolicy(Qt::NoFocus);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    create(); // the native window exists from now on, so it can be given a transient parent
}

void ErreurWindow::Initialisation(const QString &message)
{
    m_message->setText(message);
}

QString ErreurWindow::message() const
{
    return m_message->text();
}

void ErreurWindow::showOver(QWidget *parent)
{
    placeOver(parent);
    show();
    raise();
    activateWindow();
    m_button->setFocus();
}

void ErreurWindow::placeOver(QWidget *parent)
{
    QWidget *top = parent ? parent->window() : nullptr;
    // Under a question that is up, the alert would be hidden and could not
    // be answered: it goes over the question.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        top = modal->window();
    if (top == this)
        top = nullptr;
    m_parent = top;

    QWindow *handle = windowHandle();
    if (handle)
        handle->setTransientParent(top ? top->windowHandle() : nullptr);

    // Like a sheet: centred across the parent, its top at the top of the
    // parent's contents, just under the title bar.
    QScreen *screen = top ? top->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, kHeight);
    QPoint at;
    if (top && top->isVisible()) {
        const QRect client = top->geometry();
        at = QPoint(client.left() + (client.width() - kWidth) / 2, client.top());
    } else {
        at = QPoint(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
    }
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - kWidth)));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - kHeight)));
    setGeometry(QRect(at, QSize(kWidth, kHeight)));
}

void ErreurWindow::PushButton1_Pressed()
{
    hide();
}

namespace Erreurs {

void ErreurStr(const QString &message, QWidget *parent)
{
    // The sound starts before the window shows.
    JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    ErreurWindow *window = ErreurWindow::get();
    window->Initialisation(message);
    window->showOver(parent);
}

} // namespace Erreurs
