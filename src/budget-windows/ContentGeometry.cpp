/*
 * Converts between a window's client rectangle and the rectangle kept for it, whose height leaves
 * out the menu bar. Reading subtracts the bar's height and writing adds the same height back, so
 * the two cancel out.
 */
#include "budget-windows/ContentGeometry.h"

#include "widgets/ScreenFit.h"
#include "widgets/ScrolledContent.h"

#include <QMainWindow>
#include <QMenuBar>

namespace ContentGeometry {

int menuBarHeight(const QMainWindow *window)
{
    // The size hint is available before the window is laid out; a window without a menu bar counts
    // as 0.
    const QWidget *bar = window->menuWidget();
    return bar ? bar->sizeHint().height() : 0;
}

QRect get(const QMainWindow *window)
{
    const QRect client = window->geometry();
    return QRect(client.topLeft(), QSize(client.width(), client.height() - menuBarHeight(window)));
}

void set(QMainWindow *window, const QRect &placeAndContentSize)
{
    window->setGeometry(placeAndContentSize.adjusted(0, 0, 0, menuBarHeight(window)));
}

void place(QMainWindow *window, const QRect &placeAndContentSize, std::function<void(const QRect &)> keep)
{
    ScreenFit::place(window, {placeAndContentSize, menuBarHeight(window), std::move(keep)});
}

void setMinimumContentSize(QMainWindow *window, const QSize &size)
{
    if (QWidget *content = ScrolledContent::of(window))
        content->setMinimumSize(size);
    window->setMinimumSize(size.width(), size.height() + menuBarHeight(window));
    window->setMaximumSize(32000, 32000);
}

} // namespace ContentGeometry
