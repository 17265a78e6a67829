/*
 * Runs the application for tests with a fixed clock, recorded sounds, scripted file choices and
 * fixed modifier keys, and drives its account windows and entry dialogs much as a user would.
 * SetUp puts these four substitutes in place before a test makes a window, and TearDown takes them
 * away only once the windows are gone. Account windows made or opened share one list, from which
 * TearDown deletes them.
 */
#include "AccountTestSupport.h"

#include "automatic-windows/AutoEntryDialog.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/SaveChanges.h"
#include "entry-windows/Suppression.h"
#include "ledger/Account.h"
#include "settings/SettingsStore.h"
#include "support/WindowTestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

void confirmEntry(AutoEntryDialog *dialog, const QString &day, const QString &description, const QString &category,
                  const QString &debit, const QString &credit)
{
    typeInto(dialog->FieldJour(), day);
    // Only the day goes through key events; the other fields are set directly. For a category the
    // menu lacks, findText gives -1, which leaves nothing chosen.
    dialog->FieldLibelle()->setText(description);
    dialog->MenuCategorie()->setCurrentIndex(dialog->MenuCategorie()->findText(category));
    dialog->FieldDebit()->setText(debit);
    dialog->FieldCredit()->setText(credit);
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible()) << shownAlert().toStdString();
}

void AutoAccountTest::SetUp()
{
    useStartSettings();
    Clock::set(&clock);
    SoundOutput::set(&sounds);
    FileChooser::set(&chooser);
    ModifierKeys::set(&keys);
    QGuiApplication::clipboard()->clear();
}

void AutoAccountTest::TearDown()
{
    if (SaisieAutoMois *dialog = SaisieAutoMois::existing())
        dialog->close();
    if (WAutoMois *monthly = WAutoMois::existing())
        monthly->close();
    if (SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing())
        dialog->close();
    if (WAutoAnnee *yearly = WAutoAnnee::existing())
        yearly->close();
    // The list holds guarded pointers: a window already destroyed reads as null, and deleting null
    // does nothing, so a test may close its accounts itself.
    for (const QPointer<Fenetre1> &window : std::as_const(windows))
        delete window.data();
    if (EcritOpAutosDial *question = EcritOpAutosDial::existing())
        question->hide();
    dismissAlert();
    settle();
    QGuiApplication::clipboard()->clear();
    ModifierKeys::set(nullptr);
    FileChooser::set(nullptr);
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
    routines::resetSettingsToLoadValues();
}

Fenetre1 *AutoAccountTest::newAccount()
{
    Fenetre1 *window = application.NewDoc();
    windows.append(window);
    settle();
    return window;
}

Fenetre1 *AutoAccountTest::openDocument(const QString &path)
{
    application.Event_DocumentOpened(path);
    settle();
    Fenetre1 *window = Fenetre1::openAccountOfFile(path);
    windows.append(window);
    return window;
}

bool AutoAccountTest::closeAccount(Fenetre1 *window, const char *answer)
{
    // Set up before close(), since the question comes while the window closes; the flag is read
    // only after settle(), and stays false when no question came.
    const auto asked = answerNextQuestion(answer);
    window->close();
    settle();
    return *asked;
}

QStringList AutoAccountTest::ledger(const Fenetre1 *window)
{
    const LedgerModel *rows = window->account()->ledger();
    QStringList texts;
    for (int row = 0; row < rows->rowCount(); ++row)
        texts << rows->cell(row, LedgerColumn::Date) + u' ' + rows->cell(row, LedgerColumn::Description);
    return texts;
}

// The question is looked up without naming an account, so its being visible is not enough: its
// host must be this window too.
bool AutoAccountTest::asking(const Fenetre1 *window)
{
    EcritOpAutosDial *question = EcritOpAutosDial::existing();
    return question && question->isVisible() && question->host() == window;
}
