/*
 * Converts program values to the stored forms described in StoredValue.h with toSql, and reads
 * them back with the to* functions. NULL and text made only of spaces count as empty through
 * isNull.
 */
#include "store/StoredValue.h"

#include "base/Dates.h"

#include <cmath>

namespace ketora::stored {

QVariant toSql(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(dates::storedDate(date)) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? QVariant(dates::storedTime(time)) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QVariant(dates::storedDateTime(dateTime)) : QVariant();
    }
    default:
        break;
    }
    // Money is checked after the switch because its type is not among the built-in ids; it binds
    // as a double.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    return value;
}

bool isNull(const QVariant &stored)
{
    // Text made only of spaces counts as NULL, so " " reads as false, zero or an invalid date.
    return !stored.isValid() || stored.isNull()
        || (stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty());
}

bool toBool(const QVariant &stored)
{
    if (isNull(stored))
        return false;
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool numeric = false;
        const double number = text.toDouble(&numeric);
        // Text other than "true" must parse as a number: "-1" gives true, while "0" and "yes" give
        // false.
        return numeric && number != 0;
    }
    return stored.toDouble() != 0;
}

QDateTime toDateTime(const QVariant &stored)
{
    if (isNull(stored))
        return QDateTime();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime();
    if (stored.typeId() == QMetaType::QDate)
        return QDateTime(stored.toDate(), QTime(0, 0));
    return dates::parseStoredDateTime(stored.toString()).value_or(QDateTime());
}

QDate toDate(const QVariant &stored)
{
    return toDateTime(stored).date();
}

QTime toTime(const QVariant &stored)
{
    const QDateTime dateTime = toDateTime(stored);
    return dateTime.isValid() ? dateTime.time() : QTime();
}

Money toMoney(const QVariant &stored)
{
    if (isNull(stored))
        return Money();
    if (stored.metaType() == QMetaType::fromType<Money>())
        return stored.value<Money>();
    return Money::fromDouble(stored.toDouble());
}

qint64 toInteger(const QVariant &stored)
{
    if (isNull(stored))
        return 0;
    // Doubles round half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (stored.typeId() == QMetaType::Double)
        return std::llround(stored.toDouble());
    return stored.toLongLong();
}

double toDouble(const QVariant &stored)
{
    return isNull(stored) ? 0.0 : stored.toDouble();
}

QString toText(const QVariant &stored)
{
    // Unlike the other readers, blank text is returned as it is; only NULL gives an empty QString.
    return (!stored.isValid() || stored.isNull()) ? QString() : stored.toString();
}

} // namespace ketora::stored
