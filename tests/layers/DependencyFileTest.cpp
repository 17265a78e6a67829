// The dependency files that compilers write, as the check of the layers
// reads them: a misread entry is either a file the check never judges or a
// file it calls gone.
#include "CompilerReads.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

TEST(LayersDependencyFile, ListsEveryFileReadAsTheCompilerWroteIt)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        QStringList files;
    };
    const QString folder = QStringLiteral("/build/src");
    const Case cases[] = {
        {"lines continued, the target left out",
         "CMakeFiles/a.dir/a.cpp.o: /src/a.cpp /usr/include/stdc-predef.h \\\n /src/a.h \\\n /src/b.h\n",
         {"/src/a.cpp", "/usr/include/stdc-predef.h", "/src/a.h", "/src/b.h"}},
        // ccache with a base folder writes paths from the folder the compiler
        // ran in; ".." stays for the kernel, which climbs from a link's target.
        {"relative paths, from the compile's folder",
         "a.o: ../../src/a.cpp ../include-roots/files/files/A.h\n",
         {"/build/src/../../src/a.cpp", "/build/src/../include-roots/files/files/A.h"}},
        {"escaped blanks, hashes and dollars",
         "a.o: /src/with\\ blank.h /src/hash\\#.h /src/cost$$.h\n",
         {"/src/with blank.h", "/src/hash#.h", "/src/cost$.h"}},
        {"a target for each header (-MP), lines ending in CR LF",
         "a.o: /src/a.cpp \\\r\n /src/a.h\r\n\r\n/src/a.h:\r\n",
         {"/src/a.cpp", "/src/a.h"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dependencyFileEntries(c.text, folder).join(u'|').toStdString(), c.files.join(u'|').toStdString())
            << c.what;
}
