// The real program with a hand: the same start-up and the same event loop as
// `tallivor`, and beside them a reader of its standard input that does what
// a user would do at the screen, one line at a time, for tests that drive a
// whole run from outside (a quit asked by SIGTERM while a question is up).
// Each line is answered by one line on standard output: `ok` once the
// command has run (or waits in a question it raised), or what `state` sees.
//   quit                  File > Quit
//   close                 the front account window's close box
//   ctrl-w                Ctrl+W in the front account window
//   ctrl-q                Ctrl+Q in the front account window, once active
//   open                  File > Open...
//   save                  File > Save
//   save-as               File > Save As...
//   print                 File > Print... of the front account window
//   print-setup           File > Page Setup... of the front account window
//   preferences           Options > Preferences...
//   entry                 the front account window's entry button
//   monthly, statistics, budget
//                         the front account window's Monthly automatic
//                         operations, Statistics and Budget commands
//   activate              the front account window raised and activated
//   minimize              the front account window minimised
//   delete                the front account window's first operation
//                         selected, then its delete button
//   context-menu          the context menu of the front account window's list
//   type NAME TEXT        TEXT typed into the field NAME of a window shown
//   select NAME TEXT      the row TEXT chosen in the menu NAME of a window shown
//   click NAME            the button NAME of a window shown
//   close-window NAME     the window NAME closed by its close box
//   minimize-window NAME  the window NAME minimised
//   window-id NAME        the window system's id of the window NAME shown
//                         (its X window), or `none`
//   answer NAME           the button NAME of the question up
//   key NAME              the key NAME (Escape, Return, Ctrl+Q) pressed
//                         in the window that the window system made active
//   active                the window the window system made active:
//                         CLASS/NAME, or `-`
//   window NAME           where the window NAME shown stands: `id=X11 id
//                         place=LEFT,TOP,WIDTH,HEIGHT` (its client area)
//                         `menu=HEIGHT` (its menu bar's) `framed=yes|no`
//                         (shown and framed by the window manager), or
//                         `none`
//   settle                `ok` once the window manager has handled what the
//                         program asked of it so far, and the program has
//                         taken in what it did meanwhile (a window's place,
//                         its state)
//   read-question         how the question up can be read: `active=yes|no`
//                         (it has the keyboard), `seen=yes|no` (its labels
//                         are on top where they stand), `whole=yes|no` (its
//                         frame lies within its screen's free area),
//                         `alert=yes|no` (the alert window is shown), then
//                         `text=` its labels shown, lines joined by `|`
//   alert                 the text of the alert window shown, lines joined
//                         by `|`, or `none`
//   choose PATH           the file dialog up takes that file
//   dismiss               the menu up is closed, else the dialog up is
//                         cancelled (Escape)
//   exit                  the event loop ended at once, as the end of a quit
//                         ends it (the program ends with status 0)
//   setenv NAME VALUE     (a fault shim reads its variable at every call)
//   unsetenv NAME
//   state                 `modal=CLASS/NAME popup=CLASS/NAME windows=NAME,...
//                         accounts=TITLE[*],...` (`*`: unsaved changes), sorted
#include "account-windows/Fenetre1.h"
#include "app/Startup.h"
#include "launch/TerminationSignal.h"
#include "ledger/Account.h"
#include "widgets/ErreurWindow.h"
#include "widgets/WindowManagerFence.h"
#include "widgets/WindowManagerFrame.h"
#include "widgets/WindowSettling.h"
#include "windows/DocumentWindow.h"
#include "windows/MenuBar1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

namespace {

Fenetre1 *frontAccount()
{
    for (DocumentWindow *window : DocumentWindow::windows()) {
        auto *account = qobject_cast<Fenetre1 *>(window);
        if (account && account->isVisible())
            return account;
    }
    return nullptr;
}

QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : u'/' + name);
}

// The first control of that type and name in a window shown.
template <typename Control>
Control *shownControl(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *control = window->findChild<Control *>(name))
            return control;
    }
    return nullptr;
}

QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

// The name, and what follows it: `NAME TEXT`.
QPair<QString, QString> nameAndText(const QString &argument)
{
    const qsizetype blank = argument.indexOf(u' ');
    return {argument.left(blank), blank < 0 ? QString() : argument.mid(blank + 1)};
}

void answer(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray state()
{
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *popup = QApplication::activePopupWidget();
    QStringList windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            windows << nameOf(window);
    }
    QStringList accounts;
    for (DocumentWindow *window : DocumentWindow::windows()) {
        auto *account = qobject_cast<Fenetre1 *>(window);
        if (account && account->isVisible())
            accounts << account->windowTitle() + (account->account()->bmodif() ? QStringLiteral("*") : QString());
    }
    windows.sort();
    accounts.sort();
    return "modal=" + (modal ? nameOf(modal) : QStringLiteral("-")).toUtf8()
        + " popup=" + (popup ? nameOf(popup) : QStringLiteral("-")).toUtf8() + " windows=" + windows.join(u',').toUtf8()
        + " accounts=" + accounts.join(u',').toUtf8();
}

QByteArray yesOrNo(bool yes)
{
    return yes ? "yes" : "no";
}

QByteArray questionAsRead()
{
    QWidget *question = QApplication::activeModalWidget();
    if (!question)
        return "none";
    bool seen = true;
    QStringList texts;
    for (QLabel *label : question->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        texts << label->text().remove(QChar(0x200B)).replace(u'\n', u'|');
        // The window system's own answer to what lies on top at that point.
        const QWidget *there = QApplication::widgetAt(label->mapToGlobal(label->rect().center()));
        seen = seen && there && (there == question || question->isAncestorOf(there));
    }
    const QScreen *screen = question->screen();
    const bool whole = screen && screen->availableGeometry().contains(question->frameGeometry());
    const ErreurWindow *alert = ErreurWindow::instance();
    return "active=" + yesOrNo(QApplication::activeWindow() == question) + " seen=" + yesOrNo(seen) + " whole="
        + yesOrNo(whole) + " alert=" + yesOrNo(alert && alert->isVisible()) + " text=" + texts.join(u'|').toUtf8();
}

QByteArray windowAsPlaced(const QString &name)
{
    QWidget *window = shownWindow(name);
    if (!window)
        return "none";
    const QRect place = window->geometry();
    const auto *main = qobject_cast<QMainWindow *>(window);
    const int menu = main && main->menuWidget() ? main->menuWidget()->height() : 0;
    const QWindow *handle = window->windowHandle();
    const bool framed = handle && handle->isExposed() && !handle->frameMargins().isNull();
    return QStringLiteral("id=%1 place=%2,%3,%4,%5 menu=%6 framed=%7")
        .arg(window->winId())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(menu)
        .arg(framed ? QStringLiteral("yes") : QStringLiteral("no"))
        .toUtf8();
}

// The commands done in the front account window.
const QHash<QByteArray, void (*)(Fenetre1 &)> kOnFrontAccount = {
    {"close", [](Fenetre1 &window) { window.close(); }},
    {"ctrl-w",
     [](Fenetre1 &window) {
         window.activateWindow();
         QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
     }},
    // Once the window is active, as when the user clicks it first: another
    // window (an entry window, the preferences) may have been active.
    {"ctrl-q",
     [](Fenetre1 &window) {
         window.activateWindow();
         (void)QTest::qWaitFor([&window] { return window.isActiveWindow(); });
         QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
     }},
    {"print", [](Fenetre1 &window) { window.FilePrint_Action(); }},
    {"print-setup", [](Fenetre1 &window) { window.FilePrintSetup_Action(); }},
    {"entry", [](Fenetre1 &window) { window.Boutonsaisie()->click(); }},
    {"monthly", [](Fenetre1 &window) { window.OpAutoMois_Action(); }},
    {"statistics", [](Fenetre1 &window) { window.CalculStatistiques_Action(); }},
    {"budget", [](Fenetre1 &window) { window.CalculBudget_Action(); }},
    {"activate",
     [](Fenetre1 &window) {
         window.raise();
         window.activateWindow();
     }},
    {"minimize", [](Fenetre1 &window) { window.showMinimized(); }},
    {"delete",
     [](Fenetre1 &window) {
         window.selectLedgerRow(0);
         window.ButtonSup()->click();
     }},
    {"context-menu",
     [](Fenetre1 &window) { emit window.ListOperation()->customContextMenuRequested(QPoint(20, 20)); }},
};

// Steps posted whose `ok` is not written yet.
int g_owed = 0;

void answerOwed(int count)
{
    for (; count > 0 && g_owed > 0; --count, --g_owed)
        answer("ok");
}

// Runs once the event loop turns; `ok` is answered once it has run, or once
// it waits in a loop of its own (a question it raised). A step may end the
// program (the last answer of a quit): its `ok` may then never run, since
// the event loop may end first, so what is owed is written as the program
// ends (answerEveryStep) and no answer is lost, whatever the machine's speed.
void later(std::function<void()> step)
{
    ++g_owed;
    QTimer::singleShot(0, qApp, std::move(step));
    QTimer::singleShot(0, qApp, [] { answerOwed(1); });
}

// Writes what is owed when the event loop ends, and again when the program
// ends another way (std::exit runs the functions given to atexit).
void answerEveryStep()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { answerOwed(g_owed); });
    std::atexit([] { answerOwed(g_owed); });
}

// Once the window manager has caught up, what it did has reached the
// windows, which may then wait on it once more for what they saw.
void answerOnceSettled()
{
    WindowManagerFence::after(qApp, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const bool waiting = std::any_of(windows.cbegin(), windows.cend(), [](QWidget *window) {
            const auto *settling = window->findChild<WindowSettling *>(QString(), Qt::FindDirectChildrenOnly);
            return settling && settling->waiting();
        });
        if (waiting)
            answerOnceSettled();
        else
            answerOwed(1);
    });
}

void run(const QByteArray &line)
{
    const qsizetype blank = line.indexOf(' ');
    const QByteArray command = blank < 0 ? line : line.left(blank);
    const QString argument = blank < 0 ? QString() : QString::fromUtf8(line.mid(blank + 1));
    if (command == "state") {
        answer(state());
        return;
    }
    if (const auto step = kOnFrontAccount.find(command); step != kOnFrontAccount.cend()) {
        later([act = step.value()] {
            if (Fenetre1 *window = frontAccount())
                act(*window);
        });
    } else if (command == "quit") {
        later([] { MenuBar1::FileQuit()->trigger(); });
    } else if (command == "open") {
        later([] { MenuBar1::FileOuvrir()->trigger(); });
    } else if (command == "save") {
        later([] { MenuBar1::FileSave()->trigger(); });
    } else if (command == "save-as") {
        later([] { MenuBar1::FileSaveAs()->trigger(); });
    } else if (command == "preferences") {
        later([] { MenuBar1::OptPrefs()->trigger(); });
    } else if (command == "type") {
        later([argument] {
            const auto [name, text] = nameAndText(argument);
            if (auto *menu = shownControl<QComboBox>(name); menu && menu->lineEdit())
                QTest::keyClicks(menu->lineEdit(), text);
            else if (auto *field = shownControl<QLineEdit>(name))
                QTest::keyClicks(field, text);
        });
    } else if (command == "select") {
        later([argument] {
            const auto [name, text] = nameAndText(argument);
            if (auto *menu = shownControl<QComboBox>(name))
                menu->setCurrentIndex(menu->findText(text));
        });
    } else if (command == "click") {
        later([argument] {
            if (auto *button = shownControl<QAbstractButton>(argument))
                button->click();
        });
    } else if (command == "close-window") {
        later([argument] {
            if (QWidget *window = shownWindow(argument))
                window->close();
        });
    } else if (command == "minimize-window") {
        later([argument] {
            if (QWidget *window = shownWindow(argument))
                window->showMinimized();
        });
    } else if (command == "window-id") {
        const QWidget *window = shownWindow(argument);
        answer(window ? QByteArray::number(window->winId()) : QByteArray("none"));
        return;
    } else if (command == "answer") {
        later([argument] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *button = modal->findChild<QAbstractButton *>(argument))
                    button->click();
            }
        });
    } else if (command == "key") {
        later([argument] {
            const QKeySequence key(argument);
            if (QWidget *active = QApplication::activeWindow(); active && !key.isEmpty())
                QTest::keyClick(active, key[0].key(), key[0].keyboardModifiers());
        });
    } else if (command == "active") {
        QWidget *active = QApplication::activeWindow();
        answer(active ? nameOf(active).toUtf8() : QByteArray("-"));
        return;
    } else if (command == "window") {
        answer(windowAsPlaced(argument));
        return;
    } else if (command == "settle") {
        // Owed like a step, and answered once no window waits on the window
        // manager any more.
        ++g_owed;
        answerOnceSettled();
    } else if (command == "read-question") {
        answer(questionAsRead());
        return;
    } else if (command == "alert") {
        const ErreurWindow *alert = ErreurWindow::instance();
        answer(alert && alert->isVisible() ? alert->message().replace(u'\n', u'|').toUtf8() : QByteArray("none"));
        return;
    } else if (command == "choose") {
        later([argument] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                // Typed, as a user does: selectFile() leaves alone the name
                // field that has the focus.
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(argument);
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            }
        });
    } else if (command == "dismiss") {
        later([] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    } else if (command == "exit") {
        later([] { QCoreApplication::exit(0); });
    } else if (command == "setenv") {
        const auto [name, value] = nameAndText(argument);
        qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
        answer("ok");
    } else if (command == "unsetenv") {
        qunsetenv(argument.toLocal8Bit().constData());
        answer("ok");
    } else {
        answer("unknown " + command);
    }
}

class Hand : public QObject
{
public:
    Hand() : m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Hand::read);
        answerEveryStep();
    }
    ~Hand() override { answerOwed(g_owed); }

private:
    void read()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_notifier.setEnabled(false);
            return;
        }
        m_pending.append(buffer, got);
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            run(line);
        }
    }

    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

} // namespace

int main(int argc, char *argv[])
{
    OpenClosedStandardDescriptors();
    TerminationSignal::install();
    // Where its windows appear is what some tests check: they are placed
    // with the window manager's answer however busy the machine is.
    WindowManagerFrame::setLongestWait(60000);
    // The hand is the application's child: it goes with the run's toolkit.
    return Main(argc, argv, [](QApplication &application) { (new Hand)->setParent(&application); });
}
