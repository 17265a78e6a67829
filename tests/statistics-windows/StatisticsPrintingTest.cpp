// The statistics on paper: laid out on a recording sheet, and printed from
// the window into PDF files read back with poppler.
#include "StatisticsWindowFixture.h"

#include "exchange/PdfText.h"
#include "exchange/ProgressWatch.h"
#include "exchange/RecordingSheet.h"
#include "exchange/ScriptedPrintService.h"

#include "exchange/TablePrinter.h"
#include "settings/SettingsStore.h"
#include "statistics/StatisticsPrintout.h"
#include "support/DrawnTexts.h"
#include "texts/TextTable.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using Statistics::ResultRow;

namespace {

ResultRow row(const QString &name, qint64 debit, qint64 credit)
{
    ResultRow r;
    r.name = name;
    r.debitCents = debit;
    r.creditCents = credit;
    return r;
}

// The grounds of the charts printed: no row has them.
const QColor kDebitGround(1, 2, 3);
const QColor kCreditGround(4, 5, 6);

// A chart of that size: a ground of that colour over the whole of it.
StatisticsPrintout::Chart chart(int width, int height, const QColor &ground)
{
    StatisticsPrintout::Chart chart;
    chart.size = QSize(width, height);
    QPainter painter(&chart.picture);
    painter.fillRect(QRectF(0, 0, width, height), ground);
    return chart;
}

// Where each chart was printed: its ground, in the order printed.
QList<RecordingSheet::Fill> printedCharts(const RecordingSheet &sheet)
{
    QList<RecordingSheet::Fill> charts;
    for (const RecordingSheet::Fill &fill : sheet.fills) {
        if (fill.colour == kDebitGround || fill.colour == kCreditGround)
            charts << fill;
    }
    return charts;
}

// The widths of the fills of the first row printed, from the left.
QList<double> firstRowWidths(const RecordingSheet &sheet)
{
    QList<double> widths;
    if (sheet.fills.isEmpty())
        return widths;
    const double top = sheet.fills.first().rect.top();
    for (const RecordingSheet::Fill &fill : sheet.fills) {
        if (fill.rect.top() == top)
            widths << fill.rect.width();
    }
    return widths;
}

// The page of every picture of a PDF file (pdfimages -list), from 1.
QList<int> pdfImagePages(const QString &path, QList<QSize> *sizes = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    QList<int> pages;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        // page num type width height ...; soft masks are not pictures of their own
        if (fields.size() > 4 && fields.at(2) == QLatin1String("image")) {
            pages << fields.at(0).toInt();
            if (sizes)
                *sizes << QSize(fields.at(3).toInt(), fields.at(4).toInt());
        }
    }
    return pages;
}

// Width and height of every picture of a PDF file.
QList<QSize> pdfImages(const QString &path)
{
    QList<QSize> sizes;
    pdfImagePages(path, &sizes);
    return sizes;
}

// A chart as it shows, on white.
QImage rendered(QChartView *chart)
{
    QImage picture(chart->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    chart->render(&painter);
    return picture;
}

// The mean difference of two pictures of one size, per channel, from 0 to
// 255. A page drawn by another program smooths edges and sets type its own
// way: it is a few levels from the window's picture.
double distance(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Where a chart of the window is printed on its page, in points: side by
// side from that line (4 + the rows of the table under it, or 3 on a page
// of their own), each 250 points wide in the proportions of the debit
// chart.
QRectF printedChartArea(int index, int line, const QSize &debitChart)
{
    const QPrinter sample(QPrinter::HighResolution);
    const QRectF paint = sample.pageLayout().paintRect(QPageLayout::Point);
    const double th = TablePrinter(TablePrinter::LayoutOnly{}, sample, StatisticsPrintout::font()).lineHeight();
    const double width = StatisticsPrintout::kChartWidth;
    const double height = std::trunc(width * debitChart.height() / debitChart.width());
    return QRectF(paint.left() + TablePrinter::kLeft + index * width, paint.top() + line * th, width, height);
}

// A text printed as one: words of one line side by side.
struct PrintedText
{
    QString text;
    QRectF box;
};

// The texts printed on that page within that area, top to bottom, left to
// right.
QList<PrintedText> printedTexts(QList<PdfText::Word> words, const QRectF &area, int page = 1)
{
    words.removeIf([&](const PdfText::Word &word) { return word.page != page || !area.contains(word.box.center()); });
    std::sort(words.begin(), words.end(), [](const PdfText::Word &a, const PdfText::Word &b) {
        if (std::abs(a.box.center().y() - b.box.center().y()) > 1.5)
            return a.box.center().y() < b.box.center().y();
        return a.box.left() < b.box.left();
    });
    QList<PrintedText> texts;
    for (const PdfText::Word &word : words) {
        if (!texts.isEmpty() && std::abs(texts.last().box.center().y() - word.box.center().y()) <= 1.5
            && word.box.left() - texts.last().box.right() < 6) {
            texts.last().text += u' ' + word.text;
            texts.last().box = texts.last().box.united(word.box);
        } else {
            texts.append({word.text, word.box});
        }
    }
    return texts;
}

// That area of the first page (points) drawn as a picture of that size
// (pdftoppm).
QImage pageRegion(const QString &path, const QRectF &area, const QSize &size, const QString &folder)
{
    const double dpi = 72.0 * size.width() / area.width();
    const double pixels = dpi / 72;
    const QString prefix = QDir(folder).filePath(QStringLiteral("region"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                       QString::number(dpi, 'f', 4), QStringLiteral("-x"),
                       QString::number(qRound(area.left() * pixels)), QStringLiteral("-y"),
                       QString::number(qRound(area.top() * pixels)), QStringLiteral("-W"),
                       QString::number(size.width()), QStringLiteral("-H"), QString::number(size.height()), path,
                       prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

class StatisticsPrintoutTest : public StatisticsWindowTest
{
protected:
    RecordingSheet sheet{QSizeF(540, 720)};
};

class StatisticsPrintingTest : public StatisticsWindowTest
{
protected:
    void SetUp() override
    {
        StatisticsWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        printing.outputPath = folder.filePath(QStringLiteral("statistics.pdf"));
        PrintService::set(&printing);
    }
    void TearDown() override
    {
        PrintService::set(nullptr);
        StatisticsWindowTest::TearDown();
    }

    QString printed()
    {
        const QStringList pages = PdfText::pages(printing.outputPath);
        EXPECT_EQ(pages.size(), 1);
        return pages.join(u'\f');
    }

    QTemporaryDir folder;
    ScriptedPrintService printing;
};

} // namespace

TEST_F(StatisticsPrintoutTest, CategoryTableThenBothChartsSideBySideInTheirProportions)
{
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    list.setRows({row("Food", 1030, 30), row("Home", 50010, 10), row(mDialogs::Total(), 51040, 40)});
    TablePrinter printer(sheet, StatisticsPrintout::font());
    printer.setTitle("Statistics - Savings.tvr");
    StatisticsPrintout::printCategories(printer, list,
                                        {chart(300, 200, kDebitGround), chart(310, 200, kCreditGround)});
    ASSERT_TRUE(printer.finish());

    const QStringList texts = sheet.textsOn(1);
    for (const char *shown : {"Statistics - Savings.tvr", "Page 1", "Category", "Real Debit", "Real Credit",
                              "Budgeted Debit", "Food", "10.30", "500.10", "510.40"})
        EXPECT_TRUE(texts.contains(shown)) << shown;
    EXPECT_FALSE(texts.contains("Budgeted Credit"));
    EXPECT_EQ(firstRowWidths(sheet), QList<double>({272, 81, 81, 81}));

    // Header on line 1, titles on line 3, rows on lines 4 to 6: the charts'
    // top edge is on line 7.
    const QList<RecordingSheet::Fill> charts = printedCharts(sheet);
    ASSERT_EQ(charts.size(), 2);
    const double th = printer.lineHeight();
    EXPECT_EQ(charts.at(0).colour, kDebitGround);
    EXPECT_EQ(charts.at(0).rect, QRectF(15, 7 * th, 250, 166));
    EXPECT_EQ(charts.at(1).rect, QRectF(265, 7 * th, 250, 161));
    EXPECT_EQ(printer.line(), 7 + int(std::ceil(166 / th)));
}

TEST_F(StatisticsPrintoutTest, ChartsWithoutRoomAreLeftOutAndAnEmptyListPrintsItsHeaders)
{
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    TablePrinter printer(sheet, StatisticsPrintout::font());
    StatisticsPrintout::printCategories(printer, list, {StatisticsPrintout::Chart(), chart(300, 200, kCreditGround)});
    ASSERT_TRUE(printer.finish());
    // Nothing but the chart is filled: no row.
    ASSERT_EQ(sheet.fills.size(), 1);
    EXPECT_EQ(sheet.fills.at(0).colour, kCreditGround);
    EXPECT_EQ(sheet.fills.at(0).rect, QRectF(265, 4 * printer.lineHeight(), 250, 166));
}

TEST_F(StatisticsPrintoutTest, ChartsThatDoNotFitUnderTheTableGoWholeOnANewPage)
{
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    const double th = TablePrinter(QSizeF(540, 720), StatisticsPrintout::font()).lineHeight();
    // The table's last row two lines above the page's bottom edge.
    const int lastLine = int(720 / th) - 2;
    std::vector<ResultRow> rows;
    for (int line = 4; line <= lastLine; ++line)
        rows.push_back(row(QStringLiteral("Category %1").arg(line), 100, 0));
    list.setRows(rows);

    struct Case
    {
        const char *name;
        StatisticsPrintout::Chart debit;
        StatisticsPrintout::Chart credit;
        QSizeF debitSize;
        QSizeF creditSize;
    };
    // A chart taller than a whole page keeps its proportions, made small
    // enough to fit under the page header.
    const double room = 720 - 3 * th;
    const Case cases[] = {
        {"charts of the window", chart(300, 200, kDebitGround), chart(310, 200, kCreditGround), QSizeF(250, 166),
         QSizeF(250, 161)},
        {"a chart taller than a page", chart(300, 3000, kDebitGround), chart(310, 200, kCreditGround),
         QSizeF(room / 10, room), QSizeF(250, 161)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSheet paper{QSizeF(540, 720)};
        TablePrinter printer(paper, StatisticsPrintout::font());
        printer.setTitle("Statistics - Savings.tvr");
        StatisticsPrintout::printCategories(printer, list, {c.debit, c.credit});
        ASSERT_TRUE(printer.finish());

        // The table on the first page, the charts whole on the second, under
        // its page header.
        const RecordingSheet::Text *last = paper.find(QStringLiteral("Category %1").arg(lastLine));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->sheet, 1);
        ASSERT_EQ(paper.sheets, 2);
        const QStringList second = paper.textsOn(2);
        EXPECT_TRUE(second.contains("Statistics - Savings.tvr"));
        EXPECT_TRUE(second.contains("Page 2"));
        EXPECT_FALSE(second.contains("Real Debit"));
        const QList<RecordingSheet::Fill> charts = printedCharts(paper);
        ASSERT_EQ(charts.size(), 2);
        EXPECT_EQ(charts.at(0).sheet, 2);
        EXPECT_EQ(charts.at(1).sheet, 2);
        const QRectF debit = charts.at(0).rect;
        const QRectF credit = charts.at(1).rect;
        EXPECT_EQ(debit.topLeft(), QPointF(15, 3 * th));
        EXPECT_EQ(credit.topLeft(), QPointF(265, 3 * th));
        EXPECT_NEAR(debit.width(), c.debitSize.width(), 1);
        EXPECT_NEAR(debit.height(), c.debitSize.height(), 1);
        EXPECT_NEAR(credit.width(), c.creditSize.width(), 1);
        EXPECT_NEAR(credit.height(), c.creditSize.height(), 1);
        EXPECT_LE(debit.bottom(), 720);
        EXPECT_EQ(printer.page(), 2);
    }
}

// A category name too wide for its column is set smaller; the dashes of
// the other codes' row and the dot leader of the Total run to the end of the
// column at the print size, as rules do.
TEST_F(StatisticsPrintoutTest, LongNamesPrintSmallerWhileDashesAndDotsFillTheirColumn)
{
    const QString longName = QStringLiteral("Subscriptions to newspapers, magazines and the radio and television");
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    ResultRow other = row(mDialogs::AutresCodes(), 2000, 0);
    other.kind = ResultRow::Other;
    ResultRow total = row(mDialogs::Total(), 53040, 40);
    total.kind = ResultRow::Total;
    list.setRows({row("Food", 1030, 30), row(longName, 50010, 10), other, total});
    RecordingSheet fine(QSizeF(540, 720), 1200);
    TablePrinter printer(fine, StatisticsPrintout::font());
    StatisticsPrintout::printCategories(printer, list, {});
    ASSERT_TRUE(printer.finish());

    // The name column from 15 to 287.
    const auto width = [&](const RecordingSheet::Text &text) {
        QFont font = StatisticsPrintout::font();
        font.setPointSizeF(text.pointSize);
        return QFontMetricsF(font, &fine).horizontalAdvance(text.text) * 72 / 1200;
    };
    const RecordingSheet::Text *food = fine.find(QStringLiteral("Food"));
    ASSERT_TRUE(food);
    EXPECT_EQ(food->pointSize, 9);
    const RecordingSheet::Text *shrunk = fine.find(longName);
    ASSERT_TRUE(shrunk);
    EXPECT_LT(shrunk->pointSize, 9);
    EXPECT_GE(shrunk->pointSize, printer.smallestSize());
    EXPECT_LE(shrunk->at.x() + width(*shrunk), 287 - 1);
    for (const QString &leaders : {mDialogs::AutresCodes(), mDialogs::Total()}) {
        SCOPED_TRACE(leaders.toStdString());
        const auto printed = std::find_if(fine.texts.begin(), fine.texts.end(), [&](const RecordingSheet::Text &text) {
            return text.text.endsWith(QChar(0x2026)) && leaders.startsWith(text.text.chopped(1));
        });
        ASSERT_NE(printed, fine.texts.end());
        EXPECT_EQ(printed->pointSize, 9);
        const double end = printed->at.x() + width(*printed);
        EXPECT_LE(end, 287 - 1);
        EXPECT_GT(end, 287 - 1 - width(*printed) / printed->text.size());
    }
}

TEST_F(StatisticsPrintoutTest, TypeRowsAreTintedByTheirDebitAndCreditAndStriped)
{
    routines::gColorDebit = QColor(255, 200, 200);
    routines::gColorCredit = QColor(200, 255, 200);
    routines::gColorPaires = QColor(235, 235, 235);
    StatResultModel list(StatResultModel::Layout::Counted);
    list.setHeaderText(mFenetre1::efEnteteStatType());
    list.setRows({row("Cheque", 500, 0), row("CB", 0, 300), row("Transfer", 0, 0), row("Cash", 100, 100)});
    TablePrinter printer(sheet, StatisticsPrintout::font());
    StatisticsPrintout::printTypes(printer, list);
    ASSERT_TRUE(printer.finish());

    EXPECT_EQ(firstRowWidths(sheet), QList<double>({299, 54, 81, 81}));
    QList<QColor> rowColours;
    for (int i = 0; i < sheet.fills.size(); i += 4)
        rowColours << sheet.fills.at(i).colour;
    EXPECT_EQ(rowColours, QList<QColor>({QColor(255, 200, 200), QColor(180, 235, 180),
                                         QColor(255, 255, 255), QColor(235, 235, 235)}));
    EXPECT_TRUE(sheet.images.isEmpty());
}

TEST_F(StatisticsPrintingTest, CategoryPageInFrontPrintsTheCategoriesAndBothCharts)
{
    WStatResult *window = open(*host);
    settle(); // the charts' legends are laid out from the event loop
    window->activateWindow();
    MenuBar1::instance().updateMenus();
    MenuBar1::FilePrint()->trigger();
    EXPECT_EQ(printing.printerDialogs, 1);
    EXPECT_EQ(printing.printerDialogParent, window);

    const QString page = printed();
    for (const QString &shown : {QString("Statistics - Savings.tvr"), QString("Page 1"), QString("Budgeted Debit"),
                                 QString("Food"), QString("500.10"), QString("2,000.00"), QString("2,000.40")})
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
    EXPECT_TRUE(page.contains("Another Codes"));
    EXPECT_FALSE(page.contains("Budgeted Credit"));
    EXPECT_FALSE(page.contains("Transfer"));
    // Each chart is drawn, titled, under the table.
    EXPECT_TRUE(pdfImages(printing.outputPath).isEmpty());
    const QList<PdfText::Word> words = PdfText::words(printing.outputPath);
    const int rows = window->categoryResults()->rowCount();
    const QSize size = window->GraphiqueDebit()->size();
    for (int i = 0; i < 2; ++i) {
        QStringList texts;
        for (const PrintedText &text : printedTexts(words, printedChartArea(i, 4 + rows, size)))
            texts << text.text;
        EXPECT_TRUE(texts.contains(i == 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"))) << i;
        EXPECT_TRUE(texts.contains(QStringLiteral("Food"))) << i;
    }
}

TEST_F(StatisticsPrintingTest, TheChartsArePrintedAsShownTheirLegendsNamingWhatFitsAndCountingTheOthers)
{
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("Category number %1").arg(i);
    struct Case
    {
        const char *what;
        QStringList extraCategories;
        bool everyName; // else the first ones, and a line that counts the others
    };
    const Case cases[] = {
        {"the eleven default categories", {}, true},
        {"41 categories", thirty, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList names = statfixtures::useCategoriesWithOperations(*host->account(), c.extraCategories);
        QFile::remove(printing.outputPath);
        WStatResult *window = open(*host);
        settle();
        window->Print();

        // The charts are drawn, not pasted as pictures: their texts are
        // text on the page.
        EXPECT_TRUE(pdfImages(printing.outputPath).isEmpty());
        ASSERT_EQ(PdfText::pageCount(printing.outputPath), 1);
        const QList<PdfText::Word> words = PdfText::words(printing.outputPath);
        const int rows = window->categoryResults()->rowCount();
        for (int i = 0; i < 2; ++i) {
            QChartView *chart = i == 0 ? window->GraphiqueDebit() : window->GraphiqueCredit();
            SCOPED_TRACE(chart->objectName().toStdString());
            const QRectF area = printedChartArea(i, 4 + rows, window->GraphiqueDebit()->size());
            const QList<PrintedText> printed = printedTexts(words, area);
            const QList<DrawnText> shown = drawnTextItems(chart);
            QStringList printedTexts;
            for (const PrintedText &text : printed)
                printedTexts << text.text;
            QStringList shownTexts;
            for (const DrawnText &text : shown)
                shownTexts << text.text;

            // The title and the legend's lines as the window shows them,
            // each in its place.
            const std::string seen = printedTexts.join(u'|').toStdString();
            QStringList sortedPrinted = printedTexts;
            QStringList sortedShown = shownTexts;
            sortedPrinted.sort();
            sortedShown.sort();
            EXPECT_EQ(sortedPrinted, sortedShown);
            const double scale = area.width() / chart->width();
            for (const PrintedText &text : printed) {
                const qsizetype at = shownTexts.indexOf(text.text);
                if (at < 0)
                    continue;
                EXPECT_NEAR(text.box.left(), area.left() + shown.at(at).rect.left() * scale, 1.5)
                    << text.text.toStdString();
                EXPECT_NEAR(text.box.center().y(), area.top() + shown.at(at).rect.center().y() * scale, 1.5)
                    << text.text.toStdString();
            }
            // Every default category whole; or the first names and the
            // count of the others.
            if (c.everyName) {
                for (const QString &name : names)
                    EXPECT_TRUE(printedTexts.contains(name)) << name.toStdString() << " in " << seen;
            } else {
                const qsizetype named = shownTexts.size() - 2; // the title, the line of the others
                EXPECT_GE(named, 10) << seen;
                EXPECT_TRUE(printedTexts.contains(QStringLiteral("and %1 more").arg(names.size() - named))) << seen;
                for (qsizetype n = 0; n < names.size(); ++n)
                    EXPECT_EQ(printedTexts.contains(names.at(n)), n < named) << names.at(n).toStdString();
            }
        }

        // The slices printed in their colours where the window shows them:
        // the page, drawn at the chart's own size, is the chart.
        const QImage page = pageRegion(printing.outputPath, printedChartArea(0, 4 + rows, window->GraphiqueDebit()->size()),
                                       window->GraphiqueDebit()->size(), folder.path());
        const QImage shown = rendered(window->GraphiqueDebit());
        ASSERT_EQ(page.size(), shown.size());
        EXPECT_LT(distance(page, shown), 7.0);
        EXPECT_GT(distance(page, rendered(window->GraphiqueCredit())), 10.0);
        window->close();
        settle();
    }
}

TEST_F(StatisticsPrintingTest, ChartsGoToANewPageWhenTheTableEndsLow)
{
    // As many categories as end the table a few lines above the bottom of
    // the first page.
    const QPrinter sample(QPrinter::HighResolution);
    const double height = sample.pageLayout().paintRect(QPageLayout::Point).height();
    const double th = TablePrinter(QSizeF(500, height), StatisticsPrintout::font()).lineHeight();
    const int categories = int(height / th) - 3 - 2 - 4; // page header, other and Total rows, room
    for (int number = 1; number <= categories - 3; ++number)
        routines::ListeCategories.insert(3, QStringLiteral("Extra %1").arg(number));
    routines::NbCategories = categories;

    WStatResult *window = open(*host);
    settle();
    window->Print();
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains("Another Codes"));
    EXPECT_TRUE(pages.at(0).contains("2,000.40"));
    EXPECT_TRUE(pages.at(1).contains("Statistics - Savings.tvr"));
    EXPECT_TRUE(pages.at(1).contains("Page 2"));
    // Both charts whole on the second page, under its page header.
    const QList<PdfText::Word> words = PdfText::words(printing.outputPath);
    for (int i = 0; i < 2; ++i) {
        QStringList texts;
        const QRectF area = printedChartArea(i, TablePrinter::kLineAfterPageHeader, window->GraphiqueDebit()->size());
        for (const PrintedText &text : printedTexts(words, area, 2))
            texts << text.text;
        EXPECT_TRUE(texts.contains(i == 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"))) << i;
        EXPECT_TRUE(texts.contains(QStringLiteral("Food"))) << i;
    }
}

TEST_F(StatisticsPrintingTest, OtherPagesPrintTheTypesAndACancelPrintsNothing)
{
    WStatResult *window = open(*host);
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        window->TabPanel2()->setCurrentIndex(tab);
        window->Print();
        const QString page = printed();
        EXPECT_TRUE(page.contains("Number"));
        EXPECT_TRUE(page.contains("Transfer"));
        EXPECT_TRUE(page.contains("2,000.00"));
        EXPECT_FALSE(page.contains("Grocery"));
        EXPECT_TRUE(pdfImages(printing.outputPath).isEmpty());
        QFile::remove(printing.outputPath);
    }
    printing.cancel = true;
    window->Print();
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    EXPECT_EQ(shownAlert(), QString());
}

TEST_F(StatisticsPrintingTest, APrintoutThatCannotBeWrittenIsReported)
{
    WStatResult *window = open(*host);
    printing.outputPath = folder.filePath(QStringLiteral("missing/folder/statistics.pdf"));
    window->Print();
    const QString why = Erreurs::WriteRefused().arg(QStringLiteral("No such file or directory"));
    EXPECT_EQ(shownAlert(), Erreurs::erreur11() + u'\n' + why + u'\n' + printing.outputPath);
}

TEST_F(StatisticsPrintingTest, CopiesOfAPdfFileFollowOneAnotherWithTheirCharts)
{
    WStatResult *window = open(*host);
    settle();
    printing.printerDialog = [](QPrinter &printer) { printer.setCopyCount(2); };
    window->Print();
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains("Page 1"));
        EXPECT_TRUE(page.contains("Food"));
    }
    // Each copy with its two charts.
    const QList<PdfText::Word> words = PdfText::words(printing.outputPath);
    const int rows = window->categoryResults()->rowCount();
    for (int page : {1, 2}) {
        for (int i = 0; i < 2; ++i) {
            QStringList texts;
            const QRectF area = printedChartArea(i, 4 + rows, window->GraphiqueDebit()->size());
            for (const PrintedText &text : printedTexts(words, area, page))
                texts << text.text;
            EXPECT_TRUE(texts.contains(i == 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"))) << page << i;
        }
    }
}

TEST_F(StatisticsPrintingTest, ALongPrintoutShowsItsProgressAndItsCancelLeavesNoFile)
{
    for (int number = 1; number <= 2000; ++number)
        routines::ListeCategories.insert(3, QStringLiteral("Extra %1").arg(number));
    routines::NbCategories = 2003;
    WStatResult *window = open(*host);
    settle();
    ProgressWatch progress;
    progress.whenShown = &ProgressWatch::cancel;
    window->Print();
    ASSERT_EQ(progress.shown.size(), 1);
    EXPECT_GT(progress.shown.first().maximum, 20);
    EXPECT_EQ(progress.shown.first().modality, Qt::ApplicationModal);
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(shownAlert(), QString());
}
