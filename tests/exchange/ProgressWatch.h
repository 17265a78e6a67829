#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Watches for the progress dialog of a printout: what it showed, and an
// answer given as soon as it is up (from the event loop, as a user's click
// would come), without waiting for anything.
class ProgressWatch : public QObject
{
public:
    struct Shown
    {
        QString label;
        QString button;
        int maximum = 0;
        Qt::WindowModality modality = Qt::NonModal;
    };

    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    // Run once the dialog is up, each time one shows.
    std::function<void(QProgressDialog &)> whenShown;
    QList<Shown> shown;

    // Presses the dialog's button, as the user cancels.
    static void cancel(QProgressDialog &dialog)
    {
        if (auto *button = dialog.findChild<QAbstractButton *>())
            QTest::mouseClick(button, Qt::LeftButton);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *dialog = event->type() == QEvent::Show ? qobject_cast<QProgressDialog *>(object) : nullptr;
        if (!dialog)
            return false;
        auto *button = dialog->findChild<QAbstractButton *>();
        shown.append({dialog->labelText(), button ? button->text() : QString(), dialog->maximum(),
                      dialog->windowModality()});
        if (whenShown) {
            QTimer::singleShot(0, dialog, [this, target = QPointer<QProgressDialog>(dialog)] {
                if (target)
                    whenShown(*target);
            });
        }
        return false;
    }
};
