#pragma once

#include "ledger/LedgerEntry.h"
#include "store/DataFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ketora {

// One record of a CSV text (RFC 4180) and the line of the text it starts on (1 the first).
struct CsvRecord {
    int lineNumber = 0;
    QStringList fields;
};

// A line of an import that cannot be added, and why.
struct ImportProblem {
    int lineNumber = 0;
    QString message;
    bool duplicate = false; // the payment is already in the ledger
};

// The records of a CSV text: fields separated by commas, records by CRLF or LF, fields in
// double quotes may hold commas, line breaks and doubled quotes. Empty lines are skipped and a
// UTF-8 byte-order mark is ignored. A malformed record (a quote inside an unquoted field, text
// after a closing quote, a quote never closed) is reported in `problems` with its line.
QList<CsvRecord> readCsv(const QString &text, QList<ImportProblem> &problems);

// The payments a bank's deposit list adds, as `ketora-cli ledger import` reads it: a CSV with
// the header family,date,amount,description,check; family a ClientID, date mm/dd/yyyy in this
// year, amount above 0 in dollars and cents, description at most as long as the ledger allows,
// "Check " and the check number when empty. The whole text is checked first; when any line is
// wrong (or repeats a payment already in the ledger, unless duplicates are allowed) nothing is
// added and every problem is returned with its line. Otherwise every payment is added to this
// year's family ledger in one transaction, each with its receipt.
struct ImportResult {
    QList<AddedRow> added;
    QList<ImportProblem> problems;
};
ImportResult importPayments(const DataFolder &folder, const QString &csvText, QDate today,
                            LedgerEntry::Duplicates duplicates = LedgerEntry::Duplicates::Refused);

inline const QString importHeader = QStringLiteral("family,date,amount,description,check");

} // namespace ketora
