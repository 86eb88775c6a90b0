#pragma once

#include "base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace ketora {

// The one place that turns program values into the stored forms of the data folder, and
// stored values back into program values, so that any outside program reading the files
// sees the same forms:
//   Boolean -1 / 0, read back as true for any non-zero value;
//   dates "YYYY-MM-DD 00:00:00", times "1899-12-30 HH:MM:SS", date and time
//   "YYYY-MM-DD HH:MM:SS";
//   Currency a number with at most four decimals; empty values as NULL.
namespace stored {

// The value to bind for a program value (QDate, QTime, QDateTime, bool, Money, numbers,
// text). An invalid date or a null QVariant binds as NULL.
QVariant toSql(const QVariant &value);

bool toBool(const QVariant &stored);
// Empty (NULL or blank) dates and unreadable texts give an invalid QDate / QDateTime.
QDate toDate(const QVariant &stored);
QTime toTime(const QVariant &stored);
QDateTime toDateTime(const QVariant &stored);
// NULL gives zero; use isNull() first where "not set" matters.
Money toMoney(const QVariant &stored);
qint64 toInteger(const QVariant &stored);
double toDouble(const QVariant &stored);
QString toText(const QVariant &stored);
bool isNull(const QVariant &stored);

} // namespace stored
} // namespace ketora
