/*
 * Elides the titles of a header that do not fit and offers the whole title as a tooltip.
 * elideHeadings gives one header both parts: a style that shortens the text as it is painted, and
 * an event filter on the header's viewport that answers tooltip events through cutHeadingTitle.
 * Painting and tooltip both measure with titleRoom, so a title gets its tooltip under the same
 * rule that shortens it.
 */
#include "widgets/ElidedHeadings.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace {

// The room a heading's label has for its title: its label area less the
// sort arrow, which is drawn over the label's right end.
int titleRoom(const QStyle *style, const QStyleOptionHeader &label, const QWidget *widget)
{
    // With a label 100 pixels wide, an arrow of 12 and a margin of 4, a sorted heading has 84 left
    // for its title.
    int room = label.rect.width();
    if (label.sortIndicator != QStyleOptionHeader::None)
        room -= style->pixelMetric(QStyle::PM_HeaderMarkSize, &label, widget)
                + style->pixelMetric(QStyle::PM_HeaderMargin, &label, widget);
    // A column narrower than its arrow would give a negative room.
    return qMax(0, room);
}

// The application's style, but for the label of a heading, which it is
// handed already elided to the room the heading leaves it.
class ElidingHeaderStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *heading = qstyleoption_cast<const QStyleOptionHeader *>(option);
        if (element != CE_HeaderLabel || !heading) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The option is const and belongs to the caller, so the shortened text goes into a copy.
        QStyleOptionHeader elided(*heading);
        elided.text = heading->fontMetrics.elidedText(heading->text, Qt::ElideRight, titleRoom(this, *heading, widget));
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

// Shows the whole title of a cut heading under the pointer.
class HeadingToolTips : public QObject
{
public:
    explicit HeadingToolTips(QHeaderView *header) : QObject(header), m_header(header) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_header->viewport())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        // This is -1 when the pointer is past the last section.
        const int section = m_header->logicalIndexAt(help->pos());
        const QAbstractItemModel *model = m_header->model();
        // A tooltip of the model's own goes first.
        if (section < 0 || !model || model->headerData(section, m_header->orientation(), Qt::ToolTipRole).isValid())
            return false;
        const QString title = cutHeadingTitle(m_header, section);
        if (title.isEmpty()) {
            // The tooltip of a neighbouring heading may still be up.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), title, m_header->viewport());
        }
        // The event ends here, so the header does not handle it a second time.
        return true;
    }

private:
    QHeaderView *m_header;
};

} // namespace

void elideHeadings(QHeaderView *header)
{
    header->setTextElideMode(Qt::ElideRight);
    auto *style = new ElidingHeaderStyle;
    // The style goes with the header.
    style->setParent(header);
    header->setStyle(style);
    header->viewport()->installEventFilter(new HeadingToolTips(header));
}

QString cutHeadingTitle(const QHeaderView *header, int section)
{
    const QAbstractItemModel *model = header->model();
    // A hidden section has size 0, so any title would count as cut there.
    if (!model || section < 0 || section >= header->count() || header->isSectionHidden(section))
        return QString();
    const QString title = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (title.isEmpty())
        return QString();
    QStyleOptionHeader label;
    label.initFrom(header);
    label.section = section;
    label.text = title;
    label.orientation = header->orientation();
    // The style works the label area out from the whole section's rectangle, so that goes in first
    // and is replaced below.
    label.rect = header->orientation() == Qt::Horizontal
                     ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                             header->height())
                     : QRect(0, header->sectionViewportPosition(section), header->width(),
                             header->sectionSize(section));
    // titleRoom takes the arrow's width off only when this is set; which way it points makes no
    // difference there.
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        label.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    label.rect = header->style()->subElementRect(QStyle::SE_HeaderLabel, &label, header);
    // A title 90 pixels wide in a room of 84 is cut; one of exactly 84 is not.
    const bool cut = QFontMetrics(header->font()).horizontalAdvance(title) > titleRoom(header->style(), label, header);
    return cut ? title : QString();
}
