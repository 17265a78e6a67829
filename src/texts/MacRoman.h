#pragma once

#include <QByteArray>
#include <QString>

// Mac OS Roman, which Qt does not provide: older documents and preferences
// files were written in it, and the export writes it.
namespace MacRoman {

QString decode(QByteArrayView bytes);
// Characters that Mac Roman cannot hold become the replacement byte.
QByteArray encode(QStringView text, char replacement = '?');

} // namespace MacRoman
