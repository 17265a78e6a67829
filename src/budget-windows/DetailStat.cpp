// The statistics detail window: its list, filling, sorting, closing and
// menu commands.
#include "budget-windows/DetailStat.h"

#include "widgets/AmountColumnDelegate.h"
#include "widgets/FigureColumns.h"
#include "budget-windows/ContentGeometry.h"
#include "budget/DetailModel.h"
#include "budget/DetailPrintout.h"
#include "budget-windows/DetailTextDelegate.h"
#include "document/StoredGeometry.h"
#include "windows/PrintRun.h"
#include "windows/PrintService.h"
#include "ledger/Account.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"
#include "widgets/ElidedHeadings.h"
#include "widgets/PlaceFollower.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>

namespace {

// The single detail window, or null. Being a QPointer, it also becomes null if the window is
// deleted by some other way than its own close.
QPointer<DetailStat> g_instance;

const QSize kDesignSize(750, 300);
const char kColumnWidths[] = "2%,10%,9%,1*,11%,11%,11%";

QFont listFont()
{
    // "Monaco" at 12: the system's fixed-pitch face, sized in pixels like
    // the rest of the window.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

} // namespace

// Creates the window on first use and again after a close. Use existing() to look for the window
// without creating one.
DetailStat *DetailStat::instance()
{
    if (!g_instance)
        g_instance = new DetailStat;
    return g_instance.data();
}

DetailStat *DetailStat::existing()
{
    return g_instance.data();
}

// The order matters: Layout makes the content widget, CreateControls puts the list in it, and
// Event_Opening sets delegates and column widths on that list. Moves and resizes are followed only
// once all this is done.
DetailStat::DetailStat()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    PlaceFollower::follow(this, [this] { keepPlace(ContentGeometry::get(this)); });
}

DetailStat::~DetailStat()
{
    // After a close a new window may already have taken the slot while this one was waiting to be
    // deleted, so only its own entry is cleared.
    if (g_instance == this)
        g_instance.clear();
}

void DetailStat::Layout()
{
    setObjectName(QStringLiteral("DetailStat"));
    setWindowTitle(mDialogs::TitreDetailStat());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("DetailStatContent"));
    setCentralWidget(m_content);
    ContentGeometry::setMinimumContentSize(this, kDesignSize);
    // The design size is that of the content, so the menu bar's height is added to get the
    // window's.
    resize(kDesignSize.width(), kDesignSize.height() + ContentGeometry::menuBarHeight(this));
    // Installed before the list exists, which is why eventFilter tests m_list.
    m_content->installEventFilter(this);
}

void DetailStat::CreateControls()
{
    m_model = new DetailModel(this);
    m_list = new QTableView(m_content);
    m_list->setObjectName(QStringLiteral("ListOpSel"));
    m_list->setModel(m_model);
    m_list->setFont(listFont());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setDragEnabled(false);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setShowGrid(false);
    // The view does not sort by itself; header clicks go to ListOpSel_HeaderPressed, which has the
    // model do it.
    m_list->setSortingEnabled(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_list->font()).height() + 4);
    m_list->setItemDelegate(new DetailTextDelegate(m_list));
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    elideHeadings(header);
    connect(header, &QHeaderView::sectionClicked, this, &DetailStat::ListOpSel_HeaderPressed);
    // A reset brings a new set of rows, so the arrow of the former sort must not stay on the
    // header.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_list->horizontalHeader()->setSortIndicatorShown(false);
    });
    // 286 of the 300 design pixels leave a strip of 14 below the list, which eventFilter keeps at
    // every size.
    m_list->setGeometry(0, 0, kDesignSize.width(), 286);
}

// Finishes the list once it exists. A delegate set for a column takes precedence over the one
// CreateControls gave the whole view, so the amount columns are drawn differently and the others
// keep the text delegate.
void DetailStat::Event_Opening()
{
    // A new page set-up: the printer's default until the user chooses.
    PageSetup = QPageLayout();
    // Amounts line up on their decimals, a little way in from the edge.
    for (const int column : {int(StatDetail::Debit), int(StatDetail::Credit), int(StatDetail::Accumulation)})
        m_list->setItemDelegateForColumn(column, new AmountColumnDelegate(m_list));
    // Dates and amounts take from the description the room they need.
    new FigureColumns(m_list, [] { return QString::fromLatin1(kColumnWidths); },
                      {StatDetail::Date, StatDetail::Debit, StatDetail::Credit, StatDetail::Accumulation});
}

void DetailStat::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FilePrint"), [this] { Print(); });
    bindMenuHandler(QStringLiteral("FilePrintSetup"), [this] { PrintSetup(); });
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
    bindMenuHandler(QStringLiteral("FileSave"), [this] {
        // The account listed, whichever account window is in front.
        if (AccountHost *bound = host())
            bound->Enregistre(false);
    });
}

void DetailStat::Event_MenuBarSelected()
{
    if (QAction *save = MenuBar1::FileSave())
        save->setEnabled(host() != nullptr);
    if (QAction *print = MenuBar1::FilePrint())
        print->setEnabled(true);
}

bool DetailStat::eventFilter(QObject *watched, QEvent *event)
{
    // Events may come while the controls are being made.
    if (event->type() == QEvent::Resize && m_list) {
        // A content height of 500 gives a list 486 high: the 14 pixels of the design are taken
        // off, and the width is followed in full.
        if (watched == m_content) {
            // Locked to all four sides of the window.
            m_list->setGeometry(0, 0, m_content->width(), m_content->height() - (kDesignSize.height() - 286));
        }
    }
    // The resize is passed on to the base class as well, so following it here does not stop its
    // normal handling.
    return DocumentWindow::eventFilter(watched, event);
}

// ---- Filling -------------------------------------------------------------------------

void DetailStat::Get(AccountHost *host, int first, int last, const QString &name, int kind)
{
    Account *bound = host ? host->account() : nullptr;
    if (!bound || !host->accountWindow())
        return;
    bind(host, name);
    m_indexdebut = first;
    m_indexFin = last;
    fill(*bound, StatDetail::ledgerRows(*bound->ledger(), first, last, name, kind));
}

void DetailStat::Get(AccountHost *host, const StatDetail::Period &period, const QString &name, int kind)
{
    Account *bound = host ? host->account() : nullptr;
    if (!bound || !host->accountWindow())
        return;
    bind(host, name);
    // A listing by period has no ledger range, so the bounds left by an earlier listing are reset.
    m_indexdebut = 0;
    m_indexFin = 0;
    fill(*bound, StatDetail::ledgerRows(*bound->ledger(), period, name, kind));
}

// Ties the window to another account window, then takes its title and kept place. The link is set
// before the window is placed, because the placing callback ends in keepPlace, which asks
// account() where to write.
void DetailStat::bind(AccountHost *host, const QString &name)
{
    QWidget *window = host->accountWindow();
    // The former account window must no longer be watched: its closing would otherwise unbind the
    // account now listed.
    for (const QMetaObject::Connection &connection : std::as_const(m_hostWatch))
        disconnect(connection);
    m_hostWatch.clear();
    m_link = AccountLink(host);
    // Two signals are watched because an account can close before its window is destroyed. Only a
    // DocumentWindow has accountClosed; for any other widget, destruction alone ends the link.
    m_hostWatch << connect(window, &QObject::destroyed, this, &DetailStat::unbind);
    if (auto *accountWindow = qobject_cast<DocumentWindow *>(window))
        m_hostWatch << connect(accountWindow, &DocumentWindow::accountClosed, this, &DetailStat::unbind);

    // The title bar, the window menu and the printout's page header show it.
    setWindowTitle(ShownText::of(name) + QStringLiteral(" - ") + window->windowTitle());
    const Account &account = *host->account();
    ContentGeometry::place(this,
                           StoredGeometry::keptRect(account.wDetailStatLeft, account.wDetailStatTop,
                                                    account.wDetailStatWidth, account.wDetailStatHeight),
                           [this](const QRect &place) { keepPlace(place); });
}

void DetailStat::fill(const Account &account, const std::vector<int> &ledgerRows)
{
    m_model->setRows(StatDetail::build(*account.ledger(), ledgerRows));
    menuStateChanged();
}

// Called when the account goes away. Both connections are dropped, so the second signal does not
// run this again. The model is not touched: the rows stay listed, while saving is no longer
// offered once there is no host.
void DetailStat::unbind()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_hostWatch))
        disconnect(connection);
    m_hostWatch.clear();
    m_link.clear();
    menuStateChanged();
}

void DetailStat::ListOpSel_HeaderPressed(int column)
{
    // The model sorts first and returns the order to show. The arrow is set afterwards, since a
    // model reset hides it.
    const Qt::SortOrder order = m_model->headerPressed(column);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
}

void DetailStat::CalCumul()
{
    m_model->CalCumul();
}

// ---- Printing ----------------------------------------------------------------------------

void DetailStat::Print()
{
    const DetailPrintout printout(*m_model, windowTitle());
    // The lambda refers to the local printout, so it may be called only while Print is running.
    PrintRun::print(this, PageSetup, DetailPrintout::font(), [&](TablePrinter &printer) { printout.print(printer); });
}

void DetailStat::PrintSetup()
{
    // Over no window, as every page set-up is shown.
    PrintService::instance().pageSetup(PageSetup, nullptr);
}

// ---- Closing -------------------------------------------------------------------------------

void DetailStat::closeEvent(QCloseEvent *event)
{
    // The place is read first, while the window still has its geometry and before the base class
    // handles the close.
    Event_Closing();
    event->accept();
    // From now on the accessor makes a new window, even before this one is
    // deleted.
    if (g_instance == this)
        g_instance.clear();
    DocumentWindow::closeEvent(event);
}

void DetailStat::Event_Closing()
{
    if (PlaceFollower::keepsPlace(this))
        keepPlace(ContentGeometry::get(this));
}

// Receives the client area's top left and the content size without the menu bar, as
// ContentGeometry::get gives them. It is reached from the place follower, from the opening in bind
// and from closing; after unbind there may be no account, and the place is then dropped.
void DetailStat::keepPlace(const QRect &place)
{
    Account *bound = account();
    if (!bound)
        return;
    // Kept in the account without marking it modified: its next save
    // writes them.
    bound->wDetailStatLeft = place.left();
    bound->wDetailStatTop = place.top();
    bound->wDetailStatHeight = place.height();
    bound->wDetailStatWidth = place.width();
}
