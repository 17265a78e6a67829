// The account window's controls, their places as the window grows, and the
// ledger list's columns.
#include "WindowFixture.h"

#include "account-windows/LedgerDelegate.h"
#include "widgets/ColumnWidths.h"
#include "ledger/AutoOperationModel.h"
#include "ledger/LedgerColumnWidths.h"
#include "settings/SettingsStore.h"
#include "support/DrawnTexts.h"
#include "widgets/AmountField.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace windowtests;

// Controls are looked up by object name, so renaming one breaks this test even if its caption
// stays. The three buttons expected disabled are those that act on selected operations, and no row
// is selected in a window just opened.
TEST_F(AccountWindowTest, EveryControlIsThereByNameWithItsCaptionAndHelp)
{
    struct Case { const char *name; const char *caption; const char *help; bool enabled; };
    const Case cases[] = {
        {"StaticText1", "Operations list", "", true},
        {"Boutonsaisie", "Add", "Added a window to enter new operations.", true},
        {"ButtonModif", "Modif.", "Let edition of selected operation", false},
        {"StaticText2", "Init. balance", "", true},
        {"ButtonSup", "Delete", "Let to delete a selected operation(s).", false},
        {"StaticText3", "Bank balance", "", true},
        {"ButtonPointage", "Pointing", "Point the operation by adding a cross in start of the line. The bank balance "
                                       "is calculate by adding only the pointed operations. That let to compare the "
                                       "amount calculate by your bank and the amount calculate by Tallivor.", false},
        {"BoutonPrint", "Print", "Print the entirely file or some selected lines", true},
    };
    for (const Case &c : cases) {
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(c.name));
        // Stops the test here, since the checks below dereference the control.
        ASSERT_NE(control, nullptr) << c.name;
        QString caption;
        // Each named control is expected to be a push button or a label. Any other kind leaves the
        // caption empty, which no case accepts, so a changed widget type fails too.
        if (auto *button = qobject_cast<QPushButton *>(control))
            caption = button->text();
        else if (auto *label = qobject_cast<QLabel *>(control))
            caption = label->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.help)) << c.name;
        EXPECT_EQ(control->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(window->FieldSoldeInit()->toolTip(),
              QStringLiteral("Balance before you enter a first operation. To edit just double click"));
    // Both balances start read-only: the bank balance is computed, and the initial one opens for
    // typing only on a double click, as its help says.
    EXPECT_TRUE(window->FieldSoldeInit()->isReadOnly());
    EXPECT_TRUE(window->FieldSoldeBanque()->isReadOnly());
    EXPECT_EQ(window->SearchField1()->placeholderText(), QStringLiteral("Search"));
    EXPECT_FALSE(window->SearchNext()->icon().isNull());
    EXPECT_FALSE(window->SearchPrevious()->icon().isNull());
    ASSERT_NE(window->Canvas1()->pixmap().isNull(), true);
    EXPECT_EQ(window->Canvas1()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(window->Timer1()->isActive());
    // In milliseconds, so the auto-save ticks every 30 seconds.
    EXPECT_EQ(window->Timer1()->interval(), 30000);
    EXPECT_EQ(window->FieldOpAutoMois()->columnCount(), 8);
    EXPECT_EQ(window->FieldOpAutoAnnee()->columnCount(), 9);
    EXPECT_EQ(window->ListOperation()->objectName(), QStringLiteral("ListOperation"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
}

// The bank balance adds only the pointed rows, and both "X" and "x" count as pointed: 100.00 +
// 50.00 - 5.00 gives 145.00. With 200.00 to start from, the same two rows give 245.00.
TEST_F(AccountWindowTest, BalanceFieldsFollowTheAccount)
{
    EXPECT_EQ(window->FieldSoldeInit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("145.00"));
    account().setSoldeInit(QStringLiteral("200.00"));
    account().CalcSoldeBanque();
    EXPECT_EQ(window->FieldSoldeInit()->text(), QStringLiteral("200.00"));
    EXPECT_EQ(window->FieldSoldeBanque()->text(), QStringLiteral("245.00"));
}

TEST_F(AccountWindowTest, ABalanceShowsWholeWithItsSign)
{
    // The bank balance field grows into the free area up to the picture for
    // an amount wider than its 90 pixels, and takes its place back after; an
    // amount too wide even for that area is drawn whole in a smaller type,
    // never scrolled so that the sign and leading digits go.
    struct Case {
        const char *initial; // the bank balance is the initial balance + 45.00
        const char *shown;
        bool whole; // else in a smaller type
    };
    const Case cases[] = {
        {"-53848905.99", "-53,848,860.99", true},
        // Wider than any balance an account holds.
        {nullptr, "-999,999,999,999,999,999,999,999.99", false},
        {"100.00", "145.00", true},
    };
    // The cases run on one field in this order, so the last one also proves that the field shrinks
    // back after having been widened.
    AmountField *field = window->FieldSoldeBanque();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.initial) {
            account().setSoldeInit(QString::fromLatin1(c.initial));
            account().CalcSoldeBanque();
        } else {
            // Written straight into the field, past the account, because no account balance
            // reaches this width.
            field->setText(QString::fromLatin1(c.shown));
        }
        // The field takes its new geometry through the event loop, so nothing can be measured
        // before this.
        settle();
        ASSERT_EQ(field->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(field->isShrunk(), !c.whole);
        // A single drawn string equal to the text means that nothing was cut off or elided, in
        // either type size.
        EXPECT_EQ(drawnTexts(field), QStringList{field->text()});
        if (c.whole) {
            EXPECT_GE(field->width(), field->widthFor(field->text()));
        }
        // Between the bank balance's caption and the picture.
        EXPECT_EQ(field->geometry().left(), 460);
        // The left edge stays put and only the right one moves, ending at least one pixel short of
        // the picture.
        EXPECT_LE(field->geometry().right(), window->Canvas1()->geometry().left() - 1);
    }
    // After 145.00 the field is back at its designed 90 pixels.
    EXPECT_EQ(field->geometry(), QRect(460, 10, 90, 22));

    // The initial balance, centred at the right, grows on both sides.
    account().setSoldeInit(QStringLiteral("-1234567890.12"));
    settle();
    AmountField *initial = window->FieldSoldeInit();
    EXPECT_FALSE(initial->isShrunk());
    // At rest the field covers x 630 to 729, that is 100 pixels counted inclusively, so growing on
    // both sides must pass both limits.
    EXPECT_LT(initial->geometry().left(), 630);
    EXPECT_GT(initial->geometry().right(), 729);
    // Growth to the left stops where the search field ends, so the two never overlap.
    EXPECT_GE(initial->geometry().left(), window->SearchField1()->geometry().right() + 1);
}

TEST_F(AccountWindowTest, ControlsFollowTheEdgesTheyAreLockedTo)
{
    QWidget *content = window->centralWidget();
    // The numbers below hold only for this starting size, so any other size ends the test at once.
    ASSERT_EQ(content->size(), QSize(750, 300));
    EXPECT_EQ(content->minimumSize(), QSize(750, 300));
    const char *names[] = {"ListOperation", "StaticText1", "Boutonsaisie", "ButtonModif", "StaticText2",
                           "ButtonSup", "FieldSoldeBanque", "StaticText3", "ButtonPointage", "BoutonPrint",
                           "Canvas1", "FieldSoldeInit", "SearchField1", "SearchNext", "SearchPrevious"};
    // The places are read from the live window before the resize, so each control is compared with
    // itself and only the three rectangles checked below are fixed numbers.
    QHash<QString, QRect> before;
    for (const char *name : names)
        before.insert(QString::fromLatin1(name), window->findChild<QWidget *>(QString::fromLatin1(name))->geometry());
    EXPECT_EQ(before.value("ListOperation"), QRect(0, 93, 750, 194));
    EXPECT_EQ(before.value("FieldSoldeInit"), QRect(630, 71, 100, 20));
    EXPECT_EQ(before.value("SearchNext"), QRect(522, 73, 26, 19));

    // The frame is resized by a difference, not to a fixed size, since it may hold more than the
    // content. The content must then gain exactly 100 by 40.
    window->resize(window->width() + 100, window->height() + 40);
    settle();
    ASSERT_EQ(content->size(), QSize(850, 340));
    for (const char *name : names) {
        const QString key = QString::fromLatin1(name);
        const QRect now = window->findChild<QWidget *>(key)->geometry();
        // Three behaviours are told apart: the list stretches with both edges, three controls
        // slide with the right edge, and the rest stay. The list goes from 750 by 194 to 850 by
        // 234, while FieldSoldeInit keeps its size and moves from x 630 to 730.
        QRect expected = before.value(key);
        if (key == QLatin1String("ListOperation"))
            expected.adjust(0, 0, 100, 40);
        else if (key == QLatin1String("Canvas1") || key == QLatin1String("StaticText2")
                 || key == QLatin1String("FieldSoldeInit"))
            expected.translate(100, 0);
        EXPECT_EQ(now, expected) << name;
    }

    // Never smaller than designed.
    window->resize(400, 100);
    settle();
    EXPECT_EQ(content->size(), QSize(750, 300));
}

// The model has a ninth column, Order, which is kept hidden; the eight visible ones share the
// viewport's width.
TEST_F(AccountWindowTest, LedgerListShowsEightColumnsInTheDesignedShares)
{
    QTableView *list = window->ListOperation();
    EXPECT_TRUE(list->isColumnHidden(LedgerColumn::Order));
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->model(), account().ledger());
    EXPECT_EQ(list->model()->headerData(7, Qt::Horizontal), QStringLiteral("Progressive Balance"));
    EXPECT_EQ(list->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);

    const int width = list->viewport()->width();
    // The expected widths come from the same function and default text as the account uses, so
    // this checks that the header applies them; the tenth of the width below checks one share
    // independently.
    const QList<int> expected = ColumnWidths::compute(LedgerColumnWidths::defaultText(), width, 8);
    QList<int> shown;
    for (int column = 0; column < 8; ++column)
        shown.append(list->horizontalHeader()->sectionSize(column));
    EXPECT_EQ(shown, expected);
    // Shares are rounded to whole pixels, hence the tolerance of one here and of two on the sum.
    EXPECT_LE(std::abs(shown.at(1) - width / 10), 1);
    int total = 0;
    for (const int size : shown)
        total += size;
    EXPECT_LE(std::abs(width - total), 2);
    // A hidden section reports size 0, so Order takes nothing from the visible columns.
    EXPECT_EQ(list->horizontalHeader()->sectionSize(LedgerColumn::Order), 0);

    // The share of each column follows the window's width.
    window->resize(window->width() + 200, window->height());
    settle();
    EXPECT_LE(std::abs(list->horizontalHeader()->sectionSize(1) - list->viewport()->width() / 10), 1);
}

TEST_F(AccountWindowTest, DraggedColumnsKeepTheirPixelsUntilTheWindowIsMaximised)
{
    QHeaderView *header = window->ListOperation()->horizontalHeader();
    header->resizeSection(3, 150); // as a drag of the divider does
    // The account keeps the widths as comma-separated text with one entry for each of the nine
    // columns, the hidden Order included as 0.
    const QStringList entries = account().columnWidths.split(u',');
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries.at(3), QStringLiteral("150"));
    EXPECT_EQ(entries.at(8), QStringLiteral("0"));
    EXPECT_TRUE(window->ListOperation()->isColumnHidden(LedgerColumn::Order));

    window->resize(window->width() + 100, window->height());
    settle();
    // A dragged width counts in pixels and no longer as a share, so widening the window leaves it
    // at 150.
    EXPECT_EQ(header->sectionSize(3), 150);

    window->showMaximized();
    settle();
    // Maximising throws the dragged widths away and puts the default shares back, so column 1 is a
    // tenth of the viewport again.
    EXPECT_EQ(account().columnWidths, LedgerColumnWidths::defaultText());
    EXPECT_LE(std::abs(header->sectionSize(1) - window->ListOperation()->viewport()->width() / 10), 1);
    // Column widths are part of the account's data, yet changing them does not call for a save.
    EXPECT_FALSE(account().bmodif());
}

TEST_F(AccountWindowTest, TheWindowKeepsItsPlaceAndContentSizeInTheAccount)
{
    // The width and height given here are those of the content, not of the framed window, which is
    // why the central widget is measured.
    window->setAccountGeometry(QRect(40, 60, 800, 350));
    settle();
    EXPECT_EQ(window->centralWidget()->size(), QSize(800, 350));
    EXPECT_EQ(QRect(account().windowLeft, account().windowTop, account().windowWidth, account().windowHeight),
              QRect(40, 60, 800, 350));
    EXPECT_EQ(window->accountGeometry(), QRect(40, 60, 800, 350));
}

// Minimised, maximised or full screen, the window is not where the user laid
// it out: the account keeps the place it had before, and back to normal it
// keeps each move and resize again, none marking it modified.
TEST_F(AccountWindowTest, AWindowMinimisedMaximisedOrFullScreenKeepsThePlaceItHadBefore)
{
    const auto kept = [this] {
        return QRect(account().windowLeft, account().windowTop, account().windowWidth, account().windowHeight);
    };
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(int(state));
        // Each pass starts from its own place, different from the one the previous pass ended
        // with, so a value left over from before cannot satisfy the checks.
        window->setAccountGeometry(QRect(40, 60, 760, 350));
        settle();
        ASSERT_EQ(kept(), QRect(40, 60, 760, 350));
        window->setWindowState(state);
        settle();
        // Maximised or full screen, it took the screen's place and size (a
        // move of the program's own would bring it back to normal); a
        // minimised one is moved and resized as a window manager may.
        if (state == Qt::WindowMinimized) {
            // Moves the window by 10 pixels and makes it 20 larger each way, so a place wrongly
            // recorded while minimised would differ in all four numbers.
            window->setGeometry(window->geometry().adjusted(10, 10, 30, 30));
            settle();
        }
        EXPECT_EQ(kept(), QRect(40, 60, 760, 350));

        window->setWindowState(Qt::WindowNoState);
        settle();
        // Back to normal, the account must follow again: this catches a window that stopped
        // recording for good after the state change.
        window->setAccountGeometry(QRect(50, 70, 780, 360));
        settle();
        EXPECT_EQ(kept(), QRect(50, 70, 780, 360));
        EXPECT_FALSE(account().bmodif());
    }
}

TEST_F(AccountWindowTest, AmountsStandRightAlignedOnTheirDecimalSeparator)
{
    const QFontMetrics metrics(window->ListOperation()->font());
    // The separator stands about 20 pixels from the right edge, so every
    // amount with cents lines up, whatever its length.
    const int margin = LedgerDelegate::amountMargin(QStringLiteral("1,234.50"), metrics);
    // Short, long and negative amounts must give the same margin, because it depends only on what
    // stands from the separator on, not on the digits before it.
    EXPECT_EQ(margin, LedgerDelegate::amountMargin(QStringLiteral("7.25"), metrics));
    EXPECT_EQ(margin, LedgerDelegate::amountMargin(QStringLiteral("-12,345,678.90"), metrics));
    // The margin lies to the right of the cents, so adding the width of ".50" gives the
    // separator's distance from the edge. Three pixels are allowed for the font.
    EXPECT_LE(std::abs(margin + metrics.horizontalAdvance(QStringLiteral(".50")) - 20), 3);
    // The role may carry vertical flags as well, so only the right-align bit is compared.
    EXPECT_EQ(account().ledger()->data(account().ledger()->index(0, LedgerColumn::Debit), Qt::TextAlignmentRole)
                  .toInt() & Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(AccountWindowTest, TheListPaintsTheColoursOfTheSettingsAndTodaysMark)
{
    // Each colour is distinct, so a pixel names the setting it came from. Pairs and pointed rows
    // get white, and grid lines are off, so neither can be mistaken for a tint.
    const QColor debit(255, 200, 200), credit(200, 220, 255), negative(255, 150, 150), positive(150, 255, 150);
    routines::gColorDebit = debit;
    routines::gColorCredit = credit;
    routines::gColorPaires = Qt::white;
    routines::gColorPointees = Qt::white;
    routines::gColorSoldeNegatif = negative;
    routines::gColorSoldePositif = positive;
    routines::gRepereDateJour = true;
    routines::gLignesHori = false;
    routines::gLignesVerti = false;
    // Balances -30.00, 20.00, 0.00, -5.00, 7.50, 0.25; today is row 3.
    openWindow(smallLedger(), 1, QStringLiteral("0.00"));
    QTableView *list = window->ListOperation();
    // A selected row paints the selection over its tint, which would hide the colours being
    // checked.
    list->clearSelection();
    settle();

    // Samples one pixel just inside the cell's top left corner, or just inside its right edge for
    // today's mark.
    const auto pixel = [list](const QImage &image, int row, int column, bool rightEdge = false) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        return image.pixelColor(rightEdge ? cell.right() - 1 : cell.left() + 1, cell.top() + 1);
    };
    QImage shown = list->viewport()->grab().toImage();
    struct Case { int row; int column; QColor colour; };
    // The tint goes by the operation, not by the cell: row 4 is a credit, so even its empty debit
    // cell has the credit colour. Row 2 has a balance of 0.00, which counts as positive.
    const Case cases[] = {
        {0, LedgerColumn::Description, debit},   {1, LedgerColumn::Description, credit},
        {1, LedgerColumn::Mark, credit},         {0, LedgerColumn::Balance, negative},
        {2, LedgerColumn::Balance, positive},    {4, LedgerColumn::Debit, credit},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pixel(shown, c.row, c.column), c.colour) << c.row << "," << c.column;

    // Today's mark: black on the right edge of the mark cell of today's row
    // only.
    EXPECT_EQ(pixel(shown, 3, LedgerColumn::Mark, true), QColor(Qt::black));
    // Rows 2 and 3 are both debits, so the debit tint is what these cells show when no mark covers
    // it.
    EXPECT_EQ(pixel(shown, 2, LedgerColumn::Mark, true), debit);
    EXPECT_EQ(pixel(shown, 3, LedgerColumn::Date, true), debit);

    // A selected row shows the selection, not its tint.
    selectRows(window, {0});
    shown = list->viewport()->grab().toImage();
    EXPECT_NE(pixel(shown, 0, LedgerColumn::Description), debit);
    // Row 2 is not selected and must keep its tint, which shows that the selection colour is
    // limited to row 0.
    EXPECT_EQ(pixel(shown, 2, LedgerColumn::Description), debit);
}
