// The table engine drawn on a recording sheet: where its texts, rules and
// fills land, which pages it draws, and when it starts a new page.
#include "RecordingSheet.h"

#include "exchange/TablePrinter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

const QString kLedgerWidths = QStringLiteral("2%,10%,8%,1*,10%,10%,10%,10%,0");
const QString kLedgerTitles =
    QStringLiteral("P\tDate\ttype\tDescription\tCategory\tDebit\tCredit\tProgressive Balance");
const QColor kGrey(179, 179, 179);

TablePrinter::Table ledgerTable()
{
    TablePrinter::Table table;
    table.columnWidths = kLedgerWidths;
    table.headerText = kLedgerTitles;
    table.columnCount = 8;
    table.firstRightAligned = 5;
    return table;
}

QFont font()
{
    return TablePrinter::printFont(QStringLiteral("Courrier"), 9);
}

// Rows "r<row>c<column>", each with its own colour, but for the pointing
// mark "X" in the first column, too narrow for more.
class NumberedRows : public TableRows
{
public:
    explicit NumberedRows(int count) : m_count(count) {}
    int count() const override { return m_count; }
    QString cell(int row, int column) const override
    {
        return column == 0 ? QStringLiteral("X") : QStringLiteral("r%1c%2").arg(row).arg(column);
    }
    QColor background(int row) const override { return QColor(200, 100 + row % 100, 50); }

private:
    int m_count;
};

// The line height of the print font on a 72-dpi page.
double lineHeight()
{
    return TablePrinter(QSizeF(560, 800), font()).lineHeight();
}

// Prints a ledger-like table of that many rows: page header, table header,
// rows.
void printTable(TablePrinter &printer, int rows, const TablePrinter::Table &table = ledgerTable())
{
    printer.setTitle(QStringLiteral("Savings.tvr"));
    printer.setDate(QStringLiteral("2/15/25"));
    printer.setTable(table);
    printer.printPageHeader();
    printer.printTableHeader();
    printer.printRows(NumberedRows(rows));
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// The width of a text as drawn, in the type it was drawn in.
double drawnWidth(const RecordingSheet::Text &text, const QPaintDevice &sheet)
{
    QFont drawn = font();
    drawn.setBold(text.bold);
    drawn.setPointSizeF(text.pointSize);
    return QFontMetricsF(drawn, &sheet).horizontalAdvance(text.text) * 72 / sheet.logicalDpiX();
}

QList<RecordingSheet::Line> linesOf(const RecordingSheet &sheet, const QColor &colour)
{
    QList<RecordingSheet::Line> result;
    std::copy_if(sheet.lines.begin(), sheet.lines.end(), std::back_inserter(result),
                 [&](const RecordingSheet::Line &line) { return line.colour == colour; });
    return result;
}

} // namespace

TEST(TableColumns, WidthsComeFromTheirTextAndThePageWidth)
{
    struct Case
    {
        const char *widths;
        int columns;
        double pageWidth;
        QList<int> expected;
    };
    const Case cases[] = {
        // The ledger: the star column takes what the others leave, less 25.
        {"2%,10%,8%,1*,10%,10%,10%,10%,0", 8, 560, {11, 56, 44, 200, 56, 56, 56, 56}},
        {"2%,10%,8%,1*,10%,10%,10%,10%", 8, 560, {11, 56, 44, 200, 56, 56, 56, 56}},
        // Two star columns each take the whole remainder.
        {"10%,1*,1*", 3, 500, {50, 425, 425}},
        // Missing fields, empty ones and zeros are star columns too.
        {"100,0,,", 4, 300, {100, 175, 175, 175}},
        {"100", 2, 300, {100, 175}},
        // Plain numbers are points, their fraction dropped; text reads as 0.
        {"50.9,abc,10%", 3, 400, {50, 285, 40}},
        // The statistics' lists and the detail list, a blank before a share.
        {"1*,15%,15%,15%", 4, 540, {272, 81, 81, 81}},
        {"1*,10%,15%, 15%", 4, 540, {299, 54, 81, 81}},
        {"2%,10%,9%,1*,11%,11%,11%", 7, 540, {10, 54, 48, 226, 59, 59, 59}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TablePrinter::columnWidths(QString::fromLatin1(c.widths), c.columns, c.pageWidth), c.expected)
            << c.widths << " at " << c.pageWidth;
}

TEST(TablePrinter, PageHeaderCentresTheBoldTitleAndEndsThePageNumberAtTheRightMargin)
{
    RecordingSheet sheet(QSizeF(560, 400));
    TablePrinter printer(sheet, font());
    printer.setTitle(QStringLiteral("Savings.tvr"));
    printer.setDate(QStringLiteral("2/15/25"));
    printer.printPageHeader();
    ASSERT_TRUE(printer.finish());

    const double th = printer.lineHeight();
    EXPECT_EQ(printer.line(), 3);
    EXPECT_FALSE(printer.bold());

    const RecordingSheet::Text *title = sheet.find(QStringLiteral("Savings.tvr"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->bold);
    // Centred by its width in plain type, whole points.
    const int plainWidth = int(printer.textWidth(title->text));
    EXPECT_TRUE(near(title->at.x(), (560 - plainWidth) / 2.0)) << title->at.x();
    EXPECT_TRUE(near(title->at.y(), th));

    const RecordingSheet::Text *date = sheet.find(QStringLiteral("2/15/25"));
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->bold);
    EXPECT_TRUE(near(date->at.x(), 15));

    const RecordingSheet::Text *number = sheet.find(QStringLiteral("Page 1"));
    ASSERT_TRUE(number);
    const int numberWidth = int(printer.textWidth(number->text));
    EXPECT_TRUE(near(number->at.x(), 560 - numberWidth - 10)) << number->at.x();
    EXPECT_EQ(number->colour, QColor(Qt::black));
}

TEST(TablePrinter, TableHeaderBoxesEachTitleAtTheColumnEdges)
{
    // At a printer's resolution, where type comes in fine sizes.
    RecordingSheet sheet(QSizeF(560, 400), 1200);
    TablePrinter printer(sheet, font());
    printer.setTable(ledgerTable());
    printer.setLine(5);
    printer.printTableHeader();
    ASSERT_TRUE(printer.finish());

    const double th = printer.lineHeight();
    EXPECT_EQ(printer.line(), 6);
    EXPECT_EQ(printer.penSize(), 1);

    const double top = 4 * th + 2;
    const double bottom = 5 * th + 2;
    QList<double> verticals;
    for (const RecordingSheet::Line &rule : sheet.lines) {
        EXPECT_NEAR(rule.width, 2, 0.01);
        if (rule.line.x1() == rule.line.x2()) {
            EXPECT_TRUE(near(rule.line.y1(), top) && near(rule.line.y2(), bottom));
            verticals.append(std::round(rule.line.x1() * 100) / 100);
        }
    }
    ASSERT_EQ(verticals, (QList<double>{15, 26, 82, 126, 326, 382, 438, 494, 550}));
    // A top and a bottom rule over every column.
    EXPECT_EQ(sheet.lines.size(), 9 + 2 * 8);

    // Each title whole, centred inside its box clear of the rules: those
    // that fit in the print size, the running balance's (wider than its 56
    // points) in a type small enough to fit.
    const QStringList titles = kLedgerTitles.split(u'\t');
    ASSERT_EQ(titles.size(), 8);
    EXPECT_EQ(sheet.textsOn(1), titles);
    for (int column = 0; column < titles.size(); ++column) {
        const RecordingSheet::Text *title = sheet.find(titles[column]);
        ASSERT_TRUE(title);
        if (column < 7)
            EXPECT_EQ(title->pointSize, 9) << column;
        else
            EXPECT_TRUE(title->pointSize < 9 && title->pointSize >= 4.5) << title->pointSize;
        const double left = verticals[column];
        const double right = verticals[column + 1];
        const double width = drawnWidth(*title, sheet);
        EXPECT_TRUE(near(title->at.x(), left + (right - left - int(width)) / 2.0)) << column;
        // Inside the rules, but for the half point that centring by whole
        // points may shift a title.
        EXPECT_GE(title->at.x(), left + 1 - 0.5) << column;
        EXPECT_LE(title->at.x() + width, right - 1 + 0.5) << column;
        EXPECT_TRUE(near(title->at.y(), 5 * th));
    }
}

TEST(TablePrinter, RowsFillTheirCellsAndAlignAmountsToTheRight)
{
    RecordingSheet sheet(QSizeF(560, 400));
    TablePrinter printer(sheet, font());
    printTable(printer, 2);
    ASSERT_TRUE(printer.finish());
    const double th = printer.lineHeight();

    // The first row on line 4, under the header on line 3.
    const QList<int> edges{15, 26, 82, 126, 326, 382, 438, 494, 550};
    ASSERT_EQ(sheet.fills.size(), 16);
    for (int row = 0; row < 2; ++row) {
        const int line = 4 + row;
        for (int column = 0; column < 8; ++column) {
            const RecordingSheet::Fill &fill = sheet.fills.at(row * 8 + column);
            EXPECT_EQ(fill.colour, NumberedRows(2).background(row));
            EXPECT_EQ(fill.rect, QRectF(edges[column] + 1, (line - 1) * th + 4, edges[column + 1] - edges[column], th));

            const QString text = NumberedRows(2).cell(row, column);
            const auto drawn = std::find_if(sheet.texts.begin(), sheet.texts.end(),
                                            [&](const RecordingSheet::Text &candidate) {
                                                return candidate.text == text && near(candidate.at.y(), line * th);
                                            });
            ASSERT_NE(drawn, sheet.texts.end()) << text.toStdString();
            EXPECT_EQ(drawn->colour, QColor(Qt::black));
            EXPECT_TRUE(near(drawn->at.y(), line * th));
            if (column < 5)
                EXPECT_TRUE(near(drawn->at.x(), edges[column] + 3));
            else
                EXPECT_TRUE(near(drawn->at.x() + printer.textWidth(text), edges[column + 1] - 3));
        }
    }
    // No rules in the rows without the grid settings.
    EXPECT_TRUE(linesOf(sheet, kGrey).isEmpty());
    EXPECT_EQ(printer.colour(), QColor(Qt::black));
}

// Cells whose text is wider than the cell, on the ledger's columns. A text
// is set in a type just small enough to fit, down to the smallest size, and
// only past it cut short with "…"; a date and an amount keep every
// character in as small a type as they need, so as not to run over the cell
// beside; the dashes and dots of a leaders row stop at the end of their
// column at the print size. A pointing mark keeps to the narrowest column
// whole, and a text that fits keeps the print size.
TEST(TablePrinter, CellsTooNarrowForTheirTextKeepItInside)
{
    const QString longName = QString(QStringLiteral("Subscription to the regional association of amateur astronomers, "
                                                    "with the yearly repairs of the club's telescope"))
                                 .left(100);
    ASSERT_EQ(longName.size(), 100);
    const QString leaders = QStringLiteral("\u2022\u2022Total") + QStringLiteral(" .").repeated(40);
    enum Expected { Print, Smaller, Smallest, Leaders };
    struct Cell
    {
        int row;
        int column;
        QString text;
        Expected expected;
        bool cut = false;
    };
    // P 15..26, Date 26..82, type 82..126, Description 126..326, Category
    // 326..382, Debit 382..438, Credit 438..494.
    const QList<Cell> cells{
        {0, 0, QStringLiteral("X"), Print},
        {0, 1, QStringLiteral("Wednesday 31 December 2025"), Smaller},
        {0, 2, QStringLiteral("Auto Transf."), Smaller},
        {0, 3, QStringLiteral("Supermarket"), Print},
        {0, 4, QStringLiteral("Household equipment"), Smaller},
        {0, 5, QStringLiteral("-1,234,567.89"), Smaller},
        {0, 6, QStringLiteral("12.00"), Print},
        {1, 4, longName, Smallest, true},
        {1, 5, QStringLiteral("-123,456,789,012.34"), Smaller},
        {2, 3, leaders, Leaders, true},
        {2, 4, longName, Leaders, true},
    };
    class WideRows : public TableRows
    {
    public:
        explicit WideRows(const QList<Cell> &cells) : m_cells(cells) {}
        int count() const override { return 3; }
        QString cell(int row, int column) const override
        {
            for (const Cell &cell : m_cells) {
                if (cell.row == row && cell.column == column)
                    return cell.text;
            }
            return QString();
        }
        QColor background(int) const override { return Qt::white; }
        bool leaders(int row) const override { return row == 2; }

    private:
        const QList<Cell> &m_cells;
    };
    RecordingSheet sheet(QSizeF(560, 400), 1200);
    TablePrinter printer(sheet, font());
    TablePrinter::Table table = ledgerTable();
    table.dateColumns = {1};
    printer.setTable(table);
    printer.printRows(WideRows(cells));
    ASSERT_TRUE(printer.finish());
    EXPECT_EQ(printer.smallestSize(), 4.5);

    const QList<double> edges{15, 26, 82, 126, 326, 382, 438, 494, 550};
    const double th = printer.lineHeight();
    for (const Cell &cell : cells) {
        SCOPED_TRACE(cell.text.toStdString());
        const auto drawn = std::find_if(sheet.texts.begin(), sheet.texts.end(), [&](const RecordingSheet::Text &text) {
            return near(text.at.y(), (cell.row + 1) * th) && text.at.x() >= edges[cell.column]
                   && text.at.x() < edges[cell.column + 1];
        });
        ASSERT_NE(drawn, sheet.texts.end());
        if (cell.cut) {
            EXPECT_TRUE(drawn->text.endsWith(QChar(0x2026))) << drawn->text.toStdString();
            EXPECT_TRUE(cell.text.startsWith(drawn->text.chopped(1)));
        } else {
            EXPECT_EQ(drawn->text, cell.text);
        }
        const double width = drawnWidth(*drawn, sheet);
        const double left = edges[cell.column];
        const double right = edges[cell.column + 1];
        if (cell.column < 5) {
            EXPECT_TRUE(near(drawn->at.x(), left + 3));
            EXPECT_LE(drawn->at.x() + width, right - 1);
            if (cell.cut) { // as much of it as fits
                EXPECT_GT(drawn->at.x() + width + 2 * (width / drawn->text.size()), right - 1);
            }
        } else {
            // Ending where the others end, clear of the cell beside.
            EXPECT_GE(drawn->at.x(), left + 3 - 0.01);
            EXPECT_NEAR(drawn->at.x() + width, right - 3, 0.01);
        }
        switch (cell.expected) {
        case Print:
        case Leaders:
            EXPECT_EQ(drawn->pointSize, 9);
            break;
        case Smaller: {
            EXPECT_LT(drawn->pointSize, 9);
            // Just small enough: it fills its room within half a character.
            const double room = right - left - (cell.column < 5 ? 4 : 6);
            EXPECT_GT(width, room - 0.5 * width / drawn->text.size());
            break;
        }
        case Smallest:
            EXPECT_EQ(drawn->pointSize, printer.smallestSize());
            break;
        }
    }
    // The dates and the amounts as small as they must be: below the
    // smallest size of a text.
    const RecordingSheet::Text *date = sheet.find(QStringLiteral("Wednesday 31 December 2025"));
    const RecordingSheet::Text *amount = sheet.find(QStringLiteral("-123,456,789,012.34"));
    const RecordingSheet::Text *name = sheet.find(QStringLiteral("Household equipment"));
    ASSERT_TRUE(date && amount && name);
    EXPECT_LT(date->pointSize, printer.smallestSize());
    EXPECT_LT(amount->pointSize, printer.smallestSize());
    EXPECT_GE(name->pointSize, printer.smallestSize());
    ASSERT_EQ(sheet.fills.size(), 3 * 8);
    EXPECT_NEAR(sheet.fills[5].rect.left(), 382 + 1, 0.01);
}

// The page title stays clear of the date and the page number, which the
// user reads as well: centred on the page while it can be, else centred
// between them, set smaller and at last cut short.
TEST(TablePrinter, APageTitleTooWideKeepsClearOfTheDateAndThePageNumber)
{
    const QString words = QStringLiteral("Subscription to the regional association of amateur astronomers ");
    const QString endless = words.repeated(4);
    enum Expected { CentredOnThePage, BetweenThem, Smaller, Cut };
    struct Case
    {
        int length;
        Expected expected;
    };
    // On a page 560 wide, "2/15/25" ends at 15 + 37.9, "Page 1" starts
    // at 518: 445 points of room once 10 are kept on either side, 82
    // characters of the print size, on a page that centres 80 at most.
    for (const Case c : {Case{11, CentredOnThePage}, Case{80, CentredOnThePage}, Case{82, BetweenThem},
                         Case{97, Smaller}, Case{200, Cut}}) {
        SCOPED_TRACE(c.length);
        const QString title = endless.left(c.length);
        RecordingSheet sheet(QSizeF(560, 400), 1200);
        TablePrinter printer(sheet, font());
        printer.setTitle(title);
        printer.setDate(QStringLiteral("2/15/25"));
        printer.printPageHeader();
        ASSERT_TRUE(printer.finish());
        EXPECT_EQ(printer.line(), 3);

        const QStringList texts = sheet.textsOn(1);
        ASSERT_EQ(texts.size(), 3);
        const RecordingSheet::Text *date = sheet.find(QStringLiteral("2/15/25"));
        const RecordingSheet::Text *number = sheet.find(QStringLiteral("Page 1"));
        const RecordingSheet::Text *printed = sheet.find(texts.first());
        ASSERT_TRUE(date && number && printed);
        EXPECT_TRUE(printed->bold);
        EXPECT_TRUE(near(printed->at.y(), printer.lineHeight()));
        // The date and the number where they always are.
        EXPECT_TRUE(near(date->at.x(), 15));
        EXPECT_TRUE(near(number->at.x(), 560 - int(printer.textWidth(number->text)) - 10));
        const double roomLeft = date->at.x() + drawnWidth(*date, sheet) + TablePrinter::kTitleClearance;
        const double roomRight = number->at.x() - TablePrinter::kTitleClearance;
        const double width = drawnWidth(*printed, sheet);
        EXPECT_GE(printed->at.x(), roomLeft - 0.01);
        EXPECT_LE(printed->at.x() + width, roomRight + 0.01);

        if (c.expected == Cut) {
            EXPECT_TRUE(printed->text.endsWith(QChar(0x2026))) << printed->text.toStdString();
            EXPECT_TRUE(title.startsWith(printed->text.chopped(1)));
            EXPECT_EQ(printed->pointSize, printer.smallestSize());
        } else {
            EXPECT_EQ(printed->text, title);
            EXPECT_EQ(printed->pointSize < 9, c.expected == Smaller) << printed->pointSize;
        }
        if (c.expected == CentredOnThePage)
            EXPECT_TRUE(near(printed->at.x(), (560 - int(printer.textWidth(title))) / 2.0));
        else
            EXPECT_NEAR(printed->at.x() - roomLeft, roomRight - printed->at.x() - width, 0.01);
    }
}

TEST(TablePrinter, GridRulesFollowTheSettings)
{
    struct Case
    {
        bool horizontal;
        bool vertical;
        int expected; // grey rules for one row of 8 columns
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 8}, Case{false, true, 9}, Case{true, true, 17}}) {
        RecordingSheet sheet(QSizeF(560, 400));
        TablePrinter printer(sheet, font());
        TablePrinter::Table table = ledgerTable();
        table.horizontalRules = c.horizontal;
        table.verticalRules = c.vertical;
        printTable(printer, 1, table);
        ASSERT_TRUE(printer.finish());
        const double th = printer.lineHeight();
        const QList<RecordingSheet::Line> grey = linesOf(sheet, kGrey);
        EXPECT_EQ(grey.size(), c.expected) << c.horizontal << c.vertical;
        for (const RecordingSheet::Line &rule : grey) {
            EXPECT_EQ(rule.width, 1);
            if (rule.line.x1() == rule.line.x2()) // at the column edges, over line 4
                EXPECT_TRUE(near(rule.line.y1(), 3 * th + 2) && near(rule.line.y2(), 4 * th + 2));
            else // under the cell
                EXPECT_TRUE(near(rule.line.y1(), 4 * th + 2) && near(rule.line.y2(), 4 * th + 2));
        }
    }
}

TEST(TablePrinter, ColumnRulingRulesEveryColumnInBlackAndClosesTheTable)
{
    RecordingSheet sheet(QSizeF(540, 400));
    TablePrinter printer(sheet, font());
    TablePrinter::Table table;
    table.columnWidths = QStringLiteral("2%,10%,9%,1*,11%,11%,11%");
    table.headerText = QStringLiteral("P\tDate\tType\tDescription\tDebit\tCredit\tAccumulation");
    table.columnCount = 7;
    table.firstRightAligned = 4;
    table.rightInset = 0;
    table.rules = TablePrinter::RowRules::Columns;
    // The grid settings play no part in this ruling.
    table.horizontalRules = true;
    table.verticalRules = true;
    printTable(printer, 2, table);
    ASSERT_TRUE(printer.finish());
    const double th = printer.lineHeight();

    EXPECT_TRUE(linesOf(sheet, kGrey).isEmpty());
    const QList<double> edges{15, 25, 79, 127, 353, 412, 471, 530};
    QList<double> headerVerticals;
    QList<double> rowVerticals;
    QList<QLineF> horizontals;
    for (const RecordingSheet::Line &rule : sheet.lines) {
        EXPECT_EQ(rule.colour, QColor(Qt::black));
        if (rule.line.x1() != rule.line.x2()) {
            if (rule.width == 1)
                horizontals.append(rule.line);
            continue;
        }
        // Header on line 3, rows on lines 4 and 5: every vertical rule 4
        // points below the line above to 4 points below its baseline.
        const double y1 = rule.line.y1();
        if (rule.width == 2) {
            EXPECT_TRUE(near(y1, 2 * th + 4) && near(rule.line.y2(), 3 * th + 4));
            headerVerticals.append(rule.line.x1());
        } else {
            EXPECT_TRUE(near(y1, 3 * th + 4) || near(y1, 4 * th + 4));
            EXPECT_TRUE(near(rule.line.y2(), y1 + th));
            rowVerticals.append(rule.line.x1());
        }
    }
    EXPECT_EQ(headerVerticals, edges);
    EXPECT_EQ(rowVerticals, edges + edges);
    // One closing rule, under the last row only, to 10 points from the edge.
    ASSERT_EQ(horizontals.size(), 1);
    EXPECT_EQ(horizontals.front(), QLineF(15, 5 * th + 4, 530, 5 * th + 4));

    // Amounts end on the column's right rule.
    const RecordingSheet::Text *debit = sheet.find(QStringLiteral("r1c4"));
    ASSERT_TRUE(debit);
    EXPECT_TRUE(near(debit->at.x() + printer.textWidth(debit->text), 412));
}

TEST(TablePrinter, RowsLeaveOutTheirLastColumnsWhenAskedWhileTheHeaderKeepsThem)
{
    RecordingSheet sheet(QSizeF(560, 400));
    TablePrinter printer(sheet, font());
    printer.setTable(ledgerTable());
    printer.printTableHeader();
    printer.printRows(NumberedRows(3), 7);
    ASSERT_TRUE(printer.finish());
    EXPECT_TRUE(sheet.find(QStringLiteral("Credit")));
    EXPECT_EQ(sheet.textsOn(1).filter(QStringLiteral("Progress")).size(), 1);
    EXPECT_TRUE(sheet.find(QStringLiteral("r2c6")));
    EXPECT_FALSE(sheet.find(QStringLiteral("r0c7")));
    EXPECT_EQ(sheet.fills.size(), 3 * 7);
}

TEST(TablePrinter, ARowMovesToANewPageOnlyWhenItsBaselineFallsBelowThePage)
{
    const double th = lineHeight();
    // Lines 4 to 10 hold rows: line 10 ends exactly at the bottom edge.
    TablePrinter fits(QSizeF(560, 10 * th), font());
    printTable(fits, 7);
    EXPECT_EQ(fits.page(), 1);
    EXPECT_EQ(fits.line(), 11);

    TablePrinter breaks(QSizeF(560, 10 * th), font());
    printTable(breaks, 8);
    EXPECT_EQ(breaks.page(), 2);
    // The eighth row went to line 4, under the repeated headers.
    EXPECT_EQ(breaks.line(), 5);

    // Every later page holds 7 rows as well.
    TablePrinter many(QSizeF(560, 10 * th), font());
    printTable(many, 7 * 30 + 1);
    EXPECT_EQ(many.page(), 31);
    EXPECT_EQ(many.line(), 5);

    // A page lower than four lines: the headers alone fill the first, then
    // every row gets a page of its own.
    TablePrinter tiny(QSizeF(560, 2 * th), font());
    printTable(tiny, 3);
    EXPECT_EQ(tiny.page(), 4);
}

TEST(TablePrinter, NewPagesRepeatThePageHeaderAndTheTableHeader)
{
    RecordingSheet sheet(QSizeF(560, 200));
    TablePrinter printer(sheet, font());
    const double th = printer.lineHeight();
    const int perPage = int(200 / th) - 3; // lines 4 .. floor(H / TH)
    printTable(printer, perPage + 1);
    ASSERT_TRUE(printer.finish());

    ASSERT_EQ(sheet.sheets, 2);
    const QStringList second = sheet.textsOn(2);
    QStringList expected{QStringLiteral("Savings.tvr"), QStringLiteral("2/15/25"), QStringLiteral("Page 2")};
    // The titles as the first page has them.
    expected += sheet.textsOn(1).mid(3, 8);
    ASSERT_EQ(expected.size(), 11);
    EXPECT_EQ(expected[3], QStringLiteral("P"));
    for (int column = 0; column < 8; ++column)
        expected.append(NumberedRows(perPage + 1).cell(perPage, column));
    EXPECT_EQ(second, expected);
    const RecordingSheet::Text *moved = sheet.find(QStringLiteral("r%1c1").arg(perPage), 2);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(near(moved->at.y(), 4 * th));
    EXPECT_TRUE(sheet.find(QStringLiteral("r%1c1").arg(perPage - 1), 1));
}

TEST(TablePrinter, DrawsOnlyThePagesOfTheRangeStartingWithTheSheetInHand)
{
    const double th = lineHeight();
    const double height = 10 * th + 0.5; // 7 rows a page
    struct Case
    {
        QPageRanges range;
        int sheets;
        QList<int> pages; // page number on each sheet
        int copies = 1;
    };
    QPageRanges twoToThree;
    twoToThree.addRange(2, 3);
    QPageRanges firstAndLast;
    firstAndLast.addPage(1);
    firstAndLast.addPage(5);
    QPageRanges beyond;
    beyond.addRange(6, 9);
    const Case cases[] = {
        {QPageRanges(), 5, {1, 2, 3, 4, 5}},
        {twoToThree, 2, {2, 3}},
        {firstAndLast, 2, {1, 5}},
        // A range past the last page starts no job.
        {beyond, 0, {}},
        // Copies made by the program: each from page 1 again, on sheets of
        // its own.
        {twoToThree, 4, {2, 3, 2, 3}, 2},
        {QPageRanges(), 10, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}, 2},
        {beyond, 0, {}, 3},
    };
    for (const Case &c : cases) {
        RecordingSheet sheet(QSizeF(560, height));
        TablePrinter printer(sheet, font(), c.range);
        printer.printCopies(c.copies, [&] { printTable(printer, 7 * 5); });
        EXPECT_EQ(printer.page(), 5);
        EXPECT_TRUE(printer.finish());
        EXPECT_EQ(sheet.sheets, c.sheets) << c.range.toString().toStdString();
        for (int index = 0; index < c.pages.size(); ++index) {
            const int page = c.pages[index];
            const QStringList drawn = sheet.textsOn(index + 1);
            EXPECT_TRUE(drawn.contains(QStringLiteral("Page %1").arg(page)));
            EXPECT_EQ(drawn.count(QStringLiteral("Savings.tvr")), 1);
            const RecordingSheet::Text *title = sheet.find(QStringLiteral("Savings.tvr"), index + 1);
            EXPECT_TRUE(title && title->bold);
            // Row numbers of that page, and no other.
            const int firstRow = (page - 1) * 7;
            EXPECT_TRUE(drawn.contains(QStringLiteral("r%1c1").arg(firstRow)));
            EXPECT_TRUE(drawn.contains(QStringLiteral("r%1c7").arg(firstRow + 6)));
            EXPECT_FALSE(drawn.contains(QStringLiteral("r%1c1").arg(firstRow + 7)));
        }
    }
}

// The page-start call is where a long printout shows its progress and hears
// its Cancel: it comes for printed pages only, and once answered false no
// more is drawn, no more row is read, no copy is begun.
TEST(TablePrinter, APrintoutStoppedAtAPageStartDrawsAndReadsNothingMore)
{
    const double th = lineHeight();
    const double height = 10 * th + 0.5; // 7 rows a page
    class CountedRows : public NumberedRows
    {
    public:
        using NumberedRows::NumberedRows;
        QString cell(int row, int column) const override
        {
            lastRead = std::max(lastRead, row);
            return NumberedRows::cell(row, column);
        }
        mutable int lastRead = -1;
    };
    QPageRanges twoToFive;
    twoToFive.addRange(2, 5);
    RecordingSheet sheet(QSizeF(560, height));
    TablePrinter printer(sheet, font(), twoToFive);
    QList<int> started;
    printer.setPageStarted([&] {
        started << printer.page();
        return started.size() < 2;
    });
    const CountedRows rows(7 * 50);
    printer.printCopies(3, [&] {
        printer.setTitle(QStringLiteral("Savings.tvr"));
        printer.setTable(ledgerTable());
        printer.printPageHeader();
        printer.printTableHeader();
        printer.printRows(rows);
    });
    EXPECT_TRUE(printer.finish());
    EXPECT_TRUE(printer.stopped());
    EXPECT_EQ(started, (QList<int>{2, 3}));
    // Page 2 only, on one sheet; rows of page 3 on were never read.
    EXPECT_EQ(sheet.sheets, 1);
    EXPECT_TRUE(sheet.textsOn(1).contains(QStringLiteral("Page 2")));
    EXPECT_EQ(rows.lastRead, 2 * 7 - 1);
    EXPECT_EQ(printer.page(), 3);
}

// A picture of 100 x 50 units: a red ground and a text at (10, 20).
QPicture chartPicture()
{
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRectF(0, 0, 100, 50), Qt::red);
    painter.setFont(font());
    painter.drawText(QPointF(10, 20), QStringLiteral("Legend"));
    return picture;
}

TEST(TablePrinter, CallersDrawTheirOwnBlocksOnPrintedPagesOnly)
{
    QPageRanges second;
    second.addPage(2);
    RecordingSheet sheet(QSizeF(560, 400));
    TablePrinter printer(sheet, font(), second);
    const QPicture chart = chartPicture();
    printer.drawPicture(QRectF(15, 40, 250, 125), chart, QSizeF(100, 50));
    printer.drawText(QStringLiteral("hidden"), 15, 40);
    EXPECT_FALSE(printer.isPrinted());
    EXPECT_EQ(sheet.sheets, 0);
    EXPECT_TRUE(sheet.fills.isEmpty());

    // On a printed page the picture is scaled into its place, its texts
    // kept as texts; nothing else drawn after it is scaled.
    printer.breakPage();
    printer.drawPicture(QRectF(15, 40, 250, 125), chart, QSizeF(100, 50));
    printer.drawText(QStringLiteral("after"), 15, 200);
    ASSERT_TRUE(printer.finish());
    ASSERT_EQ(sheet.fills.size(), 1);
    EXPECT_EQ(sheet.fills.first().rect, QRectF(15, 40, 250, 125));
    const RecordingSheet::Text *legend = sheet.find(QStringLiteral("Legend"));
    ASSERT_TRUE(legend);
    // A picture's text comes back to its baseline within a unit of it.
    EXPECT_NEAR(legend->at.x(), 15 + 25, 0.01);
    EXPECT_NEAR(legend->at.y(), 40 + 50, 1);
    const RecordingSheet::Text *after = sheet.find(QStringLiteral("after"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at, QPointF(15, 200));
}

// On paper of any resolution a picture fills its place, and what it holds
// beyond its own size stays off the page.
TEST(TablePrinter, APictureIsDrawnInItsPlaceAndNoFurther)
{
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRectF(0, 0, 100, 50), Qt::blue);
        painter.fillRect(QRectF(100, 0, 100, 50), Qt::red);
    }
    for (const int resolution : {72, 1200}) {
        SCOPED_TRACE(resolution);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chart.pdf"));
        {
            QPdfWriter writer(path);
            writer.setResolution(resolution);
            writer.setPageLayout(QPageLayout(QPageSize(QSizeF(560, 400), QPageSize::Point), QPageLayout::Portrait,
                                             QMarginsF(), QPageLayout::Point));
            TablePrinter printer(writer, font());
            printer.drawPicture(QRectF(15, 40, 250, 125), picture, QSizeF(100, 50));
            ASSERT_TRUE(printer.finish());
        }
        const QString prefix = folder.filePath(QStringLiteral("page"));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                       QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                       path, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_EQ(page.size(), QSize(560, 400));
        for (const QPoint inside : {QPoint(17, 42), QPoint(140, 100), QPoint(262, 162)})
            EXPECT_EQ(page.pixelColor(inside), QColor(Qt::blue)) << inside.x() << "," << inside.y();
        for (const QPoint outside : {QPoint(268, 100), QPoint(400, 100), QPoint(140, 168)})
            EXPECT_EQ(page.pixelColor(outside), QColor(Qt::white)) << outside.x() << "," << outside.y();
    }
}

TEST(TablePrinter, FinishReportsADeviceThatCannotBeWritten)
{
    QTemporaryDir folder;
    QPdfWriter writer(folder.filePath(QStringLiteral("missing/folder/out.pdf")));
    TablePrinter printer(writer, font());
    printTable(printer, 3);
    EXPECT_FALSE(printer.finish());
}

TEST(TablePrinter, WorksInPointsOnADeviceOfAnyResolution)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fine.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(560, 400), QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    TablePrinter printer(writer, font());
    EXPECT_EQ(printer.pageWidth(), 560);
    EXPECT_EQ(printer.pageHeight(), 400);
    EXPECT_TRUE(near(printer.lineHeight(), lineHeight()) || std::abs(printer.lineHeight() - lineHeight()) < 1.5);
    printTable(printer, 3);
    EXPECT_TRUE(printer.finish());
    EXPECT_GT(QFileInfo(path).size(), 0);
}
