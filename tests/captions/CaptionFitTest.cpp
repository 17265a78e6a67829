// Every window and dialog of the program, opened for real: each label,
// button, check box and radio button shows its whole text, and a list
// heading that is too wide for its column ends in "…" instead of being cut.
// The window sizes were drawn for narrower fonts than this system's, so a
// caption that fits there may be cut here.
//
// A new window joins with one entry in kWindows below: its name and how to
// open it, in the state that shows its longest captions.
#include "CaptionFit.h"

#include "account-windows/Fenetre1.h"
#include "app/HubWindow.h"
#include "app/PreferencesNotWritten.h"
#include "app/apropos.h"
#include "automatic-windows/SaisieAutoAnnee.h"
#include "automatic-windows/SaisieAutoMois.h"
#include "automatic-windows/WAutoAnnee.h"
#include "automatic-windows/WAutoMois.h"
#include "budget-windows/DetailStat.h"
#include "budget-windows/WBudget.h"
#include "document/AccountDocument.h"
#include "entry-windows/EcritOpAutosDial.h"
#include "entry-windows/ReplaceFile.h"
#include "entry-windows/SaveChanges.h"
#include "entry-windows/Suppression.h"
#include "ledger/Account.h"
#include "numbers/Clock.h"
#include "preferences-windows/Preferences.h"
#include "preferences-windows/ReorderableList.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "statistics-windows/WStatResult.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "WindowCaseSupport.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// What the windows need to open: the settings of a first run, a fixed day,
// no sound, and an account window over a short ledger, made on first use.
class Windows : public OwnedWindows
{
public:
    // An account window showing two operations, the pointed one selected
    // (so that the buttons show their longer captions: "Del. Pointing",
    // "Print the selection").
    Fenetre1 *account()
    {
        if (!m_account) {
            m_account = new Fenetre1;
            m_account->setWindowTitle(QStringLiteral("Household accounts 2025.tvr"));
            const auto row = [](const char *date, const char *mark, const char *description, const char *debit,
                                const char *credit, const char *order) {
                return LedgerCells{QString::fromLatin1(mark), QString::fromLatin1(date), QStringLiteral("Cheque"),
                                   QString::fromLatin1(description), QStringLiteral("Ordinary spent"),
                                   QString::fromLatin1(debit), QString::fromLatin1(credit), QString(),
                                   QString::fromLatin1(order)};
            };
            Account *account = m_account->account();
            account->setTriListOperation(1);
            account->gDateAuto = 202412;
            // The bank balance is -53,848,860.99, wider than its field.
            account->setSoldeInit(QStringLiteral("1234567.89"));
            account->ledger()->setRows({row("03/02/2025", "X", "Rent of the flat", "55,083,428.88", "", "1"),
                                        row("05/02/2025", " ", "Salary", "", "3,400.00", "1")});
            account->CalcSolde();
            account->CalcSoldeBanque();
            account->setBmodif(false);
            m_account->show();
            QTableView *list = m_account->ListOperation();
            list->selectionModel()->select(list->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        return m_account;
    }
};

struct CaptionWindow
{
    const char *name;
    // Opens the window and returns it, shown.
    std::function<QWidget *(Windows &)> open;
};

void PrintTo(const CaptionWindow &window, std::ostream *out)
{
    *out << window.name;
}

// The preferences window on one of its tabs (1 to 5); on the Description
// tab a preset with an amount is selected, so that its fields are filled.
QWidget *preferencesOnTab(Windows &w, int tab)
{
    Preferences *window = Preferences::instance();
    w.own(window);
    window->TabPanel1()->setCurrentIndex(tab - 1);
    if (tab == 3) {
        QTableView *presets = window->ListLibelles();
        presets->selectionModel()->select(presets->model()->index(1, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    return window;
}

const CaptionWindow kWindows[] = {
    // ---- Shared foundations and the application shell
    {"ErreurWindow",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(Erreurs::Erreur16(), w.account());
         return ErreurWindow::get();
     }},
    // The refusals of Save As and of the export, with what they name.
    {"ErreurWindowSaveAsOpenElsewhere",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(AccountDocument::saveAlert(AccountDocument::SaveProblem::OpenInAnotherWindow,
                                                       QStringLiteral("/home/ann/Accounts/Household.tvr")),
                            w.account());
         return ErreurWindow::get();
     }},
    // An import stopped by a line whose amount is no number: the line, the
    // file, and how many operations the lines before it added.
    {"ErreurWindowImportStopped",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(Erreurs::erreur10() + u'\n'
                                + Erreurs::ImportStoppedAt().arg(QStringLiteral("1234"),
                                                                 QStringLiteral("/home/ann/Accounts/Bank 2025.csv"))
                                + u'\n' + Erreurs::ImportAddedMany().arg(1233),
                            w.account());
         return ErreurWindow::get();
     }},
    // An import file refused whole: why, and the file.
    {"ErreurWindowImportRefused",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(Erreurs::ImportRefused() + u'\n'
                                + Erreurs::ImportTooManyLines().arg(QStringLiteral("1,000,000")) + u'\n'
                                + QStringLiteral("/home/ann/Accounts/Bank statements 2025/March.csv"),
                            w.account());
         return ErreurWindow::get();
     }},
    // A document named as an open one, and why it is not opened.
    {"ErreurWindowSameNameOpen",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(Erreurs::Erreur16() + u'\n'
                                + Erreurs::SameNameOpen().arg(QStringLiteral("Household.tvr"),
                                                              QStringLiteral("\u2026/Accounts 2024"))
                                + u'\n' + QStringLiteral("/home/ann/Accounts 2025/Household.tvr"),
                            w.account());
         return ErreurWindow::get();
     }},
    // Save As onto another file of an open document's name.
    {"ErreurWindowSaveAsSameName",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(Erreurs::Erreur16() + u'\n'
                                + Erreurs::SaveAsSameName().arg(QStringLiteral("Household.tvr"),
                                                                QStringLiteral("\u2026/Accounts 2024"))
                                + u'\n' + QStringLiteral("/home/ann/Accounts 2025/Household.tvr"),
                            w.account());
         return ErreurWindow::get();
     }},
    {"ErreurWindowExportOwnDocument",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(AccountDocument::saveAlert(AccountDocument::SaveProblem::OwnDocument,
                                                       QStringLiteral("/home/ann/Accounts/Household.tvr")),
                            w.account());
         return ErreurWindow::get();
     }},
    {"ErreurWindowExportNameEnding",
     [](Windows &w) -> QWidget * {
         Erreurs::ErreurStr(AccountDocument::saveAlert(AccountDocument::SaveProblem::NameEnding,
                                                       QStringLiteral("/home/ann/Accounts/Household.pdf")),
                            w.account());
         return ErreurWindow::get();
     }},
    {"apropos", [](Windows &) -> QWidget * { return apropos::instance(); }},
    {"HubWindow",
     [](Windows &w) -> QWidget * {
         QWidget *hub = w.own(new HubWindow);
         hub->show();
         return hub;
     }},

    // ---- Account window
    {"Fenetre1", [](Windows &w) -> QWidget * { return w.account(); }},

    // ---- Entry window and the questions
    {"wSaisie",
     [](Windows &w) -> QWidget * {
         // Modifying the selected operation, whose debit is wider than its field.
         w.account()->ButtonModif()->click();
         return w.account()->myWsaisie.data();
     }},
    {"SaveChanges",
     [](Windows &) -> QWidget * {
         SaveChanges::instance()->show();
         return SaveChanges::instance();
     }},
    {"Suppression",
     [](Windows &) -> QWidget * {
         Suppression::instance()->show();
         return Suppression::instance();
     }},
    {"PreferencesNotWritten",
     [](Windows &) -> QWidget * {
         PreferencesNotWritten::instance()->show();
         return PreferencesNotWritten::instance();
     }},
    {"ReplaceFile",
     [](Windows &) -> QWidget * {
         ReplaceFile::instance()->setFile(QStringLiteral("/home/ann/Accounts/Household accounts 2025.tvr"));
         ReplaceFile::instance()->show();
         return ReplaceFile::instance();
     }},
    {"ReplaceFileExport",
     [](Windows &) -> QWidget * {
         ReplaceFile::instance()->setFile(QStringLiteral("/home/ann/Accounts/Household accounts 2025.csv"),
                                          ReplaceFile::With::Export);
         ReplaceFile::instance()->show();
         return ReplaceFile::instance();
     }},
    {"EcritOpAutosDial",
     [](Windows &w) -> QWidget * {
         EcritOpAutosDial *dialog = EcritOpAutosDial::instance();
         dialog->show();
         dialog->Get(w.account());
         return dialog;
     }},

    // ---- Monthly automatic operations
    {"WAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois::instance()->Get(w.account());
         return WAutoMois::instance();
     }},
    {"SaisieAutoMois",
     [](Windows &w) -> QWidget * {
         WAutoMois::instance()->Get(w.account());
         WAutoMois::instance()->Boutonsaisie()->click();
         return SaisieAutoMois::existing();
     }},

    // ---- Yearly automatic operations
    {"WAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee::instance()->Get(w.account());
         return WAutoAnnee::instance();
     }},
    {"SaisieAutoAnnee",
     [](Windows &w) -> QWidget * {
         WAutoAnnee::instance()->Get(w.account());
         WAutoAnnee::instance()->Boutonsaisie()->click();
         return SaisieAutoAnnee::existing();
     }},

    // ---- Import, export and printing

    // ---- Statistics
    {"WStatResult",
     [](Windows &w) -> QWidget * {
         WStatResult *statistics = WStatResult::instance();
         statistics->show();
         statistics->Get(w.account());
         return statistics;
     }},

    // ---- Statistics detail and budget
    {"DetailStat",
     [](Windows &w) -> QWidget * {
         DetailStat *detail = DetailStat::instance();
         detail->Get(w.account(), 1, 2, QStringLiteral("Ordinary spent"), 1);
         detail->show();
         return detail;
     }},
    {"WBudget",
     [](Windows &w) -> QWidget * {
         // A category with amounts, its totals wider than their fields.
         Account *account = w.account()->account();
         account->ListeBudget = {QStringLiteral("Ordinary spent\t1234567.89\t98765432.10"), QString()};
         account->NbBudget = 1;
         w.account()->CalculBudget_Action();
         return WBudget::existing();
     }},

    // ---- Preferences
    // One tab at a time: the window shows only the controls of its tab.
    {"Preferences_Type", [](Windows &w) -> QWidget * { return preferencesOnTab(w, 1); }},
    {"Preferences_Category", [](Windows &w) -> QWidget * { return preferencesOnTab(w, 2); }},
    {"Preferences_Description", [](Windows &w) -> QWidget * { return preferencesOnTab(w, 3); }},
    {"Preferences_Miscellaneous", [](Windows &w) -> QWidget * { return preferencesOnTab(w, 4); }},
    {"Preferences_Sounding", [](Windows &w) -> QWidget * { return preferencesOnTab(w, 5); }},
};

using CaptionFit = FirstRunWindowsTest<CaptionWindow>;

} // namespace

TEST_P(CaptionFit, EveryCaptionShowsWhole)
{
    Windows windows;
    QWidget *window = GetParam().open(windows);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    settle();

    const QStringList cut = cutCaptions(window);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionFit, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<CaptionWindow> &info) {
                             return std::string(info.param.name);
                         });
