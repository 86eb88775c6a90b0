/*
 * Finds which years' family ledgers a folder holds from their file names, turning each name's two
 * digits into a full year measured against today's date.
 */
#include "ledger/LedgerArchives.h"

#include <QRegularExpression>

#include <algorithm>

namespace ketora {

namespace {

// The years of every Ledger<yy>.MDB of the folder, in any case of the name.
QList<int> ledgerYears(const DataFolder &folder, QDate today)
{
    // Only family ledgers match: Sub<yy>.MDB and every other name are skipped.
    static const QRegularExpression name(QStringLiteral("^ledger(\\d\\d)\\.mdb$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<int> years;
    for (const QString &file : folder.databaseFiles()) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        years.append(ledgerFileYear(match.captured(1).toInt(), today));
    }
    std::sort(years.begin(), years.end());
    return years;
}

} // namespace

int ledgerFileYear(int twoDigits, QDate today)
{
    // Adding 100 keeps the remainder from going negative. Example in 2024: 99 gives 2024 - 25 =
    // 1999, 24 gives 2024, and 25 gives 1925.
    return today.year() - (today.year() % 100 - twoDigits + 100) % 100;
}

QList<int> archivedLedgerYears(const DataFolder &folder, QDate today)
{
    QList<int> years = ledgerYears(folder, today);
    years.removeAll(today.year());
    return years;
}

QList<int> reportLedgerYears(const DataFolder &folder, QDate today)
{
    QList<int> years;
    for (int year : ledgerYears(folder, today)) {
        // No year comes out later than today's, so this keeps only last year and this year.
        if (year >= today.year() - 1)
            years.append(year);
    }
    return years;
}

} // namespace ketora
