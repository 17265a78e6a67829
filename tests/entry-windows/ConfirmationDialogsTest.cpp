#include "settings/SettingsStore.h"
#include "entry-windows/SaveChanges.h"
#include "entry-windows/Suppression.h"
#include "sounds/SoundOutput.h"
#include "widgets/ErreurWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Answers the modal question once it is up.
void whenModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

void click(QWidget *dialog, const char *button)
{
    auto *target = dialog->findChild<QPushButton *>(QString::fromLatin1(button));
    ASSERT_NE(target, nullptr) << button;
    QTest::mouseClick(target, Qt::LeftButton);
}

} // namespace

TEST(ConfirmationDialogs, EachButtonGivesItsAnswer)
{
    struct Case { bool saveChanges; const char *button; const char *answer; };
    const Case cases[] = {
        {true, "Save", "Save"}, {true, "NoSave", "NoSave"}, {true, "Cancel", "Cancel"},
        {false, "Save", "Delete"}, {false, "Cancel", "Cancel"},
    };
    for (const Case &c : cases) {
        ConfirmationDialog *dialog = c.saveChanges ? static_cast<ConfirmationDialog *>(SaveChanges::instance())
                                                   : Suppression::instance();
        whenModal([&c](QWidget *shown) { click(shown, c.button); });
        EXPECT_EQ(dialog->ask(nullptr), QString::fromLatin1(c.answer)) << c.button;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->ButtonPressed, QString::fromLatin1(c.answer));
    }
}

TEST(ConfirmationDialogs, ReturnConfirmsAndEscapeCancels)
{
    for (ConfirmationDialog *dialog : {static_cast<ConfirmationDialog *>(SaveChanges::instance()),
                                       static_cast<ConfirmationDialog *>(Suppression::instance())}) {
        const QString affirmative = dialog == SaveChanges::instance() ? "Save" : "Delete";
        whenModal([](QWidget *shown) { QTest::keyClick(shown, Qt::Key_Return); });
        EXPECT_EQ(dialog->ask(nullptr), affirmative);
        whenModal([](QWidget *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        EXPECT_EQ(dialog->ask(nullptr), "Cancel");
    }
}

TEST(ConfirmationDialogs, AnAnswerNeverOutlivesItsShowing)
{
    Suppression *dialog = Suppression::instance();
    whenModal([](QWidget *shown) { click(shown, "Save"); });
    ASSERT_EQ(dialog->ask(nullptr), "Delete");
    // Closed by the window manager: not a button, so the answer is Cancel,
    // not the "Delete" left over from the previous showing.
    whenModal([](QWidget *shown) { shown->close(); });
    EXPECT_EQ(dialog->ask(nullptr), "Cancel");
}

TEST(ConfirmationDialogs, ASecondCallerWhileTheQuestionIsUpIsRefused)
{
    SaveChanges *dialog = SaveChanges::instance();
    QString nested;
    whenModal([&nested, dialog](QWidget *shown) {
        // Another account closing while the prompt is up (a timer, a signal).
        nested = dialog->ask(nullptr);
        click(shown, "NoSave");
    });
    EXPECT_EQ(dialog->ask(nullptr), "NoSave");
    EXPECT_EQ(nested, "Cancel");
}

TEST(ConfirmationDialogs, AreApplicationModalWithTheirQuestionsAndLayout)
{
    SaveChanges *save = SaveChanges::instance();
    Suppression *remove = Suppression::instance();
    EXPECT_EQ(save->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(remove->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(save->size(), QSize(418, 142));
    EXPECT_EQ(remove->size(), QSize(417, 121));
    EXPECT_EQ(save->windowTitle(), "Sans titre");
    EXPECT_EQ(save->findChild<QLabel *>("StaticText1")->text(), "Record modifications before closing ?");
    EXPECT_EQ(remove->findChild<QLabel *>("StaticText1")->text(), "Do you want to delete operation(s) ?");
    EXPECT_EQ(save->findChild<QPushButton *>("NoSave")->text(), "Don't record");
    EXPECT_EQ(remove->findChild<QPushButton *>("Save")->text(), "Delete");
    EXPECT_EQ(save->findChild<QPushButton *>("Save")->geometry(), QRect(287, 80, 105, 20));
    for (ConfirmationDialog *dialog : {static_cast<ConfirmationDialog *>(save), static_cast<ConfirmationDialog *>(remove)}) {
        // Only the buttons lead out: no close box.
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        for (QWidget *control : dialog->findChildren<QWidget *>())
            EXPECT_EQ(control->font().pixelSize(), 12) << control->objectName().toStdString();
    }
}

TEST(ConfirmationDialogs, TheSavePromptSoundsTheAlertWhenCreated)
{
    // Runs in its own process: the prompt is created here for the first time.
    if (SaveChanges::existing())
        GTEST_SKIP() << "prompt already created in this process";
    RecordingSoundOutput sounds;
    SoundOutput::set(&sounds);
    routines::gSonorisation[routines::SoundAlert] = "Basso";
    SaveChanges::instance();
    SoundOutput::set(nullptr);
    routines::resetSettingsToLoadValues();
    EXPECT_EQ(sounds.lines, QStringList{"sound Basso"});
}

// The alert of a save that failed just before the closing question (an
// auto-save on closing, or at a quit) and one raised while the question is
// up both come over the question, where the user can answer them: under it
// they would be hidden, and blocked by it.
TEST(ConfirmationDialogs, AnAlertComesOverTheQuestionAndCanBeAnswered)
{
    QWidget account;
    account.resize(600, 400);
    account.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&account));
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "raised before the question" : "raised while the question is up");
        if (before)
            Erreurs::ErreurStr(QStringLiteral("The document could not be saved."), &account);
        bool overTheQuestion = false;
        bool answered = false;
        whenModal([&](QWidget *question) {
            if (!before)
                Erreurs::ErreurStr(QStringLiteral("The document could not be saved."), &account);
            ErreurWindow *alert = ErreurWindow::instance();
            ASSERT_NE(alert, nullptr);
            ASSERT_TRUE(alert->isVisible());
            overTheQuestion = alert->windowHandle()->transientParent() == question->windowHandle();
            // Clicked through its window, as the system delivers a click: a
            // window blocked by the question would not take it.
            QPushButton *ok = alert->findChild<QPushButton *>(QStringLiteral("PushButton1"));
            QTest::mouseClick(alert->windowHandle(), Qt::LeftButton, {}, ok->mapTo(alert, ok->rect().center()));
            answered = !alert->isVisible();
            click(question, "NoSave");
        });
        EXPECT_EQ(SaveChanges::instance()->ask(&account), "NoSave");
        EXPECT_TRUE(overTheQuestion);
        EXPECT_TRUE(answered);
    }
}

// The save tried just before the closing question failed: why stands in the
// question itself, under its fixed text and above its buttons, whole,
// however long the file's path; the question grows to hold it. An alert of
// that same failure left up by an earlier save goes: the question says it,
// and an alert beside a question that waits could not be answered. The
// next question is the plain one again.
TEST(ConfirmationDialogs, TheSavePromptSaysWhyTheSaveBeforeItFailed)
{
    const QString why = QStringLiteral("The file registration hasn't realized.\nThe disk is full.\n/home/ann/")
        + QString(60, u'a') + QStringLiteral("/Accounts/Household accounts 2025.tvr");
    SaveChanges *dialog = SaveChanges::instance();
    for (const bool alertLeftUp : {true, false}) {
        SCOPED_TRACE(alertLeftUp ? "the same alert left up" : "no alert");
        if (alertLeftUp)
            Erreurs::ErreurStr(why, nullptr);
        QString said;
        bool whole = false;
        bool aboveTheButtons = true;
        bool alertUp = true;
        whenModal([&](QWidget *shown) {
            auto *label = shown->findChild<QLabel *>(QStringLiteral("WhyNotSaved"));
            ASSERT_NE(label, nullptr);
            said = label->isVisible() ? label->text().remove(QChar(0x200B)) : QString();
            whole = label->heightForWidth(label->width()) <= label->height()
                && shown->rect().contains(label->geometry());
            for (QPushButton *button : shown->findChildren<QPushButton *>()) {
                aboveTheButtons = aboveTheButtons && label->geometry().bottom() < button->geometry().top()
                    && shown->rect().contains(button->geometry());
            }
            alertUp = ErreurWindow::instance() && ErreurWindow::instance()->isVisible();
            click(shown, "Cancel");
        });
        EXPECT_EQ(dialog->ask(nullptr, why), "Cancel");
        EXPECT_EQ(said, why);
        EXPECT_TRUE(whole);
        EXPECT_TRUE(aboveTheButtons);
        EXPECT_FALSE(alertUp);
    }

    bool plain = false;
    whenModal([&](QWidget *shown) {
        plain = shown->size() == QSize(418, 142)
            && shown->findChild<QLabel *>(QStringLiteral("WhyNotSaved"))->isHidden()
            && shown->findChild<QPushButton *>(QStringLiteral("Save"))->geometry() == QRect(287, 80, 105, 20);
        click(shown, "Cancel");
    });
    EXPECT_EQ(dialog->ask(nullptr), "Cancel");
    EXPECT_TRUE(plain);
}
