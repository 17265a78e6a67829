#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QChartView;
class QPieSeries;
class QPieSlice;

// The tooltips of a pie chart: a slice under the pointer, or its line in
// the legend, tells the slice's name and amount, also where the legend has
// no room left to name it.
class PieSliceTips : public QObject
{
    Q_OBJECT

public:
    explicit PieSliceTips(QChartView *view);

    // The slices of a series just added to the chart, each with its tip.
    void follow(QPieSeries *series, const QHash<QPieSlice *, QString> &tips);
    // The pointer entered or left the legend's line of a slice followed.
    void sliceHovered(QPieSlice *slice, bool entered);
    // The tip of the slice under the pointer; empty text without one.
    QString shownTip() const { return m_shown; }

    // The tip of a slice: its name over its amount.
    static QString tipOf(const QString &name, const QString &amount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hovered(const QString &tip, bool entered);

    QChartView *m_view;
    QHash<QPieSlice *, QString> m_tips;
    QString m_shown;
};
