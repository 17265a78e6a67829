#pragma once

#include <QFont>
#include <QPageRanges>
#include <QString>

class DetailModel;
class QPagedPaintDevice;
class TablePrinter;

// The statistics detail list on paper: the page header with the window's
// title, the column titles, and every row of the list as it is sorted, the
// separator and Total rows included. The columns are always ruled, whatever
// the grid settings, and each row is tinted by its debit and credit (the
// second, fourth... row striped, counting on across page breaks).
class DetailPrintout
{
public:
    DetailPrintout(const DetailModel &rows, const QString &title);

    static QFont font();

    // Prints through a printer that stands at page 1, line 1.
    void print(TablePrinter &printer) const;
    // Prints onto the device, only the pages of the range (empty: all), that
    // many copies; false when the device could not be painted on or written.
    bool print(QPagedPaintDevice &device, const QPageRanges &range, int copies = 1) const;

private:
    const DetailModel &m_rows;
    QString m_title;
};
