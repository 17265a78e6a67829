#pragma once

#include <QByteArray>

class QFile;

// Reading a plain file whole, as the readers of whole files (documents,
// imports) do: straight into one buffer of the file's size, in large pages
// when it is large, without a copy of each piece read.
namespace WholeFile {

// Reads the open file from where it stands to its end, or until more than
// limit bytes are read (a file that grew while it was read: the caller
// sees more bytes than the limit). False when a read fails.
bool read(QFile &file, qint64 limit, QByteArray &bytes);

} // namespace WholeFile
