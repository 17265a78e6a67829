// What a launch names on its command line, read before any application
// object exists: the documents, as absolute paths, and not the toolkit's
// own options, which the application object takes for itself.
#include "app/LaunchArguments.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryDir>

#include <vector>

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
        {"relative, absolute and with dots", {"a.tvr", "/accounts/b.tvr", "./sub/../c.tvr"},
         {here + QStringLiteral("a.tvr"), QStringLiteral("/accounts/b.tvr"), here + QStringLiteral("c.tvr")}},
        // Decoded from the file-name encoding, as the toolkit decodes them.
        {"not ASCII", {"Épargne.tvr"}, {here + QStringLiteral("Épargne.tvr")}},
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
        {"an option wanting a value, last", {"a.tvr", "-style"},
         {here + QStringLiteral("a.tvr"), here + QStringLiteral("-style")}},
        {"a value that looks like an option", {"-style", "-reverse", "a.tvr"}, {here + QStringLiteral("a.tvr")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(documentsOf(c.arguments), c.documents);
    }
    QDir::setCurrent(previous);
}
