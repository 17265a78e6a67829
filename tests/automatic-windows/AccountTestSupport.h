#pragma once

#include "account-windows/Fenetre1.h"
#include "app/Capplication.h"
#include "entry/ModifierKeys.h"
#include "numbers/Clock.h"
#include "sounds/SoundOutput.h"
#include "support/FileBytes.h"
#include "support/ScriptedFileChooser.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

class AutoEntryDialog;
class QLineEdit;

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using testfiles::readFile;
// Types the text into the field as the user does, replacing what it held.
void typeInto(QLineEdit *field, const QString &text);
// Fills the fields common to both entry dialogs as the user does and
// presses OK, which must accept the entry.
void confirmEntry(AutoEntryDialog *dialog, const QString &day, const QString &description, const QString &category,
                  const QString &debit, const QString &credit);

// The application with a fixed day, recorded sounds, scripted file dialogs
// and a folder for the documents; accounts are made with File > New and
// opened as the system hands documents over.
class AutoAccountTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Fenetre1 *newAccount();
    // Opens a document as the system hands it over; the window that shows it.
    Fenetre1 *openDocument(const QString &path);
    // Closes an account window, answering its question (if one comes) with
    // the button given; whether it asked.
    bool closeAccount(Fenetre1 *window, const char *answer = "NoSave");
    QString file(const QString &name) const { return folder.filePath(name); }

    // Each ledger row as its date and description.
    static QStringList ledger(const Fenetre1 *window);
    // Whether the catch-up question is up for that account.
    static bool asking(const Fenetre1 *window);

    FixedClock clock{QDate(2024, 3, 14)};
    RecordingSoundOutput sounds;
    ScriptedFileChooser chooser;
    FixedModifierKeys keys;
    QTemporaryDir folder;
    Capplication application;
    QList<QPointer<Fenetre1>> windows;
};
