/*
 * Builds each period file's name from a date, with month and year as two digits each, and creates
 * a month's clock-event file through Database::create with the layout of its kind. The layouts
 * must declare that kind, as the pointer found for it is used as is.
 */
#include "store/PeriodFiles.h"

#include "store/Database.h"
#include "store/FileLayout.h"

namespace ketora::periodfiles {

static QString twoDigits(int number)
{
    // Keeps the last two digits, zero-padded: 2005 gives 05, 2024 gives 24, month 3 gives 03.
    return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
}

QString ledgerFileName(QDate date)
{
    return QStringLiteral("Ledger%1.MDB").arg(twoDigits(date.year()));
}

QString subsidyLedgerFileName(QDate date)
{
    return QStringLiteral("Sub%1.MDB").arg(twoDigits(date.year()));
}

QString childTimeFileName(QDate date)
{
    return QStringLiteral("Time%1%2.MDB").arg(twoDigits(date.month()), twoDigits(date.year()));
}

QString employeeTimeFileName(QDate date)
{
    return QStringLiteral("ETme%1%2.MDB").arg(twoDigits(date.month()), twoDigits(date.year()));
}

bool ensureChildTimeFile(const DataFolder &folder, QDate month)
{
    // False means the folder already held the file.
    return Database::create(folder, childTimeFileName(month),
                            *fileLayoutOfKind(FileKind::MonthChildTimes));
}

bool ensureEmployeeTimeFile(const DataFolder &folder, QDate month)
{
    return Database::create(folder, employeeTimeFileName(month),
                            *fileLayoutOfKind(FileKind::MonthEmployeeTimes));
}

} // namespace ketora::periodfiles
