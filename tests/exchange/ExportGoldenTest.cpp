// Each folder of data/export holds a small ledger (ledger.rows) and the
// locale it is shown in, and what the export writes of it: the whole
// ledger and the selection of its rows 2, 4 and 7, as tab-separated text,
// comma-separated text and an account document, compared byte for byte.
// Set TALLIVOR_REGENERATE_GOLDEN=1 to rewrite the expected files after a
// deliberate change, then review them byte by byte.
#include "ExchangeFixtures.h"

#include "exchange/OperationExport.h"
#include "ledger/LedgerSelection.h"
#include "numbers/Amounts.h"
#include "support/GoldenCases.h"
#include "support/LocaleGuard.h"

#include <QTemporaryDir>

namespace {

const QString kExport = QStringLiteral(TALLIVOR_TEST_DATA "/export");

class ExportGolden : public fixtures::AccountTest, public ::testing::WithParamInterface<std::string>
{
protected:
    QString folder() const { return kExport + u'/' + QString::fromStdString(GetParam()); }

    void compare(const QString &name, ExchangeFormats::Format format, const QList<int> &selected)
    {
        const LocaleGuard locale(QString::fromLatin1(exchange::readFile(folder() + "/locale")).trimmed().toLatin1());
        Account exported;
        fixtures::load(exported, exchange::rowsOf(folder() + "/ledger.rows"), 1, routines::formatCents(100000, false));
        exported.CalcSolde();
        exported.CalcSoldeBanque();
        const LedgerSelection selection(exchange::selectionOf(*exported.ledger(), selected));
        const QString path = scratch.filePath(name);
        ASSERT_TRUE(OperationExport::write(exported, path, format,
                                           OperationExport::rangeOf(*exported.ledger(), selection)));
        const QByteArray written = exchange::readFile(path);
        const QString expectedPath = folder() + u'/' + name;
        if (qEnvironmentVariableIsSet("TALLIVOR_REGENERATE_GOLDEN")) {
            ASSERT_TRUE(exchange::writeFile(expectedPath, written));
        }
        EXPECT_EQ(written, exchange::readFile(expectedPath)) << name.toStdString();
    }

    QTemporaryDir scratch;
};

TEST_P(ExportGolden, WholeLedgerInEachFormat)
{
    compare(QStringLiteral("whole.txt"), ExchangeFormats::Format::Tab, {});
    compare(QStringLiteral("whole.csv"), ExchangeFormats::Format::Comma, {});
    compare(QStringLiteral("whole.tvr"), ExchangeFormats::Format::Document, {});
}

TEST_P(ExportGolden, SelectedRowsInEachFormat)
{
    compare(QStringLiteral("selection.txt"), ExchangeFormats::Format::Tab, {1, 3, 6});
    compare(QStringLiteral("selection.csv"), ExchangeFormats::Format::Comma, {1, 3, 6});
    compare(QStringLiteral("selection.tvr"), ExchangeFormats::Format::Document, {1, 3, 6});
}

// One selected row exports the whole ledger, as no selection does.
TEST_P(ExportGolden, OneSelectedRowExportsTheWholeLedger)
{
    compare(QStringLiteral("whole.csv"), ExchangeFormats::Format::Comma, {4});
}

INSTANTIATE_TEST_SUITE_P(Ledgers, ExportGolden, ::testing::ValuesIn(golden::cases(kExport)), golden::testName);

} // namespace
