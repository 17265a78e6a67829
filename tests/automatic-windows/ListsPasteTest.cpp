// What the three lists that paste operations (the ledger, the monthly and
// the yearly automatic operations) take of one clipboard text: each takes
// lines of all three tags, in any order, up to an empty line or a line whose
// tag is none of them, whichever line ends the text has.
#include "AccountTestSupport.h"

#include "automatic/MonthlyList.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "automatic/YearlyList.h"
#include "exchange/ClipboardLine.h"
#include "ledger/Account.h"
#include "ledger/LedgerModel.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {

// A line of a list, its description the one given, as each list copies it.
QString general(const QString &description)
{
    return ClipboardLine::write({" ", "17/02/2024", "Card", description, "Food", "1.00", ""}, " ", "general");
}

QString monthly(const QString &description)
{
    return ClipboardLine::write({" ", "05", "Card", description, "Food", "1.00", ""}, " ", "automois");
}

QString yearly(const QString &description)
{
    return ClipboardLine::write({" ", "05 J....J......", "Card", description, "Food", "1.00", ""}, "0106",
                                "autoannee");
}

// A line of nine fields whose tag is none of the three.
QString foreign(const QString &description)
{
    return ClipboardLine::write({" ", "05", "Card", description, "Food", "1.00", ""}, " ", "monthly");
}

QStringList sorted(QStringList texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

QStringList descriptions(const AutoListModel *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->cell(row, column);
    return sorted(texts);
}

class ListsPasteTest : public AutoAccountTest
{
};

} // namespace

TEST_F(ListsPasteTest, EveryListTakesLinesOfAnyTagUpToAnEmptyLineOrAForeignTag)
{
    struct Case
    {
        const char *name;
        QString text; // lines ended by CR, as copied here
        QStringList pasted;
    };
    const Case cases[] = {
        {"tags change from line to line", general("a") + monthly("b") + general("c"), {"a", "b", "c"}},
        {"each tag first", yearly("a") + general("b") + monthly("c") + yearly("d"), {"a", "b", "c", "d"}},
        {"letter case of the tags",
         general("a").replace("general", "GENERAL") + monthly("b").replace("automois", "AutoMois"),
         {"a", "b"}},
        {"an empty line ends it", general("a") + monthly("b") + "\r" + general("c"), {"a", "b"}},
        {"a foreign tag ends it", monthly("a") + general("b") + foreign("c") + yearly("d"), {"a", "b"}},
        {"a line of too few fields ends it", general("a") + "a\tb\tc\r" + general("c"), {"a"}},
        {"the last line without its end", general("a") + monthly("b").chopped(1), {"a", "b"}},
        {"fields after the tag", monthly("a").chopped(1) + "\tmore\r" + general("b"), {"a", "b"}},
        {"a foreign first line", foreign("a") + general("b"), {}},
        {"an empty first line", "\r" + general("a"), {}},
        {"a text of another program", "Rent\t500.00\r", {}},
    };
    for (const QString &end : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        for (const Case &c : cases) {
            QString text = c.text;
            text.replace(u'\r', end);
            SCOPED_TRACE(std::string(c.name) + (end == "\r" ? " (CR)" : end == "\n" ? " (LF)" : " (CR LF)"));
            QGuiApplication::clipboard()->setText(text);

            Fenetre1 *window = newAccount();
            window->EditPaste_Action();
            QStringList ledgerTexts;
            const LedgerModel *rows = window->account()->ledger();
            for (int row = 0; row < rows->rowCount(); ++row)
                ledgerTexts << rows->cell(row, LedgerColumn::Description);
            EXPECT_EQ(sorted(ledgerTexts), c.pasted) << "ledger";

            window->OpAutoMois_Action();
            WAutoMois *monthlyList = WAutoMois::existing();
            ASSERT_NE(monthlyList, nullptr);
            EXPECT_TRUE(monthlyList->runMenuHandler("EditPaste"));
            EXPECT_EQ(descriptions(monthlyList->listModel(), MonthlyList::Description), c.pasted) << "monthly";

            window->OpAutoAnnee_Action();
            WAutoAnnee *yearlyList = WAutoAnnee::existing();
            ASSERT_NE(yearlyList, nullptr);
            EXPECT_TRUE(yearlyList->runMenuHandler("EditPaste"));
            EXPECT_EQ(descriptions(yearlyList->listModel(), YearlyList::Description), c.pasted) << "yearly";

            closeAccount(window);
        }
    }
}
