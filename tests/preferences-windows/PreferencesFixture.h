#pragma once

#include "numbers/Clock.h"
#include "preferences-windows/Preferences.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "support/ScriptedFileChooser.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPointer>
#include <QStringList>

#include <ostream>

class QAbstractButton;
class QComboBox;
class QLineEdit;

// Failed comparisons show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace preferencestest {

// Column 0 of every row of a list of the dialog.
QStringList names(const ReorderableList *list);
// Every row of a list, all columns.
QList<QStringList> rows(const ReorderableList *list);
// Selects exactly those rows, as ctrl-clicks would; none clears.
void selectRows(ReorderableList *list, const QList<int> &rows);
// Replaces the text of a field by typing.
void typeInto(QLineEdit *field, const QString &text);
// Clicks a button as the user would: it must be enabled and shown.
void press(QAbstractButton *button);
// The rows of a pop-up menu, and its chosen one ("" for none).
QStringList popupRows(const QComboBox *popup);
QString chosen(const QComboBox *popup);

// The settings of a first run, a fixed day, recorded sounds and scripted
// file dialogs; open() shows the preferences window over them.
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Preferences *open();
    // Shows the tab of that number (1 Type ... 5 Sounding), as a click on it.
    void showTab(int number);
    // The sounds asked for since the last call.
    QStringList takeSounds();

    FixedClock clock{QDate(2025, 2, 15)};
    RecordingSoundOutput sounds;
    ScriptedFileChooser chooser;
    QPointer<Preferences> window;
};

} // namespace preferencestest
