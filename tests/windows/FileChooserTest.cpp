// The real save-file dialog, accepted on a file that exists, returns it
// without a question of its own: the program asks its one question about
// the name it will write (Save As may add ".tvr"), after its refusals.
#include "files/FileTypes.h"
#include "support/FileBytes.h"
#include "windows/FileChooser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

TEST(FileChooser, TheSaveDialogReturnsAnExistingFileWithoutAskingToReplaceIt)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("Savings.tvr"));
    ASSERT_TRUE(testfiles::writeFile(existing, "an account\n"));
    FileChooser::set(nullptr);

    bool shown = false;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        // A question the dialog shows runs inside accept(): answered there,
        // so that the test ends either way.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        dialog->selectFile(existing);
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = FileChooser::instance().saveFile(nullptr, QStringLiteral("Save As..."), folder.path(),
                                                            QStringLiteral("Savings.tvr"),
                                                            FileTypes::dialogFilter(QStringLiteral("Document")));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(asked);
    EXPECT_EQ(chosen, existing);
    EXPECT_EQ(testfiles::readFile(existing), "an account\n");
}
