/*
 * Formats a billing run's result list, both as field lists for the window's rows and as plain text
 * lines, together with the center totals and the posting summary.
 */
#include "billing/ResultList.h"

#include "billing/BillingRun.h"

namespace ketora {

bool isListedInResults(const ChildBill &child)
{
    // A child with nothing above Money() in care, subsidy or extras is left off the list.
    return child.care > Money() || child.subsidy > Money() || child.extras > Money();
}

QStringList resultHeadings()
{
    return {QStringLiteral("Child"), QStringLiteral("Hours"), QStringLiteral("CoPay"), QStringLiteral("Overtime"),
            QStringLiteral("SubPay")};
}

QStringList resultFields(const ChildBill &child)
{
    // Hours to one decimal, halves up, computed on whole minutes.
    const qint64 tenths = (qint64(child.periodMinutes) * 10 + 30) / 60;
    // tenths / 10 and tenths % 10 give the two digits: 379 minutes makes (3790 + 30) / 60 = 63,
    // shown as "6.3".
    return {child.lastName + QStringLiteral(", ") + child.firstName,
            QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10), child.care.toCurrencyText(),
            child.extras.toCurrencyText(), child.subsidy.toCurrencyText()};
}

QString resultHeaderLine()
{
    return QString(26, QLatin1Char(' ')) + QStringLiteral("Hours   CoPay  Overtime  SubPay");
}

QString resultLine(const ChildBill &child)
{
    const QStringList fields = resultFields(child);
    // The hours follow the tab without padding; only the three amounts are right-justified.
    return QLatin1Char(' ') + fields[0] + QLatin1Char('\t') + fields[1] + fields[2].rightJustified(9)
        + fields[3].rightJustified(10) + fields[4].rightJustified(10);
}

QStringList resultTotalLines(Money charges, Money subsidy)
{
    return {QStringLiteral("Center Total Charges =") + charges.toCurrencyText(),
            QStringLiteral("Center Total Subsidy =") + subsidy.toCurrencyText()};
}

QString resultPostedLine(int families, Money charges, Money subsidy)
{
    // Only a count of exactly 1 takes the singular, so 0 reads "0 families".
    return QStringLiteral("Posted %1 %2: %3 to the family ledgers, %4 to the subsidy ledgers.")
        .arg(families)
        .arg(families == 1 ? QStringLiteral("family") : QStringLiteral("families"), charges.toCurrencyText(),
             subsidy.toCurrencyText());
}

} // namespace ketora
