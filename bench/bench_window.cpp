// The account window's commands through the window itself, its ledger list
// shown (offscreen) at 10,000, 100,000 and 1,000,000 operations: a press on
// the Description header, a step of the search arrow, a double-click in the
// pointing column, and pointing and deleting a selection of 20,000 rows with
// the window's buttons. Each is timed until the window has painted.
#include "account/Account.h"
#include "account/Fenetre1.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "support/SyntheticLedger.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int kSelected = 20000;

// Runs what is queued, the painting of the window included.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The document of a synthetic ledger of that size, made once.
const QByteArray &documentOf(int count)
{
    static std::map<int, QByteArray> documents;
    QByteArray &bytes = documents[count];
    if (bytes.isEmpty()) {
        Account account;
        SyntheticLedger::load(account, count);
        bytes = DocumentWriter::wholeDocument(account);
    }
    return bytes;
}

// An account window on a freshly read ledger of that size, one at a time.
Fenetre1 &windowOf(int count)
{
    static std::unique_ptr<Fenetre1> window;
    static int rows = -1;
    if (!window || rows != count || window->account()->ledger()->rowCount() != count) {
        window.reset();
        window = std::make_unique<Fenetre1>();
        AccountDocument::fromBytes(documentOf(count), *window->account(),
                                   {QDate(2025, 3, 15), QRect(0, 25, 1440, 875)});
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the account window was not shown");
        settle();
        rows = count;
    }
    return *window;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

void selectRows(Fenetre1 &window, int first, int count)
{
    QAbstractItemModel *model = window.ListOperation()->model();
    window.ListOperation()->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(first + count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    settle();
}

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

// The delete button on 20,000 selected rows, its question answered: the
// rows go and both balances are recomputed. The ledger is read again
// between deletions (not timed).
void BM_Window_DeleteSelection(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int selected = std::min(kSelected, count / 2);
    for (auto _ : state) {
        state.PauseTiming();
        Fenetre1 &window = windowOf(count);
        selectRows(window, count / 10, selected);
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
        if (window.account()->ledger()->rowCount() != count - selected)
            state.SkipWithError("the rows were not deleted");
    }
}
BENCHMARK(BM_Window_DeleteSelection)->Apply(sizes)->Iterations(3);

} // namespace
