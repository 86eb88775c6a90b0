#pragma once

#include "ledger/LedgerEntry.h"
#include "store/DataFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

// The payments a bank's deposit list adds, as `ketora-cli ledger import` reads it: a CSV in
// UTF-8 with the header family,date,amount,description,check; family a ClientID, date
// mm/dd/yyyy in this year, amount above 0 in dollars and cents within Money's typed bounds,
// description one line at most as long as the ledger allows, "Check " and the check number
// when empty. A line that is not UTF-8 is refused with its number, never read with
// replacement characters.
//
// Every line is read and checked first, outside any write transaction; when any line is
// wrong (or repeats a payment already in the ledger, unless duplicates are allowed) nothing is
// added and every problem is returned with its line. Otherwise every payment is added to
// this year's family ledger, each with its receipt, in one short write transaction (see
// LedgerEntry::addAll), whose time grows with the lines alone: other desks wait for it well
// within the store's busy timeout (bench/ledger_import_bench measures how long).
// `checked`, when given, is called between the two, with no lock held.
struct ImportResult {
    QList<AddedRow> added;
    QList<ImportProblem> problems;
};
ImportResult importPayments(const DataFolder &folder, const QByteArray &csvFile, QDate today,
                            LedgerEntry::Duplicates duplicates = LedgerEntry::Duplicates::Refused,
                            const std::function<void()> &checked = {});
// The same for a text already read.
ImportResult importPayments(const DataFolder &folder, const QString &csvText, QDate today,
                            LedgerEntry::Duplicates duplicates = LedgerEntry::Duplicates::Refused,
                            const std::function<void()> &checked = {});

inline const QString importHeader = QStringLiteral("family,date,amount,description,check");

} // namespace ketora
