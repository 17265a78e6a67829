#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace PdfText {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString info(const QString &path, const char *field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QString::fromLatin1(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

} // namespace

QStringList pages(const QString &path)
{
    QStringList result = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                             .split(u'\f');
    // Every page ends with a form feed.
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

QList<Word> words(const QString &path)
{
    QList<Word> result;
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes at = xml.attributes();
            const QPointF topLeft(at.value(QLatin1String("xMin")).toDouble(),
                                  at.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(at.value(QLatin1String("xMax")).toDouble(),
                                      at.value(QLatin1String("yMax")).toDouble());
            result.append({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return result;
}

int pageCount(const QString &path)
{
    return info(path, "Pages").toInt();
}

QSizeF pageSize(const QString &path)
{
    // "612 x 792 pts (letter)"
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+)")).match(info(path, "Page size"));
    return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
}

} // namespace PdfText
