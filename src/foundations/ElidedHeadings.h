#pragma once

class QHeaderView;

// Makes the list's headings end in "…" where their column is too narrow for
// them, so that a cut heading shows it is cut. Qt's own headers clip the
// text without a mark, whatever their elide mode says.
void elideHeadings(QHeaderView *header);
