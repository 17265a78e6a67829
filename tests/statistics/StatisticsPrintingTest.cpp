// The statistics on paper: laid out on a recording sheet, and printed from
// the window into PDF files read back with poppler.
#include "StatisticsWindowFixture.h"

#include "exchange/PdfText.h"
#include "exchange/ProgressWatch.h"
#include "exchange/RecordingSheet.h"
#include "exchange/ScriptedPrintService.h"

#include "app/MenuBar1.h"
#include "app/SettingsStore.h"
#include "exchange/TablePrinter.h"
#include "foundations/TextTable.h"
#include "statistics/StatisticsPrintout.h"
#include "support/DrawnTexts.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

using Statistics::ResultRow;

namespace {

// Amounts are in cents, so 1030 prints as 10.30. The fields not set here keep the defaults of
// ResultRow.
ResultRow row(const QString &name, qint64 debit, qint64 credit)
{
    ResultRow r;
    r.name = name;
    r.debitCents = debit;
    r.creditCents = credit;
    return r;
}

QImage picture(int width, int height)
{
    // A QImage made from a size has undefined pixels until it is filled.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The widths of the fills of the first row printed, from the left.
QList<double> firstRowWidths(const RecordingSheet &sheet)
{
    // Needs at least one fill on the sheet. The cells of a row share their top edge, so comparing
    // it with that of the first fill picks out one row, and the widths come in the order the cells
    // were painted.
    QList<double> widths;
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
    // An empty list can also mean that pdfimages did not run, since its exit is not looked at
    // here.
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    QList<int> pages;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // The first two lines of the listing are the column titles and a rule.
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

// The pictures of a PDF file in order, as the file keeps them (pdfimages).
QList<QImage> pdfPictures(const QString &path, const QString &folder)
{
    // The numbered files stay in the folder after the call. Use a folder without earlier pictures,
    // or leftovers with higher numbers would be read as part of this PDF file.
    const QString prefix = QDir(folder).filePath(QStringLiteral("picture"));
    QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, prefix});
    QList<QImage> pictures;
    for (int i = 0;; ++i) {
        // pdfimages numbers its files from 000, so the first number that does not load marks the
        // end of the list.
        const QImage picture(QStringLiteral("%1-%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0')));
        if (picture.isNull())
            return pictures;
        pictures << picture.convertToFormat(QImage::Format_RGB32);
    }
}

// A chart as it shows, on white.
QImage rendered(QChartView *chart)
{
    // The image takes the size of the widget, so that it can be compared pixel by pixel with the
    // picture taken from the PDF file.
    QImage picture(chart->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    chart->render(&painter);
    return picture;
}

// The mean difference of two pictures of one size, per channel, from 0 to
// 255. A PDF file keeps its pictures in JPEG: a picture read back is a few
// levels from the one printed.
double distance(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size and at least one pixel, because b is read at the
    // coordinates of a and the sum is divided by the area. If red alone differs, by 3 in every
    // pixel, the result is 3 / 3 = 1.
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

// Lays out on a sheet of 540 by 720 points kept in memory, so the exact rectangles, colours and
// texts can be compared without a printer or a PDF file.
class StatisticsPrintoutTest : public StatisticsWindowTest
{
protected:
    RecordingSheet sheet{QSizeF(540, 720)};
};

// Prints through the window with a scripted print service in place of the real one, into a
// temporary folder that goes away with the fixture.
class StatisticsPrintingTest : public StatisticsWindowTest
{
protected:
    void SetUp() override
    {
        StatisticsWindowTest::SetUp();
        // A fatal failure here keeps the test body from running, so nothing is printed to a path
        // in a folder that does not exist.
        ASSERT_TRUE(folder.isValid());
        printing.outputPath = folder.filePath(QStringLiteral("statistics.pdf"));
        PrintService::set(&printing);
    }
    void TearDown() override
    {
        // The service is a member of this fixture and the registered pointer outlives it, so it
        // must be withdrawn before the fixture is destroyed.
        PrintService::set(nullptr);
        StatisticsWindowTest::TearDown();
    }

    // Expects a single page but still returns the text of them all, so the checks that follow can
    // report what was printed.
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
    StatisticsPrintout::printCategories(printer, list, {picture(300, 200), picture(310, 200)});
    ASSERT_TRUE(printer.finish());

    const QStringList texts = sheet.textsOn(1);
    for (const char *shown : {"Statistics - Savings.tvr", "Page 1", "Category", "Real Debit", "Real Credit",
                              "Budgeted Debit", "Food", "10.30", "500.10", "510.40"})
        EXPECT_TRUE(texts.contains(shown)) << shown;
    EXPECT_FALSE(texts.contains("Budgeted Credit"));
    // The four widths add up to 515, the right edge of the credit chart as well: 265 + 250.
    EXPECT_EQ(firstRowWidths(sheet), QList<double>({272, 81, 81, 81}));

    // Header on line 1, titles on line 3, rows on lines 4 to 6: the charts'
    // top edge is on line 7.
    ASSERT_EQ(sheet.images.size(), 2);
    const double th = printer.lineHeight();
    // Each chart is made 250 wide and its height is cut to whole points: 200 * 250 / 300 = 166.7
    // gives 166, and 200 * 250 / 310 = 161.3 gives 161. The taller of the two decides the line the
    // printer ends on.
    EXPECT_EQ(sheet.images.at(0).target, QRectF(15, 7 * th, 250, 166));
    EXPECT_EQ(sheet.images.at(1).target, QRectF(265, 7 * th, 250, 161));
    EXPECT_EQ(printer.line(), 7 + int(std::ceil(166 / th)));
}

TEST_F(StatisticsPrintoutTest, ChartsWithoutRoomAreLeftOutAndAnEmptyListPrintsItsHeaders)
{
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    TablePrinter printer(sheet, StatisticsPrintout::font());
    StatisticsPrintout::printCategories(printer, list, {QImage(), picture(300, 200)});
    ASSERT_TRUE(printer.finish());
    ASSERT_EQ(sheet.images.size(), 1);
    EXPECT_EQ(sheet.images.at(0).target, QRectF(265, 4 * printer.lineHeight(), 250, 166));
    EXPECT_TRUE(sheet.fills.isEmpty());
}

TEST_F(StatisticsPrintoutTest, ChartsThatDoNotFitUnderTheTableGoWholeOnANewPage)
{
    StatResultModel list(StatResultModel::Layout::Category);
    list.setHeaderText(mFenetre1::efEnteteStat());
    // This printer only measures. The line height depends on the font, so the number of rows that
    // fill the page is worked out from it.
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
        QImage debit;
        QImage credit;
        QSizeF debitSize;
        QSizeF creditSize;
    };
    // A chart taller than a whole page keeps its proportions, made small
    // enough to fit under the page header.
    const double room = 720 - 3 * th;
    const Case cases[] = {
        {"charts of the window", picture(300, 200), picture(310, 200), QSizeF(250, 166), QSizeF(250, 161)},
        {"a chart taller than a page", picture(300, 3000), picture(310, 200), QSizeF(room / 10, room),
         QSizeF(250, 161)},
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
        EXPECT_EQ(paper.find(QStringLiteral("Category %1").arg(lastLine))->sheet, 1);
        ASSERT_EQ(paper.sheets, 2);
        const QStringList second = paper.textsOn(2);
        EXPECT_TRUE(second.contains("Statistics - Savings.tvr"));
        EXPECT_TRUE(second.contains("Page 2"));
        // The column titles are not repeated on a page that holds only the charts.
        EXPECT_FALSE(second.contains("Real Debit"));
        ASSERT_EQ(paper.images.size(), 2);
        EXPECT_EQ(paper.images.at(0).sheet, 2);
        EXPECT_EQ(paper.images.at(1).sheet, 2);
        const QRectF debit = paper.images.at(0).target;
        const QRectF credit = paper.images.at(1).target;
        EXPECT_EQ(debit.topLeft(), QPointF(15, 3 * th));
        EXPECT_EQ(credit.topLeft(), QPointF(265, 3 * th));
        // A tolerance of one point allows for sizes cut to whole points.
        EXPECT_NEAR(debit.width(), c.debitSize.width(), 1);
        EXPECT_NEAR(debit.height(), c.debitSize.height(), 1);
        EXPECT_NEAR(credit.width(), c.creditSize.width(), 1);
        EXPECT_NEAR(credit.height(), c.creditSize.height(), 1);
        EXPECT_LE(debit.bottom(), 720);
        EXPECT_EQ(printer.page(), 2);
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
    // A row has four fills of one colour, one for each column, so every fourth fill stands for a
    // row.
    for (int i = 0; i < sheet.fills.size(); i += 4)
        rowColours << sheet.fills.at(i).colour;
    // Every second row is darkened by what the stripe colour lacks to white, 255 - 235 = 20 per
    // channel, so the credit tint (200, 255, 200) becomes (180, 235, 180). Rows with equal debit
    // and credit, or with neither, get no tint: the third stays white and the fourth shows the
    // bare stripe.
    EXPECT_EQ(rowColours, QList<QColor>({QColor(255, 200, 200), QColor(180, 235, 180),
                                         QColor(255, 255, 255), QColor(235, 235, 235)}));
    EXPECT_TRUE(sheet.images.isEmpty());
}

TEST_F(StatisticsPrintingTest, CategoryPageInFrontPrintsTheCategoriesAndBothCharts)
{
    WStatResult *window = open(*host);
    settle(); // the charts' legends are laid out from the event loop
    window->activateWindow();
    // The print command acts on the window in front, so the window is activated and the menus are
    // brought up to date before the action is triggered.
    MenuBar1::instance().updateMenus();
    MenuBar1::FilePrint()->trigger();
    EXPECT_EQ(printing.printerDialogs, 1);
    EXPECT_EQ(printing.printerDialogParent, window);

    const QString page = printed();
    // The amounts are the sums of smallLedger: Home has debits of 500.00 + 0.10 = 500.10, and all
    // credits together make 2,000.00 + 0.30 + 0.10 = 2,000.40.
    for (const QString &shown : {QString("Statistics - Savings.tvr"), QString("Page 1"), QString("Budgeted Debit"),
                                 QString("Food"), QString("500.10"), QString("2,000.00"), QString("2,000.40")})
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
    // Salary's category, Job, is not in the settings, so its amount is gathered under this row.
    EXPECT_TRUE(page.contains("Another Codes"));
    EXPECT_FALSE(page.contains("Budgeted Credit"));
    EXPECT_FALSE(page.contains("Transfer"));
    // Each chart is a picture of its own size.
    EXPECT_EQ(pdfImages(printing.outputPath),
              QList<QSize>({window->GraphiqueDebit()->size(), window->GraphiqueCredit()->size()}));
}

TEST_F(StatisticsPrintingTest, TheChartsArePrintedAsShownTheirLegendsNamingEveryDefaultCategoryWhole)
{
    routines::ListeCategories = routines::defaultCategories();
    // The count is taken, and the names are copied, before the empty entry is appended, so neither
    // includes it.
    routines::NbCategories = int(routines::ListeCategories.size());
    const QStringList names = routines::ListeCategories;
    routines::ListeCategories.append(QString());
    fixtures::load(*host->account(), statfixtures::debitAndCreditIn(names), 1);
    WStatResult *window = open(*host);
    settle();
    window->Print();

    const QList<QImage> printed = pdfPictures(printing.outputPath, folder.path());
    ASSERT_EQ(printed.size(), 2);
    const QImage shown[] = {rendered(window->GraphiqueDebit()), rendered(window->GraphiqueCredit())};
    for (int i = 0; i < 2; ++i) {
        QChartView *chart = i == 0 ? window->GraphiqueDebit() : window->GraphiqueCredit();
        SCOPED_TRACE(chart->objectName().toStdString());
        // The picture printed is the chart as the window shows it, and
        // far from the other chart.
        ASSERT_EQ(printed.at(i).size(), shown[i].size());
        // The limit of 3 leaves room for the JPEG loss, while the minimum of 6 for the other chart
        // shows that the two were not swapped.
        EXPECT_LT(distance(printed.at(i), shown[i]), 3.0);
        EXPECT_GT(distance(printed.at(i), shown[1 - i]), 6.0);
        // And what the chart draws there names every slice whole.
        QStringList legend = drawnTexts(chart);
        // Once the title is removed, only the legend's texts may be left, in the order of the
        // settings and none of them cut.
        legend.removeAll(chart->chart()->title());
        EXPECT_EQ(legend, names);
    }
}

TEST_F(StatisticsPrintingTest, ChartsGoToANewPageWhenTheTableEndsLow)
{
    // As many categories as end the table a few lines above the bottom of
    // the first page.
    const QPrinter sample(QPrinter::HighResolution);
    const double height = sample.pageLayout().paintRect(QPageLayout::Point).height();
    const double th = TablePrinter(QSizeF(500, height), StatisticsPrintout::font()).lineHeight();
    // With 60 lines on the page, for example, this gives 60 - 3 - 2 - 4 = 51 categories.
    const int categories = int(height / th) - 3 - 2 - 4; // page header, other and Total rows, room
    // Three categories are listed already, so three fewer are added. They go in at index 3, ahead
    // of whatever follows those three in the list.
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
    // Both pictures are on page 2: a chart is neither split nor left behind under the table.
    EXPECT_EQ(pdfImagePages(printing.outputPath), QList<int>({2, 2}));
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
        // The file is removed after each round, so the next one cannot read an old printout and
        // the check after the cancel really shows that nothing was written.
        QFile::remove(printing.outputPath);
    }
    printing.cancel = true;
    window->Print();
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    // A cancel is the user's choice, so it raises no alert.
    EXPECT_EQ(shownAlert(), QString());
}

TEST_F(StatisticsPrintingTest, APrintoutThatCannotBeWrittenIsReported)
{
    WStatResult *window = open(*host);
    // The folders on this path do not exist, so the file cannot be created. The path is changed
    // after the window is open because it matters only when printing.
    printing.outputPath = folder.filePath(QStringLiteral("missing/folder/statistics.pdf"));
    window->Print();
    EXPECT_EQ(shownAlert(), Erreurs::erreur11());
}

TEST_F(StatisticsPrintingTest, CopiesOfAPdfFileFollowOneAnotherWithTheirCharts)
{
    WStatResult *window = open(*host);
    settle();
    // Stands for the user asking for two copies in the printer dialog. In a PDF file the copies
    // become pages, each numbered from 1 again.
    printing.printerDialog = [](QPrinter &printer) { printer.setCopyCount(2); };
    window->Print();
    const QStringList pages = PdfText::pages(printing.outputPath);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains("Page 1"));
        EXPECT_TRUE(page.contains("Food"));
    }
    // Two charts in each of two copies.
    EXPECT_EQ(pdfImages(printing.outputPath).size(), 4);
}

TEST_F(StatisticsPrintingTest, ALongPrintoutShowsItsProgressAndItsCancelLeavesNoFile)
{
    // Two thousand more categories make the printout long enough for the progress to be shown.
    for (int number = 1; number <= 2000; ++number)
        routines::ListeCategories.insert(3, QStringLiteral("Extra %1").arg(number));
    routines::NbCategories = 2003;
    WStatResult *window = open(*host);
    settle();
    // The watch must exist before Print is called, as it cancels from within that call, as soon as
    // the progress appears.
    ProgressWatch progress;
    progress.whenShown = &ProgressWatch::cancel;
    window->Print();
    ASSERT_EQ(progress.shown.size(), 1);
    EXPECT_GT(progress.shown.first().maximum, 20);
    EXPECT_EQ(progress.shown.first().modality, Qt::ApplicationModal);
    EXPECT_FALSE(QFileInfo::exists(printing.outputPath));
    // Hidden files are listed too, so a partly written temporary file would also be found.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(shownAlert(), QString());
}
