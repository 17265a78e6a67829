// Draws the pictures of the README: an account window over a month of a
// household's operations, and the statistics of that month. Run offscreen
// by the program's own code, with the built-in settings, so that the
// pictures show what a first run shows:
//   QT_QPA_PLATFORM=offscreen build/docs/tallivor_screenshots docs/
#include "account-windows/Fenetre1.h"
#include "ledger/Account.h"
#include "ledger/LedgerRow.h"
#include "numbers/Amounts.h"
#include "numbers/Clock.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "statistics-windows/WStatResult.h"
#include "windows/MenuBar1.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>
#include <vector>

namespace {

// One pictured row as plain literals, amounts written with a point and no grouping. The unused
// side of debit and credit is an empty string, not null, because its first character is read.
struct Operation
{
    const char *date;
    const char *mark;
    const char *type;
    const char *description;
    const char *category;
    const char *debit;
    const char *credit;
};

// March 2026 of a household: pay, rent, shopping; the first ones pointed
// against the bank statement.
const Operation kOperations[] = {
    {"01/03/2026", "X", "Transfer", "Salary", "Bank transfer", "", "3120.00"},
    {"02/03/2026", "X", "Auto Transf.", "Rent of the flat", "House", "1150.00", ""},
    {"03/03/2026", "X", "Card", "Supermarket", "Ordinary spent", "86.40", ""},
    {"05/03/2026", "X", "Card", "Gasoline", "Car", "62.15", ""},
    {"07/03/2026", " ", "Cheque", "Piano lessons", "Extra Spent", "120.00", ""},
    {"09/03/2026", " ", "Card", "Restaurant", "Extra Spent", "48.90", ""},
    {"10/03/2026", " ", "Transfer", "Telephone", "Ordinary spent", "29.99", ""},
    {"12/03/2026", " ", "Card", "Supermarket", "Ordinary spent", "112.37", ""},
    {"14/03/2026", " ", "Transfer", "Health Insurance", "Refund operation", "", "23.50"},
    {"15/03/2026", " ", "Card", "Personnel cash", "Cash", "60.00", ""},
    {"16/03/2026", " ", "Card", "New laptop", "Microcomputing", "1349.00", ""},
    {"18/03/2026", " ", "Auto Transf.", "Income tax", "Taxes", "310.00", ""},
    {"20/03/2026", " ", "Card", "Train to the sea", "Holidays", "94.00", ""},
};

// Pending layout and paint events run first, so that the grab shows the window's current state.
// The image format follows from the ending of the path.
bool save(QWidget *window, const QString &path)
{
    QCoreApplication::processEvents();
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Read after QApplication is constructed, since that takes its own options, such as -platform,
    // out of argv.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // A fixed day, that of the last operation, keeps the pictures the same whenever they are
    // drawn.
    FixedClock clock(QDate(2026, 3, 20));
    Clock::set(&clock);
    SilentSoundOutput silence;
    SoundOutput::set(&silence);
    routines::resetSettingsToLoadValues();
    routines::applyBuiltInDefaults();
    // Each document window carries the menu bar.
    MenuBar1::instance();

    auto *window = new Fenetre1;
    window->setWindowTitle(QStringLiteral("Household.tvr"));
    Account *account = window->account();
    std::vector<LedgerCells> rows;
    for (const Operation &operation : kOperations) {
        // An empty literal stays an empty cell instead of going through the conversion.
        const auto amount = [](const char *file) {
            return *file ? routines::File2Util(QString::fromLatin1(file)) : QString();
        };
        // The cells go by position and are all strings, so two swapped ones would still compile.
        // The closing 1 is the same in each row because no date occurs twice.
        rows.push_back(LedgerCells{QString::fromLatin1(operation.mark), QString::fromLatin1(operation.date),
                                   QString::fromLatin1(operation.type), QString::fromLatin1(operation.description),
                                   QString::fromLatin1(operation.category), amount(operation.debit),
                                   amount(operation.credit), QString(), QStringLiteral("1")});
    }
    account->setTriListOperation(1);
    account->gDateAuto = 202603;
    account->setSoldeInit(QStringLiteral("2450.00"));
    account->ledger()->setRows(rows);
    // Needs the initial balance and the rows in place. With 3,143.50 in and 3,422.81 out, 2,450.00
    // comes down to 2,170.69; over the four marked rows alone it comes to 4,271.45.
    account->CalcSolde();
    account->CalcSoldeBanque();
    account->setBmodif(false);
    window->show();
    // The size is read after show(), so the 130 pixels are added to the height the window is
    // really shown with.
    window->resize(window->width(), window->height() + 130);
    // The operation the user last entered, selected.
    QTableView *list = window->ListOperation();
    list->selectRow(int(rows.size()) - 1);

    bool written = save(window, QDir(folder).filePath(QStringLiteral("account-window.png")));

    // The statistics of the month.
    routines::StatJourDebut = QStringLiteral("1");
    routines::StatMoisDebut = QStringLiteral("3");
    routines::statAnneeDebut = QStringLiteral("2026");
    routines::StatJourFin = QStringLiteral("31");
    routines::statMoisFin = QStringLiteral("3");
    routines::statAnneeFin = QStringLiteral("2026");
    WStatResult *statistics = WStatResult::instance();
    statistics->show();
    // The period set above, 1 to 31 March 2026, covers all thirteen operations and has to be in
    // place before this call.
    statistics->Get(window);
    statistics->TabPanel2()->setCurrentIndex(0);
    // save() stands left of the && so that the second picture is still drawn when the first could
    // not be written.
    written = save(statistics, QDir(folder).filePath(QStringLiteral("statistics-window.png"))) && written;

    // The windows go before the clock and the sound output are unset, so both are still there
    // while the windows are destroyed. Those two are locals of main, hence unset before it
    // returns.
    delete statistics;
    delete window;
    SoundOutput::set(nullptr);
    Clock::set(nullptr);
    return written ? 0 : 1;
}
