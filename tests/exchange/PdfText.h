#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A PDF file read back with poppler's tools.
namespace PdfText {

// The text of each page, in order, laid out as printed (pdftotext -layout).
QStringList pages(const QString &path);
// A word as printed: its page (from 1), its text and its box in points
// from the top left of the page (pdftotext -bbox).
struct Word
{
    int page;
    QString text;
    QRectF box;
};
// Every word of the file, page by page, in reading order.
QList<Word> words(const QString &path);

// The page count and the size of the first page in points (pdfinfo).
int pageCount(const QString &path);
QSizeF pageSize(const QString &path);

} // namespace PdfText
