#pragma once

#include <QString>

class QHeaderView;

// Makes the list's headings end in "…" where their column is too narrow for
// them, so that a cut heading shows it is cut, and gives a cut heading its
// whole title as its tooltip (where the model gives none of its own). Qt's
// own headers clip the text without a mark, whatever their elide mode says.
void elideHeadings(QHeaderView *header);

// The whole title of a heading that its column cuts; empty text when the
// title shows whole.
QString cutHeadingTitle(const QHeaderView *header, int section);
