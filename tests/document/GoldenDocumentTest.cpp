// Each folder of data/golden holds a document of one layout (input.tvr) and
// what the program writes after reading it (expected.tvr), compared byte
// for byte. Set TALLIVOR_REGENERATE_GOLDEN=1 to rewrite the expected files
// after a deliberate change, then review them line by line.
#include "DocumentFixtures.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "support/GoldenCases.h"

namespace {

const QString kGolden = QStringLiteral(TALLIVOR_TEST_DATA "/golden");

class GoldenDocument : public fixtures::DocumentTest, public ::testing::WithParamInterface<std::string>
{
protected:
    QString folder() const { return kGolden + u'/' + QString::fromStdString(GetParam()); }

    QByteArray readAndWrite(const QByteArray &input, DocumentStatus expectedStatus = DocumentStatus::Read)
    {
        Account account;
        const OpeningResult result = AccountDocument::fromBytes(input, account, context());
        EXPECT_EQ(result.status, expectedStatus);
        return DocumentWriter::wholeDocument(account);
    }
};

TEST_P(GoldenDocument, ReadsAndWritesTheCurrentLayout)
{
    const QByteArray input = fixtures::readFile(folder() + QStringLiteral("/input.tvr"));
    ASSERT_FALSE(input.isEmpty());
    const QByteArray written = readAndWrite(input);
    const QString expectedPath = folder() + QStringLiteral("/expected.tvr");
    if (qEnvironmentVariableIsSet("TALLIVOR_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(fixtures::writeFile(expectedPath, written));
    }
    const QByteArray expected = fixtures::readFile(expectedPath);
    EXPECT_EQ(written, expected) << fixtures::firstDifference(written, expected).toStdString();
}

// Once saved, opening and saving again changes nothing. (Places, sizes and
// splitters of windows are read as kept.)
TEST_P(GoldenDocument, SavedDocumentOpensAndSavesUnchanged)
{
    const QByteArray expected = fixtures::readFile(folder() + QStringLiteral("/expected.tvr"));
    ASSERT_FALSE(expected.isEmpty());
    const QByteArray saved = readAndWrite(expected);
    const QByteArray again = readAndWrite(saved);
    EXPECT_EQ(again, saved) << fixtures::firstDifference(again, saved).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldenDocument, ::testing::ValuesIn(golden::cases(kGolden)), golden::testName);

} // namespace
