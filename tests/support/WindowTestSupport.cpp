/*
 * Drives the program's windows from a test through Qt's application-wide state: the top-level
 * widgets, the active modal dialog and the event queue. Alerts, buttons and labels are found by
 * object name, so renaming one in the program breaks the lookup here. Answers to questions are
 * queued in advance and take effect only when events run.
 */
#include "support/WindowTestSupport.h"

#include "app/apropos.h"
#include "entry-windows/SaveChanges.h"
#include "entry-windows/Suppression.h"
#include "settings/SettingsStore.h"
#include "windows/DocumentWindow.h"
#include "windows/MenuBar1.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

bool isAlertWindow(const QWidget *window)
{
    return window->objectName() == QLatin1String("ErreurWindow");
}

} // namespace

QSet<QString> enabledItems()
{
    QSet<QString> names;
    for (QAction *item : MenuBar1::instance().items()) {
        if (item->isEnabled())
            names.insert(item->objectName());
    }
    return names;
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents() alone leaves deleteLater() requests pending when no event loop is running,
    // so they are sent by type; the second pass then runs what those deletions queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::shared_ptr<bool> answerNextQuestion(const char *button)
{
    auto asked = std::make_shared<bool>(false);
    const QString name = QString::fromLatin1(button);
    // Call this before the action that opens the question: a modal dialog's own event loop then
    // fires the timer while the caller is blocked. It fires once, so if no dialog is up at that
    // moment the flag stays false and a later question gets no answer.
    QTimer::singleShot(0, [name, asked] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        *asked = true;
        auto *target = dialog->findChild<QAbstractButton *>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    });
    return asked;
}

QString shownAlert()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // A dismissed alert is only hidden and can still be listed with its old text, hence the
        // visibility test.
        if (top->isVisible() && isAlertWindow(top)) {
            if (auto *label = top->findChild<QLabel *>(QStringLiteral("STerreur")))
                return label->text();
        }
    }
    return QString();
}

void dismissAlert()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (isAlertWindow(top))
            top->hide();
    }
}

void useStartSettings()
{
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("Pop"), QStringLiteral("Tink"),
                               QStringLiteral("Basso"), QStringLiteral("Ping"), QStringLiteral("Sosumi"),
                               QStringLiteral("---")};
    SaveChanges::instance();
    Suppression::instance();
}

void deleteProgramWindows()
{
    // Deleting one window may delete another that it owns; the QPointer then turns null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DocumentWindow *>(window) || qobject_cast<apropos *>(window))
            windows.append(window);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void stopPaintingInForkedChild()
{
    class NoPainting : public QObject
    {
    public:
        bool eventFilter(QObject *, QEvent *event) override
        {
            switch (event->type()) {
            case QEvent::Expose:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
            case QEvent::Paint:
                return true;
            default:
                return false;
            }
        }
    };
    // The child never returns into the test: the filter lives as long.
    qApp->installEventFilter(new NoPainting);
}
