// The account window's commands through the window itself, its ledger list
// shown (offscreen) at 10,000, 100,000 and 1,000,000 operations: a press on
// the Description header, a step of the search arrow, a double-click in the
// pointing column, selecting 20,000 rows, pointing and deleting them with
// the window's buttons, painting a screenful, importing the export of the
// whole ledger, and copying every row and pasting them back. Each is timed
// until the window has painted.
#include "account-windows/Fenetre1.h"
#include "exchange/ExchangeFormats.h"
#include "ledger/Account.h"
#include "support/BenchWindows.h"
#include "windows/FileChooser.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <numeric>

namespace {

using BenchWindows::secondsSince;
using BenchWindows::settle;

constexpr int kSelected = 20000;

// The import's open dialog, answered with the file of the benchmark.
class ImportChooser : public FileChooser
{
public:
    QString openFile(QWidget *, const QString &, const QString &) override { return path; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString path;
};

Fenetre1 &windowOf(int count)
{
    return BenchWindows::accountWindow(count);
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// A click on the Description header: each click sorts, in turn ascending
// and descending.
void BM_Window_HeaderSort(benchmark::State &state)
{
    Fenetre1 &window = windowOf(int(state.range(0)));
    QHeaderView *header = window.ListOperation()->horizontalHeader();
    const QPoint description(header->sectionViewportPosition(LedgerColumn::Description)
                                 + header->sectionSize(LedgerColumn::Description) / 2,
                             header->height() / 2);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    window.account()->TriParDateUp();
    settle();
}
BENCHMARK(BM_Window_HeaderSort)->Apply(sizes);

// A click on the search arrow for a text that no row holds (every row is
// read), or one that looks like an amount (every amount could hold it).
void BM_Window_SearchStep(benchmark::State &state)
{
    Fenetre1 &window = windowOf(int(state.range(0)));
    window.SearchField1()->blockSignals(true);
    window.SearchField1()->setText(state.range(1) ? QStringLiteral("9,999,999.9") : QStringLiteral("nowhere"));
    window.SearchField1()->blockSignals(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(window.SearchNext(), Qt::LeftButton);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_Window_SearchStep)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "amount"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A double-click in the pointing column of a row in view: it is selected,
// its mark toggles and the bank balance is recomputed.
void BM_Window_DoubleClickPoint(benchmark::State &state)
{
    Fenetre1 &window = windowOf(int(state.range(0)));
    QTableView *list = window.ListOperation();
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    const QPoint mark(list->columnViewportPosition(0) + list->columnWidth(0) / 2, rowHeight * 3 + rowHeight / 2);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, mark);
        settle();
        state.SetIterationTime(secondsSince(start));
        state.PauseTiming();
        QTest::qWait(QApplication::doubleClickInterval() + 10); // the next click is no third one
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_DoubleClickPoint)->Apply(sizes)->Iterations(5);

// count rows from first on: together, as a shift-click selects them, or in
// pieces of ten rows with three between, as many control-clicks would.
QItemSelection rowsFrom(QAbstractItemModel *model, int first, int count, bool pieces)
{
    const int run = pieces ? 10 : count;
    const int gap = pieces ? 3 : 0;
    QItemSelection selection;
    for (int row = first, taken = 0; taken < count; row += run + gap, taken += run) {
        const int last = row + std::min(run, count - taken) - 1;
        selection.append(QItemSelectionRange(model->index(row, 0), model->index(last, 0)));
    }
    return selection;
}

void selectRows(Fenetre1 &window, int first, int count, bool pieces = false)
{
    window.ListOperation()->selectionModel()->select(rowsFrom(window.ListOperation()->model(), first, count, pieces),
                                                     QItemSelectionModel::ClearAndSelect
                                                         | QItemSelectionModel::Rows);
    settle();
}

// Selecting 20,000 rows at once, together or in 2,000 pieces: the window
// counts the selection and enables its buttons and menu items.
void BM_Window_SelectRows(benchmark::State &state)
{
    const int count = int(state.range(0));
    Fenetre1 &window = windowOf(count);
    const QItemSelection selection =
        rowsFrom(window.ListOperation()->model(), count / 10, std::min(kSelected, count / 2), state.range(1) != 0);
    QItemSelectionModel *model = window.ListOperation()->selectionModel();
    for (auto _ : state) {
        state.PauseTiming();
        model->clearSelection();
        settle();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    model->clearSelection();
}
BENCHMARK(BM_Window_SelectRows)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "pieces"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The pointing button on 20,000 selected rows: each click points them or
// points them back.
void BM_Window_PointSelection(benchmark::State &state)
{
    Fenetre1 &window = windowOf(int(state.range(0)));
    selectRows(window, int(state.range(0)) / 10, std::min(kSelected, int(state.range(0)) / 2));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(window.ButtonPointage(), Qt::LeftButton);
        settle();
        state.SetIterationTime(secondsSince(start));
    }
    window.ListOperation()->clearSelection();
}
BENCHMARK(BM_Window_PointSelection)->Apply(sizes);

// The delete button on 20,000 selected rows, together or in 2,000 pieces,
// its question answered: the rows go and both balances are recomputed. The
// ledger is read again between deletions (not timed).
void BM_Window_DeleteSelection(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int selected = std::min(kSelected, count / 2);
    for (auto _ : state) {
        state.PauseTiming();
        Fenetre1 &window = windowOf(count);
        selectRows(window, count / 10, selected, state.range(1) != 0);
        // The question is answered as soon as it shows (its delete button
        // bears the name "Save").
        auto *answer = new QTimer(&window);
        QObject::connect(answer, &QTimer::timeout, answer, [answer] {
            QWidget *question = QApplication::activeModalWidget();
            auto *remove = question ? question->findChild<QAbstractButton *>(QStringLiteral("Save")) : nullptr;
            if (remove && remove->isVisible()) {
                answer->deleteLater();
                QTest::mouseClick(remove, Qt::LeftButton);
            }
        });
        answer->start(0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(window.ButtonSup(), Qt::LeftButton);
        settle();
        state.SetIterationTime(secondsSince(start));
        if (window.account()->ledger()->rowCount() != count - selected) {
            state.SkipWithError("the rows were not deleted");
            break;
        }
    }
}
BENCHMARK(BM_Window_DeleteSelection)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "pieces"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The ledger list painting a screenful of rows.
void BM_Window_PaintScreenful(benchmark::State &state)
{
    Fenetre1 &window = windowOf(int(state.range(0)));
    QWidget *viewport = window.ListOperation()->viewport();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QPixmap screenful = viewport->grab();
        state.SetIterationTime(secondsSince(start));
        if (screenful.isNull()) {
            state.SkipWithError("nothing painted");
            break;
        }
    }
}
BENCHMARK(BM_Window_PaintScreenful)->Apply(sizes);

// File > Import of the export of the whole ledger, the file dialog answered:
// every operation is added a second time, each after the first of its date.
// At 1,000,000 operations, every tenth (the export of all of them passes the
// import's limit of 50 MB). The ledger is read again between imports (not
// timed).
void BM_Window_ImportWholeExport(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int step = std::max(1, count / 100000);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("all.txt"));
    QList<int> exported;
    for (int row = 0; row < count; row += step)
        exported.append(row);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(ExchangeFormats::ExporterTXT(*windowOf(count).account()->ledger(), exported)) < 0) {
            state.SkipWithError("the export could not be written");
            return;
        }
    }
    ImportChooser chooser;
    chooser.path = path;
    FileChooser::set(&chooser);
    for (auto _ : state) {
        state.PauseTiming();
        Fenetre1 &window = windowOf(count);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        window.FileImport_Action();
        settle();
        state.SetIterationTime(secondsSince(start));
        if (window.account()->ledger()->rowCount() != count + int(exported.size())) {
            state.SkipWithError("the lines were not all imported");
            break;
        }
    }
    FileChooser::set(nullptr);
    state.counters["lines"] = double(exported.size());
}
BENCHMARK(BM_Window_ImportWholeExport)->Apply(sizes)->Iterations(3);

// Every row selected and copied through the window's command (range 1 = 0),
// or pasted back (range 1 = 1): the ledger then holds each operation twice.
// The ledger is read again between pastes (not timed).
void BM_Window_CopyOrPasteEveryRow(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool paste = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fenetre1 &window = windowOf(count);
        selectRows(window, 0, count);
        if (paste)
            window.EditCopyM_Action();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (paste)
            window.EditPaste_Action();
        else
            window.EditCopyM_Action();
        settle();
        state.SetIterationTime(secondsSince(start));
        const int expected = paste ? 2 * count : count;
        if (window.account()->ledger()->rowCount() != expected) {
            state.SkipWithError("rows lost");
            break;
        }
    }
    QGuiApplication::clipboard()->clear();
}
BENCHMARK(BM_Window_CopyOrPasteEveryRow)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "paste"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
