#pragma once

#include "document/DocumentWriter.h"
#include "ledger/Account.h"

#include <QByteArray>

// A document that a run on 2025-03-15 catches up by one monthly operation,
// written without asking: the program starts with changes to save.
inline QByteArray documentDue(qint64 lastWritten = 202502)
{
    Account account;
    account.joursaisie = QStringLiteral("5");
    account.FieldOpAutoMois()->appendRow({" ", "03", "CB", "Rent", "Home", "500.00", "", ""});
    account.gDateAuto = lastWritten;
    return DocumentWriter::wholeDocument(account);
}

// The same, two months behind: the run asks first whether to write them
// (the catch-up question), and starts unchanged.
inline QByteArray documentAskingToCatchUp()
{
    return documentDue(202501);
}
