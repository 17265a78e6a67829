// The printing of the statistics: the category results with their charts
// when the Category page is in front, else the type results.
#include "statistics/WStatResult.h"

#include "exchange/PrintRun.h"
#include "exchange/TablePrinter.h"
#include "statistics/StatisticsPrintout.h"

#include <QChartView>
#include <QPainter>
#include <QTabWidget>

namespace {

// The chart as it shows, in a white picture of its own size; none for a
// chart without room.
QImage chartPicture(QChartView *chart)
{
    if (chart->width() <= 0 || chart->height() <= 0)
        return QImage();
    QImage picture(chart->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    chart->render(&painter);
    return picture;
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
