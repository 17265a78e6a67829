/*
 * Builds a small window around one centred label and turns a request to close it into a request to
 * quit.
 */
#include "app/HubWindow.h"

#include "app/Capplication.h"

#include <QCloseEvent>
#include <QLabel>

HubWindow::HubWindow(QWidget *parent) : DocumentWindow(parent)
{
    setObjectName(QStringLiteral("HubWindow"));
    setWindowTitle(QStringLiteral("Tallivor"));
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("HubLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("Tallivor"));
    setCentralWidget(label);
    resize(320, 90);
}

void HubWindow::closeEvent(QCloseEvent *event)
{
    // The window stays until the quit really goes ahead; Quit decides.
    event->ignore();
    // Quit() passes over this window when closing the others, as isDocumentKind() is false, so it
    // does not re-enter here.
    if (Capplication *application = App())
        application->Quit();
}
