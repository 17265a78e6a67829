// The statistics on paper: laid out on a recording sheet, and printed from
// the window into PDF files read back with poppler.
#include "StatisticsWindowFixture.h"

#include "exchange/PdfText.h"
#include "exchange/RecordingSheet.h"
#include "exchange/ScriptedPrintService.h"

#include "app/MenuBar1.h"
#include "app/SettingsStore.h"
#include "exchange/TablePrinter.h"
#include "foundations/TextTable.h"
#include "statistics/StatisticsPrintout.h"

#include <QAction>
#include <QChartView>
#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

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

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The widths of the fills of the first row printed, from the left.
QList<double> firstRowWidths(const RecordingSheet &sheet)
{
    QList<double> widths;
    const double top = sheet.fills.first().rect.top();
    for (const RecordingSheet::Fill &fill : sheet.fills) {
        if (fill.rect.top() == top)
            widths << fill.rect.width();
    }
    return widths;
}

// Width and height of every picture of a PDF file (pdfimages -list).
QList<QSize> pdfImages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    QList<QSize> sizes;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        // page num type width height ...; soft masks are not pictures of their own
        if (fields.size() > 4 && fields.at(2) == QLatin1String("image"))
            sizes << QSize(fields.at(3).toInt(), fields.at(4).toInt());
    }
    return sizes;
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
    StatisticsPrintout::printCategories(printer, list, {picture(300, 200), picture(310, 200)});
    ASSERT_TRUE(printer.finish());

    const QStringList texts = sheet.textsOn(1);
    for (const char *shown : {"Statistics - Savings.tvr", "Page 1", "Category", "Real Debit", "Real Credit",
                              "Budgeted Debit", "Food", "10.30", "500.10", "510.40"})
        EXPECT_TRUE(texts.contains(shown)) << shown;
    EXPECT_FALSE(texts.contains("Budgeted Credit"));
    EXPECT_EQ(firstRowWidths(sheet), QList<double>({272, 81, 81, 81}));

    // Header on line 1, titles on line 3, rows on lines 4 to 6: the charts'
    // top edge is on line 7.
    ASSERT_EQ(sheet.images.size(), 2);
    const double th = printer.lineHeight();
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
    // Each chart is a picture of its own size.
    EXPECT_EQ(pdfImages(printing.outputPath),
              QList<QSize>({window->GraphiqueDebit()->size(), window->GraphiqueCredit()->size()}));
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
    EXPECT_EQ(shownAlert(), Erreurs::erreur11());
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
    EXPECT_EQ(pdfImages(printing.outputPath).size(), 4);
}
