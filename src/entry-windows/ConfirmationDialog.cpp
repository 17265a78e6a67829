/*
 * Runs a modal question whose result is a plain text. A subclass fills the window from its
 * constructor with addQuestion(), addButton() and addCautionIcon(); ask() then clears
 * ButtonPressed, places the window and waits in exec(). A click or reject() goes through answer(),
 * which stores the text and hides the window, and that hiding ends exec() so that ask() can
 * return.
 */
#include "entry-windows/ConfirmationDialog.h"

#include "widgets/ErreurWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {
const QString kCancel = QStringLiteral("Cancel");
}

ConfirmationDialog::ConfirmationDialog(const char *name, const QSize &size)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(name));
    // A fixed title, the same in every language.
    setWindowTitle(QStringLiteral("Sans titre"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(size);
    setSizeGripEnabled(false);
    // Every text at one small size, so that the captions fit the buttons'
    // 20-pixel height whatever the desktop's own font size.
    QFont text = font();
    text.setPixelSize(12);
    setFont(text);
}

QLabel *ConfirmationDialog::addQuestion(const QString &text, const QRect &bounds)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setGeometry(bounds);
    // Plain text keeps a file name that contains markup-like characters from being rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QPushButton *ConfirmationDialog::addButton(const char *name, const QString &caption, const QRect &bounds,
                                           const QString &answerText)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    // Only the button made default answers Return.
    button->setAutoDefault(false);
    // The answer is captured by value and is independent of the caption and the object name, so a
    // translated button still answers with the same text.
    connect(button, &QPushButton::clicked, this, [this, answerText] { answer(answerText); });
    return button;
}

void ConfirmationDialog::addCautionIcon()
{
    auto *canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(13, 13, 46, 46);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(46, 46));
}

QString ConfirmationDialog::wrappablePath(const QString &file)
{
    QString shown = QDir::toNativeSeparators(file);
    // The zero-width space gives the word wrap a place to break. The result is for display only:
    // it no longer names the file.
    shown.replace(u'/', QStringLiteral(u"/\u200B"));
    return shown;
}

QString ConfirmationDialog::ask(QWidget *parent)
{
    // exec() runs a nested event loop, so a second call can arrive during the first. It leaves
    // before ButtonPressed is cleared, which keeps the first caller's answer intact.
    if (m_asking)
        return kCancel;
    m_asking = true;
    ButtonPressed.clear();
    placeOver(parent);
    exec();
    // Covers a showing that ended by a plain hide, with no answer stored.
    if (ButtonPressed.isEmpty())
        ButtonPressed = kCancel;
    m_asking = false;
    return ButtonPressed;
}

void ConfirmationDialog::answer(const QString &text)
{
    ButtonPressed = text;
    // Hiding a dialog ends its exec(); no result code is set, because the text is the result.
    hide();
}

void ConfirmationDialog::reject()
{
    answer(kCancel);
}

void ConfirmationDialog::closeEvent(QCloseEvent *event)
{
    if (ButtonPressed.isEmpty())
        ButtonPressed = kCancel;
    QDialog::closeEvent(event);
}

void ConfirmationDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An alert just raised (the save that failed before the closing
    // question) would lie under the question, blocked by it: it comes over
    // it, and is answered first.
    if (ErreurWindow *alert = ErreurWindow::instance(); alert && alert->isVisible())
        alert->showOver(this);
}

void ConfirmationDialog::placeOver(QWidget *parent)
{
    QWidget *top = parent ? parent->window() : nullptr;
    if (!windowHandle())
        create();
    // The instance is reused, so the transient parent is set at each showing, and reset to none
    // when there is no parent.
    if (QWindow *handle = windowHandle())
        handle->setTransientParent(top ? top->windowHandle() : nullptr);
    QRect area;
    if (top && top->isVisible())
        area = top->geometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.left() + (area.width() - width()) / 2, area.top() + qMin(40, area.height() / 4));
}
