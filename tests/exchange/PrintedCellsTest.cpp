// Texts too long for their column, printed into PDF files and read back word
// by word with their places: the statistics, the detail and the ledger keep
// every text inside its column and the table's frame, set smaller and at
// last cut short with "…", and print their amounts whole. An ordinary
// account prints every date, name and column title whole on the papers of
// every day.
#include "PdfText.h"
#include "RecordingSheet.h"

#include "ledger/LedgerFixtures.h"

#include "budget/DetailModel.h"
#include "budget/DetailPrintout.h"
#include "budget/StatDetail.h"
#include "document/AccountDocument.h"
#include "exchange/LedgerPrintout.h"
#include "windows/PrintService.h"
#include "exchange/TablePrinter.h"
#include "ledger/Account.h"
#include "settings/SettingsStore.h"
#include "statistics/StatResultModel.h"
#include "statistics/StatisticsPrintout.h"
#include "texts/TextTable.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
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
    const QString name100 = nameOf(100);
    ASSERT_EQ(name98.size(), 98);
    ASSERT_EQ(name109.size(), 109);
    ASSERT_EQ(name100.size(), 100);

    // One ledger for the detail and the ledger printouts: the two names as
    // descriptions, a name of 100 characters as a category, the huge amount
    // as a debit.
    Account account;
    fixtures::load(account,
                   {{QStringLiteral(" "), QStringLiteral("01/03/2025"), QStringLiteral("CB"), name98,
                     QStringLiteral("Food"), kHugeAmount, QString(), QString(), QString()},
                    {QStringLiteral(" "), QStringLiteral("02/03/2025"), QStringLiteral("CB"), name109, name100,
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
                // of the fixed-pitch type at the print size, less a few (the
                // smaller type shows more of it).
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

namespace {

// The page set-up of that paper with the printer's default margins.
QPageLayout paper(QPageSize::PageSizeId id)
{
    QPrinter printer;
    printer.setPageSize(QPageSize(id));
    return printer.pageLayout();
}

// Words of one page that share a line and overlap: each pair as a text.
QStringList overlapping(const QList<PdfText::Word> &words)
{
    QStringList pairs;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfText::Word &a = words[i];
            const PdfText::Word &b = words[j];
            if (a.page != b.page)
                continue;
            // On one line: sharing most of the lower one's height.
            const double shared = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
            if (shared < 0.5 * std::min(a.box.height(), b.box.height()))
                continue;
            const double over = std::min(a.box.right(), b.box.right()) - std::max(a.box.left(), b.box.left());
            if (over > 0.05)
                pairs << a.text + QStringLiteral(" / ") + b.text;
        }
    }
    return pairs;
}

} // namespace

// At the default column widths, on A4 and on Letter with the printer's
// default margins and resolution, the ledger and the detail print every
// date, every type and category name of the settings and every column title
// whole: at the print size, or in a smaller type no smaller than the
// printout's smallest (which binds no date, but they need not go below it
// there). An ordinary account
// read back from the PDF file shows each of them, and no two words of a line
// over one another.
TEST(PrintedCells, AnOrdinaryAccountPrintsItsDatesNamesAndTitlesWhole)
{
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    FixedClock clock(QDate(2026, 2, 3));
    Clock::set(&clock);

    Account household;
    ASSERT_EQ(AccountDocument::Lecture(QStringLiteral(TALLIVOR_TEST_DATA "/household.tvr"), household).status,
              DocumentStatus::Read);
    ASSERT_EQ(household.ledger()->rowCount(), 12);
    // Every type and category of the settings, on operations over two years.
    const QStringList types{routines::nature00(), routines::nature01(), routines::nature02(), routines::nature03(),
                            routines::nature04()};
    const QStringList categories{routines::Categorie00(), routines::Categorie01(), routines::Categorie02(),
                                 routines::Categorie03(), routines::Categorie04(), routines::Categorie05(),
                                 routines::Categorie06(), routines::Categorie07(), routines::Categorie08(),
                                 routines::Categorie09(), routines::Categorie10()};
    Account defaults;
    std::vector<LedgerCells> rows;
    for (int i = 0; i < int(categories.size()); ++i) {
        const QString date = QDate(2025, 12, 20).addDays(3 * i).toString(QStringLiteral("dd/MM/yyyy"));
        rows.push_back({QStringLiteral(" "), date, types[i % types.size()], QStringLiteral("Supermarket"),
                        categories[i], QStringLiteral("1,234.56"), QString(), QString(), QString()});
    }
    fixtures::load(defaults, rows, 1);
    defaults.CalcSolde();

    struct Document
    {
        const char *name;
        const Account &account;
        // Each printout with what it must show whole, at least.
        QStringList ledgerShows;
        QStringList detailShows;
    };
    const QStringList ledgerTitles = mFenetre1::efentete().split(u'\t');
    const QStringList detailTitles = mDialogs::efenteteDetailStat().split(u'\t');
    const Document documents[] = {
        {"household", household,
         ledgerTitles + QStringList{QStringLiteral("Transfer"), QStringLiteral("Bank transfer"),
                                    QStringLiteral("Depot Count"), QStringLiteral("Refund operation")},
         detailTitles + QStringList{QStringLiteral("Transfer")}},
        {"defaults", defaults, ledgerTitles + types + categories, detailTitles + types},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Document &document : documents) {
        const LedgerModel &ledger = *document.account.ledger();
        QStringList dates;
        std::vector<int> everyRow;
        for (int row = 0; row < ledger.rowCount(); ++row) {
            dates << ledger.cell(row, LedgerColumn::Date);
            everyRow.push_back(row);
        }
        DetailModel detail;
        detail.setRows(StatDetail::build(ledger, everyRow));
        const LedgerPrintout ledgerPrintout(document.account, QStringLiteral("household.tvr"));
        const DetailPrintout detailPrintout(detail, QStringLiteral("Bank transfer - household.tvr"));
        struct Printout
        {
            const char *name;
            std::function<bool(QPagedPaintDevice &)> print;
            QStringList shows;
        };
        const Printout printouts[] = {
            {"ledger", [&](QPagedPaintDevice &device) { return ledgerPrintout.print(device, {}, 1, 9999); },
             document.ledgerShows + dates},
            {"detail", [&](QPagedPaintDevice &device) { return detailPrintout.print(device, {}); },
             document.detailShows + dates},
        };
        for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter}) {
            const QPageLayout layout = paper(id);
            for (const Printout &printout : printouts) {
                SCOPED_TRACE(std::string(document.name) + " " + printout.name + " on "
                             + layout.pageSize().name().toStdString());
                // What is drawn, in which type.
                RecordingSheet sheet(layout.paintRect(QPageLayout::Point).size(), 1200);
                ASSERT_TRUE(printout.print(sheet));
                ASSERT_EQ(sheet.sheets, 1);
                const double smallest = TablePrinter::kSmallestShare * 9;
                for (const RecordingSheet::Text &text : sheet.texts) {
                    EXPECT_FALSE(text.text.endsWith(QChar(0x2026))) << text.text.toStdString();
                    EXPECT_GE(text.pointSize, smallest) << text.text.toStdString();
                }
                for (const QString &shown : printout.shows)
                    EXPECT_TRUE(sheet.find(shown)) << shown.toStdString();

                // Read back from the PDF file a printer makes.
                const QString path = folder.filePath(QStringLiteral("%1 %2 %3.pdf")
                                                         .arg(QString::fromLatin1(document.name),
                                                              QString::fromLatin1(printout.name))
                                                         .arg(int(id)));
                {
                    const std::unique_ptr<QPrinter> printer = PrintService::pdfPrinter(path, layout);
                    ASSERT_TRUE(printout.print(*printer));
                }
                const QStringList pages = PdfText::pages(path);
                ASSERT_EQ(pages.size(), 1);
                for (const QString &shown : printout.shows)
                    EXPECT_TRUE(pages.front().contains(shown)) << shown.toStdString();
                const QList<PdfText::Word> words = PdfText::words(path);
                ASSERT_FALSE(words.isEmpty());
                EXPECT_EQ(overlapping(words), QStringList());
            }
        }
    }
    Clock::set(nullptr);
    routines::resetSettingsToLoadValues();
}
