// Windows placed on an 800 x 600 screen under a window manager that answers
// the frame question only once it has handled the request that followed it
// (the tests' own: see support/FramingWindowManager.cpp), as the program's
// own request comes right after its question. The answer is waited for and
// taken: the window manager is asked again for each window, and each shows
// once, at the place fitted with the frame it told, its whole frame within
// the screen.
#include "widgets/ScreenFit.h"

#include "support/FramePlaces.h"
#include "support/XServerSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <vector>

TEST(LateFrameAnswerOnXServer, EachWindowIsAskedItsFrameAndShowsOnceWithinTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), screen);
    FramePlaces frames;
    ASSERT_TRUE(frames.connected());
    std::vector<std::unique_ptr<QWidget>> shown;
    QList<quint32> placed;
    // Kept where a frame not foreseen would leave the screen: the first of
    // the run, whose frame no window foretells, and one after it.
    for (const QRect &kept : {QRect(700, 500, 300, 200), QRect(100000, 100000, 300, 200)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("kept at %1,%2").arg(kept.x()).arg(kept.y())));
        shown.push_back(std::make_unique<QWidget>());
        QWidget *window = shown.back().get();
        ScreenFit::place(window, {kept, 0, {}});
        window->show();
        ASSERT_TRUE(waitForFrame(window));
        ASSERT_TRUE(waitForWindowManager());
        placed << quint32(window->winId());

        const QRect frame = window->geometry().marginsAdded(frameMargins(window));
        EXPECT_TRUE(screen.contains(frame));
        const QList<QRect> places = frames.placesOf(window->winId());
        EXPECT_EQ(places.size(), 1) << "the frame took " << qPrintable(FramePlaces::described(places));
    }
    EXPECT_EQ(frames.framesAsked(), placed);
}
