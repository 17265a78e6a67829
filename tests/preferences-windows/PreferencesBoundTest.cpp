// The preferences file has a bound, comments included: the dialog takes no
// addition that would bring the file it writes at quitting past it, and
// says so; whatever takes no more room, and additions once room is made,
// go through as ever.
#include "PreferencesFixture.h"

#include "settings/PreferencesFile.h"
#include "texts/Limits.h"
#include "texts/TextTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace preferencestest;

namespace {

class PreferencesBoundTest : public PreferencesTest
{
protected:
    // Opens the dialog on preferences that OK writes in `room` bytes less
    // than the most a file read may take: a long category fills them. The
    // type list lacks the cheque type.
    void openWithRoom(qint64 room)
    {
        routines::ListeNature = {QStringLiteral("Depot Count"), QStringLiteral("Transfer"), QStringLiteral("Card"),
                                 QStringLiteral("Auto Transf."), QString()};
        routines::nbNature = 4;
        routines::ListeCategories = {QStringLiteral("Ordinary spent"), QStringLiteral("Fill"), QString()};
        routines::NbCategories = 2;
        // What the dialog hands over on OK is what is written.
        open();
        press(window->ButtonOK());
        settle();
        const qint64 largest = Limits::kMaximumPreferencesSize - Limits::kPreferencesSettingsRoom;
        routines::ListeCategories[1] += QString(largest - room - PreferencesFile::write().size(), u'f');
        ASSERT_EQ(PreferencesFile::write().size(), largest - room);
        open();
    }
};

} // namespace

TEST_F(PreferencesBoundTest, NoAdditionTakesThePreferencesPastTheirBound)
{
    openWithRoom(2);
    const QString refused = Erreurs::PreferencesTooLarge().arg(QStringLiteral("8 MB"));
    EXPECT_EQ(refused.toStdString(),
              "The preferences cannot take this: their file would be larger than 8 MB. Nothing was changed.");
    struct Case
    {
        const char *what;
        int tab;
        std::function<void()> act;
        std::function<QList<QStringList>()> shown;
    };
    const auto sound = [this] { return QList<QStringList>{{window->Son(0)->currentText()}}; };
    const Case cases[] = {
        {"a new type", 1,
         [&] {
             typeInto(window->EditTypes(), QStringLiteral("Loan"));
             press(window->ButTypeNew());
         },
         [&] { return rows(window->ListTypes()); }},
        {"the cheque type", 1, [&] { press(window->ButAjoutCheque()); }, [&] { return rows(window->ListTypes()); }},
        {"a longer type", 1,
         [&] {
             selectRows(window->ListTypes(), {0});
             typeInto(window->EditTypes(), QStringLiteral("Depot Count two"));
             press(window->ButTypeModif());
         },
         [&] { return rows(window->ListTypes()); }},
        {"a new category", 2,
         [&] {
             typeInto(window->EditCategories(), QStringLiteral("Rent"));
             press(window->ButCatNew());
         },
         [&] { return rows(window->ListCategories()); }},
        {"a longer category", 2,
         [&] {
             selectRows(window->ListCategories(), {0});
             typeInto(window->EditCategories(), QStringLiteral("Ordinary spent two"));
             press(window->ButCatModif());
         },
         [&] { return rows(window->ListCategories()); }},
        {"a new preset", 3,
         [&] {
             typeInto(window->EditLibelles(), QStringLiteral("Bakery"));
             press(window->ButLibNew());
         },
         [&] { return rows(window->ListLibelles()); }},
        {"a longer preset", 3,
         [&] {
             selectRows(window->ListLibelles(), {0});
             typeInto(window->EditLibelles(), QStringLiteral("Supermarket two"));
             press(window->ButLibModif());
         },
         [&] { return rows(window->ListLibelles()); }},
        {"a longer sound name", 5,
         [&] { window->Son(0)->setCurrentIndex(window->Son(0)->findText(QStringLiteral("Submarine"))); }, sound},
        {"a music file", 5,
         [&] {
             chooser.answers = {QStringLiteral("/music/tune.mp3")};
             press(window->PushButton1());
         },
         [&] { return QList<QStringList>{{window->efMusiqueIntro()->text()}}; }},
    };
    // Each lengthens the file by more than the 2 bytes left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showTab(c.tab);
        const QList<QStringList> before = c.shown();
        c.act();
        EXPECT_EQ(shownAlert(), refused);
        dismissAlert();
        EXPECT_EQ(c.shown(), before);
    }
    takeSounds();

    // A sound name no longer than the one it replaces is taken, and heard.
    window->Son(0)->setCurrentIndex(window->Son(0)->findText(QStringLiteral("Pop")));
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(takeSounds(), QStringList{QStringLiteral("sound Pop")});

    // Room made, an addition is taken again.
    showTab(2);
    selectRows(window->ListCategories(), {0});
    press(window->ButCatDel());
    typeInto(window->EditCategories(), QStringLiteral("Rent"));
    press(window->ButCatNew());
    EXPECT_EQ(shownAlert(), QString());
    press(window->ButtonOK());
    EXPECT_EQ(routines::NbCategories, 2);
    EXPECT_EQ(routines::ListeCategories.at(1), QStringLiteral("Rent"));
    EXPECT_EQ(routines::gSonorisation.at(0), QStringLiteral("Pop"));
    EXPECT_TRUE(PreferencesFile::fitsTheBound(PreferencesFile::write().size()));
}
