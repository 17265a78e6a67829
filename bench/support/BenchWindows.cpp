/*
 * Reads a synthetic document into a single shown account window. The bytes for each size stay
 * cached, so going back to an earlier size rebuilds the window but not the document. Callers share
 * that window, and changes that leave the row count alone remain for the next one.
 */
#include "support/BenchWindows.h"

#include "account-windows/Fenetre1.h"
#include "document/AccountDocument.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "support/SyntheticLedger.h"

#include <QCoreApplication>
#include <QTest>

#include <map>
#include <memory>

namespace BenchWindows {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

const QByteArray &documentOf(int count)
{
    static std::map<int, QByteArray> documents;
    QByteArray &bytes = documents[count];
    if (bytes.isEmpty()) {
        Account account;
        SyntheticLedger::load(account, count);
        bytes = DocumentWriter::wholeDocument(account);
    }
    return bytes;
}

Fenetre1 &accountWindow(int count)
{
    static std::unique_ptr<Fenetre1> window;
    static int rows = -1;
    // rows keeps the size asked for: a 100-row window cut down to 50 is still rebuilt for 50.
    if (!window || rows != count || window->account()->ledger()->rowCount() != count) {
        // Destroys the old window before the next is constructed; the assignment alone would have
        // both alive for a moment.
        window.reset();
        window = std::make_unique<Fenetre1>();
        AccountDocument::fromBytes(documentOf(count), *window->account(), {QDate(2025, 3, 15)});
        window->resize(900, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the account window was not shown");
        settle();
        rows = count;
    }
    return *window;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace BenchWindows
