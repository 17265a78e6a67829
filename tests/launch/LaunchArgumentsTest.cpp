// What a launch names on its command line, read before any application
// object exists: the documents, as absolute paths, and not the toolkit's
// own options, which the application object takes for itself.
#include "launch/LaunchArguments.h"

#include "files/FilePath.h"
#include "support/RawNames.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <vector>

#include <unistd.h>

namespace {

QStringList documentsOf(const QList<QByteArray> &arguments)
{
    std::vector<const char *> argv{"tallivor"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    return LaunchArguments::documents(int(argv.size()), argv.data());
}

} // namespace

TEST(LaunchArguments, NamesTheDocumentsFromTheLaunchFolderWithoutTheToolkitsOptions)
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const QString here = QDir::currentPath() + QLatin1Char('/');
    struct Case {
        const char *name;
        QList<QByteArray> arguments;
        QStringList documents;
    };
    const Case cases[] = {
        {"none", {}, {}},
        // Joined to the folder, nothing taken out: a ".." after a link is
        // the kernel's to resolve, where the document is opened.
        {"relative, absolute and with dots", {"a.tvr", "/accounts/b.tvr", "./link/../c.tvr", "/x/../d.tvr"},
         {here + QStringLiteral("a.tvr"), QStringLiteral("/accounts/b.tvr"), here + QStringLiteral("./link/../c.tvr"),
          QStringLiteral("/x/../d.tvr")}},
        // UTF-8, as the toolkit decodes them; a byte that is no UTF-8 is
        // kept apart, never read as U+FFFD (which names another file).
        {"not ASCII", {"Épargne.tvr"}, {here + QStringLiteral("Épargne.tvr")}},
        {"no UTF-8", {"k\xff" "e.tvr"}, {here + FilePath::fromNative("k\xff" "e.tvr")}},
        {"options with their value", {"-style", "fusion", "a.tvr", "--platform", "xcb", "-display", ":1", "b.tvr"},
         {here + QStringLiteral("a.tvr"), here + QStringLiteral("b.tvr")}},
        {"options alone or with their value joined",
         {"-reverse", "a.tvr", "--widgetcount", "-style=fusion", "-qmljsdebugger=port:1", "-nograb"},
         {here + QStringLiteral("a.tvr")}},
        // Anything the toolkit does not take is a document, whatever it
        // looks like: opening it says what became of it.
        {"other dashes", {"-x.tvr", "-", "--", "-reverse=1"},
         {here + QStringLiteral("-x.tvr"), here + QStringLiteral("-"), here + QStringLiteral("--"),
          here + QStringLiteral("-reverse=1")}},
        // A name beginning with ":" is a file, never one of the toolkit's
        // resources.
        {"names beginning with a colon", {":a.tvr", "sub/:b.tvr", "/accounts/:c.tvr", ":"},
         {here + QStringLiteral(":a.tvr"), here + QStringLiteral("sub/:b.tvr"), QStringLiteral("/accounts/:c.tvr"),
          here + QStringLiteral(":")}},
        // Last, an option that wants a value goes or stays as the toolkit
        // has it.
        {"an option wanting a value, last, that stays", {"a.tvr", "-style"},
         {here + QStringLiteral("a.tvr"), here + QStringLiteral("-style")}},
        // The X11 platform's, as its xcb plugin leaves them (Qt 6.4.2): a
        // document named "-display" is opened as one.
        {"the X11 options wanting a value, last, that stay", {"a.tvr", "-display"},
         {here + QStringLiteral("a.tvr"), here + QStringLiteral("-display")}},
        {"", {"a.tvr", "--display"}, {here + QStringLiteral("a.tvr"), here + QStringLiteral("--display")}},
        {"", {"a.tvr", "-name"}, {here + QStringLiteral("a.tvr"), here + QStringLiteral("-name")}},
        {"", {"a.tvr", "-visual"}, {here + QStringLiteral("a.tvr"), here + QStringLiteral("-visual")}},
        {"options wanting a value, last, that go", {"a.tvr", "-platform"}, {here + QStringLiteral("a.tvr")}},
        {"", {"a.tvr", "--plugin"}, {here + QStringLiteral("a.tvr")}},
        {"", {"a.tvr", "-qwindowtitle"}, {here + QStringLiteral("a.tvr")}},
        {"the obsolete options", {"-qdevel", "a.tvr", "--qdebug"}, {here + QStringLiteral("a.tvr")}},
        // Qt 6.4 takes neither.
        {"no option of the toolkit's", {"-sync", "-session=x"},
         {here + QStringLiteral("-sync"), here + QStringLiteral("-session=x")}},
        {"a value that looks like an option", {"-style", "-reverse", "a.tvr"}, {here + QStringLiteral("a.tvr")}},
        // The platform's options are taken first, then the application's:
        // -style takes what the platform's left.
        {"the platform's options first", {"-style", "-platform", "xcb", "a.tvr"}, {}},
        {"the widgets' options last", {"-stylesheet", "-reverse", "a.tvr", "b.tvr"}, {here + QStringLiteral("b.tvr")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentsOf(c.arguments), c.documents) << documentsOf(c.arguments).join(u' ').toStdString();
    }
    QDir::setCurrent(previous);
}

// A folder whose name is no UTF-8 is kept as the kernel names it: a name
// joined to it is no text, and so refused, never another folder's file.
TEST(LaunchArguments, AFolderWhoseNameIsNoUtf8KeepsItsBytes)
{
    QTemporaryDir work;
    const QByteArray folder = QFile::encodeName(work.path()) + "/k\xff" "e";
    RawNames raw;
    ASSERT_TRUE(raw.make(folder + '/'));
    const QString previous = QDir::currentPath();
    ASSERT_EQ(::chdir(folder.constData()), 0);
    const QStringList documents = documentsOf({"Acct.tvr"});
    QDir::setCurrent(previous);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_FALSE(FilePath::isText(documents.first()));
    EXPECT_EQ(FilePath::toNative(documents.first()), folder + "/Acct.tvr");
}

// A launch whose folder was removed has no folder to name: its relative
// names stay relative, for no other folder to give them a meaning.
TEST(LaunchArguments, RelativeNamesStayAsTheyAreWithoutAFolder)
{
    EXPECT_EQ(LaunchArguments::absolutePath(QStringLiteral(":a.tvr"), QString()), QStringLiteral(":a.tvr"));
    EXPECT_EQ(LaunchArguments::absolutePath(QStringLiteral("/x/../:a.tvr"), QString()),
              QStringLiteral("/x/../:a.tvr"));
    EXPECT_EQ(LaunchArguments::absolutePath(QStringLiteral(":a.tvr"), QStringLiteral("/x")),
              QStringLiteral("/x/:a.tvr"));
    EXPECT_EQ(LaunchArguments::absolutePath(QStringLiteral("a.tvr"), QStringLiteral("/")), QStringLiteral("/a.tvr"));
}
