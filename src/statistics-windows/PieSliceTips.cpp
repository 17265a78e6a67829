/*
 * Shows the tooltip of the pie slice under the pointer. Reports from the slices and from the
 * legend both end in hovered(), which keeps the current text in m_shown; the viewport's event
 * filter shows that text again when Qt asks for a tooltip. Each new series has to go through
 * follow(), which connects its slices and replaces the table that legend reports are looked up in.
 */
#include "statistics-windows/PieSliceTips.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHelpEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>

PieSliceTips::PieSliceTips(QChartView *view) : QObject(view), m_view(view)
{
    // The chart's own items have no tooltips: the view asks here first.
    m_view->viewport()->installEventFilter(this);
}

QString PieSliceTips::tipOf(const QString &name, const QString &amount)
{
    return name + QLatin1Char('\n') + amount;
}

void PieSliceTips::follow(QPieSeries *series, const QHash<QPieSlice *, QString> &tips)
{
    // The old series may be gone without its slices reporting that the pointer left, so its tip is
    // cleared here.
    hovered(QString(), false);
    m_tips = tips;
    for (QPieSlice *slice : series->slices()) {
        const QString tip = tips.value(slice);
        connect(slice, &QPieSlice::hovered, this, [this, tip](bool entered) { hovered(tip, entered); });
    }
}

void PieSliceTips::sliceHovered(QPieSlice *slice, bool entered)
{
    hovered(m_tips.value(slice), entered);
}

void PieSliceTips::hovered(const QString &tip, bool entered)
{
    m_shown = entered ? tip : QString();
    m_view->setToolTip(m_shown);
    if (m_shown.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), m_shown, m_view);
}

bool PieSliceTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport() || m_shown.isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_shown, m_view);
    return true;
}
