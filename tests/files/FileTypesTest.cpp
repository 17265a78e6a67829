/*
 * Checks the table of file types through a registry that a test builds itself and through the
 * module's functions, whose registry outlasts a single test. A registry starts empty, is filled by
 * one initialisation and then keeps its entries at fixed addresses, so callers may hold the
 * pointers that find() and the accessors hand out. Matching a file name and building a dialog
 * filter both work from the extensions registered for each type.
 */
#include "files/FileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, RegistryIsEmptyUntilInitialisedThenHoldsTheFiveTypesInOrder)
{
    FileTypeRegistry registry;
    EXPECT_TRUE(registry.all().empty());
    // Lookups made before initialisation have to answer with nothing, a null pointer or an empty
    // filter, rather than fail.
    EXPECT_EQ(registry.find(QStringLiteral("Document")), nullptr);
    EXPECT_TRUE(registry.dialogFilter(QStringLiteral("Document")).isEmpty());

    registry.initialize();
    struct Expected
    {
        const char *name, *extensions, *macType, *macCreator, *mime;
        bool imported;
        const char *conformsTo, *identifier;
    };
    // The order counts, since the loop below compares by index. The two audio types differ only in
    // name and Mac type, so their extensions alone can't tell them apart.
    const Expected expected[] = {
        {"Document", ".tvr", "QRPd", "QRPB", "text", false, "public.text", "org.tallivor.account-document"},
        {"audio/mp3", ".mp3;.swa", "Mp3 ", "TVOD", "audio/mpeg", true, "", "public.data"},
        {"audio/MPG3", ".mp3;.swa", "MPG3", "TVOD", "audio/mpeg", true, "", "public.data"},
        {"text/csv", ".csv", "????", "????", "text/csv", true, "", "public.text"},
        {"text/tab", ".txt", "TEXT", "????", "text", true, "", "public.text"},
    };
    // Stops the test on a mismatch, because the loop would otherwise index past the end of a
    // shorter list.
    ASSERT_EQ(registry.all().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const FileType &type = registry.all()[i];
        const Expected &e = expected[i];
        EXPECT_EQ(type.name, QString::fromLatin1(e.name));
        EXPECT_EQ(type.extensions, QString::fromLatin1(e.extensions)) << e.name;
        EXPECT_EQ(type.macType, QString::fromLatin1(e.macType)) << e.name;
        EXPECT_EQ(type.macCreator, QString::fromLatin1(e.macCreator)) << e.name;
        EXPECT_EQ(type.mimeType, QString::fromLatin1(e.mime)) << e.name;
        EXPECT_EQ(type.imported, e.imported) << e.name;
        EXPECT_EQ(type.conformsTo, QString::fromLatin1(e.conformsTo)) << e.name;
        EXPECT_EQ(type.identifier, QString::fromLatin1(e.identifier)) << e.name;
    }

    // A second initialisation builds nothing more and moves nothing.
    const FileType *document = registry.find(QStringLiteral("Document"));
    registry.initialize();
    EXPECT_EQ(registry.all().size(), 5u);
    // Compares addresses, not contents: a list rebuilt with equal entries could leave earlier
    // pointers dangling.
    EXPECT_EQ(registry.find(QStringLiteral("Document")), document);
}

TEST(FileTypes, ModuleAccessorsReturnTheRegisteredTypes)
{
    FileTypes::_Initialize();
    FileTypes::_Initialize();
    ASSERT_EQ(FileTypes::pAllFileTypes().size(), 5u);
    const FileType *accessors[] = {FileTypes::DocTvr(), FileTypes::AudioMp3(), FileTypes::AudioMPG3(),
                                   FileTypes::TextCsv(), FileTypes::TextTab()};
    // The accessors must point into the list itself, in registration order; an equal copy
    // elsewhere would fail.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(accessors[i], &FileTypes::pAllFileTypes()[i]);
    EXPECT_EQ(FileTypes::DocTvr()->name, QStringLiteral("Document"));
    EXPECT_EQ(FileTypes::TextTab()->name, QStringLiteral("text/tab"));
}

TEST(FileTypes, FileNamesMatchByExtensionIgnoringCase)
{
    FileTypeRegistry registry;
    registry.initialize();
    const FileType *mp3 = registry.find(QStringLiteral("audio/mp3"));
    const FileType *mpg3 = registry.find(QStringLiteral("audio/MPG3"));
    const FileType *document = registry.find(QStringLiteral("Document"));
    // A null pointer here would crash the calls below, so the test ends first.
    ASSERT_TRUE(mp3 && mpg3 && document);
    // One audio file belongs to both audio types.
    EXPECT_TRUE(mp3->matches(QStringLiteral("/music/intro.mp3")));
    EXPECT_TRUE(mpg3->matches(QStringLiteral("/music/intro.mp3")));
    EXPECT_TRUE(mp3->matches(QStringLiteral("intro.SWA")));
    EXPECT_TRUE(document->matches(QStringLiteral("Savings.TVR")));
    // Only the end of the name counts: this one ends in ".bak".
    EXPECT_FALSE(document->matches(QStringLiteral("Savings.tvr.bak")));
    // The dot is part of the extension, so a bare "tvr" has none.
    EXPECT_FALSE(document->matches(QStringLiteral("tvr")));
}

TEST(FileTypes, TypeNamesBecomeDialogNameFilters)
{
    FileTypeRegistry registry;
    registry.initialize();
    struct Case
    {
        const char *names;
        const char *filter;
    };
    // One known name gives one entry. Several give a combined entry first, then one for each:
    // three names make four entries, joined by ";;". Each extension appears in lower and upper
    // case.
    const Case cases[] = {
        {"Document", "Document (*.tvr *.TVR)"},
        {"Document;text/tab;text/csv",
         "Document, text/tab, text/csv (*.tvr *.TVR *.txt *.TXT *.csv *.CSV);;Document (*.tvr *.TVR);;"
         "text/tab (*.txt *.TXT);;text/csv (*.csv *.CSV)"},
        {"text/tab;text/csv", "text/tab, text/csv (*.txt *.TXT *.csv *.CSV);;text/tab (*.txt *.TXT);;text/csv (*.csv *.CSV)"},
        // Two types with the same extensions need no entry for both.
        {"audio/mp3;audio/MPG3", "audio/mp3 (*.mp3 *.MP3 *.swa *.SWA);;audio/MPG3 (*.mp3 *.MP3 *.swa *.SWA)"},
        // Unknown and repeated names are left out; none known leaves the dialog unfiltered.
        {"Spreadsheet;Document;;Document", "Document (*.tvr *.TVR)"},
        {"Spreadsheet", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(registry.dialogFilter(QString::fromLatin1(c.names)), QString::fromLatin1(c.filter)) << c.names;
}

TEST(FileTypes, ModuleFilterWorksBeforeStartUpRegisteredTheTypes)
{
    // No _Initialize() comes first here: run in a process of its own, this test needs the filter
    // call itself to register the types.
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("Document")), QStringLiteral("Document (*.tvr *.TVR)"));
    EXPECT_EQ(FileTypes::pAllFileTypes().size(), 5u);
}
