#pragma once

#include "ledger/LedgerFixtures.h"
#include "support/FileBytes.h"

#include <QByteArray>
#include <QFile>
#include <QItemSelection>
#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

using testfiles::readFile;
using testfiles::writeFile;

// A ledger described in a file: one row per line, its cells mark, date,
// type, description, category, debit and credit (display form) joined by
// TABs, in UTF-8.
inline std::vector<LedgerCells> rowsOf(const QString &path)
{
    std::vector<LedgerCells> rows;
    const QStringList lines = QString::fromUtf8(readFile(path)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList cells = line.split(u'\t');
        LedgerCells row;
        for (int column = 0; column < 7; ++column)
            row[size_t(column)] = cells.value(column);
        rows.push_back(row);
    }
    return rows;
}

// Cells 0 to 7 of every row, joined by " | ", one text per row.
inline QStringList shownRows(const Account &account)
{
    QStringList texts;
    const LedgerModel &ledger = *account.ledger();
    for (int row = 0; row < ledger.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column <= LedgerColumn::Balance; ++column)
            cells << ledger.cell(row, column);
        texts << cells.join(QStringLiteral(" | "));
    }
    return texts;
}

inline QItemSelection selectionOf(const QAbstractItemModel &model, const QList<int> &rows)
{
    QItemSelection selection;
    for (const int row : rows)
        selection.select(model.index(row, 0), model.index(row, 0));
    return selection;
}

} // namespace exchange
