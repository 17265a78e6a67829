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
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    window->setCentralWidget(scroll);
    return scroll;
}

QWidget *of(const QMainWindow *window)
{
    QWidget *central = window->centralWidget();
    if (auto *scroll = qobject_cast<QScrollArea *>(central); scroll && scroll->widget())
        return scroll->widget();
    return central;
}

} // namespace ScrolledContent
