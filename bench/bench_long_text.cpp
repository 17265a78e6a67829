// A document whose one description is hundreds of megabytes (under the
// reader's cap of the file's size), opened through the account window: it
// is damaged, and what it shows holds no text longer than the program
// keeps, so drawing, sorting and searching the ledger take what they take
// on a small ledger, and nothing crashes. Before texts had a limit, drawing
// such a row made Qt's text eliding fail with SIGSEGV.
#include "account/Account.h"
#include "account/Fenetre1.h"
#include "account/LedgerModel.h"
#include "document/AccountDocument.h"
#include "foundations/Limits.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <chrono>

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A document of the current layout: a few operations, the second with a
// description of that many bytes.
bool writeDocument(const QString &path, qint64 descriptionBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray head = "-500\t // version number\n1.00\t // sort\n2%,10%,8%,1*,10%,10%,10%,10%,0\t // widths\n"
                      "3\t // number of operations\n"
                      "X\t01/03/2025\tCB\tBakery\tFood\t4.20\t0.00\t-4.20\t1\t\n"
                      " \t02/03/2025\tCB\t";
    bool written = file.write(head) == head.size();
    const QByteArray chunk(16 * 1024 * 1024, 'w');
    for (qint64 left = descriptionBytes; written && left > 0; left -= chunk.size())
        written = file.write(chunk.constData(), std::min<qint64>(left, chunk.size())) > 0;
    const QByteArray tail = "\tFood\t1.00\t0.00\t-5.20\t1\t\n"
                            " \t03/03/2025\tCB\tGrocer\tFood\t2.00\t0.00\t-7.20\t1\t\n"
                            "0.00\t// Initial balance\n0.00\t// bank balance\n";
    return written && file.write(tail) == tail.size() && file.flush();
}

void BM_OpenDrawSortSearchHugeText(benchmark::State &state)
{
    const qint64 bytes = qint64(state.range(0)) * 1024 * 1024;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Huge.tvr"));
    if (!writeDocument(path, bytes)) {
        state.SkipWithError("the document could not be written");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto *window = new Fenetre1;
        const Fenetre1::LectureStatus status = window->Lecture(path);
        window->resize(900, 700);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            state.SkipWithError("the account window was not shown");
        settle();
        qsizetype longest = 0;
        const LedgerModel &ledger = *window->account()->ledger();
        for (int row = 0; row < ledger.rowCount(); ++row)
            longest = std::max(longest, ledger.cell(row, LedgerColumn::Description).size());
        if (status != Fenetre1::LectureStatus::Refused || longest > Limits::kMaximumInputLength)
            state.SkipWithError("the document was not taken as damaged, or kept a text past the limit");

        QHeaderView *header = window->ListOperation()->horizontalHeader();
        const QPoint description(header->sectionViewportPosition(LedgerColumn::Description)
                                     + header->sectionSize(LedgerColumn::Description) / 2,
                                 header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        settle();
        window->SearchField1()->setText(QStringLiteral("www"));
        QTest::mouseClick(window->SearchNext(), Qt::LeftButton);
        settle();
        delete window;
        settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_OpenDrawSortSearchHugeText)
    ->Arg(400)
    ->ArgName("MiB")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
