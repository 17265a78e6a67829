// The alert window, opened for real on the offscreen platform. The tests of
// this file run in order in one program: the first one sees the program
// before its first alert.
#include "settings/SettingsStore.h"
#include "sounds-multimedia/MultimediaSoundOutput.h"
#include "sounds/SoundOutput.h"
#include "widgets/ErreurWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Records each sound together with whether the alert window was already on
// screen when the sound started.
class OrderRecordingOutput : public RecordingSoundOutput
{
public:
    // The base class records the sound first, then one flag is added, so the flags stay in step
    // with the sounds played by name. Before the first alert instance() is null, which counts as
    // not shown.
    void playNamed(const QString &name) override
    {
        RecordingSoundOutput::playNamed(name);
        ErreurWindow *window = ErreurWindow::instance();
        shownBeforeSound << (window && window->isVisible());
    }
    QList<bool> shownBeforeSound;
};

// The window has no parent and is shown before it is returned, so it has the native window handle
// that the tests compare with the alert's transient parent. The caller owns it and must keep it
// alive while it checks the alert.
std::unique_ptr<QWidget> accountWindow(const QString &title, QPoint at)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setGeometry(QRect(at, QSize(750, 300)));
    window->show();
    return window;
}

class Alerts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, because it would otherwise undo the alert sound chosen on the
        // next line. "Glass" is the name the tests later find in the recorded line "sound Glass".
        routines::resetSettingsToLoadValues();
        routines::gSonorisation[routines::SoundAlert] = QStringLiteral("Glass");
        SoundOutput::set(&m_sounds);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so it is taken out of the
        // global output before that happens.
        SoundOutput::set(nullptr);
        routines::resetSettingsToLoadValues();
        // The alert window outlives each test. Hiding it keeps one test's alert from being on
        // screen when the next test begins; the pointer is null if no alert was ever raised.
        if (ErreurWindow *window = ErreurWindow::instance())
            window->hide();
    }

    // Both lookups go by object name and dereference instance() unchecked, so they may be called
    // only after an alert has created the window.
    static QLabel *message() { return ErreurWindow::instance()->findChild<QLabel *>(QStringLiteral("STerreur")); }
    static QPushButton *okButton()
    {
        return ErreurWindow::instance()->findChild<QPushButton *>(QStringLiteral("PushButton1"));
    }

    OrderRecordingOutput m_sounds;
};

} // namespace

TEST_F(Alerts, FirstAlertCreatesTheWindowPlaysTheSoundThenShowsTheMessage)
{
    // Holds only while no earlier code in the same process has raised an alert, so this test has
    // to stay ahead of the others that do.
    ASSERT_EQ(ErreurWindow::instance(), nullptr);
    auto account = accountWindow(QStringLiteral("Savings.tvr"), QPoint(100, 100));

    Erreurs::ErreurStr(QStringLiteral("Incorrect day"), account.get());

    // Returned at once, with the window up and nobody having answered.
    ErreurWindow *window = ErreurWindow::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(message()->text(), QStringLiteral("Incorrect day"));
    EXPECT_EQ(m_sounds.lines, QStringList{QStringLiteral("sound Glass")});
    EXPECT_EQ(m_sounds.shownBeforeSound, QList<bool>{false});

    // Not modal, a top-level window of its own kept above the account window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_TRUE(window->isWindow());
    // The tie to the account window is made between the native windows, not through a QWidget
    // parent. A parent would delete the alert along with the account window.
    EXPECT_EQ(window->parentWidget(), nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), account->windowHandle());
    EXPECT_EQ(window->attachedTo(), account.get());
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Placed across the account window, under its top edge.
    EXPECT_EQ(window->geometry().center().x(), account->geometry().center().x());
    // For an account window 750 wide at x = 100 the centre is 474, which puts the left edge of the
    // 502 wide alert at 224. Its top is then 100, the same as the account window's.
    EXPECT_EQ(window->geometry().top(), account->geometry().top());
}

TEST_F(Alerts, WindowHasItsFixedLayout)
{
    auto account = accountWindow(QStringLiteral("Savings.tvr"), QPoint(100, 100));
    Erreurs::ErreurStr(QStringLiteral("Incorrect month"), account.get());
    ErreurWindow *window = ErreurWindow::instance();

    EXPECT_EQ(window->size(), QSize(502, 144));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), QSize(502, 144));
    EXPECT_EQ(window->maximumSize(), QSize(502, 144));

    QPushButton *ok = okButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(413, 109, 69, 20));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(window->findChildren<QPushButton *>().size(), 1); // no cancel button

    QLabel *text = message();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), QRect(74, 34, 354, 68));
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);

    QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("Canvas1"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->geometry(), QRect(7, 12, 55, 53));
    // The drawing takes no focus, which leaves the keyboard to the OK button.
    EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
}

TEST_F(Alerts, SecondAlertTakesOverTheSameWindowAndOneOkHidesIt)
{
    auto first = accountWindow(QStringLiteral("Savings.tvr"), QPoint(0, 0));
    auto second = accountWindow(QStringLiteral("Current.tvr"), QPoint(40, 300));
    Erreurs::ErreurStr(QStringLiteral("Incorrect day"), first.get());
    ErreurWindow *window = ErreurWindow::instance();
    Erreurs::ErreurStr(QStringLiteral("Incorrect year"), second.get());

    EXPECT_EQ(ErreurWindow::instance(), window);
    // Counting the pointer among the top-level widgets confirms that the reused window is still a
    // top-level one after moving to another account window.
    EXPECT_EQ(QApplication::topLevelWidgets().count(window), 1);
    EXPECT_EQ(message()->text(), QStringLiteral("Incorrect year"));
    // The transient parent must follow the latest alert, or the window would stay tied to the
    // first account window.
    EXPECT_EQ(window->windowHandle()->transientParent(), second->windowHandle());
    EXPECT_EQ(m_sounds.lines.size(), 2);
    EXPECT_EQ(m_sounds.shownBeforeSound.last(), true); // the first alert was still up

    QTest::mouseClick(okButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // Hidden, not destroyed: it keeps the last message until the next alert.
    EXPECT_EQ(ErreurWindow::instance(), window);
    EXPECT_EQ(message()->text(), QStringLiteral("Incorrect year"));

    // Raised for the first window again, after the OK: a hidden alert window has to come back with
    // the new message, not just change its text.
    Erreurs::ErreurStr(QStringLiteral("File already open"), first.get());
    EXPECT_EQ(ErreurWindow::instance(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(message()->text(), QStringLiteral("File already open"));
}

TEST_F(Alerts, ReturnKeyPressesOk)
{
    auto account = accountWindow(QStringLiteral("Savings.tvr"), QPoint(100, 100));
    Erreurs::ErreurStr(QStringLiteral("Select one category"), account.get());
    ErreurWindow *window = ErreurWindow::instance();
    // Without an active window there is no focus widget to ask for, so activation is waited for
    // before the focus is read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_EQ(focus, okButton());

    // The key goes to the widget that holds the focus, as a real key press would, and not straight
    // to the alert window.
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Alerts, SurvivesTheClosingOfItsWindow)
{
    auto account = std::make_unique<QWidget>();
    // Closing the window will delete it, so it must be on the heap, and the QPointer below tells
    // when it is really gone.
    account->setAttribute(Qt::WA_DeleteOnClose);
    account->setGeometry(100, 100, 750, 300);
    account->show();
    QPointer<QWidget> watched = account.get();
    // The alert is raised from a control inside the window: it goes over the window.
    auto *field = new QWidget(account.get());
    Erreurs::ErreurStr(QStringLiteral("The file registration hasn't realized."), field);
    ErreurWindow *window = ErreurWindow::instance();
    EXPECT_EQ(window->attachedTo(), account.get());

    // Ownership is given up before closing, since WA_DeleteOnClose deletes the widget and the
    // unique_ptr would delete it a second time.
    account.release()->close();
    // The deletion is only posted by close(), and no event loop is running here to carry it out,
    // so the deferred deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watched.isNull());

    EXPECT_EQ(ErreurWindow::instance(), window);
    EXPECT_TRUE(window->isVisible());
    // The alert must drop both links to the deleted window, the widget and the native one, while
    // staying up with its message.
    EXPECT_EQ(window->attachedTo(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(message()->text(), QStringLiteral("The file registration hasn't realized."));
    QTest::mouseClick(okButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    // With no window at all (File > Open with nothing open), it shows in the
    // middle of the screen.
    Erreurs::ErreurStr(QStringLiteral("File already open"), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry()));
}

TEST_F(Alerts, AnyMessageKeepsTheSizesAndShowsAsPlainText)
{
    auto account = accountWindow(QStringLiteral("Savings.tvr"), QPoint(100, 100));
    routines::gSonorisation[routines::SoundAlert] = QStringLiteral("---");
    // An empty text, one with markup characters, and one of 37 characters repeated 30 times, 1110
    // in all, far more than the label can hold.
    const QString messages[] = {
        QString(),
        QStringLiteral("<b>Not bold</b> & <i>not</i> italic"),
        QStringLiteral("A very long message that cannot fit. ").repeated(30),
    };
    for (const QString &text : messages) {
        Erreurs::ErreurStr(text, account.get());
        // Pending layout and resize events are run before measuring, so that a size change caused
        // by the text would show up in the checks below.
        QCoreApplication::processEvents();
        ErreurWindow *window = ErreurWindow::instance();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(message()->text(), text);
        EXPECT_EQ(message()->size(), QSize(354, 68));
        EXPECT_EQ(window->size(), QSize(502, 144));
    }
    // The alert sound "---" is silence, and the window still shows.
    EXPECT_TRUE(m_sounds.lines.isEmpty());
}

// What an outside observer of the program sees when TALLIVOR_SOUND_LOG is set.
TEST(SoundLogOfTheProgram, RecordsAlertSoundsBeepsAndMusic)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("sounds.log"));
    // The variable is set only around the installing call, so the log path has to be taken during
    // that call. Unsetting it keeps it from affecting anything that runs later.
    qputenv("TALLIVOR_SOUND_LOG", logPath.toUtf8());
    SoundOutput *installed = installSoundOutput();
    qunsetenv("TALLIVOR_SOUND_LOG");
    EXPECT_EQ(&SoundOutput::instance(), installed);

    routines::resetSettingsToLoadValues();
    routines::gSonorisation[routines::SoundAlert] = QStringLiteral("Basso");
    Erreurs::ErreurStr(QStringLiteral("Incorrect numeric value."), nullptr);
    routines::gSonorisation[routines::SoundAlert] = QStringLiteral("---");
    Erreurs::ErreurStr(QStringLiteral("Incorrect numeric value."), nullptr);
    SoundOutput::instance().beep();
    const QString music = dir.filePath(QStringLiteral("My intro.mp3")); // missing: plays nothing
    SoundOutput::instance().playFile(music);

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The alert set to "---" leaves no line, while the missing music file still leaves one,
    // because the log records what was asked for. The file is read with the output still
    // installed, so each line must have been written out by then.
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("sound Basso\nbeep\nmusic ") + music + QLatin1Char('\n'));

    // This test has no fixture, so it restores the output and settings and hides the alert itself.
    SoundOutput::set(nullptr);
    routines::resetSettingsToLoadValues();
    ErreurWindow::instance()->hide();
}
