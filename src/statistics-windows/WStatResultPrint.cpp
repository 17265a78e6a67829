// The printing of the statistics: the category results with their charts
// when the Category page is in front, else the type results.
#include "statistics-windows/WStatResult.h"

#include "windows/PrintRun.h"
#include "exchange/TablePrinter.h"
#include "statistics/StatisticsPrintout.h"

#include <QChartView>
#include <QPainter>
#include <QTabWidget>

namespace {

// The chart as it shows, on white, recorded at its own size; none for a
// chart without room.
StatisticsPrintout::Chart chartPicture(QChartView *chart)
{
    StatisticsPrintout::Chart recorded;
    if (chart->width() <= 0 || chart->height() <= 0)
        return recorded;
    recorded.size = chart->size();
    QPainter painter(&recorded.picture);
    const QRectF whole(QPointF(0, 0), QSizeF(recorded.size));
    painter.fillRect(whole, Qt::white);
    chart->render(&painter, whole, chart->viewport()->rect());
    return recorded;
}

} // namespace

void WStatResult::FilePrint_Action()
{
    Print();
}

void WStatResult::Print()
{
    const QString title = windowTitle();
    const bool categories = m_tabPanel->currentIndex() == 0;
    StatisticsPrintout::Charts charts;
    if (categories)
        charts = {chartPicture(m_graphiqueDebit), chartPicture(m_graphiqueCredit)};
    // Every printout starts from the default page set-up.
    PrintRun::print(this, QPageLayout(), StatisticsPrintout::font(), [&](TablePrinter &printer) {
        printer.setTitle(title);
        if (categories)
            StatisticsPrintout::printCategories(printer, *m_categoryModel, charts);
        else
            StatisticsPrintout::printTypes(printer, *m_typeModel);
    });
}
