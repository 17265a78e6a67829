// Windows placed on an 800 x 600 screen under a window manager that tells
// no frame before a window is mapped (the tests' own, as fluxbox or as twm:
// see support/FramingWindowManager.cpp). The program foresees each frame
// from the frames it has seen: every window shows with its whole frame
// within the screen once the window manager has framed it, and no window
// moves or changes size once shown, but the first of the run, whose frame
// nothing foretold, and only to bring that frame within the screen.
#include "widgets/ScreenFit.h"
#include "widgets/ScrolledContent.h"

#include "support/FramePlaces.h"
#include "support/XServerSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QRect kScreen(0, 0, 800, 600);

std::unique_ptr<QWidget> plainWindow()
{
    return std::make_unique<QWidget>();
}

std::unique_ptr<QWidget> fixedWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(420, 290);
    return window;
}

// As the budget: a menu bar over a content taller than the screen, which
// scrolls.
std::unique_ptr<QWidget> scrolledWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("File"));
    auto *content = new QWidget;
    content->setMinimumSize(650, 700);
    ScrolledContent::set(window.get(), content);
    return window;
}

QString described(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST(UntoldFramesOnXServer, EachFrameLiesWithinTheScreenAndOnlyTheFirstWindowMayMoveOnceToGetThere)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kScreen);
    FramePlaces frames;
    ASSERT_TRUE(frames.connected());
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> make;
        QRect kept;
        // Shown at the place kept, where it fits there.
        bool fitsWhereKept;
        // Its frame as tall as the screen.
        bool takesTheScreensHeight;
    } windows[] = {
        // In this order: the first frame of the run is foretold by nothing.
        {"first window, kept beyond the screen", plainWindow, QRect(700, 500, 300, 200), false, false},
        {"a window like it, kept beyond the screen", plainWindow, QRect(100000, 100000, 300, 200), false, false},
        {"a window of fixed size, the first of its kind", fixedWindow, QRect(100000, 100000, 420, 290), false,
         false},
        {"a window whose content scrolls, taller than the screen", scrolledWindow, QRect(30, 0, 650, 700), false,
         true},
        {"a window kept within the screen", plainWindow, QRect(200, 150, 300, 200), true, false},
    };
    std::vector<std::unique_ptr<QWidget>> shown;
    bool first = true;
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        shown.push_back(w.make());
        QWidget *window = shown.back().get();
        std::optional<QRect> kept;
        ScreenFit::place(window, {w.kept, 0, [&kept](const QRect &place) { kept = place; }});
        window->show();
        ASSERT_TRUE(waitForFrame(window));
        ASSERT_TRUE(waitForWindowManager());

        const QRect frame = window->geometry().marginsAdded(frameMargins(window));
        EXPECT_TRUE(kScreen.contains(frame)) << "the frame at " << qPrintable(described(frame));
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, window->geometry()) << "kept where it stands";
        const QList<QRect> places = frames.placesOf(window->winId());
        ASSERT_FALSE(places.isEmpty());
        EXPECT_EQ(places.last(), frame);
        if (first && places.size() == 2) {
            EXPECT_FALSE(kScreen.contains(places.first())) << "moved, though its frame showed within the screen";
        } else {
            EXPECT_EQ(places.size(), 1) << "the frame took " << qPrintable(FramePlaces::described(places));
        }
        if (w.fitsWhereKept) {
            EXPECT_EQ(window->geometry(), w.kept);
        }
        if (w.takesTheScreensHeight) {
            EXPECT_EQ(frame.height(), kScreen.height());
        }
        first = false;
    }
}
