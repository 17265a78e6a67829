// The statistics window's life: the one window, its binding to an account
// and its closing.
#include "statistics/WStatResult.h"

#include "account/Account.h"
#include "foundations/Amounts.h"
#include "foundations/Clock.h"
#include "foundations/TextTable.h"
#include "statistics/StatisticsBinding.h"
#include "statistics/myPopUpMenu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>

namespace {

QPointer<WStatResult> g_instance;

QSize availableSize()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QSize(1440, 875);
    return screens.first()->availableGeometry().size();
}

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

    StatisticsBinding::correctPlace(*bound, availableSize());
    // The account keeps the place of the window and the size of what lies
    // below its menu bar.
    setGeometry(bound->wStatistiquesLeft, bound->wStatistiquesTop, bound->wStatistiquesWidth,
                bound->wStatistiquesHeight + menuBar()->sizeHint().height());
    m_page.restore(bound->wStatistiquesMiddle, m_tabPanel->geometry());
    applyCategoryPage();

    const int savedStartYear = routines::leadingInteger(saved.anneeDebut);
    const StatisticsBinding::Years years =
        StatisticsBinding::yearSpan(*bound, savedStartYear, Clock::instance().today().year());
    {
        const QSignalBlocker blockStart(m_popAnneeDeb);
        const QSignalBlocker blockEnd(m_popAnneeFin);
        m_popAnneeDeb->clear();
        m_popAnneeFin->clear();
        QStringList rows;
        rows.reserve(years.count());
        for (int year = years.first; year <= years.last; ++year)
            rows.append(QString::number(year));
        m_popAnneeDeb->addItems(rows);
        m_popAnneeFin->addItems(rows);
    }
    showPeriod(saved, years.first);
    m_affichagePossible = true;
    UpdateWStatResult();
}

void WStatResult::showPeriod(const Statistics::Period &period, int firstYear)
{
    using StatisticsBinding::nearestRow;
    using routines::leadingInteger;
    const QSignalBlocker blocks[] = {QSignalBlocker(m_popJourDeb), QSignalBlocker(m_popMoisDeb),
                                     QSignalBlocker(m_popAnneeDeb), QSignalBlocker(m_popJourFin),
                                     QSignalBlocker(m_popMoisFin), QSignalBlocker(m_popAnneeFin)};
    const auto select = [](myPopUpMenu *menu, int row) { menu->setCurrentIndex(row); };
    select(m_popMoisDeb, nearestRow(leadingInteger(period.moisDebut), 1, m_popMoisDeb->count()));
    select(m_popMoisFin, nearestRow(leadingInteger(period.moisFin), 1, m_popMoisFin->count()));
    select(m_popAnneeDeb, nearestRow(leadingInteger(period.anneeDebut), firstYear, m_popAnneeDeb->count()));
    select(m_popAnneeFin, nearestRow(leadingInteger(period.anneeFin), firstYear, m_popAnneeFin->count()));
    // The days once their months and years are chosen: the day menus take
    // those months' lengths, and a day the month lacks becomes its last.
    rebuildDays(m_popJourDeb, m_popMoisDeb, m_popAnneeDeb);
    rebuildDays(m_popJourFin, m_popMoisFin, m_popAnneeFin);
    select(m_popJourDeb, nearestRow(leadingInteger(period.jourDebut), 1, m_popJourDeb->count()));
    select(m_popJourFin, nearestRow(leadingInteger(period.jourFin), 1, m_popJourFin->count()));
}

Statistics::Period WStatResult::periodShown() const
{
    return {m_popJourDeb->currentText(), m_popMoisDeb->currentText(), m_popAnneeDeb->currentText(),
            m_popJourFin->currentText(), m_popMoisFin->currentText(), m_popAnneeFin->currentText()};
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
    Account *bound = account();
    if (!bound)
        return;
    // Stored as they are, without marking the account modified; the next
    // binding corrects them.
    const QRect place = geometry();
    bound->wStatistiquesTop = place.top();
    bound->wStatistiquesLeft = place.left();
    bound->wStatistiquesWidth = place.width();
    bound->wStatistiquesHeight = m_content->height();
    bound->wStatistiquesMiddle = m_page.barTop;
    periodShown().toSettings();
}
