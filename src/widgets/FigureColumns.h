#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFont;
class QTableView;
class QWidget;

// What a delegate that draws figures whole tells about them: the width of
// a cell of that column that shows this figure whole in that font, its
// margins included.
class FigureCell
{
public:
    virtual ~FigureCell() = default;
    virtual int cellWidthFor(int column, const QString &text, const QFont &font, const QWidget *view) const = 0;
};

// Lays a list's columns out from its widths text (see ColumnWidths) on
// screen: whenever the list's width changes, and whenever its widest
// figures change, each figure column that is too narrow for the widest
// figure it shows (WholeFigures::WidestFigureRole, measured in the list's
// font) first takes the room it lacks from the column that takes what the
// others leave ("1*"), which elides its texts first. Where that column has
// no room left to give, or the list has none, its figures are drawn in a
// smaller type by their delegates. The columns add up to the list's width
// (the header keeps no minimum width of its own), so no horizontal scroll
// bar is needed. The widths text itself never changes: documents and
// preferences keep what they hold.
class FigureColumns : public QObject
{
    Q_OBJECT

public:
    // widths gives the list's widths text each time the columns are laid
    // out; figureColumns are the columns whose figures count.
    FigureColumns(QTableView *view, std::function<QString()> widths, QList<int> figureColumns);

    // Another list, laid out the same way beside this one, whose figures
    // count too (the monthly total row under its list): both give their
    // figure columns the same room.
    void shareFiguresWith(FigureColumns *other);
    // Columns kept hidden whatever the widths text says.
    void keepHidden(const QList<int> &columns) { m_keptHidden = columns; }

    // Lays the columns out now.
    void apply();
    // True while apply() resizes the columns: what a handler of the user's
    // resizing must not take for the user's.
    bool applying() const { return m_applying; }
    // The width each column's figures need here (0 for other columns).
    QList<int> neededWidths() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widths this list's own figures need.
    QList<int> ownNeeds() const;
    // After a change of the rows: lays the columns out again, once, when
    // the widest figures changed.
    void rowsChanged();
    void refresh();

    QTableView *m_view;
    // The list's viewport, watched for its width. Held apart from m_view:
    // while the list is destroyed, its viewport still sends events, and the
    // list is by then no more than a QWidget.
    QPointer<QWidget> m_viewport;
    std::function<QString()> m_widths;
    QList<int> m_figureColumns;
    QList<int> m_keptHidden;
    QList<QPointer<FigureColumns>> m_sharing;
    QList<int> m_laidOutNeeds;
    int m_laidOutWidth = -1;
    bool m_applying = false;
    bool m_refreshQueued = false;
};
