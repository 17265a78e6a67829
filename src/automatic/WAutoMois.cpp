// The monthly window: its controls, binding to an account and closing.
#include "automatic/WAutoMois.h"

#include "account/Account.h"
#include "automatic/AmountColumnDelegate.h"
#include "automatic/ColumnWidths.h"
#include "automatic/MonthlyList.h"
#include "automatic/MonthlyListModel.h"
#include "automatic/SaisieAutoMois.h"
#include "foundations/TextTable.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// Empties itself when the window is deleted. Closing clears it earlier, because the deletion comes
// later than the close.
QPointer<WAutoMois> g_instance;

// The size for which the control positions are written: the smallest size of the content, and the
// base from which placeControls measures growth.
constexpr int kDesignWidth = 750;
constexpr int kDesignHeight = 300;
// One entry for each of the eight columns, in the order of MonthlyList::Column. The list and the
// total row share the string, so that the totals stand under their columns.
const char kColumnWidths[] = "3%,10%,9%,1*,13%,10%,10%,0";

QFont listFont()
{
    // "Courrier" at 12: the system's fixed-pitch face, sized in pixels like
    // the controls it has to fit in.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

// The button belongs to the parent widget, which deletes it. Its font is sized in pixels because
// placeControls gives it a fixed height of 20.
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

} // namespace

WAutoMois *WAutoMois::instance()
{
    if (!g_instance)
        g_instance = new WAutoMois;
    return g_instance.data();
}

WAutoMois *WAutoMois::existing()
{
    return g_instance.data();
}

// The order matters: Layout makes the content widget that CreateControls uses as parent, and
// Event_Opening needs the two tables that CreateControls makes.
WAutoMois::WAutoMois()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
}

WAutoMois::~WAutoMois()
{
    // A closed window may be deleted after instance() has already made its successor; the test
    // keeps the old one from unregistering the new one.
    if (g_instance == this)
        g_instance.clear();
}

void WAutoMois::Layout()
{
    setObjectName(QStringLiteral("WAutoMois"));
    setWindowTitle(mSaisie::TitreWAutoMois());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("WAutoMoisContent"));
    m_content->setMinimumSize(kDesignWidth, kDesignHeight);
    m_content->setMaximumSize(32000, 32000);
    setCentralWidget(m_content);
    // Brings the content's resize events to eventFilter, which then places the controls again.
    m_content->installEventFilter(this);
}

void WAutoMois::CreateControls()
{
    m_list = new MonthlyListModel(true, this);
    m_total = new MonthlyListModel(false, this);

    m_listOperation = new QTableView(m_content);
    m_listOperation->setObjectName(QStringLiteral("ListOperation"));
    m_listOperation->setModel(m_list);
    m_listOperation->setFont(listFont());
    m_listOperation->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listOperation->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listOperation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listOperation->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listOperation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listOperation->setShowGrid(false);
    m_listOperation->setSortingEnabled(false);
    m_listOperation->setWordWrap(false);
    m_listOperation->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_listOperation->verticalHeader()->hide();
    m_listOperation->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_listOperation->horizontalHeader()->setSectionsMovable(false);
    m_listOperation->horizontalHeader()->setSectionsClickable(false);
    m_listOperation->horizontalHeader()->setHighlightSections(false);
    m_listOperation->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport is watched rather than the table, because its width is what the columns have to
    // share: it also changes when the vertical scroll bar takes up room.
    m_listOperation->viewport()->installEventFilter(this);

    m_boutonSaisie = makeButton(m_content, "Boutonsaisie", mFenetre1::bSaisie(), mFenetre1::helpBSaisie());
    m_buttonModif = makeButton(m_content, "ButtonModif", mFenetre1::bModifNom(), mFenetre1::helpbModif());
    m_buttonSup = makeButton(m_content, "ButtonSup", mFenetre1::bSupprimer(), mFenetre1::helpbSupprimer());
    // Nothing is selected yet, and both buttons act on the selected operation.
    m_buttonModif->setEnabled(false);
    m_buttonSup->setEnabled(false);

    m_totalOperation = new QTableView(m_content);
    m_totalOperation->setObjectName(QStringLiteral("TotalOperation"));
    m_totalOperation->setModel(m_total);
    m_totalOperation->setFont(listFont());
    m_totalOperation->setSelectionMode(QAbstractItemView::SingleSelection);
    m_totalOperation->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_totalOperation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totalOperation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalOperation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalOperation->setShowGrid(false);
    m_totalOperation->horizontalHeader()->hide();
    m_totalOperation->verticalHeader()->hide();
    m_totalOperation->verticalHeader()->setDefaultSectionSize(20);
    m_totalOperation->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_totalOperation->viewport()->installEventFilter(this);

    m_labelCompte = new QLabel(QStringLiteral("Untitled"), m_content);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    // The label shows a window title, which must appear as typed even if it contains characters
    // that look like markup.
    m_labelCompte->setTextFormat(Qt::PlainText);
    m_labelCompte->setAlignment(Qt::AlignCenter);
    m_labelCompte->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = m_labelCompte->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_labelCompte->setPalette(black);

    setTabOrder(m_listOperation, m_boutonSaisie);
    setTabOrder(m_boutonSaisie, m_buttonModif);
    setTabOrder(m_buttonModif, m_buttonSup);
    setTabOrder(m_buttonSup, m_totalOperation);

    connect(m_boutonSaisie, &QPushButton::clicked, this, &WAutoMois::Boutonsaisie_Pressed);
    connect(m_buttonModif, &QPushButton::clicked, this, &WAutoMois::ButtonModif_Pressed);
    connect(m_buttonSup, &QPushButton::clicked, this, &WAutoMois::ButtonSup_Pressed);
    // Must come after setModel, which gives the table a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_listOperation->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WAutoMois::ListOperation_SelectionChanged);
    // A reset or a removal can empty the selection without a change signal.
    connect(m_list, &QAbstractItemModel::modelReset, this, &WAutoMois::ListOperation_SelectionChanged);
    connect(m_list, &QAbstractItemModel::rowsRemoved, this, &WAutoMois::ListOperation_SelectionChanged);
    connect(m_listOperation, &QWidget::customContextMenuRequested, this, &WAutoMois::showContextualMenu);

    // Get writes the caption into row 0 before it refreshes the totals, so the row has to exist
    // from the start.
    m_total->appendRow({QStringLiteral(" ")});
    placeControls();
}

void WAutoMois::Event_Opening()
{
    // Amounts line up on their decimals, a little way in from the edge.
    for (QTableView *view : {m_listOperation, m_totalOperation}) {
        // The table does not take ownership of a column delegate, so each delegate gets its table
        // as parent and is deleted with it.
        for (int column : {int(MonthlyList::Debit), int(MonthlyList::Credit)})
            view->setItemDelegateForColumn(column, new AmountColumnDelegate(view));
    }
}

void WAutoMois::placeControls()
{
    // Controls keep their distances to the edges they are anchored to.
    const int dw = m_content->width() - kDesignWidth;
    // With a content of 800 by 350, dw and dh are both 50: the list becomes 800 wide and 241 high,
    // and the total row moves from 270 down to 320, which keeps the gap of 9 between them.
    const int dh = m_content->height() - kDesignHeight;
    m_labelCompte->setGeometry(82, 6, 624 + dw, 20);
    m_boutonSaisie->setGeometry(8, 38, 107, 20);
    m_buttonModif->setGeometry(127, 38, 71, 20);
    m_buttonSup->setGeometry(216, 38, 97, 20);
    m_listOperation->setGeometry(-1, 70, 750 + dw, 191 + dh);
    m_totalOperation->setGeometry(0, 270 + dh, 750 + dw, 30);
}

// Works in two steps when the window is resized: the content's event places the controls, and the
// tables resized by that get events on their viewports, which fit the columns anew. The event is
// then passed on to the base class, so nothing is swallowed here.
bool WAutoMois::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_content)
            placeControls();
        else if (watched == m_listOperation->viewport())
            ColumnWidths::apply(m_listOperation, QString::fromLatin1(kColumnWidths));
        else if (watched == m_totalOperation->viewport())
            ColumnWidths::apply(m_totalOperation, QString::fromLatin1(kColumnWidths));
    }
    return DocumentWindow::eventFilter(watched, event);
}

AccountHost *WAutoMois::host() const
{
    return m_link.host();
}

Account *WAutoMois::account() const
{
    return m_link.account();
}

void WAutoMois::Get(AccountHost *host)
{
    // A host that lacks an account or a window is refused before anything is touched, so the
    // present binding, list and bounds stay as they are.
    Account *bound = host ? host->account() : nullptr;
    QWidget *window = host ? host->accountWindow() : nullptr;
    if (!bound || !window)
        return;
    // The comparison needs the old link, so it comes before m_link is replaced. Binding again to
    // the same host leaves a pending entry alone.
    if (!m_link.refersTo(host)) {
        // An entry begun for the account shown so far must not land in this one.
        if (SaisieAutoMois *dialog = SaisieAutoMois::existing())
            dialog->cancelPending();
    }
    // Without this, the end of the account window shown before would still close this window,
    // though it now works for another account.
    disconnect(m_hostWatch);
    m_link = AccountLink(host);
    m_hostWatch = connect(window, &QObject::destroyed, this, &WAutoMois::accountWindowDestroyed);

    m_labelCompte->setText(window->windowTitle());
    // The window edits this copy; the account gets its rows back through CopyOpAuto.
    m_list->assign(*bound->FieldOpAutoMois());
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->setCell(row, MonthlyList::Balance, QString());
    // Written at each binding, since refreshTotals sets the caption only when it has to rebuild
    // the row.
    m_total->setCell(0, MonthlyList::Description, mFenetre1::bTotalMensuel());
    refreshTotals();

    // Read every stored value before the window moves.
    const QRect bounds(bound->wAutoMoisLeft, bound->wAutoMoisTop, bound->wAutoMoisWidth, bound->wAutoMoisHeight);
    setGeometry(bounds);
    show();
    raise();
    activateWindow();
    // Called directly, so that the handler runs even if loading the list sent no selection signal.
    ListOperation_SelectionChanged();
}

// Sums the window's own copy, not the account's list, so it must run after each change to m_list.
// A total model that does not hold exactly one row is rebuilt first; otherwise only the two
// amounts are rewritten.
void WAutoMois::refreshTotals()
{
    if (m_total->rowCount() != 1) {
        m_total->clear();
        m_total->appendRow({QStringLiteral(" "), QString(), QString(), mFenetre1::bTotalMensuel()});
    }
    m_total->setCell(0, MonthlyList::Debit, MonthlyList::totalDebit(*m_list));
    m_total->setCell(0, MonthlyList::Credit, MonthlyList::totalCredit(*m_list));
}

// Hands over the whole list, not single changes. When no account is bound nothing is written, but
// the totals still follow the window's list.
void WAutoMois::CopyOpAuto()
{
    if (Account *bound = account())
        bound->FieldOpAutoMois()->assign(*m_list);
    refreshTotals();
}

// Runs from the destroyed signal, which QObject sends during its own destruction. The account
// window is no longer a usable widget by then, so nothing may be read from it here.
void WAutoMois::accountWindowDestroyed()
{
    // The account is gone with its window: nothing is left to write back.
    m_link.clear();
    disconnect(m_hostWatch);
    if (SaisieAutoMois *dialog = SaisieAutoMois::existing()) {
        // Cancelled before it is closed, so that the dialog has no entry left to hand back to an
        // account that is gone.
        dialog->cancelPending();
        dialog->close();
    }
    // Leads through closeEvent to Event_Closing. The link was cleared above, so account() gives
    // nullptr there and neither the list nor the bounds are written.
    close();
}

void WAutoMois::closeEvent(QCloseEvent *event)
{
    // Comes first, while the window is still bound and registered, because it writes the list and
    // the bounds to the account.
    Event_Closing();
    event->accept();
    // From now on the accessor makes a new window, even before this one is
    // deleted.
    if (g_instance == this)
        g_instance.clear();
    DocumentWindow::closeEvent(event);
}

// Writes the list back, closes the entry dialog, which has no window left to serve, and stores the
// bounds last. Without a bound account only the dialog is closed and the totals are refreshed.
void WAutoMois::Event_Closing()
{
    CopyOpAuto();
    if (SaisieAutoMois *dialog = SaisieAutoMois::existing())
        dialog->close();
    if (Account *bound = account()) {
        // geometry() leaves out the window frame, just as setGeometry in Get does. Storing the
        // frame's position instead would shift the window a little at each reopening.
        const QRect bounds = geometry();
        bound->wAutoMoisLeft = bounds.left();
        bound->wAutoMoisTop = bounds.top();
        bound->wAutoMoisHeight = bounds.height();
        bound->wAutoMoisWidth = bounds.width();
    }
}
