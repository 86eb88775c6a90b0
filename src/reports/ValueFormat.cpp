/*
 * Turns stored values into the text a layout shows and the cells a CSV file gets. valueFormatNamed
 * maps a format name from a template to a ValueFormat. formatValue dispatches on that format to
 * helpers for amounts, whole numbers, dates, times, phone numbers, rate labels and ledger kinds.
 * csvValue reuses the same helpers but writes figures without currency signs or grouping, so that
 * a spreadsheet reads them as numbers. An empty stored value gives empty text in both.
 */
#include "reports/ValueFormat.h"

#include "base/Dates.h"
#include "base/Money.h"
#include "store/StoredValue.h"

#include <QDate>
#include <QLocale>

#include <array>
#include <cstdlib>

namespace ketora {

namespace {

// Names are matched without regard to case, so "Money" and "MONEY" both give ValueFormat::Money.
const std::array<std::pair<const char *, ValueFormat>, 17> formatNames = {{
    {"text", ValueFormat::Text},       {"upper", ValueFormat::Upper},
    {"money", ValueFormat::Money},     {"amount", ValueFormat::Amount},   {"cents", ValueFormat::Cents},
    {"number", ValueFormat::Number},   {"integer", ValueFormat::Integer},
    {"date", ValueFormat::Date},       {"longdate", ValueFormat::LongDate},
    {"weekday", ValueFormat::Weekday}, {"dayname", ValueFormat::DayName},
    {"time", ValueFormat::Time},       {"hours", ValueFormat::Hours},
    {"phone", ValueFormat::Phone},     {"yesno", ValueFormat::YesNo},
    {"ratelabel", ValueFormat::RateLabel}, {"transtype", ValueFormat::TransType},
}};

// Day and month names in English whatever the desk's language, like every other text the
// program prints.
const QLocale english(QLocale::English, QLocale::UnitedStates);

QString plainText(const QVariant &stored)
{
    // Money prints its own plain text. A double is first made an amount through Money::fromDouble
    // and is then printed the same way.
    if (stored.metaType() == QMetaType::fromType<Money>())
        return stored.value<Money>().toPlainText();
    if (stored.typeId() == QMetaType::Double)
        return Money::fromDouble(stored.toDouble()).toPlainText();
    return stored::toText(stored);
}

// An amount with cents, and with the third and fourth decimals where a computed charge has
// them (an hourly charge of 3:15 at 6.50 is 21.125), so that the lines of a sheet add up to
// its totals as shown: "1,234.50", "-21.125".
QString decimalText(Money amount, bool grouping)
{
    // An amount with no third or fourth decimal takes the usual two-decimal text; with grouping,
    // 1234.5 becomes "1,234.50".
    if (amount.tenThousandths() % 100 == 0)
        return amount.toFixedText(grouping);
    // Example for -21.125 (-211250 ten-thousandths). The whole part is -210000 and the fraction
    // "1250" is trimmed to "125". The integer text "21.00" loses its ".00", giving "-21.125". The
    // division truncates toward zero, which is why the sign is put back separately.
    const Money whole = Money::fromTenThousandths(amount.tenThousandths() / 10000 * 10000);
    QString fraction = QString::number(std::abs(amount.tenThousandths() % 10000)).rightJustified(4, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString integer = whole.abs().toFixedText(grouping);
    integer.chop(3); // ".00"
    return (amount.tenThousandths() < 0 ? QStringLiteral("-") : QString()) + integer + QLatin1Char('.') + fraction;
}

QString currencyText(Money amount)
{
    const QString text = decimalText(amount.abs(), true);
    // The sign is taken off before formatting and shown as parentheses: -5 gives "($5.00)" and
    // 21.125 gives "$21.125".
    return amount.tenThousandths() < 0 ? QStringLiteral("($%1)").arg(text) : QStringLiteral("$%1").arg(text);
}

// Sums of whole numbers come as Money; stored ones as integers or reals.
qint64 wholeNumber(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Money>()) {
        const qint64 units = stored.value<Money>().tenThousandths();
        // Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3 and 2.4999 gives 2.
        return (units + (units < 0 ? -5000 : 5000)) / 10000;
    }
    return stored::toInteger(stored);
}

// A rate label is the rate's name and the billing type's digit, or the digit and a note
// ("1no subsidy"), cut to twelve characters; the digit means nothing to a parent.
QString rateLabel(QString label)
{
    label = label.trimmed();
    // A leading digit is removed first. A trailing digit is removed only when there is no leading
    // one and the label is longer than one character, so "Infant2" gives "Infant" but "3" gives an
    // empty label.
    if (!label.isEmpty() && label.front().isDigit())
        label.remove(0, 1);
    else if (!label.isEmpty() && label.back().isDigit() && label.size() > 1)
        label.chop(1);
    label = label.trimmed();
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return label;
}

// The kinds of ledger row as a parent reads them; a kind the program does not write (the
// deposit rows "S" of the deposit report) shows as stored.
QString transactionKind(const QString &code)
{
    static const std::pair<const char *, const char *> kinds[] = {
        {"P", "Payment"}, {"C", "Credit"}, {"D", "Charge"}, {"B", "Billing"}, {"S", "Deposit"},
    };
    for (const auto &[letter, kind] : kinds) {
        // The code is trimmed and compared without regard to case, so " p" reads as Payment. An
        // unknown code comes back untrimmed.
        if (code.trimmed().compare(QLatin1String(letter), Qt::CaseInsensitive) == 0)
            return QLatin1String(kind);
    }
    return code;
}

QString phone(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    // Only the digits count. Ten are shown with an area code and seven as a local number. Any
    // other count returns the text unchanged, as for a number with an extension.
    if (digits.size() == 10)
        return QStringLiteral("(%1) %2-%3").arg(digits.left(3), digits.mid(3, 3), digits.mid(6));
    if (digits.size() == 7)
        return QStringLiteral("%1-%2").arg(digits.left(3), digits.mid(3));
    return text;
}

} // namespace

std::optional<ValueFormat> valueFormatNamed(const QString &name)
{
    for (const auto &[text, format] : formatNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString formatValue(const QVariant &stored, ValueFormat format)
{
    // An empty value shows as nothing whatever the format, before any conversion is tried.
    if (stored::isNull(stored))
        return QString();
    switch (format) {
    case ValueFormat::Text: return plainText(stored);
    case ValueFormat::Upper: return plainText(stored).toUpper();
    case ValueFormat::Money: return currencyText(stored::toMoney(stored));
    case ValueFormat::Amount: return decimalText(stored::toMoney(stored), true);
    case ValueFormat::Cents: return stored::toMoney(stored).toCurrencyText();
    case ValueFormat::Number: return stored::toMoney(stored).toPlainText();
    case ValueFormat::Integer: return QString::number(wholeNumber(stored));
    case ValueFormat::Date: {
        // A stored date is used as it is, and anything else goes through stored::toDate. A value
        // that is not a valid date is shown as plain text.
        const QDate date = stored.typeId() == QMetaType::QDate ? stored.toDate() : stored::toDate(stored);
        return date.isValid() ? dates::format(date, dates::DateText::ShortYear) : plainText(stored);
    }
    case ValueFormat::LongDate: {
        const QDate date = stored.typeId() == QMetaType::QDate ? stored.toDate() : stored::toDate(stored);
        return date.isValid() ? dates::format(date, dates::DateText::MonthDayYear) : plainText(stored);
    }
    case ValueFormat::Weekday:
    case ValueFormat::DayName: {
        const QDate date = stored.typeId() == QMetaType::QDate ? stored.toDate() : stored::toDate(stored);
        if (!date.isValid())
            return plainText(stored);
        // Weekday gives the short English name and DayName the long one.
        return english.dayName(date.dayOfWeek(), format == ValueFormat::Weekday ? QLocale::ShortFormat
                                                                               : QLocale::LongFormat);
    }
    case ValueFormat::Time: {
        const QTime time = stored::toTime(stored);
        return time.isValid() ? english.toString(time, QStringLiteral("h:mm AP")) : plainText(stored);
    }
    case ValueFormat::Hours: {
        // The value is taken as whole minutes, with a Money sum rounded as in wholeNumber: 585
        // gives "9:45" and -75 gives "-1:15".
        const qint64 minutes = wholeNumber(stored);
        return QStringLiteral("%1%2:%3")
            .arg(minutes < 0 ? QStringLiteral("-") : QString())
            .arg(std::abs(minutes) / 60)
            .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    }
    case ValueFormat::Phone: return phone(plainText(stored));
    case ValueFormat::YesNo: return stored::toBool(stored) ? QStringLiteral("Yes") : QStringLiteral("No");
    case ValueFormat::RateLabel: return rateLabel(plainText(stored));
    case ValueFormat::TransType: return transactionKind(plainText(stored));
    }
    // Reached only for a value outside the enum's named formats, since every case above returns.
    return plainText(stored);
}

CsvValue csvValue(const QVariant &stored, ValueFormat format)
{
    // An empty value gives an empty cell that is not a number.
    if (stored::isNull(stored))
        return {};
    switch (format) {
    case ValueFormat::Money:
    case ValueFormat::Amount:
        // Written without currency sign, parentheses or grouping, so a spreadsheet reads "-21.125"
        // or "1234.50" as a number.
        return {decimalText(stored::toMoney(stored), false), true};
    case ValueFormat::Cents:
        // Cents keeps the amount to two decimals but drops the currency sign.
        return {stored::toMoney(stored).toFixedText(false), true};
    case ValueFormat::Number:
    case ValueFormat::Integer:
        return {formatValue(stored, format), true};
    case ValueFormat::Hours:
        // Minutes become decimal hours rounded to cents: 585 minutes is 585 / 60 = 9.75.
        return {Money::fromTenThousandths(wholeNumber(stored) * 10000).dividedBy(60).roundedToCents()
                    .toFixedText(false), true};
    // Every other format, dates and phone numbers included, goes out as its shown text.
    default:
        return {formatValue(stored, format), false};
    }
}

} // namespace ketora
