// The statistics window's life: the one window, its binding to an account
// and its closing.
#include "statistics-windows/WStatResult.h"

#include "document/StoredGeometry.h"
#include "ledger/Account.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "statistics/StatisticsBinding.h"
#include "statistics-windows/myPopUpMenu.h"
#include "texts/TextTable.h"
#include "widgets/PlaceFollower.h"
#include "widgets/ScreenFit.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>

namespace {

QPointer<WStatResult> g_instance;

} // namespace

WStatResult *WStatResult::instance()
{
    if (!g_instance)
        g_instance = new WStatResult;
    return g_instance.data();
}

WStatResult *WStatResult::existing()
{
    return g_instance.data();
}

WStatResult::~WStatResult()
{
    if (g_instance == this)
        g_instance.clear();
}

void WStatResult::Get(AccountHost *host)
{
    Account *bound = host ? host->account() : nullptr;
    QWidget *window = host ? host->accountWindow() : nullptr;
    if (!bound || !window || bound->ledger()->rowCount() == 0)
        return;
    // The shared period as it stands now: nothing done below may change it
    // before it is shown.
    const Statistics::Period saved = Statistics::Period::fromSettings();

    disconnect(m_hostWatch);
    m_link = AccountLink(host);
    m_hostWatch = connect(window, &QObject::destroyed, this, &WStatResult::accountWindowDestroyed);
    setWindowTitle(mDialogs::TitreStatistiques() + QStringLiteral(" - ") + window->windowTitle());

    // The account keeps the place of the window and the size of what lies
    // below its menu bar. Until its splitter is put back, the window's moves
    // and resizes are the binding's, not the user's.
    m_binding = true;
    ScreenFit::place(this, {StoredGeometry::keptRect(bound->wStatistiquesLeft, bound->wStatistiquesTop,
                                                     bound->wStatistiquesWidth, bound->wStatistiquesHeight),
                            menuBar()->sizeHint().height(), [this](const QRect &place) {
                                if (Account *kept = account())
                                    StatisticsBinding::keepPlace(*kept, place);
                            }});
    // Shown once in its place, and laid out at its size before the splitter
    // is put back within it.
    showInFront();
    m_page.restore(bound->wStatistiquesMiddle, m_tabPanel->geometry());
    applyCategoryPage();
    m_binding = false;

    const int savedStartYear = routines::leadingInteger(saved.anneeDebut);
    const StatisticsBinding::Years years =
        StatisticsBinding::yearSpan(*bound, savedStartYear, Clock::instance().today().year());
    {
        const QSignalBlocker blockStart(m_start.years);
        const QSignalBlocker blockEnd(m_end.years);
        m_start.years->clear();
        m_end.years->clear();
        QStringList rows;
        rows.reserve(years.count());
        for (int year = years.first; year <= years.last; ++year)
            rows.append(QString::number(year));
        m_start.years->addItems(rows);
        m_end.years->addItems(rows);
    }
    showPeriod(saved, years.first);
    m_affichagePossible = true;
    UpdateWStatResult();
}

void WStatResult::showPeriod(const Statistics::Period &period, int firstYear)
{
    using StatisticsBinding::nearestRow;
    using routines::leadingInteger;
    const QSignalBlocker blocks[] = {QSignalBlocker(m_start.days), QSignalBlocker(m_start.months),
                                     QSignalBlocker(m_start.years), QSignalBlocker(m_end.days),
                                     QSignalBlocker(m_end.months), QSignalBlocker(m_end.years)};
    const auto select = [](myPopUpMenu *menu, int row) { menu->setCurrentIndex(row); };
    select(m_start.months, nearestRow(leadingInteger(period.moisDebut), 1, m_start.months->count()));
    select(m_end.months, nearestRow(leadingInteger(period.moisFin), 1, m_end.months->count()));
    select(m_start.years, nearestRow(leadingInteger(period.anneeDebut), firstYear, m_start.years->count()));
    select(m_end.years, nearestRow(leadingInteger(period.anneeFin), firstYear, m_end.years->count()));
    // The days once their months and years are chosen: the day menus take
    // those months' lengths, and a day the month lacks becomes its last.
    rebuildDays(m_start.days, m_start.months, m_start.years);
    rebuildDays(m_end.days, m_end.months, m_end.years);
    select(m_start.days, nearestRow(leadingInteger(period.jourDebut), 1, m_start.days->count()));
    select(m_end.days, nearestRow(leadingInteger(period.jourFin), 1, m_end.days->count()));
}

Statistics::Period WStatResult::periodShown() const
{
    return {m_start.days->currentText(), m_start.months->currentText(), m_start.years->currentText(),
            m_end.days->currentText(), m_end.months->currentText(), m_end.years->currentText()};
}

void WStatResult::accountWindowDestroyed()
{
    // The account is gone with its window: the statistics go with it.
    m_link.clear();
    disconnect(m_hostWatch);
    close();
}

void WStatResult::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    event->accept();
    // From now on the accessor makes a new window, even before this one is
    // deleted.
    if (g_instance == this)
        g_instance.clear();
    DocumentWindow::closeEvent(event);
}

void WStatResult::Event_Closing()
{
    if (!account())
        return;
    // Maximised or full screen, the window keeps the place it had before.
    if (PlaceFollower::keepsPlace(this))
        keepPlace();
    periodShown().toSettings();
}

void WStatResult::keepPlace()
{
    Account *bound = account();
    if (!bound || m_binding)
        return;
    // Stored as they are, without marking the account modified; the next
    // binding fits them to the screen. The height is what shows below the
    // menu bar, the content's whole height unless a small screen scrolls it.
    const QRect place = geometry();
    bound->wStatistiquesTop = place.top();
    bound->wStatistiquesLeft = place.left();
    bound->wStatistiquesWidth = place.width();
    bound->wStatistiquesHeight = centralWidget()->height();
    bound->wStatistiquesMiddle = m_page.barTop;
    bound->wStatistiquesMiddleAsRead = false;
}
