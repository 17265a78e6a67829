// The colour swatches with their panel, and the sounds with the start-up
// music.
#include "PreferencesFixture.h"

#include "preferences-windows/ColourSwatch.h"
#include "texts/ShownText.h"
#include "widgets/HeldText.h"
#include "windows/MenuBar1.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace preferencestest;

TEST_F(PreferencesTest, ASwatchOpensThePanelAndEveryReportedColourIsStoredAtOnce)
{
    routines::gColorDebit = QColor(255, 200, 200);
    open();
    showTab(4);
    QColorDialog *panel = window->ColorPicker1();
    EXPECT_FALSE(panel->isVisible());

    QTest::mouseClick(window->RectDebit(), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(window->TypeOfColor(), QStringLiteral("RectDebit"));
    EXPECT_EQ(panel->currentColor(), QColor(255, 200, 200));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Choose the color of debit lines"));
    const QRect bounds = window->geometry();
    EXPECT_EQ(panel->geometry().topLeft(), QPoint(bounds.right() + 1 + 20, bounds.top()));
    // Opening the panel on the colour stores nothing new.
    EXPECT_EQ(routines::gColorDebit, QColor(255, 200, 200));

    // Each colour passed through is stored, opaque, and shown.
    for (const QColor &colour : {QColor(250, 10, 10), QColor(10, 250, 10, 100)}) {
        panel->setCurrentColor(colour);
        QColor opaque = colour;
        opaque.setAlpha(255);
        EXPECT_EQ(routines::gColorDebit, opaque);
        EXPECT_EQ(window->RectDebit()->fillColour(), opaque);
    }

    // Another swatch takes the panel over.
    QTest::mouseClick(window->RectPointees(), Qt::LeftButton);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Choose the color of pointed lines"));
    panel->setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(routines::gColorPointees, QColor(1, 2, 3));
    EXPECT_EQ(routines::gColorDebit, QColor(10, 250, 10));

    // Cancel closes the panel and keeps the colours.
    press(window->ButtonAnnuler());
    settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(routines::gColorPointees, QColor(1, 2, 3));
    open();
    EXPECT_EQ(window->RectPointees()->fillColour(), QColor(1, 2, 3));
}

TEST_F(PreferencesTest, ThePanelNeverOutlivesTheWindow)
{
    const std::function<void()> closings[] = {
        [this] { press(window->ButtonOK()); },
        [this] { press(window->ButtonAnnuler()); },
        [] {
            MenuBar1::instance().updateMenus();
            MenuBar1::instance().item(QStringLiteral("FileFermer"))->trigger();
        },
    };
    for (const auto &close : closings) {
        open();
        showTab(4);
        QTest::mouseClick(window->RectCredit(), Qt::LeftButton);
        QPointer<QColorDialog> panel = window->ColorPicker1();
        ASSERT_TRUE(panel->isVisible());
        close();
        EXPECT_FALSE(panel && panel->isVisible());
        settle();
        EXPECT_FALSE(panel);
    }

    // A colour reported for no swatch is reported as an error, and stored
    // nowhere.
    const QColor credit = routines::gColorCredit;
    open();
    window->ColorPicker1()->setCurrentColor(QColor(9, 9, 9));
    EXPECT_EQ(shownAlert(), QStringLiteral("Error not anticiped by the programer."));
    EXPECT_EQ(routines::gColorCredit, credit);
}

TEST_F(PreferencesTest, EscapeInThePanelClosesThePanelOnly)
{
    open();
    showTab(2);
    typeInto(window->EditCategories(), QStringLiteral("Pets"));
    press(window->ButCatNew());
    ASSERT_TRUE(names(window->ListCategories()).contains(QStringLiteral("Pets")));

    showTab(4);
    QColorDialog *panel = window->ColorPicker1();
    // The fields of the panel that take the focus.
    QList<QWidget *> fields{panel};
    for (QLineEdit *field : panel->findChildren<QLineEdit *>())
        fields << field;

    // Escape reaches the panel, with the focus in it or in one of its
    // fields; or, when the window system leaves the keyboard with the
    // preferences window (no window manager gives the panel the focus),
    // reaches that window while the panel shows. Either way only the panel
    // goes.
    for (const bool panelActive : {true, false}) {
        for (QWidget *focus : fields) {
            SCOPED_TRACE(std::string(focus->metaObject()->className()) + (panelActive ? " in front" : " behind"));
            QTest::mouseClick(window->RectDebit(), Qt::LeftButton);
            ASSERT_TRUE(panel->isVisible());
            (panelActive ? static_cast<QWidget *>(panel) : window.data())->activateWindow();
            focus->setFocus();
            settle();
            QTest::keyClick(panelActive ? panel->windowHandle() : window->windowHandle(), Qt::Key_Escape);
            settle();
            ASSERT_TRUE(window);
            EXPECT_FALSE(panel->isVisible());
            EXPECT_TRUE(window->isVisible());
        }
    }

    // With the panel gone, Escape is Cancel again.
    window->activateWindow();
    settle();
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window);
    EXPECT_FALSE(routines::ListeCategories.mid(0, routines::NbCategories).contains(QStringLiteral("Pets")));

    // The category typed before the panel was opened and closed is still
    // there, and OK stores it.
    open();
    showTab(2);
    typeInto(window->EditCategories(), QStringLiteral("Pets"));
    press(window->ButCatNew());
    showTab(4);
    QTest::mouseClick(window->RectCredit(), Qt::LeftButton);
    window->activateWindow();
    settle();
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(window);
    press(window->ButtonOK());
    settle();
    EXPECT_FALSE(window);
    EXPECT_TRUE(routines::ListeCategories.mid(0, routines::NbCategories).contains(QStringLiteral("Pets")));
}

TEST_F(PreferencesTest, AChosenSoundIsHeardAndKeptUntilOk)
{
    routines::gSonorisation = {QStringLiteral("Glass"), QStringLiteral("---"), QStringLiteral("Tink"),
                               QStringLiteral("Pop"), QStringLiteral("Basso"), QStringLiteral("Sosumi"),
                               QStringLiteral("---")};
    open();
    showTab(5);
    EXPECT_TRUE(takeSounds().isEmpty());
    window->Son(1)->setCurrentIndex(window->Son(1)->findText(QStringLiteral("Frog")));
    window->Son(3)->setCurrentIndex(0);
    window->Son(0)->setCurrentIndex(window->Son(0)->findText(QStringLiteral("Hero")));
    EXPECT_EQ(takeSounds(), (QStringList{"sound Frog", "sound Hero"}));

    // Looking at other tabs keeps the choices.
    for (int tab : {1, 3, 4, 5})
        showTab(tab);
    EXPECT_EQ(window->Son(1)->currentText(), QStringLiteral("Frog"));
    EXPECT_TRUE(takeSounds().isEmpty());
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gSonorisation,
              (QStringList{"Hero", "Frog", "Tink", "---", "Basso", "Sosumi", "---"}));
    EXPECT_EQ(takeSounds(), QStringList{"sound Hero"});
}

TEST_F(PreferencesTest, TheStartUpMusicIsChosenAndTriedAtOnce)
{
    routines::gSonorisation[routines::SoundStartupMusic] = QStringLiteral("/old/tune.mp3");
    open();
    showTab(5);
    chooser.answers = {QStringLiteral("/music/My song (live).mp3"), QStringLiteral("/music/two\nlines.mp3"),
                       QString()};

    press(window->PushButton1());
    EXPECT_EQ(chooser.titles.last(), QStringLiteral("Select the .mp3 file to play"));
    EXPECT_TRUE(chooser.filters.last().contains(QStringLiteral("*.mp3")));
    EXPECT_TRUE(chooser.filters.last().contains(QStringLiteral("*.swa")));
    EXPECT_EQ(window->efMusiqueIntro()->text(), QStringLiteral("/music/My\\ song\\ \\(live\\).mp3"));
    EXPECT_EQ(takeSounds(), QStringList{"music /music/My song (live).mp3"});

    // A path that cannot stay on one line is refused: nothing changes.
    press(window->PushButton1());
    EXPECT_EQ(window->efMusiqueIntro()->text(), QStringLiteral("/music/My\\ song\\ \\(live\\).mp3"));
    EXPECT_TRUE(takeSounds().isEmpty());

    // Cancelled, the choice is emptied.
    press(window->PushButton1());
    EXPECT_EQ(window->efMusiqueIntro()->text(), QString());
    EXPECT_TRUE(takeSounds().isEmpty());

    chooser.answers = {QStringLiteral("/music/tune.mp3")};
    press(window->PushButton1());
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gSonorisation.at(routines::SoundStartupMusic), QStringLiteral("/music/tune.mp3"));
}

// A music path read longer than a field takes (32,767 units) is held whole:
// the field shows its beginning, and OK keeps it as it was, whatever else
// changed. A path chosen replaces it.
TEST_F(PreferencesTest, AMusicPathReadLongerThanAFieldTakesIsKeptWhole)
{
    const QString path = u'/' + QString(40000, u'm') + QStringLiteral(".mp3");
    routines::gSonorisation[routines::SoundStartupMusic] = path;
    open();
    showTab(5);
    QLineEdit *field = window->efMusiqueIntro();
    EXPECT_EQ(field->text().size(), ShownText::kLength);
    EXPECT_TRUE(path.startsWith(field->text()));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->toolTip(), HeldText::toolTip());
    window->Son(5)->setCurrentIndex(window->Son(5)->findText(QStringLiteral("Hero")));
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gSonorisation.at(routines::SoundAlert), QStringLiteral("Hero"));
    EXPECT_TRUE(routines::gSonorisation.at(routines::SoundStartupMusic) == path);

    open();
    showTab(5);
    chooser.answers = {QStringLiteral("/music/tune.mp3")};
    press(window->PushButton1());
    EXPECT_EQ(window->efMusiqueIntro()->toolTip(), QString());
    press(window->ButtonOK());
    settle();
    EXPECT_EQ(routines::gSonorisation.at(routines::SoundStartupMusic), QStringLiteral("/music/tune.mp3"));
}
