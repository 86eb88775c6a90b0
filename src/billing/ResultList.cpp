#include "billing/ResultList.h"

#include "billing/BillingRun.h"

#include <QRegularExpression>

#include <array>

namespace ketora {

namespace {

constexpr int nameColumns = 26;

// The headings after the name, each heading the right edge of a column of that width: a
// space and room for "100.0" hours and for "$99,999.99".
struct Column {
    const char *heading;
    int width;
};
constexpr std::array<Column, 4> columns = {{{"Hours", 6}, {"CoPay", 11}, {"Overtime", 11}, {"SubPay", 11}}};

QString inColumns(const QString &name, const std::array<QString, 4> &fields)
{
    QString text = name.leftJustified(nameColumns);
    for (size_t i = 0; i < columns.size(); ++i)
        text += QLatin1Char(' ') + fields[i].rightJustified(columns[i].width - 1);
    return text;
}

} // namespace

QString resultHeaderLine()
{
    return QString(nameColumns, QLatin1Char(' ')) + QStringLiteral("Hours   CoPay  Overtime  SubPay");
}

QString resultLine(const ChildBill &child)
{
    // Hours to one decimal, halves up, computed on whole minutes.
    const qint64 tenths = (child.periodMinutes * 10 + 30) / 60;
    const QString hours = QStringLiteral("%1.%2").arg(tenths / 10, 2, 10, QLatin1Char('0')).arg(tenths % 10);
    const QString name = (child.lastName + QStringLiteral(", ") + child.firstName).left(12);
    return QLatin1Char(' ') + name + QLatin1Char('\t') + hours
        + child.care.toCurrencyText().rightJustified(9)
        + child.extras.toCurrencyText().rightJustified(10)
        + child.subsidy.toCurrencyText().rightJustified(10);
}

QString resultLineInColumns(const QString &line)
{
    if (line == resultHeaderLine()) {
        std::array<QString, 4> headings;
        for (size_t i = 0; i < columns.size(); ++i)
            headings[i] = QLatin1String(columns[i].heading);
        return inColumns(QString(), headings);
    }
    // A child's line: the name up to the tab, the hours, and the three amounts in currency
    // format ("$1,234.50", "($5.00)"), which touch when they fill their columns.
    static const QRegularExpression childLine = [] {
        const QString amount = QStringLiteral(" *(\\(?\\$[0-9,]+\\.[0-9]{2}\\)?)");
        return QRegularExpression(QStringLiteral("^(.*)\\t(\\d+\\.\\d)") + amount + amount + amount + QLatin1Char('$'));
    }();
    const QRegularExpressionMatch match = childLine.match(line);
    if (!match.hasMatch())
        return line;
    return inColumns(match.captured(1), {match.captured(2), match.captured(3), match.captured(4), match.captured(5)});
}

} // namespace ketora
