// Reading and writing an account document of 10,000, 100,000 and 1,000,000
// operations, beside the floor: the file's bytes read into fresh memory and
// its lines counted, which no reader of the file can do without.
#include "support/SyntheticLedger.h"

#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "files/FileWriter.h"
#include "ledger/Account.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <map>
#include <memory>
#include <unistd.h>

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
    return {QDate(2025, 3, 15)};
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// A plain read into fresh memory and a memchr count of the lines: the
// memory is taken from the system at each read, as a process of its own
// would take it (the heap would hand back pages already in use).
void BM_Floor_ReadBytesAndCountLines(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const QByteArray path = QFile::encodeName(f.path);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0) {
            state.SkipWithError("cannot open");
            break;
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        void *memory = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            ::close(fd);
            state.SkipWithError("no memory");
            break;
        }
        char *bytes = static_cast<char *>(memory);
        off_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, bytes + done, size_t(size - done));
            if (got <= 0)
                break;
            done += got;
        }
        ::close(fd);
        qint64 lines = 0;
        const char *at = bytes;
        const char *end = at + done;
        while (const void *found = std::memchr(at, '\n', size_t(end - at))) {
            ++lines;
            at = static_cast<const char *>(found) + 1;
        }
        benchmark::DoNotOptimize(lines);
        ::munmap(memory, size_t(size));
    }
}
BENCHMARK(BM_Floor_ReadBytesAndCountLines)->Apply(sizes);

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
BENCHMARK(BM_ReadDocument)->Apply(sizes);

void BM_WriteDocumentBytes(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = DocumentWriter::wholeDocument(*f.account);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_WriteDocumentBytes)->Apply(sizes);

// File > Save: the bytes, then the file written beside and put in place.
void BM_SaveDocument(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    const QString target = f.folder.filePath(QStringLiteral("saved.tvr"));
    for (auto _ : state) {
        if (!DiskFileWriter().write(target, DocumentWriter::wholeDocument(*f.account)))
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_SaveDocument)->Apply(sizes);

// An auto-save tick when nothing changed since the last save.
void BM_AutoSaveUnchanged(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    f.account->myFile = f.folder.filePath(QStringLiteral("auto.tvr"));
    AccountDocument document(*f.account);
    if (document.Enregistre(false) != AccountDocument::SaveStatus::Saved)
        state.SkipWithError("not saved");
    for (auto _ : state) {
        if (document.Enregistre(true) != AccountDocument::SaveStatus::Unchanged)
            state.SkipWithError("written again");
    }
}
BENCHMARK(BM_AutoSaveUnchanged)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
