#pragma once

#include <QByteArray>
#include <QString>

// Texts as the program's files hold them: read from the bytes of older
// files, and kept free of what would break a line- and TAB-structured file.
namespace routines {

// Texts of older files: valid UTF-8 stays as it is, anything else is read
// as Mac Roman. A leading UTF-8 byte order mark is dropped.
QString CorrigeTexte(const QByteArray &bytes);
void RemplaceVirgule2Tab(QString &text);

// A stored text never holds TAB, CR or LF: each would shift the fields or
// lines of the line- and TAB-structured files, so each becomes a blank.
QString withoutLineBreaks(const QString &text);

} // namespace routines
