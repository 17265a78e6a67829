#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The rows of a pop-up menu or a combo box filled with texts the program
// holds (settings lists, an account's descriptions), which may be longer
// than is ever shown. A combo box draws, measures (for its size and its
// list's width) and completes its rows' texts: a row shows the beginning of
// a long text and "…", as the lists do (ShownText::of), and keeps the whole
// text beside it, which look-ups and what is stored read through these
// functions.
namespace ShownItems {

// Rows for those texts appended to the menu.
void add(QComboBox *menu, const QStringList &texts);
// One row for the text inserted before row.
void insert(QComboBox *menu, int row, const QString &text);
// The whole text of a row; a null text for no row.
QString text(const QComboBox *menu, int row);
// The whole text of the chosen row; a null text when none is chosen.
QString current(const QComboBox *menu);
// The first row whose whole text is exactly the text; -1 when none is.
int find(const QComboBox *menu, const QString &text);
// The first row whose whole text is the text to the user
// (routines::sameText); -1 when none is.
int findSame(const QComboBox *menu, const QString &text);

} // namespace ShownItems
