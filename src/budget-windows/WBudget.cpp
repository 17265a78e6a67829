// The budget window's frame: its controls and their places, the splitter
// between the list and the chart, the place kept in the account, closing.
#include "budget-windows/WBudget.h"

#include "widgets/AmountColumnDelegate.h"
#include "widgets/ColumnWidths.h"
#include "budget/BudgetListModel.h"
#include "budget-windows/ContentGeometry.h"
#include "document/StoredGeometry.h"
#include "ledger/Account.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"
#include "widgets/AmountField.h"
#include "widgets/ElidedHeadings.h"
#include "widgets/HeldText.h"
#include "widgets/Pictures.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScrolledContent.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace {

QPointer<WBudget> g_instance;

const QSize kDesignSize(750, 600);
const char kColumnWidths[] = "3*,*,*";

// Distances that the splitter rule keeps (see placeControls).
constexpr int kFieldsBelowSplitter = 14;
constexpr int kButtonBelowSplitter = 43;
constexpr int kChartBelowSplitter = 75;
constexpr int kChartAboveBottom = 80;
constexpr int kSplitterHeight = 10;
constexpr int kSplitterWidth = 640;
constexpr int kLowestSplitter = 100;
constexpr int kRoomBelowSplitter = 300;

QLineEdit *makeField(QWidget *parent, const char *name, bool readOnly)
{
    // Every field holds an amount but the category's: drawn whole, in a
    // smaller type where it is too wide, never scrolled past its sign and
    // leading digits.
    QLineEdit *field = qstrcmp(name, "efCategorie") == 0 ? new QLineEdit(parent) : new AmountField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(readOnly);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, bool defaultMark)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(defaultMark);
    // Sized in pixels, as the 20-pixel buttons of the design are.
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

WBudget *WBudget::instance()
{
    if (!g_instance)
        g_instance = new WBudget;
    return g_instance.data();
}

WBudget *WBudget::existing()
{
    return g_instance.data();
}

WBudget::WBudget()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    PlaceFollower::follow(this, [this] { Event_Moved(); });
}

WBudget::~WBudget()
{
    if (g_instance == this)
        g_instance.clear();
}

void WBudget::Layout()
{
    setObjectName(QStringLiteral("WBudget"));
    setWindowTitle(mFenetre1::Budget());
    // A minimise box and no close box: the window leaves through OK, Cancel
    // or File > Close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("WBudgetContent"));
    ScrolledContent::set(this, m_content);
    ContentGeometry::setMinimumContentSize(this, kDesignSize);
    resize(kDesignSize.width(), kDesignSize.height() + ContentGeometry::menuBarHeight(this));
    m_content->installEventFilter(this);
}

void WBudget::CreateControls()
{
    m_model = new BudgetListModel(this);
    m_listCategories = new QTableView(m_content);
    m_listCategories->setObjectName(QStringLiteral("ListCategories"));
    m_listCategories->setModel(m_model);
    m_listCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listCategories->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listCategories->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listCategories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listCategories->setShowGrid(false);
    m_listCategories->setWordWrap(false);
    m_listCategories->verticalHeader()->hide();
    m_listCategories->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_listCategories->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_listCategories->font()).height() + 4);
    QHeaderView *header = m_listCategories->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    elideHeadings(header);
    // Amounts line up on their decimals, a little way in from the edge.
    for (const int column : {int(BudgetListModel::Monthly), int(BudgetListModel::Yearly)})
        m_listCategories->setItemDelegateForColumn(column, new AmountColumnDelegate(m_listCategories));
    m_listCategories->viewport()->installEventFilter(this);

    m_efCategorie = makeField(m_content, "efCategorie", true);
    m_heldCategorie = new HeldText(m_efCategorie);
    m_efMensuel = makeField(m_content, "efMensuel", false);
    m_efAnnuel = makeField(m_content, "efAnnuel", false);
    // A budget line is kept as typed: what the user types is held to the
    // length of a text that comes in.
    for (QLineEdit *amount : {m_efMensuel, m_efAnnuel})
        amount->setMaxLength(int(Limits::kMaximumInputLength));
    // A line read longer than that is held whole, as the category is.
    m_heldMensuel = new HeldText(m_efMensuel);
    m_heldAnnuel = new HeldText(m_efAnnuel);
    m_butBudgetModif = makeButton(m_content, "ButBudgetModif", mDialogs::bValidationModif(), true);
    m_pushButton1 = makeButton(m_content, "PushButton1", routines::bOK(), true);
    m_pushButton2 = makeButton(m_content, "PushButton2", mDialogs::bAnnuler(), false);
    m_label1 = makeLabel(m_content, "Label1", mDialogs::efTotal12mois());
    m_label2 = makeLabel(m_content, "Label2", mSaisie::efDebit());
    m_label3 = makeLabel(m_content, "Label3", mSaisie::efCredit());
    m_tfDebit = makeField(m_content, "TFdebit", true);
    m_tfDebit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tfCredit = makeField(m_content, "TFcredit", true);
    m_tfCredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_canvas1 = new QLabel(m_content);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setPixmap(x_poignee());
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setAttribute(Qt::WA_Hover);
    m_canvas1->installEventFilter(this);

    createChart();

    setTabOrder(m_listCategories, m_efCategorie);
    setTabOrder(m_efCategorie, m_efMensuel);
    setTabOrder(m_efMensuel, m_efAnnuel);
    setTabOrder(m_efAnnuel, m_butBudgetModif);
    setTabOrder(m_butBudgetModif, m_pushButton1);
    setTabOrder(m_pushButton1, m_pushButton2);
    setTabOrder(m_pushButton2, m_tfDebit);
    setTabOrder(m_tfDebit, m_tfCredit);

    connect(m_listCategories->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WBudget::ListCategories_SelectionChanged);
    connect(m_butBudgetModif, &QPushButton::clicked, this, &WBudget::ButBudgetModif_Pressed);
    connect(m_pushButton1, &QPushButton::clicked, this, &WBudget::PushButton1_Pressed);
    connect(m_pushButton2, &QPushButton::clicked, this, &WBudget::PushButton2_Pressed);

    m_butBudgetModif->setEnabled(false);
    placeControls();
}

void WBudget::createChart()
{
    auto *chart = new QChart;
    chart->setTitle(QString());
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    // Room for the thirteen months along the axis.
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setVisible(true);
    QFont font = chart->legend()->font();
    font.setPixelSize(11);
    chart->legend()->setFont(font);
    chart->legend()->setLabelColor(Qt::black);
    m_graphique = new QChartView(chart, m_content);
    m_graphique->setObjectName(QStringLiteral("graphique"));
    m_graphique->setRenderHint(QPainter::Antialiasing);
}

void WBudget::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
}

// ---- Places ------------------------------------------------------------------------------

void WBudget::placeControls()
{
    // Controls keep their distances to the edges they are anchored to; the
    // splitter decides the list's height and what lies under it.
    const int dw = m_content->width() - kDesignSize.width();
    const int dh = m_content->height() - kDesignSize.height();
    const int height = m_content->height();
    const int top = m_splitterTop;
    m_listCategories->setGeometry(5, 0, 740 + dw, top);
    m_canvas1->setGeometry(5, top, kSplitterWidth, kSplitterHeight);
    m_efCategorie->setGeometry(31, top + kFieldsBelowSplitter, 337, 22);
    m_efMensuel->setGeometry(388, top + kFieldsBelowSplitter, 100, 22);
    m_efAnnuel->setGeometry(511, top + kFieldsBelowSplitter, 100, 22);
    m_butBudgetModif->setGeometry(580 + dw, top + kButtonBelowSplitter, 131, 20);
    m_graphique->setGeometry(5, top + kChartBelowSplitter, 740 + dw,
                             height - (top + kChartBelowSplitter) - kChartAboveBottom);
    m_pushButton1->setGeometry(627 + dw, 573 + dh, 100, 20);
    m_pushButton2->setGeometry(499 + dw, 572 + dh, 100, 20);
    m_label1->setGeometry(9, 532 + dh, 255, 20);
    m_label2->setGeometry(31, 560 + dh, 50, 20);
    m_label3->setGeometry(214, 560 + dh, 50, 20);
    m_tfDebit->setGeometry(80, 559 + dh, 100, 22);
    m_tfCredit->setGeometry(259, 559 + dh, 100, 22);
}

bool WBudget::Canvas1_MouseDown(int /*x*/, int y)
{
    yy = y;
    return true;
}

void WBudget::Canvas1_MouseDrag(int /*x*/, int y)
{
    int top = m_splitterTop + y - yy;
    if (top < kLowestSplitter)
        top = kLowestSplitter;
    // The upper bound goes last: in a window too short for both, the room
    // under the splitter wins.
    if (top > m_content->height() - kRoomBelowSplitter)
        top = m_content->height() - kRoomBelowSplitter;
    m_splitterTop = top;
    placeControls();
}

void WBudget::Canvas1_MouseEnter()
{
    m_canvas1->setCursor(Qt::SplitVCursor);
}

void WBudget::Event_Resized()
{
    const int height = m_content->height();
    if (m_content->size() != m_lastSize && height - m_splitterTop < kRoomBelowSplitter) {
        m_splitterTop = height - kRoomBelowSplitter;
        update();
    }
    m_lastSize = m_content->size();
    placeControls();
}

void WBudget::Event_Moved()
{
    if (!m_placing)
        storeGeometry();
}

void WBudget::storeGeometry()
{
    Account *bound = account();
    if (!bound)
        return;
    // Kept without marking the account modified: its next save writes them.
    const QRect place = ContentGeometry::get(this);
    bound->wBudgetLeft = place.left();
    bound->wBudgetTop = place.top();
    bound->wBudgetWidth = place.width();
    bound->wBudgetHeight = place.height();
    bound->wBudgetMiddle = m_listCategories->height();
    bound->wBudgetMiddleAsRead = false;
}

void WBudget::placeFromAccount(const Account &account)
{
    // The kept width is written on OK and at closing, never read: the window
    // opens at its narrowest.
    m_placing = true;
    ContentGeometry::place(this,
                           StoredGeometry::keptRect(account.wBudgetLeft, account.wBudgetTop, 650, account.wBudgetHeight),
                           [this](const QRect &place) { keepOpeningPlace(place); });
    m_splitterTop = account.wBudgetMiddle;
    // The size the window took, its minimum applied.
    m_lastSize = ContentGeometry::get(this).size();
    placeControls();
    m_placing = false;
}

void WBudget::keepOpeningPlace(const QRect &place)
{
    Account *bound = account();
    if (!bound)
        return;
    // The document's splitter, measured against the document's height,
    // once: the window may be placed again as its frame shows.
    if (bound->wBudgetMiddleAsRead) {
        bound->wBudgetMiddle = StoredGeometry::splitter(bound->wBudgetMiddle, bound->wBudgetHeight, 100);
        bound->wBudgetMiddleAsRead = false;
    }
    bound->wBudgetLeft = place.left();
    bound->wBudgetTop = place.top();
    bound->wBudgetHeight = place.height();
    // The splitter within the height the window opens at.
    if (bound->wBudgetMiddle < kLowestSplitter)
        bound->wBudgetMiddle = kLowestSplitter;
    if (bound->wBudgetMiddle > bound->wBudgetHeight - 200)
        bound->wBudgetMiddle = bound->wBudgetHeight - 200;
}

bool WBudget::eventFilter(QObject *watched, QEvent *event)
{
    // Events may come while the controls are being made.
    if (!m_graphique)
        return DocumentWindow::eventFilter(watched, event);
    if (watched == m_content && event->type() == QEvent::Resize) {
        if (m_placing)
            placeControls();
        else
            Event_Resized();
    } else if (watched == m_listCategories->viewport() && event->type() == QEvent::Resize) {
        ColumnWidths::apply(m_listCategories, QString::fromLatin1(kColumnWidths));
    } else if (watched == m_canvas1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                return Canvas1_MouseDown(at.x(), at.y());
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                Canvas1_MouseDrag(at.x(), at.y());
                return true;
            }
            break;
        }
        case QEvent::Enter:
            Canvas1_MouseEnter();
            break;
        default:
            break;
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

void WBudget::keyPressEvent(QKeyEvent *event)
{
    // "Validate modif." and OK both carry the default-button mark, which a
    // window that is no dialog does not honour by itself: Return validates
    // the amounts being typed while a row is selected, and is OK otherwise.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        (m_butBudgetModif->isEnabled() ? m_butBudgetModif : m_pushButton1)->click();
        return;
    }
    DocumentWindow::keyPressEvent(event);
}

// ---- Closing ---------------------------------------------------------------------------

void WBudget::accountWindowDestroyed()
{
    // The account is gone with its window: nothing is left to keep anything in.
    m_link.clear();
    disconnect(m_hostWatch);
    close();
}

void WBudget::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    event->accept();
    // From now on the accessor makes a new window, even before this one is
    // deleted.
    if (g_instance == this)
        g_instance.clear();
    DocumentWindow::closeEvent(event);
}

void WBudget::Event_Closing()
{
    // The lines are written only by OK; the place always, unless the window
    // does not stand as the user laid it out.
    if (PlaceFollower::keepsPlace(this))
        storeGeometry();
}
