#include "foundations/ElidedHeadings.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleOptionHeader>

namespace {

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
        QStyleOptionHeader elided(*heading);
        int room = heading->rect.width();
        // The sort arrow is drawn over the label's right end.
        if (heading->sortIndicator != QStyleOptionHeader::None)
            room -= pixelMetric(PM_HeaderMarkSize, option, widget) + pixelMetric(PM_HeaderMargin, option, widget);
        elided.text = heading->fontMetrics.elidedText(heading->text, Qt::ElideRight, qMax(0, room));
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

} // namespace

void elideHeadings(QHeaderView *header)
{
    header->setTextElideMode(Qt::ElideRight);
    auto *style = new ElidingHeaderStyle;
    // The style goes with the header.
    style->setParent(header);
    header->setStyle(style);
}
