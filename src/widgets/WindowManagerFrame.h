#pragma once

#include <QMargins>

#include <optional>

class QWindow;

// The frame the window manager will draw around a window not yet shown
// (title bar, borders, a resize grip or none), asked of the window manager
// itself: an X11 window manager that offers it answers for that very window
// (_NET_REQUEST_FRAME_EXTENTS), from the kind, the decorations and the size
// limits the window already carries. Nothing where the window system has no
// such question, or no answer comes.
//
// Some window managers offer the question and never answer it. The wait
// never outlasts the window manager's handling of the question: right
// after it, the program asks the window manager something every window
// manager does (to configure a window of the program's that is never
// shown). One that answers does so before it has handled that, or right
// after: where no answer has come by then, the program asks once more, and
// once that too is done (and the answer is not on the window either), an
// answer that has not come will not come.
// A window manager that did not answer is not asked again in the run; one
// that takes longer than a user would notice is not waited for again until
// it has answered. Without an answer, the frame is learned once the window
// is mapped, as where the question is not offered.
namespace WindowManagerFrame {

std::optional<QMargins> ask(QWindow *window);

// For tests, each with a window manager of its own: what the run has
// learned of the window manager (that it does not answer, or was late) is
// forgotten.
void forgetTheWindowManager();

// For tests: the longest a window waits for the window manager to handle
// the question (a tenth of a second unless set). A test that sees where
// windows appear waits as long as the window manager takes, so that what it
// sees does not depend on how busy the machine is.
void setLongestWait(int milliseconds);

} // namespace WindowManagerFrame
