/*
 * Shows an error message in one small window that is built on the first call, reused afterwards
 * and hidden by its OK button, unless the shared foundations bring their own alert window.
 */
#include "app/TemporaryAlert.h"

#if !__has_include("foundations/ErreurWindow.h")

#include "app/SettingsStore.h"
#include "foundations/Sounds.h"
#include "foundations/TextTable.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Erreurs {

void ErreurStr(const QString &message, QWidget *parent)
{
    JoueSon(routines::gSonorisation.value(routines::SoundAlert));
    static QPointer<QDialog> window;
    // The window has no parent, so nothing else deletes it; should it be destroyed all the same,
    // the QPointer turns null and the next call builds a new one.
    if (!window) {
        window = new QDialog;
        window->setObjectName(QStringLiteral("ErreurWindow"));
        auto *label = new QLabel(window);
        label->setObjectName(QStringLiteral("STerreur"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        auto *button = new QPushButton(routines::bOK(), window);
        button->setObjectName(QStringLiteral("PushButton1"));
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, window.data(), &QDialog::hide);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(label);
        layout->addWidget(button, 0, Qt::AlignRight);
        window->resize(502, 144);
    }
    window->findChild<QLabel *>(QStringLiteral("STerreur"))->setText(message);
    // An alert raised from the alert window itself leaves it where it stands.
    if (parent && parent->window() != window)
        window->move(parent->window()->geometry().center() - window->rect().center());
    window->show();
    window->raise();
}

} // namespace Erreurs

#endif
