/*
 * Wraps a main window's content in a scroll area and finds it again through the central widget, so
 * nothing is stored here.
 */
#include "widgets/ScrolledContent.h"

#include <QMainWindow>
#include <QScrollArea>

namespace ScrolledContent {

QScrollArea *set(QMainWindow *window, QWidget *content)
{
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    // No frame of its own: the content lies where it would lie without it.
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows with the window but not below its minimum size, where scrolling starts.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window->setCentralWidget(scroll);
    return scroll;
}

QScrollArea *area(const QWidget *window)
{
    const auto *main = qobject_cast<const QMainWindow *>(window);
    auto *scroll = main ? qobject_cast<QScrollArea *>(main->centralWidget()) : nullptr;
    // A scroll area without a widget counts as none, so callers can use widget() unchecked.
    return scroll && scroll->widget() ? scroll : nullptr;
}

QWidget *of(const QMainWindow *window)
{
    if (QScrollArea *scroll = area(window))
        return scroll->widget();
    return window->centralWidget();
}

} // namespace ScrolledContent
