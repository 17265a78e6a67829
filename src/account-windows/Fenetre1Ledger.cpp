// The ledger list of the account window: its set-up over the account's
// ledger, its columns, the selection and what follows it, the double-click
// and the context menu.
#include "account-windows/Fenetre1.h"

#include "account-windows/LedgerDelegate.h"
#include "widgets/FigureColumns.h"
#include "ledger/Account.h"
#include "ledger/LedgerColumnWidths.h"
#include "sounds/SoundOutput.h"
#include "texts/TextTable.h"
#include "widgets/ElidedHeadings.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace {

constexpr int kShownColumns = 8;

// A date fills its tenth of the list in this size, as it does in the
// program's Mac design.
QFont ledgerFont()
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

QFont headerFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

} // namespace

void Fenetre1::bindLedgerList()
{
    LedgerModel *ledger = m_account->ledger();
    m_list->setModel(ledger);
    m_delegate = new LedgerDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFont(ledgerFont());
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(false);
    m_list->setTabKeyNavigation(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->setShowGrid(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);

    // One height for every row: a view that measured rows would read every
    // row of a large ledger.
    QHeaderView *rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(QFontMetrics(m_list->font()).height() + 4);

    QHeaderView *header = m_list->horizontalHeader();
    header->setFont(headerFont());
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    // Headings start at their column's left edge: one wider than its
    // column keeps its beginning ("Progressive"), where a centred one would
    // lose both ends ("ressive Bal").
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A heading cut by its column ends in "…", so the cut shows.
    elideHeadings(header);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->setColumnHidden(LedgerColumn::Order, true);

    // The ledger sorts itself on a header press: the list never sorts on its
    // own (no sorting enabled, no proxy), so row numbers stay the ledger's.
    connect(header, &QHeaderView::sectionClicked, this, &Fenetre1::ListOperation_HeaderPressed);
    connect(m_account, &Account::sortChanged, header,
            [header](int column, Qt::SortOrder order) { header->setSortIndicator(column, order); });
    connect(header, &QHeaderView::sectionResized, this, [this] { columnResizedByUser(); });

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Fenetre1::ListOperation_SelectionChanged);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &Fenetre1::ListOperation_DoublePressed);
    connect(m_list, &QWidget::customContextMenuRequested, this, &Fenetre1::showContextMenu);

    // Rows that come and go change the buttons and the menus, whether or not
    // the selection model says so (a reset says nothing).
    connect(ledger, &QAbstractItemModel::rowsInserted, this, &Fenetre1::ledgerChanged);
    connect(ledger, &QAbstractItemModel::rowsRemoved, this, &Fenetre1::ledgerChanged);
    connect(ledger, &QAbstractItemModel::modelReset, this, &Fenetre1::ledgerChanged);
    connect(ledger, &QAbstractItemModel::layoutChanged, this, &Fenetre1::ledgerChanged);
    connect(ledger, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) {
                if (topLeft.column() == LedgerColumn::Mark)
                    ListOperation_SelectionChanged();
            });

    // Widths in per cent and the share column follow the list's width; the
    // dates and amounts take from the description the room they need.
    m_figureColumns = new FigureColumns(m_list, [this] { return m_account->columnWidths; },
                                        {LedgerColumn::Date, LedgerColumn::Debit, LedgerColumn::Credit,
                                         LedgerColumn::Balance});
    m_figureColumns->keepHidden({LedgerColumn::Order});
    applyColumnWidths();
}

// ---- Columns ----------------------------------------------------------------------

void Fenetre1::applyColumnWidths()
{
    m_figureColumns->apply();
}

void Fenetre1::columnResizedByUser()
{
    if (m_figureColumns->applying())
        return;
    // A drag of a divider leaves every column at its width in pixels.
    QList<int> widths;
    for (int column = 0; column < kShownColumns; ++column)
        widths.append(m_list->horizontalHeader()->sectionSize(column));
    m_account->columnWidths = LedgerColumnWidths::fromPixels(widths);
}

// ---- Selection ----------------------------------------------------------------------

LedgerSelection Fenetre1::selection() const
{
    return LedgerSelection(m_list->selectionModel()->selection());
}

void Fenetre1::selectLedgerRow(int row)
{
    if (row < 0 || row >= m_account->ledger()->rowCount())
        return;
    const QModelIndex index = m_account->ledger()->index(row, LedgerColumn::Date);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                         | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void Fenetre1::setPointingCaption(bool pointed)
{
    m_buttonPointage->setText(pointed ? mFenetre1::bDePointage() : mFenetre1::bPointage());
}

void Fenetre1::ListOperation_SelectionChanged()
{
    const LedgerSelection selected = selection();
    const bool any = !selected.isEmpty();
    m_buttonModif->setEnabled(any);
    m_buttonSup->setEnabled(any);
    m_buttonPointage->setEnabled(any);
    setPointingCaption(any && m_account->ledger()->numbers(selected.first()).pointed);
    m_boutonPrint->setText(selected.count() > 1 ? mFenetre1::bPrintSelection() : mFenetre1::bPrint());
    menuStateChanged();
}

void Fenetre1::ledgerChanged()
{
    ListOperation_SelectionChanged();
}

void Fenetre1::ListOperation_HeaderPressed(int column)
{
    m_account->headerClicked(column);
}

void Fenetre1::ListOperation_DoublePressed()
{
    const int row = selection().first();
    // Nothing to toggle without a row (the account beeps).
    const bool pointed = m_account->togglePointing(row);
    if (row >= 0)
        setPointingCaption(pointed);
}

// ---- Context menu --------------------------------------------------------------------

void Fenetre1::ListOperation_ConstructContextualMenu(QMenu &menu)
{
    m_context.pointing = menu.addAction(mFenetre1::bPointage());
    m_context.modify = menu.addAction(mMenu::mModifier());
    m_context.remove = menu.addAction(mFenetre1::bSupprimer());
    menu.addSeparator();
    m_context.copy = menu.addAction(mMenu::mCopier());
    m_context.paste = menu.addAction(mMenu::mColler());
}

void Fenetre1::ListOperation_ContextualMenuItemSelected(QAction *item)
{
    // Told apart by identity: two captions may read alike in a language.
    const ContextActions chosen = m_context;
    m_context = ContextActions();
    if (!item)
        return;
    if (item == chosen.pointing) {
        PointageOperations();
    } else if (item == chosen.modify) {
        openEntryWindow();
        ModifOperation();
    } else if (item == chosen.remove) {
        SupOperations();
    } else if (item == chosen.copy) {
        copyToClipboard();
    } else if (item == chosen.paste) {
        pasteFromClipboard();
    }
}

void Fenetre1::showContextMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ListOperationMenu"));
    ListOperation_ConstructContextualMenu(menu);
    QPointer<Fenetre1> self(this);
    QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(position));
    if (self)
        ListOperation_ContextualMenuItemSelected(chosen);
}
