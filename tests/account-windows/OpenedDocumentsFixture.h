#pragma once

#include "WindowFixture.h"

#include "entry-windows/EcritOpAutosDial.h"
#include "files/FileWriter.h"

#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>

namespace windowtests {

// Account windows opened on document files as the application opens them,
// beside the test's own window; all of them go at the end of the test, with
// the catch-up question they may have asked and any document writer the
// test put in place.
class OpenedDocumentsTest : public AccountWindowTest
{
protected:
    void TearDown() override
    {
        for (const QPointer<Fenetre1> &opened : std::as_const(windows))
            delete opened.data();
        if (EcritOpAutosDial *question = EcritOpAutosDial::existing())
            question->hide();
        FileWriter::set(nullptr);
        AccountWindowTest::TearDown();
    }

    // A window as the application opens a document: titled with the file's
    // name, then read.
    Fenetre1 *open(const QString &path, Fenetre1::LectureStatus expected = Fenetre1::LectureStatus::Read)
    {
        auto *opened = new Fenetre1;
        windows.append(opened);
        opened->setWindowTitle(QFileInfo(path).fileName());
        EXPECT_EQ(opened->Lecture(path), expected);
        settle();
        return opened;
    }

    // Where the test keeps its documents.
    QTemporaryDir folder;
    QList<QPointer<Fenetre1>> windows;
};

} // namespace windowtests
