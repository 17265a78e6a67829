#pragma once

class QMainWindow;
class QScrollArea;
class QWidget;

// The content of a main window that may be taller or wider than a small
// screen: it is laid in a scroll area, as the window's central widget.
// Where the window is at least as large as the content's minimum (every
// screen of 800 x 600 and more, for the windows that use it), the content
// fills the window as it would without the scroll area; on a smaller
// screen, the window comes down to the screen (ScreenFit) and the content
// scrolls, so that every control can be reached.
namespace ScrolledContent {

QScrollArea *set(QMainWindow *window, QWidget *content);

// The scroll area that holds the window's content, or null where the
// window (not a main window, or one without it) lays its content bare.
QScrollArea *area(const QWidget *window);

// The content: the scroll area's widget, or the central widget itself.
QWidget *of(const QMainWindow *window);

} // namespace ScrolledContent
