// Texts too long for their column, printed into PDF files and read back word
// by word with their places: the statistics, the detail and the ledger keep
// every text inside its column and the table's frame, cut short with "…",
// and print their amounts whole.
#include "PdfText.h"

#include "account/LedgerFixtures.h"

#include "account/Account.h"
#include "app/SettingsStore.h"
#include "budget/DetailModel.h"
#include "budget/DetailPrintout.h"
#include "budget/StatDetail.h"
#include "exchange/LedgerPrintout.h"
#include "exchange/TablePrinter.h"
#include "foundations/TextTable.h"
#include "statistics/StatResultModel.h"
#include "statistics/StatisticsPrintout.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kSentence = QStringLiteral(
    "Subscription to the regional association of amateur astronomers, with the yearly repairs of the club's "
    "telescope and its dome");

// The first words of the sentence, that many characters of it.
QString nameOf(int length)
{
    return kSentence.left(length);
}

// An amount wider than any amount column of the three printouts.
const QString kHugeAmount = QStringLiteral("123,456,789,012.34");
const qint64 kHugeCents = 12345678901234;

// The printed words of one line of the page: those whose box is around
// that height.
QList<PdfText::Word> lineAt(const QList<PdfText::Word> &words, double y)
{
    QList<PdfText::Word> line;
    for (const PdfText::Word &word : words) {
        if (word.page == 1 && word.box.top() <= y && word.box.bottom() >= y)
            line << word;
    }
    return line;
}

} // namespace

TEST(PrintedCells, TextsKeepToTheirColumnsCutWithAnEllipsisAndAmountsPrintWhole)
{
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    FixedClock clock(QDate(2025, 3, 20));
    Clock::set(&clock);
    const QString name98 = nameOf(98);
    const QString name109 = nameOf(109);
    ASSERT_EQ(name98.size(), 98);
    ASSERT_EQ(name109.size(), 109);

    // One ledger for the detail and the ledger printouts: the two names as
    // descriptions, the longer one as a category too, the huge amount as a
    // debit.
    Account account;
    fixtures::load(account,
                   {{QStringLiteral(" "), QStringLiteral("01/03/2025"), QStringLiteral("CB"), name98,
                     QStringLiteral("Food"), kHugeAmount, QString(), QString(), QString()},
                    {QStringLiteral(" "), QStringLiteral("02/03/2025"), QStringLiteral("CB"), name109, name109,
                     QString(), QStringLiteral("12.00"), QString(), QString()}},
                   1);
    account.CalcSolde();
    DetailModel detail;
    detail.setRows(StatDetail::build(*account.ledger(), {0, 1}));

    StatResultModel statistics(StatResultModel::Layout::Category);
    statistics.setHeaderText(mFenetre1::efEnteteStat());
    Statistics::ResultRow first;
    first.name = name98;
    first.debitCents = kHugeCents;
    Statistics::ResultRow second;
    second.name = name109;
    second.creditCents = 1200;
    statistics.setRows({first, second});

    struct Case
    {
        const char *what;
        QFont font;
        std::function<void(TablePrinter &)> print;
        // Where the long texts are printed, and where the table ends.
        struct Column
        {
            double left;
            double right;
            int rows; // of long texts in it
        };
        QList<Column> columns;
        double tableRight;
    };
    // On a page of 540 by 720 points: the statistics' columns 272, 81, 81
    // and 81 wide; the detail's 10, 54, 48, 226, 59, 59, 59; the ledger's
    // 10, 54, 43, 192, 54, 54, 54, 54; all from 15.
    const Case cases[] = {
        {"statistics", StatisticsPrintout::font(),
         [&](TablePrinter &printer) { StatisticsPrintout::printCategories(printer, statistics, {}); },
         {{15, 287, 2}},
         530},
        {"detail", DetailPrintout::font(),
         [&](TablePrinter &printer) { DetailPrintout(detail, QStringLiteral("Detail")).print(printer); },
         {{127, 353, 2}},
         530},
        {"ledger", LedgerPrintout::font(),
         [&](TablePrinter &printer) {
             LedgerPrintout(account, QStringLiteral("Savings.tvr"), LedgerSelection()).print(printer, 1, 2);
         },
         {{122, 314, 2}, {314, 368, 1}},
         530},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
        {
            QPdfWriter pdf(path);
            pdf.setResolution(72);
            pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(540, 720), QPageSize::Point), QPageLayout::Portrait,
                                          QMarginsF(), QPageLayout::Point));
            TablePrinter printer(pdf, c.font);
            printer.setDate(QStringLiteral("3/20/25"));
            c.print(printer);
            ASSERT_TRUE(printer.finish());
        }
        const QList<PdfText::Word> words = PdfText::words(path);
        ASSERT_FALSE(words.isEmpty());

        // Nothing printed past the table's right edge.
        for (const PdfText::Word &word : words)
            EXPECT_LE(word.box.right(), c.tableRight + 0.5) << word.text.toStdString();

        for (const Case::Column &column : c.columns) {
            SCOPED_TRACE(column.left);
            // Each row of a long text: a line whose column starts with the
            // text's first word, whole or cut.
            int rows = 0;
            for (const PdfText::Word &start : words) {
                if (!start.text.startsWith(QStringLiteral("Subscri"))
                    || std::abs(start.box.left() - (column.left + 3)) > 0.5)
                    continue;
                ++rows;
                QStringList texts;
                for (const PdfText::Word &word : lineAt(words, start.box.center().y())) {
                    if (word.box.left() < column.left || word.box.left() >= column.right)
                        continue;
                    texts << word.text;
                    EXPECT_LE(word.box.right(), column.right + 0.5) << word.text.toStdString();
                }
                const QString printed = texts.join(u' ');
                EXPECT_TRUE(printed.endsWith(QChar(0x2026))) << printed.toStdString();
                EXPECT_TRUE(name98.startsWith(printed.chopped(1))) << printed.toStdString();
                // As much of it as fits: the column's width in characters
                // of the fixed-pitch type, less a few.
                const double characterWidth = 9 * 0.6;
                EXPECT_GE(printed.size(), int((column.right - column.left) / characterWidth) - 3)
                    << printed.toStdString();
            }
            EXPECT_EQ(rows, column.rows);
        }

        // The amount too wide for its column whole, on the page.
        const bool amountWhole = std::any_of(words.begin(), words.end(),
                                             [](const PdfText::Word &word) { return word.text == kHugeAmount; });
        EXPECT_TRUE(amountWhole);
    }
    Clock::set(nullptr);
    routines::resetSettingsToLoadValues();
}
