#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// A PDF file read back with poppler's tools.
namespace PdfText {

// The text of each page, in order, laid out as printed (pdftotext -layout).
QStringList pages(const QString &path);
// The page count and the size of the first page in points (pdfinfo).
int pageCount(const QString &path);
QSizeF pageSize(const QString &path);

} // namespace PdfText
