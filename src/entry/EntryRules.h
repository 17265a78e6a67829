#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The rules of the entry window that need no window.
namespace EntryRules {

// The value of a date field: its leading number, truncated toward zero; a
// text that does not begin with a number is 0.
int fieldValue(const QString &text);

// year * 100 + month of the month and year fields: the month of the fields
// compared with the month of the last automatic writing.
qint64 monthKey(const QString &mois, const QString &annee);

// A cheque number written with at least seven digits ("0000042").
QString chequeNumber(double value);

// The value of a cheque-number text: its leading number, "." as the decimal
// point, 0 when the text does not begin with a number.
double chequeValue(const QString &text);

// A preset description of the settings, its amounts in display notation
// (empty for none).
struct Preset
{
    QString description;
    QString category;
    QString type;
    QString debit;
    QString credit;
};

// The description shown for a preset record (the text before its first TAB).
QString presetDescription(const QString &record);

// The preset behind a row of the preset menu. The menu is filled once, while
// the preferences may change the presets later: the entry at the same index
// is taken when it still bears the row's description, else the first entry
// that does; none when no preset in use bears it.
std::optional<Preset> presetForRow(int row, const QString &rowText, const QStringList &records,
                                   int count);

} // namespace EntryRules
