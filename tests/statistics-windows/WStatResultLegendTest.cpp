// The legends of the statistics pie charts name their slices beside the pie,
// counting those it has no room to name, and every slice tells its name and
// amount.
#include "StatisticsWindowFixture.h"

#include "settings/SettingsStore.h"
#include "statistics-windows/PieSliceTips.h"
#include "support/DrawnTexts.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPieSeries>
#include <QToolTip>

#include <functional>

namespace {

// The names that the legend of a chart draws, in order: everything the
// chart draws but its title.
QList<DrawnText> legendNames(QChartView *chart)
{
    QList<DrawnText> names = drawnTextItems(chart);
    names.removeIf([chart](const DrawnText &text) { return text.text == chart->chart()->title(); });
    return names;
}

bool isCut(const QString &drawn, const QString &name)
{
    QString start = drawn;
    if (!start.endsWith(QChar(0x2026)) && !start.endsWith(QStringLiteral("...")))
        return false;
    start.chop(start.endsWith(QChar(0x2026)) ? 1 : 3);
    return start.size() >= 6 && name.startsWith(start);
}

void dragSplitterToItsLowest(WStatResult *window)
{
    QLabel *bar = window->LigneSeparatrice();
    for (const auto &[type, y, buttons] : {std::tuple(QEvent::MouseButtonPress, 4, Qt::LeftButton),
                                           std::tuple(QEvent::MouseMove, 4 + 900, Qt::LeftButton),
                                           std::tuple(QEvent::MouseButtonRelease, 4 + 900, Qt::NoButton)}) {
        const QPointF at(10, y);
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
}

// The pointer moved over the chart to that place (in the chart's
// coordinates), no button pressed.
void pointAt(QChartView *chart, const QPointF &at)
{
    const QPoint point = chart->viewport()->mapFrom(chart, at.toPoint());
    QMouseEvent move(QEvent::MouseMove, point, chart->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart->viewport(), &move);
}

} // namespace

TEST_F(StatisticsWindowTest, TheLegendsNameTheSlicesThatFitBesideThePieCountTheOthersAndEverySliceTellsItsNameAndAmount)
{
    const QString longName =
        QStringLiteral("Repairs of the house, the garden and the garage, with the tools bought for them");
    struct Case {
        const char *what;
        QStringList extraCategories;
        std::function<void(WStatResult *)> then;
        bool everyName; // else the first ones, and a line that counts the others
        int atLeast;    // lines
        bool longNameLast;
    };
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("Category number %1").arg(i);
    const Case cases[] = {
        {"the eleven default categories at the window's size", {}, nullptr, true, 11, false},
        {"a name longer than half the chart", {longName}, nullptr, true, 12, true},
        {"41 slices, more than lines", thirty, nullptr, false, 11, false},
        {"the charts made as short as the splitter allows", {}, dragSplitterToItsLowest, false, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList names = statfixtures::useCategoriesWithOperations(*host->account(), c.extraCategories);
        WStatResult *window = open(*host);
        if (c.then)
            c.then(window);
        settle();

        for (QChartView *chart : {window->GraphiqueDebit(), window->GraphiqueCredit()}) {
            SCOPED_TRACE(chart->objectName().toStdString());
            const QList<DrawnText> drawn = legendNames(chart);
            QStringList texts;
            for (const DrawnText &text : drawn)
                texts << text.text;
            const std::string seen = texts.join(u'|').toStdString();

            // The first names of the slices, in their order, each whole but
            // one too long for half the chart; or as many as the chart's
            // height holds but one, and a line that counts the others.
            ASSERT_GE(drawn.size(), c.atLeast) << seen;
            const qsizetype named = c.everyName ? names.size() : drawn.size() - 1;
            if (c.everyName) {
                EXPECT_EQ(drawn.size(), names.size()) << seen;
            } else {
                EXPECT_LT(named, names.size()) << seen;
                EXPECT_EQ(texts.last(), QStringLiteral("and %1 more").arg(names.size() - named)) << seen;
            }
            const qreal pieEdge = chart->chart()->plotArea().right();
            EXPECT_GE(pieEdge, chart->width() / 2) << "the pie keeps half the chart";
            for (qsizetype i = 0; i < drawn.size(); ++i) {
                const DrawnText &text = drawn.at(i);
                if (c.longNameLast && i == names.size() - 1) {
                    EXPECT_TRUE(isCut(text.text, names.at(i))) << seen;
                } else if (i < named) {
                    EXPECT_EQ(text.text, names.at(i));
                }
                // Beside the pie, within the chart: no line runs off its
                // edge, none stands over another.
                EXPECT_GE(text.rect.left(), pieEdge) << text.text.toStdString();
                EXPECT_LE(text.rect.right(), chart->width()) << text.text.toStdString();
                EXPECT_GE(text.rect.top(), 0) << text.text.toStdString();
                EXPECT_LE(text.rect.bottom(), chart->height()) << text.text.toStdString();
                if (i > 0) {
                    EXPECT_GE(text.rect.top(), drawn.at(i - 1).rect.bottom() - 1) << text.text.toStdString();
                }
            }

            // Every slice, named in the legend or not, tells its name and
            // amount; so does its line in the legend, the pointer resting
            // there; the line of the others names no slice.
            const bool credit = chart == window->GraphiqueCredit();
            auto *series = qobject_cast<QPieSeries *>(chart->chart()->series().value(0));
            ASSERT_NE(series, nullptr);
            ASSERT_EQ(series->count(), names.size());
            const auto tipOf = [&](qsizetype i) {
                const QString amount = credit ? QStringLiteral("%1.50").arg(i + 2)
                                              : QStringLiteral("%L1.00").arg(100 * (i + 1));
                return names.at(i) + u'\n' + amount;
            };
            for (int i = 0; i < names.size(); ++i) {
                emit series->slices().at(i)->hovered(true);
                EXPECT_EQ(chart->toolTip(), tipOf(i));
                emit series->slices().at(i)->hovered(false);
                EXPECT_TRUE(chart->toolTip().isEmpty());
            }
            for (qsizetype i = 0; i < drawn.size(); ++i) {
                pointAt(chart, drawn.at(i).rect.center());
                EXPECT_EQ(chart->toolTip(), i < named ? tipOf(i) : QString()) << texts.at(i).toStdString();
                if (i == 0) {
                    // The pointer resting there shows it.
                    const QPoint at = drawn.at(i).rect.center().toPoint();
                    QHelpEvent help(QEvent::ToolTip, at, chart->viewport()->mapToGlobal(at));
                    QApplication::sendEvent(chart->viewport(), &help);
                    EXPECT_EQ(QToolTip::text(), tipOf(0));
                }
            }
            pointAt(chart, QPointF(chart->width() - 2, 2));
            EXPECT_TRUE(chart->toolTip().isEmpty()) << "off the legend";
        }
        window->close();
        settle();
    }
    QToolTip::hideText();
}

TEST_F(StatisticsWindowTest, TheLegendsFollowTheNamesOfANewComputationAndTheChartsSize)
{
    // Long names first, then short ones: the legend gives the room back.
    routines::ListeCategories = {QStringLiteral("Home insurance"), QStringLiteral("Car"),
                                 QString()};
    routines::NbCategories = 2;
    fixtures::load(*host->account(), statfixtures::debitAndCreditIn({"Home insurance", "Car"}), 1);
    WStatResult *window = open(*host);
    settle();
    QChartView *chart = window->GraphiqueDebit();
    const auto names = [chart] {
        QStringList texts;
        for (const DrawnText &text : legendNames(chart))
            texts << text.text;
        return texts;
    };
    EXPECT_EQ(names(), QStringList({"Home insurance", "Car"}));
    const qreal narrowPie = chart->chart()->plotArea().width();

    routines::ListeCategories = {QStringLiteral("Tax"), QStringLiteral("Car"), QString()};
    fixtures::load(*host->account(), statfixtures::debitAndCreditIn({"Tax", "Car"}), 1);
    window->Get(host.get());
    settle();
    EXPECT_EQ(names(), QStringList({"Tax", "Car"}));
    EXPECT_GT(chart->chart()->plotArea().width(), narrowPie + 50);

    // A wider window keeps every name whole and beside the pie.
    window->resize(window->width() + 200, window->height());
    settle();
    const QList<DrawnText> drawn = legendNames(chart);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_LE(drawn.at(0).rect.right(), chart->width());
    EXPECT_GE(drawn.at(0).rect.left(), chart->chart()->plotArea().right());
}
