// The statistics window's construction, the placing of its controls, the
// splitter bar and the resizing.
#include "statistics-windows/WStatResult.h"

#include "widgets/AmountColumnDelegate.h"
#include "widgets/FigureColumns.h"
#include "statistics-windows/PieLegendLayout.h"
#include "statistics-windows/PieSliceTips.h"
#include "statistics/StatResultModel.h"
#include "statistics-windows/myPopUpMenu.h"
#include "texts/TextTable.h"
#include "widgets/ElidedHeadings.h"
#include "widgets/Pictures.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScrolledContent.h"

#include <QChart>
#include <QChartView>
#include <QPieSlice>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// The content size at which the places below hold as written. What the content has beyond it is
// added to the controls that stretch.
constexpr int kDesignWidth = 660;
constexpr int kDesignHeight = 700;

// The designed places, in the window's coordinates (below the menu bar).
constexpr QRect kRectangle1(7, 10, 323, 90);
constexpr QRect kRectangle2(332, 10, 319, 90);
constexpr QRect kTabPanel(14, 103, 626, 577);
constexpr QRect kListType(20, 140, 614, 534);
constexpr QRect kListDescription(20, 141, 614, 534);
// Shared by the list and the splitter bar of the category page, whose vertical places come from
// m_page instead.
constexpr int kListLeft = 20;
constexpr int kListWidth = 614;


QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    // Pixels rather than points: the controls have fixed pixel places, and a point size would grow
    // with the screen's resolution and overflow them.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The designs ask for sizes of another system's font: where the text would
// not fit its control at that size, the size comes down until it does.
// room is what the control's own drawing leaves around the text.
void fitFont(QWidget *control, const QString &text, int pixels, bool bold = false, int room = 0)
{
    QFont font = pixelFont(pixels, bold);
    // The size goes down a pixel at a time and stops at 8, even if the text still does not fit
    // there. The control must have its geometry by now, since its width and height are the limits.
    while (pixels > 8) {
        // Line breaks in the text count here, so a text of two lines needs the height of both.
        const QSize needed = QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).size();
        if (needed.width() + room <= control->width() && needed.height() <= control->height())
            break;
        font.setPixelSize(--pixels);
    }
    control->setFont(font);
}

QFont listFont()
{
    // "Courrier" at 12: the system's fixed-pitch face.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

QFrame *rectangle(QWidget *parent, const char *name, const QRect &place)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);
    // A plain QFrame does not paint its Window colour by itself; without this the white would not
    // show.
    frame->setAutoFillBackground(true);
    frame->setGeometry(place);
    return frame;
}

// Controls of the date areas are designed in the window's coordinates.
QRect inArea(const QRect &area, int left, int top, int width, int height)
{
    // A label designed at (134, 23) for the frame at (7, 10) lands at (127, 13) inside that frame.
    return QRect(left - area.left(), top - area.top(), width, height);
}

QLabel *label(QFrame *area, const QRect &areaPlace, const char *name, const QString &text, const QRect &place,
              int pixels, bool bold)
{
    auto *label = new QLabel(text, area);
    label->setObjectName(QString::fromLatin1(name));
    // Otherwise QLabel would guess the format and could take a text that looks like markup for
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(inArea(areaPlace, place.x(), place.y(), place.width(), place.height()));
    // Comes after setGeometry(), because the text is fitted to the label's size.
    fitFont(label, text, pixels, bold);
    return label;
}

myPopUpMenu *popUp(QFrame *area, const QRect &areaPlace, const char *name, const QRect &place, int rows)
{
    auto *menu = new myPopUpMenu(area);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setGeometry(inArea(areaPlace, place.x(), place.y(), place.width(), place.height()));
    // Row n sits at index n - 1: the 31 days take indexes 0 to 30.
    for (int row = 1; row <= rows; ++row)
        menu->addItem(QString::number(row));
    // A menu made without rows has no current one.
    menu->setCurrentIndex(rows > 0 ? 0 : -1);
    return menu;
}

QPushButton *todayButton(QFrame *area, const QRect &areaPlace, const char *name, const QRect &place)
{
    auto *button = new QPushButton(mSaisie::Aujourdhui(), area);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    // A click must not take the focus from a menu first.
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(inArea(areaPlace, place.x(), place.y(), place.width(), place.height()));
    // A button 117 wide keeps 16 for its own drawing, which leaves 101 for the text.
    fitFont(button, button->text(), 13, false, 16);
    return button;
}

QTableView *resultList(QWidget *page, const char *name, StatResultModel *model)
{
    auto *list = new QTableView(page);
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(model);
    list->setFont(listFont());
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without this bar, a column beyond the list's right edge could not be scrolled to with the
    // mouse, so the columns have to fit the width.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setShowGrid(false);
    // The view does no sorting of its own. Clicks on the headings go to the window's handlers
    // through sectionClicked, which is why the sections are made clickable below.
    list->setSortingEnabled(false);
    list->setWordWrap(false);
    list->setDragEnabled(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One height for all rows, from the list's own font, so that no row is measured by its
    // contents.
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont()).height() + 4);
    QHeaderView *header = list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    // Small enough for "Budgeted Debit" in its column at the window's
    // narrowest.
    header->setFont(pixelFont(10));
    // A heading cut by its column ends in "…", so the cut shows.
    elideHeadings(header);
    return list;
}

QChartView *pieChart(QWidget *page, const char *name, const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleBrush(QBrush(Qt::black));
    chart->setTitleFont(pixelFont(11));
    chart->setBackgroundBrush(QBrush(Qt::white));
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Beside the pie, one slice a line: its names have room there, where a
    // line under the pie leaves each of eleven slices a coloured square.
    auto *legend = new PieLegendLayout(chart, pixelFont(11));
    // The view takes over the chart, and the legend is a child of the chart, so deleting the
    // view's page frees all three.
    auto *view = new QChartView(chart, page);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->setBackgroundBrush(QBrush(Qt::white));
    auto *tips = new PieSliceTips(view);
    // A legend line brings up the same tip as its slice, which matters for slices too thin to
    // point at.
    QObject::connect(legend, &PieLegendLayout::sliceHovered, tips, &PieSliceTips::sliceHovered);
    return view;
}

} // namespace

// The designed places of one side's controls, and their names: frame,
// title, day, month and year labels, day, month and year menus, Today.
struct WStatResult::DateDesign
{
    QRect frame;
    QRect title;
    // In this array and the next, index 0 is the day, 1 the month and 2 the year, as
    // createDateArea() reads them.
    QRect labels[3];
    QRect menus[3];
    QRect today;
    const char *names[9];
};

WStatResult::WStatResult()
{
    // The window deletes itself when closed, so it has to be made with new, and a plain pointer to
    // it is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // These steps depend on each other: Layout() makes the content widget that CreateControls()
    // fills, and Event_Opening() sets up the lists made there.
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    PlaceFollower::follow(this, [this] { keepPlace(); });
}

void WStatResult::Layout()
{
    setObjectName(QStringLiteral("WStatResult"));
    setWindowTitle(mDialogs::TitreStatistiques());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("WStatResultContent"));
    m_content->setMinimumSize(kDesignWidth, kDesignHeight);
    m_content->setMaximumSize(32000, 32000);
    ScrolledContent::set(this, m_content);
    // No smaller than the content, but on a screen too small for it, where
    // the content scrolls.
    setMinimumSize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
    // The window's height includes the menu bar, the design's does not: with a bar 22 high the
    // window opens at 660 by 722.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
    // The controls follow the size of the content, not of the window, since the two differ when
    // the content scrolls. eventFilter() picks up its resizes.
    m_content->installEventFilter(this);
}

// Goes from the outside in: the date areas, the tab panel and its pages, then the lists and charts
// on those pages. The first placing comes last because it touches all of them.
void WStatResult::CreateControls()
{
    // The title of the start goes up to the day menu, which the design lets
    // overlap it.
    static const DateDesign start{
        kRectangle1,
        {10, 36, 108, 29},
        {{134, 23, 35, 16}, {187, 23, 35, 16}, {245, 23, 43, 16}},
        {{118, 43, 55, 20}, {178, 43, 55, 20}, {239, 43, 83, 20}},
        {128, 68, 117, 20},
        {"Rectangle1", "StaticText7", "StaticText1", "StaticText2", "StaticText3", "PopJourDeb", "PopMoisDeb",
         "PopAnneeDeb", "PushButtonTodayDeb"}};
    static const DateDesign end{
        kRectangle2,
        {342, 36, 98, 34},
        {{451, 23, 35, 16}, {509, 23, 35, 16}, {568, 23, 43, 16}},
        {{439, 43, 53, 20}, {500, 43, 55, 20}, {562, 43, 83, 20}},
        {452, 68, 117, 20},
        {"Rectangle2", "StaticText8", "StaticText4", "StaticText5", "StaticText6", "PopJourFin", "PopMoisFin",
         "PopAnneeFin", "PushButtonTodayFin"}};
    createDateArea(m_end, end, mDialogs::efFin());
    createDateArea(m_start, start, mDialogs::efDebut());
    // Attached once the menus hold their first rows, so that filling them
    // starts nothing.
    connect(m_start.today, &QPushButton::clicked, this, &WStatResult::PushButtonTodayDeb_Pressed);
    // currentIndexChanged also fires when code sets the index, not only when the user picks a row.
    // From here on, any change to a menu's selection runs its handler unless the menu's signals
    // are blocked.
    connect(m_start.days, &QComboBox::currentIndexChanged, this, &WStatResult::PopJourDeb_SelectionChanged);
    connect(m_start.months, &QComboBox::currentIndexChanged, this, &WStatResult::PopMoisDeb_SelectionChanged);
    connect(m_start.years, &QComboBox::currentIndexChanged, this, &WStatResult::PopAnneeDeb_SelectionChanged);
    connect(m_end.today, &QPushButton::clicked, this, &WStatResult::PushButtonTodayFin_Pressed);
    connect(m_end.days, &QComboBox::currentIndexChanged, this, &WStatResult::PopJourFin_SelectionChanged);
    connect(m_end.months, &QComboBox::currentIndexChanged, this, &WStatResult::PopMoisFin_SelectionChanged);
    connect(m_end.years, &QComboBox::currentIndexChanged, this, &WStatResult::PopAnneeFin_SelectionChanged);

    m_tabPanel = new QTabWidget(m_content);
    m_tabPanel->setObjectName(QStringLiteral("TabPanel2"));
    m_tabPanel->setGeometry(kTabPanel);
    const QString tabs[] = {mFenetre1::Tabcategorie(), mFenetre1::TabType(), mFenetre1::TabDescription()};
    const char *pages[] = {"TabPanel2Category", "TabPanel2Type", "TabPanel2Description"};
    // The order is fixed: other methods find the category page at index 0, the type page at 1 and
    // the description page at 2.
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(pages[i]));
        m_tabPanel->addTab(page, tabs[i]);
        // The tab panel decides the size of its pages, so a page's own resize is the moment to
        // place what it holds.
        page->installEventFilter(this);
    }
    createResultLists();
    createCategoryPage();

    // Tab order within the window: the date areas, then the results.
    setTabOrder(m_start.years, m_start.months);
    // Each link starts at the widget where the one before ended; setTabOrder() calls made in
    // another order would not give one chain. On each side it runs from year to day, right to left
    // on the screen.
    setTabOrder(m_start.months, m_start.days);
    setTabOrder(m_start.days, m_end.years);
    setTabOrder(m_end.years, m_end.months);
    setTabOrder(m_end.months, m_end.days);
    setTabOrder(m_end.days, m_tabPanel);
    // Resizes that came before the lists existed were passed over in eventFilter(), so the
    // controls get their first places here.
    placeControls();
}

void WStatResult::createDateArea(DateArea &side, const DateDesign &design, const QString &title)
{
    const QRect &place = design.frame;
    side.frame = rectangle(m_content, design.names[0], place);
    // Made before the menus, so that a menu lies on top where the two overlap: the title of the
    // end covers 342 to 439, and its day menu starts at 439.
    side.title = label(side.frame, place, design.names[1], title, design.title, 24, true);
    side.dayLabel = label(side.frame, place, design.names[2], mSaisie::efJour(), design.labels[0], 12, false);
    side.monthLabel = label(side.frame, place, design.names[3], mSaisie::efMois(), design.labels[1], 12, false);
    side.yearLabel = label(side.frame, place, design.names[4], mSaisie::efAnnee(), design.labels[2], 12, false);
    side.days = popUp(side.frame, place, design.names[5], design.menus[0], 31);
    side.months = popUp(side.frame, place, design.names[6], design.menus[1], 12);
    // No rows yet, so the current index is -1, while the days and months start on their first row.
    side.years = popUp(side.frame, place, design.names[7], design.menus[2], 0);
    side.today = todayButton(side.frame, place, design.names[8], design.today);
}

void WStatResult::createResultLists()
{
    // A view does not own its model, so the window is made the parent of all three.
    m_categoryModel = new StatResultModel(StatResultModel::Layout::Category, this);
    m_categoryModel->setHeaderText(mFenetre1::efEnteteStat());
    m_typeModel = new StatResultModel(StatResultModel::Layout::Counted, this);
    m_typeModel->setHeaderText(mFenetre1::efEnteteStatType());
    m_descriptionModel = new StatResultModel(StatResultModel::Layout::Counted, this);
    m_descriptionModel->setHeaderText(mFenetre1::efEnteteStatDescription());

    m_listCategory = resultList(m_tabPanel->widget(0), "ListResultatCategory", m_categoryModel);
    m_listCategory->setToolTip(mFenetre1::HelpTableauStatistiques());
    m_listType = resultList(m_tabPanel->widget(1), "ListResultatType", m_typeModel);
    m_listDescription = resultList(m_tabPanel->widget(2), "ListResultatDescription", m_descriptionModel);

    connect(m_listCategory->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &WStatResult::ListResultatCategory_HeaderPressed);
    connect(m_listType->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &WStatResult::ListResultatType_HeaderPressed);
    connect(m_listDescription->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &WStatResult::ListResultatDescription_HeaderPressed);
    // The handlers take only a row, so a double click does the same in whichever column it falls.
    connect(m_listCategory, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ListResultatCategory_DoublePressed(index.row()); });
    connect(m_listType, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ListResultatType_DoublePressed(index.row()); });
    connect(m_listDescription, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ListResultatDescription_DoublePressed(index.row()); });
}

void WStatResult::createCategoryPage()
{
    QWidget *page = m_tabPanel->widget(0);
    m_ligneSeparatrice = new QLabel(page);
    m_ligneSeparatrice->setObjectName(QStringLiteral("LigneSeparatrice"));
    m_ligneSeparatrice->setPixmap(x_poignee());
    m_ligneSeparatrice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ligneSeparatrice->setFocusPolicy(Qt::NoFocus);
    m_ligneSeparatrice->setAttribute(Qt::WA_Hover);
    // The bar is a plain label with no behaviour of its own: presses, drags and the pointer's
    // entering are handled in eventFilter().
    m_ligneSeparatrice->installEventFilter(this);
    m_graphiqueDebit = pieChart(page, "GraphiqueDebit", mSaisie::efDebit());
    m_graphiqueCredit = pieChart(page, "GraphiqueCredit", mSaisie::efCredit());
    DrawGraphDebit();
    DrawGraphCredit();
}

void WStatResult::Event_Opening()
{
    // Amounts line up on the right, 20 pixels in; the counts of operations
    // 5 pixels in.
    for (QTableView *list : {m_listCategory, m_listType, m_listDescription}) {
        const bool counted = list != m_listCategory;
        // Column 0 holds the name and keeps the list's default delegate.
        for (int column = 1; column <= 3; ++column) {
            const int margin = counted && column == 1 ? 5 : AmountColumnDelegate::kRightMargin;
            // The list does not take over a delegate it is given; being its parent is what frees
            // it.
            list->setItemDelegateForColumn(column, new AmountColumnDelegate(list, margin));
        }
        // The numbers take from the name the room they need.
        const auto *model = static_cast<const StatResultModel *>(list->model());
        // The cast above rests on createResultLists() giving each list a StatResultModel. A list
        // put behind a proxy model would make it invalid.
        new FigureColumns(list, [model] { return model->columnWidths(); }, {1, 2, 3});
    }
}

// ---- Placing -------------------------------------------------------------------------

QRect WStatResult::placeInWindow(const QWidget *control) const
{
    // Without a control the result is a null rectangle. Any other control must lie somewhere
    // inside m_content, as mapTo() needs an ancestor.
    if (!control)
        return QRect();
    return QRect(control->mapTo(m_content, QPoint(0, 0)), control->size());
}

void WStatResult::placeControls()
{
    // How far the content has outgrown its design: 800 by 750 gives 140 and 50. Its minimum size
    // keeps both from going below 0.
    const int dw = m_content->width() - kDesignWidth;
    const int dh = m_content->height() - kDesignHeight;
    // The date areas keep their place and size; the tab panel follows
    // every edge of the window.
    m_start.frame->setGeometry(kRectangle1);
    m_end.frame->setGeometry(kRectangle2);
    // The left and top edges stay, and the right and bottom move: with 140 and 50 to spare, 626 by
    // 577 becomes 766 by 627.
    m_tabPanel->setGeometry(kTabPanel.adjusted(0, 0, dw, dh));
    // Only after the panel has its new geometry, which m_page is worked out from.
    Event_Resized();
    // The pages behind the current one are placed too, not just the one that shows.
    for (int i = 0; i < m_tabPanel->count(); ++i)
        placePage(m_tabPanel->widget(i));
}

void WStatResult::placePage(QWidget *page)
{
    if (!page)
        return;
    // Pages are laid out by the tab panel: their own origin in the window
    // is known only once it has placed them.
    const QPoint origin = page->mapTo(m_content, QPoint(0, 0));
    const int dw = m_content->width() - kDesignWidth;
    const int dh = m_content->height() - kDesignHeight;
    // The designed place is in the content's coordinates: it is stretched first, then moved by the
    // page's origin. On a page that starts at (16, 130), the type list goes from (20, 140) to (4,
    // 10).
    if (page == m_tabPanel->widget(1))
        m_listType->setGeometry(kListType.adjusted(0, 0, dw, dh).translated(-origin));
    else if (page == m_tabPanel->widget(2))
        m_listDescription->setGeometry(kListDescription.adjusted(0, 0, dw, dh).translated(-origin));
    else
        applyCategoryPage();
}

void WStatResult::applyCategoryPage()
{
    const QPoint origin = m_tabPanel->widget(0)->mapTo(m_content, QPoint(0, 0));
    // Grows with the content: 800 wide gives 614 + 800 - 660 = 754.
    const int width = kListWidth + m_content->width() - kDesignWidth;
    // m_page keeps its places in the content's coordinates, like the design; this turns them into
    // the page's own just before they are used.
    const auto place = [&origin](QWidget *control, QRect rect) {
        // A chart pushed past the panel's bottom keeps no negative size.
        rect.setWidth(qMax(rect.width(), 0));
        rect.setHeight(qMax(rect.height(), 0));
        control->setGeometry(rect.translated(-origin));
    };
    // The list and the bar take only their vertical places from m_page and span the full width,
    // while the charts take their whole rectangles from it.
    place(m_listCategory, QRect(kListLeft, CategoryPageLayout::kListTop, width, m_page.listHeight()));
    place(m_ligneSeparatrice, QRect(kListLeft, m_page.barTop, width, CategoryPageLayout::kBarHeight));
    place(m_graphiqueDebit, m_page.debitChart);
    place(m_graphiqueCredit, m_page.creditChart);
}

// ---- Splitter and resizing -------------------------------------------------------------

bool WStatResult::LigneSeparatrice_MouseDown(int /*x*/, int y)
{
    // Where the bar was grabbed, measured from the bar's own top and kept for the drag that
    // follows.
    yy = y;
    return true;
}

void WStatResult::LigneSeparatrice_MouseDrag(int /*x*/, int y)
{
    // Both y and yy count from the top of the bar, which itself moves during the drag. Grabbed at
    // 3 with the pointer now at 8, it is 5 behind; once it has moved down by 5, the same pointer
    // reads 3 again. That is why yy is not updated here.
    m_page.drag(y, yy, m_tabPanel->geometry());
    applyCategoryPage();
}

void WStatResult::LigneSeparatrice_MouseEnter()
{
    m_ligneSeparatrice->setCursor(Qt::SplitVCursor);
}

void WStatResult::Event_Resized()
{
    // This changes only the stored places; the controls move in the call after it.
    m_page.resized(m_tabPanel->geometry());
    applyCategoryPage();
}

// Watches three kinds of widget: the splitter bar for the mouse, and the content and the tab pages
// for their resizes. Only the bar's left press and left drag can end here; everything else goes on
// to the base class.
bool WStatResult::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_ligneSeparatrice) {
        // Only a mouse event is one: the line gets paint, resize and enter
        // events too.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                return LigneSeparatrice_MouseDown(at.x(), at.y());
            // A move event has no button of its own, so button() would not do: buttons() tells
            // which ones are held down.
            if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
                LigneSeparatrice_MouseDrag(at.x(), at.y());
                return true;
            }
        }
        if (type == QEvent::Enter)
            LigneSeparatrice_MouseEnter();
    } else if (type == QEvent::Resize) {
        // The description list is the last of the three to be made, so while it is null the lists
        // are not complete.
        if (!m_listDescription) {
            // Still being built: placed once every control exists.
        } else if (watched == m_content) {
            // This may resize the tab panel and with it the pages, whose own resize events then
            // come back through the branch below.
            placeControls();
        } else if (m_tabPanel && m_tabPanel->indexOf(qobject_cast<QWidget *>(watched)) >= 0) {
            // Reached only for a page of the panel: indexOf() gives -1 for any other widget, and
            // for the null that a failed cast yields.
            placePage(static_cast<QWidget *>(watched));
        }
    }
    // Resizes are only observed, so the watched widget still receives them unless the base class
    // stops them.
    return DocumentWindow::eventFilter(watched, event);
}
