// A document whose one description is hundreds of megabytes (under the
// reader's cap of the file's size), as the program writes it, opened
// through the account window: it is read whole, and the ledger draws,
// sorts, searches, opens that row in the entry window, prints a page to PDF
// and closes. Drawing, eliding and measuring only ever take the beginning
// of the text that is shown, so each step costs what it costs on a small
// ledger besides the passes over the text itself (reading, sorting keys,
// search); before that, drawing such a row made Qt's text layout fail with
// SIGSEGV.
//
// Counters: the largest memory the process held (peak_rss_MiB) and that
// peak over the document's size (rss_per_file_byte).
#include "account-windows/Fenetre1.h"
#include "document/DocumentWriter.h"
#include "entry-windows/wSaisie.h"
#include "exchange/LedgerPrintout.h"
#include "ledger/Account.h"
#include "ledger/LedgerModel.h"
#include "texts/ShownText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPushButton>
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

// A line of /proc/self/status, in bytes.
qint64 status(const char *name)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

const QByteArray kMarker = QByteArrayLiteral("Marker-of-the-long-description");

// The document the program writes for three operations, the second's
// description then made that many bytes long.
bool writeDocument(const QString &path, qint64 descriptionBytes)
{
    Account account;
    account.setTriListOperation(1);
    account.setSoldeInit(QStringLiteral("0.00"));
    account.ledger()->setRows(
        {{QStringLiteral("X"), QStringLiteral("01/03/2025"), QStringLiteral("Card"), QStringLiteral("Bakery"),
          QStringLiteral("Cash"), QStringLiteral("4.20"), QString(), QString(), QStringLiteral("1")},
         {QStringLiteral(" "), QStringLiteral("02/03/2025"), QStringLiteral("Card"), QString::fromLatin1(kMarker),
          QStringLiteral("Cash"), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1")},
         {QStringLiteral(" "), QStringLiteral("03/03/2025"), QStringLiteral("Card"), QStringLiteral("Grocer"),
          QStringLiteral("Cash"), QStringLiteral("2.00"), QString(), QString(), QStringLiteral("1")}});
    account.CalcSolde();
    account.CalcSoldeBanque();
    const QByteArray document = DocumentWriter::wholeDocument(account);
    const qsizetype at = document.indexOf(kMarker);
    if (at < 0)
        return false;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written = file.write(document.first(at)) == at;
    const QByteArray chunk(16 * 1024 * 1024, 'w');
    for (qint64 left = descriptionBytes; written && left > 0; left -= chunk.size())
        written = file.write(chunk.constData(), std::min<qint64>(left, chunk.size())) > 0;
    const QByteArray tail = document.sliced(at + kMarker.size());
    return written && file.write(tail) == tail.size() && file.flush();
}

int longestRow(const LedgerModel &ledger, qsizetype *length)
{
    int longest = -1;
    *length = 0;
    for (int row = 0; row < ledger.rowCount(); ++row) {
        const qsizetype size = ledger.cell(row, LedgerColumn::Description).size();
        if (size > *length) {
            *length = size;
            longest = row;
        }
    }
    return longest;
}

void BM_OpenDrawSortSearchModifyPrintHugeText(benchmark::State &state)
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
        window->setWindowTitle(QFileInfo(path).fileName());
        const Fenetre1::LectureStatus status = window->Lecture(path);
        window->resize(900, 700);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            state.SkipWithError("the account window was not shown");
        settle();
        // Drawn whole, not only what the platform exposed.
        window->grab();
        qsizetype longest = 0;
        LedgerModel &ledger = *window->account()->ledger();
        longestRow(ledger, &longest);
        if (status != Fenetre1::LectureStatus::Read || longest != bytes)
            state.SkipWithError("the document was not read whole");

        // Sorted on the description, searched.
        QHeaderView *header = window->ListOperation()->horizontalHeader();
        const QPoint description(header->sectionViewportPosition(LedgerColumn::Description)
                                     + header->sectionSize(LedgerColumn::Description) / 2,
                                 header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        settle();
        window->SearchField1()->setText(QStringLiteral("www"));
        QTest::mouseClick(window->SearchNext(), Qt::LeftButton);
        settle();
        window->grab();

        // The row in the entry window: its beginning, read-only.
        window->selectLedgerRow(longestRow(ledger, &longest));
        QTest::mouseClick(window->ButtonModif(), Qt::LeftButton);
        settle();
        auto *entry = qobject_cast<wSaisie *>(window->myWsaisie.data());
        if (!entry || entry->descriptionText().size() != bytes
            || entry->FieldLibelle()->lineEdit()->text().size() > ShownText::kLength
            || !entry->FieldLibelle()->lineEdit()->isReadOnly())
            state.SkipWithError("the entry window does not hold the row's description");
        if (entry) {
            entry->grab();
            entry->close();
            settle();
        }

        // One page to PDF.
        {
            QPdfWriter pdf(folder.filePath(QStringLiteral("Huge.pdf")));
            QPageRanges firstPage;
            firstPage.addPage(1);
            if (!LedgerPrintout(*window->account(), window->windowTitle()).print(pdf, firstPage, 1, ledger.rowCount()))
                state.SkipWithError("the page could not be printed");
        }

        delete window;
        settle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const qint64 peak = status("VmHWM:");
    const qint64 fileSize = QFileInfo(path).size();
    state.counters["peak_rss_MiB"] = double(peak) / (1024 * 1024);
    state.counters["rss_per_file_byte"] = fileSize > 0 ? double(peak) / double(fileSize) : 0;
}
BENCHMARK(BM_OpenDrawSortSearchModifyPrintHugeText)
    ->Arg(400)
    ->ArgName("MiB")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
