#pragma once

#include "account/Account.h"
#include "app/SettingsStore.h"
#include "document/DocumentReader.h"
#include "foundations/Clock.h"
#include "foundations/SoundOutput.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fixtures {

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lines of a document, for messages that show where two differ.
inline QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(e.value(i)));
    }
    return QString();
}

// A fixed day (15 March 2025), an available area of 1440 x 875 at (0, 25),
// a recording sound output, the settings of program start plus a short
// category list.
class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        routines::resetSettingsToLoadValues();
        routines::ListeCategories = {QStringLiteral("Ordinary spent"), QStringLiteral("Cash"),
                                     QStringLiteral("Car"), QStringLiteral("Food"),
                                     QStringLiteral("Salary"), QString()};
        routines::NbCategories = 5;
        Clock::set(&clock);
        SoundOutput::set(&sounds);
    }
    void TearDown() override
    {
        Clock::set(nullptr);
        SoundOutput::set(nullptr);
        routines::resetSettingsToLoadValues();
    }

    ReadContext context() const { return {clock.today(), QRect(0, 25, 1440, 875)}; }

    FixedClock clock{QDate(2025, 3, 15)};
    RecordingSoundOutput sounds;
};

} // namespace fixtures
