/*
 * Follows the about box through its two uses, the splash shown at start-up and the box opened by
 * the About command. MakeDefaultView creates the splash, whose single-shot timer ends in
 * Timer1_Action. That handler closes the window unless About has meanwhile cleared Temporisation.
 * The tests call the handler directly, so they depend on its logic and not on two seconds passing,
 * and they settle before looking at the outcome.
 */
#include "AppTestSupport.h"

#include "app/Startup.h"
#include "app/apropos.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using AboutBoxTest = ApplicationFixture;

TEST_F(AboutBoxTest, TheSplashShowsTheVersionAndClosesItselfAfterTwoSeconds)
{
    MakeDefaultView();
    apropos *splash = apropos::existing();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("About Tallivor"));
    EXPECT_EQ(splash->size(), QSize(400, 300));
    EXPECT_EQ(splash->minimumSize(), splash->maximumSize());
    EXPECT_EQ(splash->StVersion()->text(), QStringLiteral("5.1.2"));
    EXPECT_TRUE(splash->findChild<QLabel *>(QStringLiteral("StaticText3"))->text().contains(QStringLiteral("Qt")));
    EXPECT_FALSE(splash->findChild<QMenuBar *>());
    // The timer's state is read while it is still pending, because a single-shot timer is no
    // longer active once it has fired.
    ASSERT_TRUE(splash->Timer1()->isActive());
    EXPECT_TRUE(splash->Timer1()->isSingleShot());
    EXPECT_EQ(splash->Timer1()->interval(), 2000);

    splash->Timer1_Action();
    settle();
    EXPECT_FALSE(apropos::existing());
}

TEST_F(AboutBoxTest, AboutDuringTheSplashKeepsThatWindowOpen)
{
    MakeDefaultView();
    apropos *splash = apropos::existing();
    application->apropostallivor_Action();
    // About reuses the splash instead of opening a second box, and clearing the flag turns the
    // later timer call into a no-op.
    EXPECT_EQ(apropos::existing(), splash);
    EXPECT_FALSE(splash->Temporisation);
    splash->Timer1_Action();
    settle();
    ASSERT_EQ(apropos::existing(), splash);
    EXPECT_TRUE(splash->isVisible());
}

TEST_F(AboutBoxTest, AClickClosesItAndTheNextAboutOpensAFreshOne)
{
    MakeDefaultView();
    QTest::mouseClick(apropos::existing(), Qt::LeftButton, {}, QPoint(200, 150));
    // This holds before any settling: a clicked box stops being the existing one at once.
    EXPECT_FALSE(apropos::existing());
    // Asked again before the closed one is gone, a new box opens all the same.
    application->apropostallivor_Action();
    settle();
    ASSERT_TRUE(apropos::existing());
    EXPECT_TRUE(apropos::existing()->isVisible());
    EXPECT_FALSE(apropos::existing()->Temporisation);
}
