// Reading and writing a large account document, beside the floor of simply
// reading the file's bytes and splitting its lines.
#include "support/SyntheticLedger.h"

#include "account/Account.h"
#include "document/AccountDocument.h"
#include "document/DocumentFileWriter.h"
#include "document/DocumentWriter.h"

#include <QFile>

#include <map>
#include <memory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Fixture
{
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<Account> account;

    explicit Fixture(int operations)
    {
        path = folder.filePath(QStringLiteral("bench.tvr"));
        account = std::make_unique<Account>();
        SyntheticLedger::load(*account, operations);
        SyntheticLedger::addAutomaticOperations(*account);
        account->gDateAuto = 202503;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(DocumentWriter::wholeDocument(*account));
    }
};

Fixture &fixture(int operations)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &entry = fixtures[operations];
    if (!entry)
        entry = std::make_unique<Fixture>(operations);
    return *entry;
}

ReadContext benchContext()
{
    return {QDate(2025, 3, 15), QRect(0, 25, 1440, 875)};
}

void BM_ReadBytesAndSplitLines(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}

void BM_ReadDocument(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        auto account = std::make_unique<Account>();
        const OpeningResult result = AccountDocument::Lecture(f.path, *account, benchContext());
        if (result.status != DocumentStatus::Read)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(account->ledger()->rowCount());
        // Closing the account is not part of opening it.
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
}

void BM_WriteDocumentBytes(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = DocumentWriter::wholeDocument(*f.account);
        benchmark::DoNotOptimize(bytes.size());
    }
}

void BM_SaveDocument(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const QString target = f.folder.filePath(QStringLiteral("saved.tvr"));
    for (auto _ : state) {
        if (!AtomicFileWriter().write(target, DocumentWriter::wholeDocument(*f.account)))
            state.SkipWithError("not written");
    }
}

} // namespace

BENCHMARK(BM_ReadBytesAndSplitLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocumentBytes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
