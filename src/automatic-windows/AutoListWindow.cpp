// A window of automatic operations: its controls, binding to an account and
// closing.
#include "automatic-windows/AutoListWindow.h"

#include "widgets/AnchoredLayout.h"
#include "widgets/AmountColumnDelegate.h"
#include "automatic-windows/AutoEntryDialog.h"
#include "widgets/FigureColumns.h"
#include "ledger/Account.h"
#include "texts/TextTable.h"
#include "widgets/ElidedHeadings.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScreenFit.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// The same size that the control rectangles of AutoListDesign are drawn for; changing one without
// the other misplaces the controls. It is also the least size of the content.
constexpr QSize kDesignSize(750, 300);
constexpr int kMaximumSide = 32000;

using Edges = AnchoredLayout::Edges;
constexpr Edges kTopLeft = AnchoredLayout::Top | AnchoredLayout::Left;
constexpr Edges kTopSides = kTopLeft | AnchoredLayout::Right;
constexpr Edges kBottomSides = AnchoredLayout::Bottom | AnchoredLayout::Left | AnchoredLayout::Right;
// Only the list is tied to all four edges, so it takes up any added height while the total rows
// keep their height at the bottom.
constexpr Edges kAllEdges = kTopSides | AnchoredLayout::Bottom;

QFont listFont()
{
    // "Courrier" or "Courier" at 12: the system's fixed-pitch face, sized in
    // pixels like the controls it has to fit in.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &help)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(help);
    button->setAutoDefault(false);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

// Serves both the list and the total rows beneath it. Cells cannot be edited in the view, and
// column widths are left to FigureColumns.
QTableView *makeList(QWidget *parent, const char *name, AutoListModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setFont(listFont());
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setShowGrid(false);
    view->setSortingEnabled(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    QHeaderView *header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    // A heading wider than its column ends in "…", so the cut shows.
    elideHeadings(header);
    // A model without a title for column 0 gets no heading at all, so column 0 decides for the
    // whole header.
    header->setVisible(model->headerData(0, Qt::Horizontal).isValid());
    return view;
}

} // namespace

// The order matters: the design comes first because it makes the models, the controls need the
// models and the content widget, and Event_Opening needs the finished views. No account is bound
// yet, so the totals are those of an empty list until Get.
AutoListWindow::AutoListWindow(AutoKind kind) : m_design(AutoListDesign::of(kind))
{
    m_list = m_design.makeList();
    m_list->setParent(this);
    m_total = m_design.makeTotal();
    m_total->setParent(this);
    // The rows as they last stood in agreement with the account. CopyOpAuto compares the working
    // list with them to tell whether the user changed anything, so it needs the same number of
    // columns.
    m_written = new AutoOperationModel(m_list->columnCount(), this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(m_design.objectName));
    setWindowTitle(m_design.title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(objectName() + QStringLiteral("Content"));
    m_content->setMinimumSize(kDesignSize);
    m_content->setMaximumSize(kMaximumSide, kMaximumSide);
    setCentralWidget(m_content);
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    refreshTotals();
    // Moves that come before Get store nothing, since keepPlace does nothing without an account.
    PlaceFollower::follow(this, [this] { keepPlace(); });
}

AutoListWindow::~AutoListWindow() = default;

void AutoListWindow::CreateControls()
{
    m_listOperation = makeList(m_content, "ListOperation", m_list);
    m_listOperation->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listOperation->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_listOperation->setContextMenuPolicy(Qt::CustomContextMenu);
    // Replaces the fixed mode that makeList gave every column.
    if (m_design.resizableColumns)
        m_listOperation->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The model decides whether rows can be dragged. With overwriting off, a drop goes between
    // rows instead of onto the cells of one. The resulting rowsMoved signal leads to
    // rowsReordered, which writes the new order back.
    if (m_list->supportedDragActions() & Qt::MoveAction) {
        m_listOperation->setDragDropMode(QAbstractItemView::InternalMove);
        m_listOperation->setDragDropOverwriteMode(false);
        m_listOperation->setDefaultDropAction(Qt::MoveAction);
    }

    m_boutonSaisie = makeButton(m_content, "Boutonsaisie", mFenetre1::bSaisie(), mFenetre1::helpBSaisie());
    m_buttonModif = makeButton(m_content, "ButtonModif", mFenetre1::bModifNom(), mFenetre1::helpbModif());
    m_buttonSup = makeButton(m_content, "ButtonSup", mFenetre1::bSupprimer(), mFenetre1::helpbSupprimer());
    // Nothing is selected in a new list, so these two start disabled.
    m_buttonModif->setEnabled(false);
    m_buttonSup->setEnabled(false);

    m_totalOperation = makeList(m_content, "TotalOperation", m_total);
    m_totalOperation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalOperation->verticalHeader()->setDefaultSectionSize(20);

    // Stands only until Get puts the account window's title here.
    m_labelCompte = new QLabel(QStringLiteral("Untitled"), m_content);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    // The title is text the user may have chosen; as plain text, a name such as "<b>A</b>" shows
    // as typed instead of being taken for formatting.
    m_labelCompte->setTextFormat(Qt::PlainText);
    m_labelCompte->setAlignment(Qt::AlignCenter);
    m_labelCompte->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = m_labelCompte->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_labelCompte->setPalette(black);

    auto *layout = new AnchoredLayout(kDesignSize, m_content);
    layout->addWidget(m_labelCompte, m_design.labelCompte, kTopSides);
    layout->addWidget(m_boutonSaisie, m_design.boutonSaisie, kTopLeft);
    layout->addWidget(m_buttonModif, m_design.buttonModif, kTopLeft);
    layout->addWidget(m_buttonSup, m_design.buttonSup, kTopLeft);
    layout->addWidget(m_listOperation, m_design.listOperation, kAllEdges);
    layout->addWidget(m_totalOperation, m_design.totalOperation, kBottomSides);

    // Each call places its second widget right after its first, so the pairs have to be chained
    // from the first control to the last.
    if (m_design.buttonsBeforeList) {
        setTabOrder(m_boutonSaisie, m_buttonModif);
        setTabOrder(m_buttonModif, m_buttonSup);
        setTabOrder(m_buttonSup, m_listOperation);
        setTabOrder(m_listOperation, m_totalOperation);
    } else {
        setTabOrder(m_listOperation, m_boutonSaisie);
        setTabOrder(m_boutonSaisie, m_buttonModif);
        setTabOrder(m_buttonModif, m_buttonSup);
        setTabOrder(m_buttonSup, m_totalOperation);
    }

    connect(m_boutonSaisie, &QPushButton::clicked, this, &AutoListWindow::Boutonsaisie_Pressed);
    connect(m_buttonModif, &QPushButton::clicked, this, &AutoListWindow::ButtonModif_Pressed);
    connect(m_buttonSup, &QPushButton::clicked, this, &AutoListWindow::ButtonSup_Pressed);
    // The selection model belongs to the model set in makeList. Setting another model on the view
    // later would replace it, and this connection would have to be made again.
    connect(m_listOperation->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AutoListWindow::ListOperation_SelectionChanged);
    // A reset or a removal can empty the selection without a change signal.
    connect(m_list, &QAbstractItemModel::modelReset, this, &AutoListWindow::ListOperation_SelectionChanged);
    connect(m_list, &QAbstractItemModel::rowsRemoved, this, &AutoListWindow::ListOperation_SelectionChanged);
    connect(m_list, &QAbstractItemModel::rowsMoved, this, &AutoListWindow::rowsReordered);
    connect(m_listOperation, &QWidget::customContextMenuRequested, this, &AutoListWindow::showContextualMenu);
}

void AutoListWindow::Event_Opening()
{
    // Figures are drawn whole; amounts line up on their decimals, a little
    // way in from the edge.
    const auto drawFigures = [](QTableView *view, const QList<int> &figures, const QList<int> &amounts) {
        // Only the figure columns are visited, so an amount column missing from them would get no
        // delegate. With figures {Day, Debit, Credit} and amounts {Debit, Credit}, Day gets the
        // plain figure delegate and the other two line up on their decimals.
        for (const int column : figures) {
            view->setItemDelegateForColumn(column, amounts.contains(column)
                                                       ? new AmountColumnDelegate(view)
                                                       : new FigureDelegate(view));
        }
    };
    drawFigures(m_listOperation, m_design.listFigureColumns, m_design.listAmountColumns);
    drawFigures(m_totalOperation, m_design.totalFigureColumns, m_design.totalAmountColumns);
    auto *list = new FigureColumns(m_listOperation, [this] { return m_design.listWidths; },
                                   m_design.listFigureColumns);
    auto *total = new FigureColumns(m_totalOperation, [this] { return m_design.totalWidths; },
                                    m_design.totalFigureColumns);
    // Has to come before either apply, so that the first widths already take both views' figures
    // into account.
    if (m_design.totalUnderList)
        list->shareFiguresWith(total);
    list->apply();
    total->apply();
}

AccountHost *AutoListWindow::host() const
{
    return m_link.host();
}

Account *AutoListWindow::account() const
{
    return m_link.account();
}

// Binds the window to the host's account, loads its list and brings the window to the front;
// without an account or its window nothing changes. Loading fills the working list anew, so edits
// have to go through CopyOpAuto before this is called for another account.
void AutoListWindow::Get(AccountHost *host)
{
    Account *bound = host ? host->account() : nullptr;
    QWidget *window = host ? host->accountWindow() : nullptr;
    if (!bound || !window)
        return;
    if (!m_link.refersTo(host)) {
        // An entry begun for the account shown so far must not land in this one.
        if (AutoEntryDialog *dialog = entryDialog(false))
            dialog->cancelPending();
    }
    // Drops the watch on the window bound before; otherwise its destruction would close this one
    // although it now shows another account.
    disconnect(m_hostWatch);
    m_link = AccountLink(host);
    m_hostWatch = connect(window, &QObject::destroyed, this, &AutoListWindow::accountWindowDestroyed);

    m_labelCompte->setText(window->windowTitle());
    // Works from the inside out: load fills the working list and gives the identity of a row,
    // which is then looked up in the filled list. An identity is needed because the row's position
    // may differ from the stored one.
    selectRow(m_list->rowOfId(m_design.load(*m_list, *(bound->*m_design.accountList)())));
    // Taken after loading, so that whatever loading itself rearranged does not count as a change
    // by the user.
    m_written->assign(*m_list);
    refreshTotals();

    // Done before show, so the window appears at once where it belongs. The callback asks for the
    // account again instead of keeping the pointer, which may no longer be valid when it runs.
    ScreenFit::place(this, {m_design.storedPlace.bounds(*bound), 0, [this](const QRect &place) {
                             if (Account *kept = account())
                                 m_design.storedPlace.keep(*kept, place);
                         }});
    show();
    raise();
    activateWindow();
    ListOperation_SelectionChanged();
}

// Writes the working list to the account and tells whether its cells differed from the last
// written ones. After a row is dragged, the first call returns true and marks the account
// modified; a second call right after returns false. Without an account nothing is written and the
// result is false.
bool AutoListWindow::CopyOpAuto()
{
    bool changed = false;
    if (Account *bound = account()) {
        // Has to be compared before m_written is brought up to date below, or no change would ever
        // be found.
        changed = !m_written->hasSameCells(*m_list);
        // Written back even unchanged: the account then keeps the list in
        // its own form, which its next save writes.
        (bound->*m_design.accountList)()->assign(*m_list);
        m_written->assign(*m_list);
        if (changed)
            bound->setBmodif(true);
    }
    // Outside the test for an account, so the totals follow the list even when nothing can be
    // written.
    refreshTotals();
    return changed;
}

void AutoListWindow::refreshTotals()
{
    m_total->setRows(m_design.totals(*m_list));
}

// With create false the result may be null, so callers test it before use.
AutoEntryDialog *AutoListWindow::entryDialog(bool create) const
{
    return m_design.entryDialog(create);
}

// Runs once the model has finished the move, so the list written back is already in its new order.
void AutoListWindow::rowsReordered()
{
    CopyOpAuto();
    menuStateChanged();
}

void AutoListWindow::accountWindowDestroyed()
{
    // The account is gone with its window: nothing is left to write back.
    m_link.clear();
    disconnect(m_hostWatch);
    // The pending entry is cancelled before the dialog closes, so it cannot be handed to a list
    // without an account.
    if (AutoEntryDialog *dialog = entryDialog(false)) {
        dialog->cancelPending();
        dialog->close();
    }
    // Leads through closeEvent to CopyOpAuto and keepPlace, which find no account because the link
    // was cleared first.
    close();
}

void AutoListWindow::closeEvent(QCloseEvent *event)
{
    // From now on the accessor makes a new window, even before this one is
    // deleted.
    m_closed = true;
    // Comes before the base class handles the event, while the list, the link and the window's
    // bounds are still there to be written back.
    Event_Closing();
    DocumentWindow::closeEvent(event);
}

// The list is written first, then the entry dialog goes, as it has no window left to hand its
// operation to. The place is stored last, and only when PlaceFollower says this window keeps one.
void AutoListWindow::Event_Closing()
{
    CopyOpAuto();
    if (AutoEntryDialog *dialog = entryDialog(false))
        dialog->close();
    if (PlaceFollower::keepsPlace(this))
        keepPlace();
}

void AutoListWindow::keepPlace()
{
    // geometry() leaves out the window frame. Storing it does not call setBmodif, so merely moving
    // the window does not mark the account modified here.
    if (Account *bound = account())
        m_design.storedPlace.keep(*bound, geometry());
}
