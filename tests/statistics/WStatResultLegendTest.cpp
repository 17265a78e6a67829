// The legends of the statistics pie charts name their slices, and every
// slice tells its name and amount.
#include "StatisticsWindowFixture.h"

#include "app/SettingsStore.h"
#include "statistics/PieSliceTips.h"
#include "support/DrawnTexts.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QToolTip>

#include <algorithm>

namespace {

// How many of the names the chart shows: whole, or cut with an ellipsis
// after at least their first six characters.
int namedSlices(QChartView *chart, const QStringList &names, QStringList &drawn)
{
    // Every text drawn is added to drawn, matched or not, so that a failed check can print what
    // the chart showed.
    const QList<DrawnText> texts = drawnTextItems(chart);
    for (const DrawnText &text : texts)
        drawn << text.text;
    return int(std::count_if(names.cbegin(), names.cend(), [&](const QString &name) {
        return std::any_of(texts.cbegin(), texts.cend(), [&](const DrawnText &text) {
            if (text.text == name)
                return true;
            // A cut text is accepted with either form of ellipsis. "Grocer..." counts for Grocery,
            // as six characters are left, but "Groc..." does not.
            QString start = text.text;
            if (start.endsWith(QChar(0x2026)))
                start.chop(1);
            else if (start.endsWith(QStringLiteral("...")))
                start.chop(3);
            else
                return false;
            // A name shorter than six characters must be there in full before the ellipsis.
            return start.size() >= std::min<qsizetype>(6, name.size()) && name.startsWith(start);
        });
    }));
}

} // namespace

TEST_F(StatisticsWindowTest, TheLegendsNameTheSlicesThatFitAndEverySliceTellsItsNameAndAmount)
{
    struct Case {
        const char *what;
        int extraCategories;
        int named; // at least, on each chart
    };
    const Case cases[] = {
        {"the eleven default categories", 0, 11},
        {"more than fit", 30, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The list is set afresh for each case, since the one before left its extra names and an
        // empty entry in it.
        routines::ListeCategories = routines::defaultCategories();
        for (int i = 0; i < c.extraCategories; ++i)
            routines::ListeCategories << QStringLiteral("Category number %1").arg(i + 1);
        routines::NbCategories = int(routines::ListeCategories.size());
        const QStringList names = routines::ListeCategories;
        routines::ListeCategories.append(QString());
        // A debit and a credit in every category, each of its own amount.
        std::vector<LedgerCells> rows;
        // Taking i modulo 28 keeps the day valid for any number of categories. The first category
        // gets 100.00 and 2.50, the tenth 1000.00 and 11.50; as no two amounts on a chart are
        // equal, a tip with the wrong slice's amount is noticed.
        for (int i = 0; i < names.size(); ++i) {
            const QString date = QStringLiteral("%1/03/2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            rows.push_back(statfixtures::op(date, "CB", "Shop", names.at(i), QStringLiteral("%1.00").arg(100 * (i + 1))));
            rows.push_back(
                statfixtures::op(date, "CB", "Shop", names.at(i), QString(), QStringLiteral("%1.50").arg(i + 2)));
        }
        fixtures::load(*host->account(), rows, 1);
        WStatResult *window = open(*host);
        settle();

        for (QChartView *chart : {window->GraphiqueDebit(), window->GraphiqueCredit()}) {
            SCOPED_TRACE(chart->objectName().toStdString());
            const bool credit = chart == window->GraphiqueCredit();
            QStringList drawn;
            const int named = namedSlices(chart, names, drawn);
            // Only a minimum is checked: with 41 categories the legend may leave some out, but the
            // tips below must still cover them all.
            EXPECT_GE(named, c.named) << drawn.join(u'|').toStdString();

            // The cast gives null when the chart has no series or one of another kind, and the
            // test stops there before using it.
            auto *series = qobject_cast<QPieSeries *>(chart->chart()->series().value(0));
            ASSERT_NE(series, nullptr);
            ASSERT_EQ(series->count(), names.size());
            const QList<QLegendMarker *> markers = chart->chart()->legend()->markers(series);
            ASSERT_EQ(markers.size(), names.size());
            for (int i = 0; i < names.size(); ++i) {
                // The debit is grouped by the locale, so 1000 is expected as 1,000.00 in the tip
                // although the ledger was given 1000.00. The credits stay too small to need it.
                const QString amount = credit ? QStringLiteral("%1.50").arg(i + 2)
                                              : QStringLiteral("%L1.00").arg(100 * (i + 1));
                const QString tip = names.at(i) + u'\n' + amount;
                // Emitting the signals stands for the pointer entering and leaving. The tip must
                // be empty in between, or the marker's check could pass on the text left by the
                // slice.
                emit series->slices().at(i)->hovered(true);
                EXPECT_EQ(chart->toolTip(), tip);
                emit series->slices().at(i)->hovered(false);
                EXPECT_TRUE(chart->toolTip().isEmpty());
                emit markers.at(i)->hovered(true);
                EXPECT_EQ(chart->toolTip(), tip) << "its marker in the legend";
                if (i == 0) {
                    // The pointer resting there shows it.
                    const QPoint at(10, 10);
                    // The event goes to the viewport, the widget that the pointer is really over,
                    // and must bring up the tip set on the chart view. It is sent before the
                    // marker is left, which would clear that tip.
                    QHelpEvent help(QEvent::ToolTip, at, chart->viewport()->mapToGlobal(at));
                    QApplication::sendEvent(chart->viewport(), &help);
                    EXPECT_EQ(QToolTip::text(), tip);
                }
                emit markers.at(i)->hovered(false);
            }
        }
        // The window is closed and its pending events are run before the next case changes the
        // categories and opens another.
        window->close();
        settle();
    }
    // The tip belongs to the application and not to the window, so it is hidden here to keep it
    // from later tests.
    QToolTip::hideText();
}
