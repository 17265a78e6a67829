// The budget window opened from an account: its rows and chart, validating
// a line, OK and Cancel, the budget in the document, its place kept in the
// account, the splitter, and its life beside the account windows.
#include "budget/BudgetFixtures.h"
#include "BudgetWindowFixture.h"

#include "budget/BudgetListModel.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "texts/Limits.h"
#include "widgets/HeldText.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace budgettests;

namespace {

std::vector<BudgetLines::Row> rowsOf(WBudget *budget)
{
    return budget->listModel()->rows();
}

QList<QLineSeries *> lines(WBudget *budget)
{
    QList<QLineSeries *> found;
    for (QAbstractSeries *series : budget->graphique()->chart()->series())
        found << qobject_cast<QLineSeries *>(series);
    return found;
}

QList<double> values(const QLineSeries *series)
{
    QList<double> ys;
    for (const QPointF &point : series->points())
        ys << point.y();
    return ys;
}

QStringList monthLabels(WBudget *budget)
{
    const QList<QAbstractAxis *> axes = budget->graphique()->chart()->axes(Qt::Horizontal);
    if (axes.size() != 1)
        return {};
    auto *months = qobject_cast<QBarCategoryAxis *>(axes.front());
    return months ? months->categories() : QStringList();
}

void clickRow(WBudget *budget, int row)
{
    QTableView *list = budget->ListCategories();
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

} // namespace

TEST_F(BudgetWindowTest, OpensOnTheAccountWithTheFirstCategoryItsTotalsAndChart)
{
    WBudget *budget = openBudget();
    ASSERT_TRUE(budget);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Budget - Savings.tvr"));
    // A line whose category the settings no longer hold is not shown.
    EXPECT_EQ(rowsOf(budget), (std::vector<BudgetLines::Row>{
                                  {QStringLiteral("Food"), QStringLiteral("25"), QStringLiteral("600")},
                                  {QStringLiteral("Rent"), QString(), QString()},
                                  {QStringLiteral("Car"), QString(), QString()},
                              }));
    EXPECT_EQ(budget->selectedRow(), 0);
    EXPECT_EQ(budget->efCategorie()->text(), QStringLiteral("Food"));
    EXPECT_EQ(budget->efMensuel()->text(), QStringLiteral("25"));
    EXPECT_EQ(budget->efAnnuel()->text(), QStringLiteral("600"));
    EXPECT_TRUE(budget->ButBudgetModif()->isEnabled());
    EXPECT_EQ(budget->TFdebit()->text(), QStringLiteral("62.25"));
    EXPECT_EQ(budget->TFcredit()->text(), QStringLiteral("62.50"));

    const QList<QLineSeries *> shown = lines(budget);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]->name(), QStringLiteral("Monthly balance (Debit-Credit)"));
    EXPECT_EQ(shown[1]->name(), QStringLiteral("Progressive average"));
    EXPECT_EQ(shown[2]->name(), QStringLiteral("Objective"));
    EXPECT_EQ(shown[0]->pen().color(), QColor(0, 0, 255));
    EXPECT_EQ(shown[1]->pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(shown[2]->pen().color(), QColor(255, 0, 0));
    // February 2024 to February 2025; all the operations in the last month.
    QList<double> balance(13, 0);
    balance[12] = -0.25;
    EXPECT_EQ(values(shown[0]), balance);
    EXPECT_DOUBLE_EQ(values(shown[1])[12], -0.25 / 13);
    EXPECT_EQ(values(shown[1])[11], 0);
    EXPECT_EQ(values(shown[2]), QList<double>(13, 75));
    const QStringList labels = monthLabels(budget);
    ASSERT_EQ(labels.size(), 13);
    EXPECT_EQ(labels.front(), QStringLiteral("2024-2"));
    EXPECT_EQ(labels.at(11), QStringLiteral("2025-1"));
    EXPECT_EQ(labels.back(), QStringLiteral("2025-2"));
}

TEST_F(BudgetWindowTest, SelectingShowsTheRowAndNoSelectionClearsTheLinesButNotTheMonths)
{
    WBudget *budget = openBudget();
    clickRow(budget, 1);
    EXPECT_EQ(budget->efCategorie()->text(), QStringLiteral("Rent"));
    EXPECT_EQ(budget->efMensuel()->text(), QString());
    EXPECT_EQ(budget->TFdebit()->text(), QString());
    EXPECT_EQ(budget->TFcredit()->text(), QString());
    ASSERT_EQ(lines(budget).size(), 3);
    // Without a budget the objective lies at 0; without operations, so do
    // the other lines.
    for (QLineSeries *series : lines(budget))
        EXPECT_EQ(values(series), QList<double>(13, 0)) << series->name().toStdString();

    budget->selectRow(-1);
    EXPECT_EQ(budget->efCategorie()->text(), QString());
    EXPECT_FALSE(budget->ButBudgetModif()->isEnabled());
    EXPECT_TRUE(lines(budget).isEmpty());
    EXPECT_EQ(monthLabels(budget).size(), 13);
}

TEST_F(BudgetWindowTest, ValidatedLinesReachTheAccountOnlyWithOK)
{
    WBudget *budget = openBudget();
    // An edit left without validation is lost when another row is chosen.
    typeInto(budget->efMensuel(), QStringLiteral("99"));
    clickRow(budget, 1);
    clickRow(budget, 0);
    EXPECT_EQ(budget->efMensuel()->text(), QStringLiteral("25"));

    clickRow(budget, 1);
    typeInto(budget->efMensuel(), QStringLiteral("1,234"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QStringLiteral("1234"));
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Yearly), QStringLiteral(" "));
    // The field keeps what was typed; the chart follows the new amounts.
    EXPECT_EQ(budget->efMensuel()->text(), QStringLiteral("1,234"));
    EXPECT_EQ(values(lines(budget)[2]).front(), 1234);
    EXPECT_FALSE(sounds.lines.contains(QStringLiteral("beep")));

    // A pasted amount that is no number: a beep, kept as typed, but with no
    // TAB or line break to split the line in the document.
    clickRow(budget, 2);
    budget->efMensuel()->setText(QStringLiteral("abc"));
    budget->efAnnuel()->setText(QStringLiteral("12.50\t\n"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines.count(QStringLiteral("beep")), 2);
    EXPECT_EQ(budget->listModel()->cell(2, BudgetListModel::Monthly), QStringLiteral(" "));
    EXPECT_EQ(budget->listModel()->cell(2, BudgetListModel::Yearly), QStringLiteral("12.50  "));
    EXPECT_EQ(account().NbBudget, 2) << "nothing written before OK";
    EXPECT_FALSE(account().bmodif());

    QTest::mouseClick(budget->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(budget->isVisible());
    EXPECT_TRUE(account().bmodif());
    // The line of a category the settings no longer hold follows, as it was.
    ASSERT_EQ(account().NbBudget, 4);
    EXPECT_EQ(account().ListeBudget.mid(0, 4),
              (QStringList{QStringLiteral("Food\t25\t600"), QStringLiteral("Rent\t1234\t "),
                           QStringLiteral("Car\t \t12.50  "), QStringLiteral("Gone\t1\t2")}));

    // The lines are saved with the account and read back byte for byte.
    const QByteArray saved = DocumentWriter::wholeDocument(account());
    EXPECT_TRUE(saved.contains("\nRent\t1234\t \t// one line of budget\nCar\t \t12.50  \t// one line of budget\n"
                               "Gone\t1\t2\t// one line of budget\n"));
    Account reread;
    AccountDocument::fromBytes(saved, reread);
    EXPECT_EQ(reread.NbBudget, 4);
    EXPECT_EQ(reread.ListeBudget.mid(0, 4), account().ListeBudget.mid(0, 4));
    // From the budget on, the document written again is the same to the
    // byte (reading turns the marks "x" of the ledger into "X").
    const auto budgetPart = [](const QByteArray &document) {
        const qsizetype count = document.indexOf("\t// number of lines for budget");
        return document.mid(document.lastIndexOf('\n', count));
    };
    ASSERT_TRUE(budgetPart(saved).startsWith("\n4\t"));
    EXPECT_EQ(budgetPart(DocumentWriter::wholeDocument(reread)), budgetPart(saved));

    // The next opening shows them.
    budget = openBudget();
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QStringLiteral("1234"));
}

// An amount beyond the largest kept is refused as a text that is no amount
// is: a beep, and the line keeps no amount. The largest itself is kept.
TEST_F(BudgetWindowTest, AnAmountBeyondTheLargestIsRefusedAsATextThatIsNoAmount)
{
    WBudget *budget = openBudget();
    clickRow(budget, 1);
    typeInto(budget->efMensuel(), QStringLiteral("10000000000000000"));
    typeInto(budget->efAnnuel(), QStringLiteral("9,000,000,000,000,000.00"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    EXPECT_EQ(sounds.lines.count(QStringLiteral("beep")), 1);
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QStringLiteral(" "));
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Yearly), QStringLiteral("9000000000000000.00"));
}

// A budget amount read longer than can be typed (a file written by hand or
// elsewhere) shows its beginning read-only and goes back whole: Validate
// modif. and OK keep it as it was read, whatever else changed.
TEST_F(BudgetWindowTest, AnAmountReadLongerThanCanBeTypedIsKeptWhole)
{
    const QString whole = QString(5000, QLatin1Char('0')) + QStringLiteral("25");
    account().ListeBudget = {QStringLiteral("Food\t") + whole + QStringLiteral("\t600"), QString()};
    account().NbBudget = 1;
    WBudget *budget = openBudget();
    ASSERT_EQ(budget->selectedRow(), 0);
    EXPECT_TRUE(budget->efMensuel()->isReadOnly());
    EXPECT_EQ(budget->efMensuel()->text().size(), qsizetype(Limits::kMaximumInputLength));
    EXPECT_EQ(budget->efMensuel()->toolTip(), HeldText::toolTip());
    EXPECT_FALSE(budget->efAnnuel()->isReadOnly());

    typeInto(budget->efAnnuel(), QStringLiteral("700"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    EXPECT_FALSE(sounds.lines.contains(QStringLiteral("beep")));
    EXPECT_EQ(budget->listModel()->cell(0, BudgetListModel::Monthly), whole);
    EXPECT_EQ(budget->listModel()->cell(0, BudgetListModel::Yearly), QStringLiteral("700"));

    QTest::mouseClick(budget->PushButton1(), Qt::LeftButton);
    ASSERT_EQ(account().NbBudget, 1);
    EXPECT_EQ(account().ListeBudget.front(), QStringLiteral("Food\t") + whole + QStringLiteral("\t700"));

    // Another row written into the field makes it an ordinary field again.
    budget = openBudget();
    clickRow(budget, 1);
    EXPECT_FALSE(budget->efMensuel()->isReadOnly());
    EXPECT_EQ(budget->efMensuel()->text(), QString());
}

TEST_F(BudgetWindowTest, ReturnValidatesTheAmountsTypedOrIsOKWithoutARow)
{
    WBudget *budget = openBudget();
    clickRow(budget, 1);
    typeInto(budget->efMensuel(), QStringLiteral("44"));
    QTest::keyClick(budget->efMensuel(), Qt::Key_Return);
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QStringLiteral("44"));
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(account().NbBudget, 2);

    // With no category to select, Return is OK; with no category shown,
    // every line of the account stays as it was.
    budget->PushButton2_Pressed();
    routines::NbCategories = 0;
    budget = openBudget();
    ASSERT_FALSE(budget->ButBudgetModif()->isEnabled());
    QTest::keyClick(budget->efMensuel(), Qt::Key_Return);
    EXPECT_FALSE(budget->isVisible());
    EXPECT_TRUE(account().bmodif());
    ASSERT_EQ(account().NbBudget, 2);
    EXPECT_EQ(account().ListeBudget.mid(0, 2),
              (QStringList{QStringLiteral("Food\t25\t600"), QStringLiteral("Gone\t1\t2")}));
}

TEST_F(BudgetWindowTest, CancelAndANewOpeningDropWhatOKDidNotConfirm)
{
    WBudget *budget = openBudget();
    clickRow(budget, 1);
    typeInto(budget->efMensuel(), QStringLiteral("40"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    QTest::mouseClick(budget->PushButton2(), Qt::LeftButton);
    EXPECT_FALSE(budget->isVisible());
    EXPECT_EQ(account().NbBudget, 2);
    EXPECT_FALSE(account().bmodif());

    budget = openBudget();
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QString());

    // OK with every row empty writes no line of a shown category, but the
    // line of a category the settings no longer hold stays, as it was; the
    // account is marked modified even so.
    budget->PushButton2_Pressed();
    account().ListeBudget = {QStringLiteral("Gone\t1\t2"), QString()};
    account().NbBudget = 1;
    budget = openBudget();
    QTest::mouseClick(budget->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(account().NbBudget, 1);
    EXPECT_EQ(account().ListeBudget.value(0), QStringLiteral("Gone\t1\t2"));
    EXPECT_TRUE(account().bmodif());
}

TEST_F(BudgetWindowTest, OpensWhereTheAccountKeepsItCorrectingWhatCannotBe)
{
    struct Case
    {
        QRect kept;   // left, top, width, height
        int splitter;
        QRect opened; // the place and content size
        int openedSplitter;
    };
    const Case cases[] = {
        // Nothing kept: the window's own minimum, its frame in the screen's
        // corner; the width is the window's own.
        {QRect(0, 0, 0, 0), 0, QRect(2, 2, 750, 600), 100},
        {QRect(40, 60, 900, 606), 500, QRect(40, 60, 750, 606), 406},
        // With its menu bar and frame it would pass the 800-pixel screen's
        // bottom by a pixel: it moves up by that pixel.
        {QRect(40, 80, 640, 700), 250, QRect(40, 79, 750, 700), 250},
    };
    for (const Case &c : cases) {
        if (WBudget *old = WBudget::existing())
            old->close();
        settle();
        account().wBudgetLeft = c.kept.left();
        account().wBudgetTop = c.kept.top();
        account().wBudgetWidth = c.kept.width();
        account().wBudgetHeight = c.kept.height();
        account().wBudgetMiddle = c.splitter;
        WBudget *budget = openBudget();
        EXPECT_EQ(place(budget), c.opened);
        EXPECT_EQ(budget->splitterTop(), c.openedSplitter);
        EXPECT_EQ(budget->ListCategories()->height(), c.openedSplitter);
        // The corrected values are kept, the width the window opens at too.
        EXPECT_EQ(account().wBudgetLeft, c.opened.left());
        EXPECT_EQ(account().wBudgetTop, c.opened.top());
        EXPECT_EQ(account().wBudgetHeight, c.opened.height());
        EXPECT_EQ(account().wBudgetMiddle, c.openedSplitter);
        EXPECT_EQ(account().wBudgetWidth, c.opened.width());
        EXPECT_FALSE(account().bmodif());
    }
}

// A splitter as a document keeps it is the window's to bring within its
// height, as the window first opens for the account: measured against the
// height the document keeps (too low for it, it goes to its middle), then
// within the window's own bounds. The account keeps what the window shows
// from then on, and a second opening takes that as it is.
TEST_F(BudgetWindowTest, ASplitterAsReadIsBroughtWithinTheWindowAsItFirstOpens)
{
    struct Case
    {
        const char *what;
        int height;
        int splitter;
        int shown;
    };
    const Case cases[] = {
        {"within the window", 606, 300, 300},
        {"too low for the height kept: to its middle", 606, 506, 303},
        {"250 in a window 300 high", 300, 250, 150},
        {"300 in a window -3,000 high", -3000, 300, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (WBudget *old = WBudget::existing())
            old->close();
        settle();
        account().wBudgetLeft = 40;
        account().wBudgetTop = 60;
        account().wBudgetHeight = c.height;
        account().wBudgetMiddle = c.splitter;
        account().wBudgetMiddleAsRead = true;
        WBudget *budget = openBudget();
        EXPECT_EQ(budget->splitterTop(), c.shown);
        EXPECT_EQ(account().wBudgetMiddle, c.shown);
        EXPECT_FALSE(account().wBudgetMiddleAsRead);
        const QRect kept(account().wBudgetLeft, account().wBudgetTop, account().wBudgetWidth,
                         account().wBudgetHeight);

        // Closed and opened again unchanged: the same place and splitter.
        budget->close();
        settle();
        EXPECT_EQ(account().wBudgetMiddle, c.shown);
        budget = openBudget();
        EXPECT_EQ(budget->splitterTop(), c.shown);
        EXPECT_EQ(QRect(account().wBudgetLeft, account().wBudgetTop, account().wBudgetWidth,
                        account().wBudgetHeight),
                  kept);
        EXPECT_FALSE(account().bmodif());
    }
}

TEST_F(BudgetWindowTest, RebindingReadsTheNewAccountsPlaceBeforeAnythingMoves)
{
    account().wBudgetLeft = 30;
    account().wBudgetTop = 120;
    account().wBudgetHeight = 650;
    account().wBudgetMiddle = 200;
    WBudget *budget = openBudget();
    ASSERT_EQ(place(budget).topLeft(), QPoint(30, 120));

    Fenetre1 *other = otherAccount(QStringLiteral("Other.tvr"),
                                   {operation(QStringLiteral("03/01/2025"), QStringLiteral("Rent"),
                                              QStringLiteral("700.00"))});
    other->account()->ListeBudget = {QStringLiteral("rent\t700\t"), QString()};
    other->account()->NbBudget = 1;
    other->account()->wBudgetLeft = 40;
    other->account()->wBudgetTop = 60;
    other->account()->wBudgetWidth = 900;
    other->account()->wBudgetHeight = 700;
    other->account()->wBudgetMiddle = 250;
    ASSERT_EQ(openBudget(other), budget);

    const Account &b = *other->account();
    EXPECT_EQ(QRect(b.wBudgetLeft, b.wBudgetTop, b.wBudgetWidth, b.wBudgetHeight), QRect(40, 60, 900, 700));
    EXPECT_EQ(b.wBudgetMiddle, 250);
    EXPECT_EQ(place(budget), QRect(40, 60, 750, 700));
    EXPECT_EQ(budget->splitterTop(), 250);
    // The first account is left as it was, rows and place.
    EXPECT_EQ(QPoint(account().wBudgetLeft, account().wBudgetTop), QPoint(30, 120));
    EXPECT_EQ(account().wBudgetMiddle, 200);
    EXPECT_EQ(account().NbBudget, 2);
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Budget - Other.tvr"));
    EXPECT_EQ(budget->listModel()->cell(1, BudgetListModel::Monthly), QStringLiteral("700"));
    EXPECT_EQ(budget->listModel()->cell(0, BudgetListModel::Monthly), QString());
}

TEST_F(BudgetWindowTest, TheSplitterKeepsItsBoundsAndLaysTheWindowOut)
{
    account().wBudgetMiddle = 250;
    WBudget *budget = openBudget();
    const int height = place(budget).height();
    QLabel *splitter = budget->Canvas1();
    // Dragged far up it stops at 100, far down 300 above the bottom.
    for (const int movement : {-1000, 1000, -120}) {
        const int before = budget->splitterTop();
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(splitter, QPoint(20, 5 + movement));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(20, 5 + movement));
        const int expected = std::clamp(before + movement, 100, height - 300);
        const int top = budget->splitterTop();
        EXPECT_EQ(top, expected) << movement;
        EXPECT_EQ(splitter->y(), top);
        EXPECT_EQ(budget->ListCategories()->height(), top);
        EXPECT_EQ(budget->efCategorie()->y(), top + 14);
        EXPECT_EQ(budget->efAnnuel()->y(), top + 14);
        EXPECT_EQ(budget->ButBudgetModif()->y(), top + 43);
        EXPECT_EQ(budget->graphique()->y(), top + 75);
        EXPECT_EQ(budget->graphique()->geometry().bottom() + 1, height - 80);
    }
    // Dragging stores nothing.
    EXPECT_EQ(account().wBudgetMiddle, 250);
}

TEST_F(BudgetWindowTest, ResizingMovesTheSplitterOnlyWhenLessThan300LieUnderIt)
{
    // Opening may leave the splitter closer than 300 to the bottom.
    account().wBudgetHeight = 606;
    account().wBudgetMiddle = 380;
    WBudget *budget = openBudget();
    ASSERT_EQ(budget->splitterTop(), 380);
    const QPoint at = place(budget).topLeft();
    const auto resizeTo = [&](int height) {
        ContentGeometry::set(budget, QRect(at, QSize(750, height)));
        settle();
        ASSERT_EQ(place(budget).height(), height);
    };
    struct Step
    {
        int height;
        int splitter;
    };
    // Taller yet still short of room: up to 300 above the bottom; then the
    // chart takes what a taller window adds; shorter, the splitter rises
    // with the bottom and the chart stays 145 high.
    for (const Step step : {Step{650, 350}, Step{900, 350}, Step{660, 350}, Step{620, 320}}) {
        resizeTo(step.height);
        EXPECT_EQ(budget->splitterTop(), step.splitter) << step.height;
        EXPECT_EQ(budget->ListCategories()->height(), step.splitter);
        EXPECT_EQ(budget->graphique()->height(), step.height - step.splitter - 75 - 80);
        EXPECT_EQ(budget->PushButton1()->y(), 573 + step.height - 600);
        EXPECT_EQ(budget->PushButton1()->x(), 627);
    }
    EXPECT_EQ(budget->graphique()->height(), 145);

    // A resize of the width alone is a resize too.
    budget->close();
    settle();
    account().wBudgetHeight = 606;
    account().wBudgetMiddle = 380;
    budget = openBudget();
    ASSERT_EQ(budget->splitterTop(), 380);
    ContentGeometry::set(budget, QRect(place(budget).topLeft(), QSize(900, 606)));
    settle();
    EXPECT_EQ(budget->splitterTop(), 306);
    EXPECT_EQ(budget->graphique()->height(), 145);
}

TEST_F(BudgetWindowTest, MovingOrResizingKeepsThePlaceAndSizeAtOnceAndNeitherMarksTheAccount)
{
    WBudget *budget = openBudget();
    const QSize size = place(budget).size();
    ContentGeometry::set(budget, QRect(QPoint(210, 160), size));
    settle();
    EXPECT_EQ(QPoint(account().wBudgetLeft, account().wBudgetTop), QPoint(210, 160));
    EXPECT_EQ(account().wBudgetMiddle, budget->splitterTop());

    // A save made now writes where the window stands.
    ContentGeometry::set(budget, QRect(QPoint(210, 160), QSize(820, 640)));
    settle();
    EXPECT_EQ(QRect(account().wBudgetLeft, account().wBudgetTop, account().wBudgetWidth, account().wBudgetHeight),
              QRect(210, 160, 820, 640));
    EXPECT_FALSE(account().bmodif());
    // File > Close: the place and size are kept, the lines are not written.
    clickRow(budget, 1);
    typeInto(budget->efMensuel(), QStringLiteral("40"));
    QTest::mouseClick(budget->ButBudgetModif(), Qt::LeftButton);
    ASSERT_TRUE(budget->runMenuHandler(QStringLiteral("FileFermer")));
    settle();
    EXPECT_EQ(WBudget::existing(), nullptr);
    EXPECT_EQ(QRect(account().wBudgetLeft, account().wBudgetTop, account().wBudgetWidth, account().wBudgetHeight),
              QRect(210, 160, 820, 640));
    EXPECT_EQ(account().NbBudget, 2);
    EXPECT_FALSE(account().bmodif());
}

TEST_F(BudgetWindowTest, ClosingAnyAccountClosesTheBudgetWhichKeepsItsPlaceInItsOwn)
{
    Fenetre1 *other = otherAccount(QStringLiteral("Other.tvr"), {});
    WBudget *budget = openBudget(other);
    ASSERT_TRUE(budget);
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Budget - Other.tvr"));
    ContentGeometry::set(budget, QRect(70, 90, 800, 650));
    settle();

    window->close();
    settle();
    EXPECT_EQ(WBudget::existing(), nullptr);
    const Account &b = *other->account();
    EXPECT_EQ(QRect(b.wBudgetLeft, b.wBudgetTop, b.wBudgetWidth, b.wBudgetHeight), QRect(70, 90, 800, 650));
    EXPECT_FALSE(b.bmodif());

    // An account window that goes without closing takes its budget window
    // with it; a new one opens on the next command.
    budget = openBudget(other);
    ASSERT_TRUE(budget);
    delete other;
    settle();
    EXPECT_EQ(WBudget::existing(), nullptr);
}

TEST_F(BudgetWindowTest, TheCalculMenuOpensItAndFileCloseEndsIt)
{
    window->activateWindow();
    settle();
    QAction *budgetItem = MenuBar1::instance().item(QStringLiteral("CalculBudget"));
    ASSERT_TRUE(budgetItem);
    MenuBar1::instance().updateMenus();
    ASSERT_TRUE(budgetItem->isEnabled());
    budgetItem->trigger();
    settle();
    WBudget *budget = WBudget::existing();
    ASSERT_TRUE(budget);
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Budget - Savings.tvr"));

    // In front, the budget window serves File > Close and nothing else of
    // the account's.
    budget->activateWindow();
    settle();
    MenuBar1::instance().updateMenus();
    EXPECT_FALSE(budgetItem->isEnabled());
    EXPECT_FALSE(MenuBar1::FileSave()->isEnabled());
    QAction *close = MenuBar1::instance().item(QStringLiteral("FileFermer"));
    ASSERT_TRUE(close && close->isEnabled());
    close->trigger();
    settle();
    EXPECT_EQ(WBudget::existing(), nullptr);
    EXPECT_TRUE(window->isVisible());

    // A budget window left minimised comes back up with the next command.
    budget = openBudget();
    budget->showMinimized();
    settle();
    ASSERT_TRUE(budget->isMinimized());
    ASSERT_EQ(openBudget(), budget);
    EXPECT_FALSE(budget->isMinimized());
    EXPECT_TRUE(budget->isVisible());
}

TEST_F(BudgetWindowTest, OpeningPutsALedgerSortedElsewhereBackInDateOrder)
{
    account().ListOperation_HeaderPressed(LedgerColumn::Description);
    ASSERT_NE(std::abs(account().TriListOperation()), 1);
    WBudget *budget = openBudget();
    EXPECT_EQ(std::abs(account().TriListOperation()), 1);
    EXPECT_EQ(budget->TFdebit()->text(), QStringLiteral("62.25"));
}

TEST_F(BudgetWindowTest, TotalsFollowTheLedgerAsItIsWhenACategoryIsChosen)
{
    WBudget *budget = openBudget();
    ASSERT_EQ(budget->TFdebit()->text(), QStringLiteral("62.25"));
    // While the window stays open: the first row deleted (Rent, 30.00),
    // one operation entered among those of the period, one before its
    // first month, and the ledger sorted on another column.
    account().deleteOperations({0});
    oLigne inside = fixtures::operation(QStringLiteral("20"), QStringLiteral("02"), QStringLiteral("2025"),
                                        QStringLiteral("Market"), QStringLiteral("10.00"));
    oLigne before = fixtures::operation(QStringLiteral("31"), QStringLiteral("01"), QStringLiteral("2024"),
                                        QStringLiteral("Old"), QStringLiteral("99.00"));
    account().EcritOperation(inside);
    account().EcritOperation(before);
    account().ListOperation_HeaderPressed(LedgerColumn::Description);

    clickRow(budget, 1);
    clickRow(budget, 0);
    // 62.25 + 10.00, less the row that went (Rent, 30.00).
    EXPECT_EQ(budget->TFdebit()->text(), QStringLiteral("42.25"));
    EXPECT_EQ(budget->TFcredit()->text(), QStringLiteral("62.50"));
    QList<double> balance(13, 0);
    balance[12] = 42.25 - 62.50;
    EXPECT_EQ(values(lines(budget)[0]), balance);
}

TEST_F(BudgetWindowTest, AnEmptyLedgerTotalsNothing)
{
    openWindow({});
    window->setWindowTitle(QStringLiteral("Empty.tvr"));
    WBudget *budget = openBudget();
    EXPECT_EQ(budget->efCategorie()->text(), QStringLiteral("Food"));
    EXPECT_EQ(budget->TFdebit()->text(), QString());
    EXPECT_EQ(budget->TFcredit()->text(), QString());
    ASSERT_EQ(lines(budget).size(), 3);
    EXPECT_EQ(values(lines(budget)[0]), QList<double>(13, 0));
}
