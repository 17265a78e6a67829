/*
 * Drives the preferences window for the tests through real clicks and keys, and reads its lists
 * and menus back as plain texts. SetUp() restores known settings and installs the fixed clock,
 * sound recorder and scripted chooser before a test calls open(). The other fixture methods that
 * use the window need open() first. TearDown() removes the window before it takes those objects
 * away again.
 */
#include "PreferencesFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace preferencestest {

QStringList names(const ReorderableList *list)
{
    return list->rows()->firstColumn();
}

QList<QStringList> rows(const ReorderableList *list)
{
    QList<QStringList> all;
    for (int row = 0; row < list->rows()->rowCount(); ++row)
        all << list->rows()->row(row);
    return all;
}

void selectRows(ReorderableList *list, const QList<int> &rows)
{
    QItemSelectionModel *selection = list->selectionModel();
    selection->clearSelection();
    // The rows are gathered first and selected in a single call, so the list goes from no
    // selection to the full one in one step.
    QItemSelection chosen;
    for (const int row : rows) {
        const QModelIndex index = list->model()->index(row, 0);
        chosen.select(index, index);
    }
    selection->select(chosen, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // Typing replaces the selected text, but an empty text sends no keys at all, so Backspace has
    // to delete the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

void press(QAbstractButton *button)
{
    // A failed assertion leaves only this function: the click is skipped and the calling test goes
    // on.
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // A check box or radio button answers on its mark and caption only.
    const bool marked = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    const QPoint where = marked ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, where);
}

QStringList popupRows(const QComboBox *popup)
{
    QStringList texts;
    for (int row = 0; row < popup->count(); ++row)
        texts << popup->itemText(row);
    return texts;
}

QString chosen(const QComboBox *popup)
{
    // An editable combo box can hold text without a chosen row, so the index decides.
    return popup->currentIndex() < 0 ? QString() : popup->currentText();
}

void PreferencesTest::SetUp()
{
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    Clock::set(&clock);
    SoundOutput::set(&sounds);
    FileChooser::set(&chooser);
}

void PreferencesTest::TearDown()
{
    delete Preferences::existing();
    // The QPointer is null if the line above destroyed this same window, so nothing is deleted
    // twice.
    delete window.data();
    dismissAlert();
    settle();
    FileChooser::set(nullptr);
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
    routines::resetSettingsToLoadValues();
}

Preferences *PreferencesTest::open()
{
    window = Preferences::instance();
    window->activateWindow();
    settle();
    return window;
}

void PreferencesTest::showTab(int number)
{
    // Tabs are numbered from 1 here and from 0 in the tab widget.
    window->TabPanel1()->setCurrentIndex(number - 1);
    settle();
}

QStringList PreferencesTest::takeSounds()
{
    QStringList taken = sounds.lines;
    sounds.lines.clear();
    return taken;
}

} // namespace preferencestest
