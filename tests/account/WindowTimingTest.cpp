// The account window's everyday actions on a ledger of 100,000 operations,
// through the window itself: each must answer in milliseconds. The limits
// are far above the figures measured, so that a slow machine passes and a
// cost per row (a second or more) does not.
#include "WindowFixture.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <iostream>

using namespace windowtests;

namespace {

constexpr int kRows = 100000;
constexpr qint64 kLimitMs = 1500;

// count rows from first on, in runs of `run` rows with `gap` rows between.
QItemSelection rowsSelection(QAbstractItemModel *model, int first, int count, int run, int gap)
{
    QItemSelection selection;
    for (int row = first, taken = 0; taken < count; row += run + gap, taken += run) {
        const int last = row + std::min(run, count - taken) - 1;
        selection.append(QItemSelectionRange(model->index(row, 0), model->index(last, 0)));
    }
    return selection;
}

void report(const char *what, qint64 ms)
{
    std::cout << "[ timing ] " << what << ": " << ms << " ms" << std::endl;
}

class LargeAccountWindowTest : public AccountWindowTest
{
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        openWindow(largeLedger(kRows));
        window->resize(900, 700);
        QTest::qWait(0);
    }

    qint64 select(int first, int count, int run, int gap)
    {
        QElapsedTimer timer;
        timer.start();
        QItemSelectionModel *model = window->ListOperation()->selectionModel();
        model->select(rowsSelection(account().ledger(), first, count, run, gap),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return timer.elapsed();
    }
};

} // namespace

TEST_F(LargeAccountWindowTest, DeletesTwentyThousandSelectedRowsInOneGo)
{
    // Together, as a shift-click selects them; in 2,000 pieces, as many
    // control-clicks would (Qt's own selection model takes seconds to take
    // 20,000 separate rows at once, so the pieces hold ten rows each).
    struct Case { const char *name; int first; int run; int gap; };
    const Case cases[] = {{"together", 30000, 20000, 0}, {"in 2,000 pieces", 5000, 10, 3}};
    int expected = kRows;
    for (const Case &c : cases) {
        const qint64 selecting = select(c.first, 20000, c.run, c.gap);
        ASSERT_EQ(window->selection().count(), 20000);
        const QString firstKept = account().ledger()->cell(c.first + c.run, LedgerColumn::Description);
        const auto asked = answerNextQuestion("Save");
        QElapsedTimer timer;
        timer.start();
        window->SupOperations();
        const qint64 deleting = timer.elapsed();
        settle();
        EXPECT_TRUE(*asked);
        expected -= 20000;
        ASSERT_EQ(account().ledger()->rowCount(), expected);
        if (c.gap > 0) {
            EXPECT_EQ(account().ledger()->cell(c.first, LedgerColumn::Description), firstKept) << c.name;
        }
        report((std::string("select 20,000 rows, ") + c.name).c_str(), selecting);
        report((std::string("delete 20,000 rows, ") + c.name + ", question included").c_str(), deleting);
        EXPECT_LT(selecting, kLimitMs) << c.name;
        EXPECT_LT(deleting, kLimitMs) << c.name;
    }
}

TEST_F(LargeAccountWindowTest, PointsSearchesSortsAndPaintsWithoutACostPerRow)
{
    select(10000, 20000, 20000, 0);
    QElapsedTimer timer;
    timer.start();
    window->PointageOperations();
    const qint64 pointing = timer.elapsed();
    EXPECT_EQ(account().ledger()->cell(10001, LedgerColumn::Mark), QStringLiteral("x"));

    // A search step that finds nothing reads every row.
    window->SearchField1()->blockSignals(true);
    window->SearchField1()->setText(QStringLiteral("nowhere at all"));
    window->SearchField1()->blockSignals(false);
    timer.restart();
    window->SearchNext_Pressed();
    const qint64 searching = timer.elapsed();
    EXPECT_EQ(sounds.lines.last(), QStringLiteral("beep"));

    timer.restart();
    window->ListOperation_HeaderPressed(LedgerColumn::Description);
    const qint64 sorting = timer.elapsed();
    EXPECT_EQ(account().TriListOperation(), 2);

    timer.restart();
    const QPixmap screenful = window->ListOperation()->viewport()->grab();
    const qint64 painting = timer.elapsed();
    EXPECT_FALSE(screenful.isNull());

    report("point 20,000 rows", pointing);
    report("search step without a match", searching);
    report("sort on the description", sorting);
    report("paint a screenful", painting);
    for (const qint64 ms : {pointing, searching, sorting, painting})
        EXPECT_LT(ms, kLimitMs);
}
