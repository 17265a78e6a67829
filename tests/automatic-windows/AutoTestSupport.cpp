/*
 * Gives the tests of the monthly and yearly lists a host with an account in memory, and the steps
 * to open, fill and answer their windows. A test puts rows into the host's account, opens a list
 * on it, then drives the list or its entry dialog and reads the cells back. The windows are
 * reached through static accessors and could outlive a test, so the fixture closes them both
 * before and after it.
 */
#include "AutoTestSupport.h"

#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "settings/SettingsStore.h"
#include "widgets/ErreurWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

void turnWheel(QWidget *target, int horizontal, int vertical)
{
    const QPointF at(2, 2);
    // Only the angle delta is filled; the pixel delta stays null. sendEvent delivers before it
    // returns, so the event can live on the stack.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(horizontal, vertical), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TestHost::TestHost(const QString &title)
{
    setWindowTitle(title);
    m_account.joursaisie = "14";
    m_account.moissaisie = "03";
    m_account.anneesaisie = "2024";
}

// Writes no document: the count lets a test see that a save was asked for, and the account then
// reads as unmodified.
void TestHost::Enregistre(bool)
{
    ++saves;
    m_account.setBmodif(false);
}

void TestHost::setMonthly(const QList<QStringList> &rows)
{
    m_account.FieldOpAutoMois()->setRows(rows);
}

QStringList TestHost::monthlyDays() const
{
    QStringList days;
    const AutoOperationModel *list = m_account.FieldOpAutoMois();
    for (int row = 0; row < list->rowCount(); ++row)
        days.append(list->cell(row, MonthlyList::Day));
    return days;
}

void TestHost::setYearly(const QList<QStringList> &rows)
{
    m_account.FieldOpAutoAnnee()->setRows(rows);
}

void MonthlyWindowTest::SetUp()
{
    closeAll();
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    // Comes after the reset and the defaults, so that neither can replace this list.
    routines::gSonorisation = QStringList{"Glass", "Pop", "Tink", "Basso", "Ping", "Sosumi", "---"};
    SoundOutput::set(&sounds);
    Clock::set(&clock);
}

void MonthlyWindowTest::TearDown()
{
    closeAll();
    if (ErreurWindow *alert = ErreurWindow::instance())
        alert->hide();
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
}

void MonthlyWindowTest::flushDeletes()
{
    // Objects passed to deleteLater() wait for the event loop; sending their deletion events here
    // destroys them at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Entry dialogs go before the lists, and the deferred deletions run last so that they cover
// whatever the closes queued.
void MonthlyWindowTest::closeAll()
{
    if (SaisieAutoMois *dialog = SaisieAutoMois::existing())
        dialog->close();
    if (WAutoMois *window = WAutoMois::existing())
        window->close();
    if (SaisieAutoAnnee *dialog = SaisieAutoAnnee::existing())
        dialog->close();
    if (WAutoAnnee *window = WAutoAnnee::existing())
        window->close();
    flushDeletes();
}

WAutoMois *MonthlyWindowTest::open(TestHost &host)
{
    WAutoMois *window = WAutoMois::instance();
    window->Get(&host);
    return window;
}

void MonthlyWindowTest::select(AutoListWindow *window, int row)
{
    window->selectRow(row);
}

QStringList MonthlyWindowTest::column(AutoListWindow *window, int columnNumber)
{
    QStringList cells;
    for (int row = 0; row < window->listModel()->rowCount(); ++row)
        cells.append(window->listModel()->cell(row, columnNumber));
    return cells;
}

// Does not check that the dialog closed, so it serves refused entries too; the caller judges the
// outcome.
void MonthlyWindowTest::enter(SaisieAutoMois *dialog, const QString &day, const QString &description,
                              const QString &category, const QString &debit, const QString &credit)
{
    dialog->FieldJour()->setText(day);
    dialog->FieldLibelle()->setText(description);
    dialog->MenuCategorie()->setCurrentIndex(dialog->MenuCategorie()->findText(category));
    dialog->FieldDebit()->setText(debit);
    dialog->FieldCredit()->setText(credit);
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
}

// Call this before the step that opens the dialog: a modal dialog blocks its caller, and the zero
// timer fires inside the dialog's own event loop. If events run earlier, no modal widget is found
// and the test fails there. The action is captured by copy because the parameter is gone by then.
void MonthlyWindowTest::whenModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

void MonthlyWindowTest::answerDelete(const char *button)
{
    const QString name = QString::fromLatin1(button);
    whenModal([name](QWidget *dialog) {
        auto *target = dialog->findChild<QPushButton *>(name);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
    });
}

WAutoAnnee *YearlyWindowTest::openYearly(TestHost &host)
{
    WAutoAnnee *window = WAutoAnnee::instance();
    window->Get(&host);
    return window;
}

// Selecting comes first because ModifOperation() is given no row.
SaisieAutoAnnee *YearlyWindowTest::modifyYearly(WAutoAnnee *window, int row)
{
    window->selectRow(row);
    window->ModifOperation();
    return SaisieAutoAnnee::existing();
}

void YearlyWindowTest::enterYearly(SaisieAutoAnnee *dialog, const QString &day, const QList<int> &months,
                                   const QString &description, const QString &category, const QString &debit,
                                   const QString &credit)
{
    dialog->FieldJour()->setText(day);
    // Every box is set either way, so earlier marks do not linger: months {3} checks box 3 and
    // clears the other eleven.
    for (int month = 1; month <= 12; ++month)
        dialog->monthBox(month)->setChecked(months.contains(month));
    dialog->FieldLibelle()->setText(description);
    dialog->MenuCategorie()->setCurrentIndex(dialog->MenuCategorie()->findText(category));
    dialog->FieldDebit()->setText(debit);
    dialog->FieldCredit()->setText(credit);
    QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
}
