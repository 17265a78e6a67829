#pragma once

#include <QSet>
#include <QString>

#include <memory>

// Small drivers shared by the tests that open windows.

// Runs what is queued: events, and the deletions that closing windows asked for.
void settle();
// Presses the button of that name in the next modal question; the flag tells,
// once events have run, whether a question was up.
std::shared_ptr<bool> answerNextQuestion(const char *button);
// The text of the alert window when it is showing, else empty text.
QString shownAlert();
// Hides the alert window, as its OK would.
void dismissAlert();
// The settings of a fresh start, with the sound names of the original
// system's defaults, and the two shared questions made before a test
// records sounds (the save prompt sounds the alert when it is first made).
void useStartSettings();
// Names of the enabled items of the menu bar.
QSet<QString> enabledItems();
// Deletes every document window and the About window a test left open.
void deleteProgramWindows();
// In a child process forked from a test that showed windows: from here on
// no window is painted. Qt hands the fills of a large paint to a pool of
// threads; the child inherits the pool's idle threads in name only, and a
// paint there would wait for them forever.
void stopPaintingInForkedChild();
