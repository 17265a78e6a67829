#pragma once

#include <QStringList>

class QWidget;

// The captions of the window that do not show whole, one line each
// ("wSaisie/StaticText4 \"Bank Check\": needs 70 x 17, has 67 x 14"). Looked
// at: every visible label, push button, check box and radio button (its text
// against the area where its style draws it, in its own font; a label that
// wraps may use all its lines), and every visible list heading, which must
// fit its column or be elided with "…", and every amount in a text field
// that the user is not typing in, which must be drawn whole (in a smaller
// type where it is too wide), never scrolled so that its sign or leading
// digits hide.
QStringList cutCaptions(QWidget *window);
