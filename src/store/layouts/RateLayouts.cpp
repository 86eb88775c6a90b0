#include "store/FileLayout.h"

#include <initializer_list>
#include <utility>

namespace ketora {

namespace {

QString subsidyName(const QString &parentName)
{
    return parentName + QLatin1String(" Sub");
}

// Every rate table starts with its family's identifier and the rate's name.
TableLayout rateTable(const QString &tableName, const QString &identifier)
{
    TableLayout table(tableName);
    table.at(0, counterField(identifier)).at(1, textField(QStringLiteral("Table name")));
    return table;
}

// Double fields reached by name; they fill the free positions in the order given.
void addNamedDoubles(TableLayout &table, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        table.named(doubleField(QLatin1String(name)));
}

TableLayout hourly(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Hourly Index"));
    table.at(2, doubleField(QStringLiteral("hourly rate")))
        .at(3, doubleField(QStringLiteral("roundoff")))
        .at(4, currencyField(QStringLiteral("min charge")))
        .at(5, currencyField(QStringLiteral("max charge")));
    addNamedDoubles(table, {"Daily limit", "overtime", "Period limit", "second disc", "third disc"});
    return table;
}

TableLayout daily(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Daily Index"));
    for (int days = 1; days <= 14; ++days)
        table.at(1 + days, doubleField(QStringLiteral("day %1").arg(days)));
    table.at(26, booleanField(QStringLiteral("registered days")));
    // Eleven fields for 16..25 and 27.
    addNamedDoubles(table, {"roundoff", "Daily limit", "overtime", "Period limit", "second disc",
                            "third disc", "max day", "max week", "add daily", "add weekly",
                            "add monthly"});
    return table;
}

TableLayout weekly(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Weekly Index"));
    table.at(2, doubleField(QStringLiteral("weekly rate")))
        .at(7, doubleField(QStringLiteral("holiday credit 1")))
        .at(8, doubleField(QStringLiteral("holiday credit 2")));
    // Six fields for 3..6, 9 and 10.
    addNamedDoubles(table, {"daily limit", "weekly limit", "overtime", "roundoff", "second disc",
                            "third disc"});
    return table;
}

TableLayout biWeekly(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("BiWeekly Index"));
    table.at(2, doubleField(QStringLiteral("biweekly rate")));
    for (int credit = 1; credit <= 4; ++credit)
        table.at(7 + credit, doubleField(QStringLiteral("holiday credit %1").arg(credit)));
    // Seven fields for 3..7, 12 and 13.
    addNamedDoubles(table, {"daily limit", "weekly limit", "biweekly limit", "overtime",
                            "roundoff", "second disc", "third disc"});
    return table;
}

TableLayout monthly(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Monthly Index"));
    table.at(2, doubleField(QStringLiteral("monthly rate")));
    addNamedDoubles(table, {"daily limit", "weekly limit", "overtime", "roundoff", "second disc",
                            "third disc"});
    return table;
}

// A progressive hour table: the charge for a day of k whole hours is `hour k`.
TableLayout progressiveHours(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Complex Index"));
    table.at(2, doubleField(QStringLiteral("grace period")));
    for (int hours = 1; hours <= 24; ++hours)
        table.at(2 + hours, doubleField(QStringLiteral("hour %1").arg(hours)));
    return table;
}

TableLayout specialRates(const QString &tableName)
{
    TableLayout table = rateTable(tableName, QStringLiteral("Complex Index"));
    addNamedDoubles(table, {"absent rate", "second disc", "third disc", "add weekly",
                            "add monthly", "min weekly", "max weekly", "Daily Limit", "Overtime",
                            "roundoff", "holiday rate"});
    return table;
}

QList<TablePlacement> rateTables()
{
    QList<TablePlacement> tables;
    // Parent and subsidy tables of the five simple families share their layout.
    using Builder = TableLayout (*)(const QString &);
    const std::pair<const char *, Builder> simpleFamilies[] = {
        {"Hourly", hourly}, {"Daily", daily}, {"Weekly", weekly},
        {"BiWeekly", biWeekly}, {"Monthly", monthly},
    };
    for (const auto &[name, build] : simpleFamilies) {
        const QString parentName = QLatin1String(name);
        tables.append({build(parentName)});
        tables.append({build(subsidyName(parentName))});
    }
    // The progressive family, in the order of the seven kinds of day; a subsidy progressive
    // rate has only the registered-day tables and its special rates.
    const char *const hourTables[] = {
        "reg days weekdays", "not reg days weekdays", "reg days weekends",
        "not reg days weekends", "special situations", "drop ins",
    };
    for (const char *name : hourTables)
        tables.append({progressiveHours(QLatin1String(name))});
    tables.append({specialRates(QStringLiteral("special rates"))});
    tables.append({progressiveHours(subsidyName(QStringLiteral("reg days weekdays")))});
    tables.append({progressiveHours(subsidyName(QStringLiteral("reg days weekends")))});
    tables.append({specialRates(QStringLiteral("Special Rates Sub"))});
    return tables;
}

TableLayout discounts()
{
    TableLayout table(QStringLiteral("Discounts"));
    table.at(0, currencyField(QStringLiteral("ChildAmount")))
        .at(1, textField(QStringLiteral("ChildName")))
        .at(2, currencyField(QStringLiteral("ClientAmount")))
        .at(3, textField(QStringLiteral("ClientName")))
        .at(4, booleanField(QStringLiteral("DiscountOnProgramRate")))
        .at(5, booleanField(QStringLiteral("DiscountByAttendance")))
        .at(6, doubleField(QStringLiteral("2ndChild")))
        .at(7, doubleField(QStringLiteral("3rdChild")))
        .at(8, singleField(QStringLiteral("AdvancePayment")))
        .at(9, currencyField(QStringLiteral("AdvancePaymentCutoff")))
        .at(10, singleField(QStringLiteral("Tax")));
    return table;
}

TableLayout subsidyOptions()
{
    TableLayout table(QStringLiteral("SubsidyOptions"));
    table.at(0, booleanField(QStringLiteral("RateMinusSubsidy")))
        .at(1, booleanField(QStringLiteral("AccumulateCredit")));
    return table;
}

TableLayout statementOptions()
{
    TableLayout table(QStringLiteral("StatementOptions"));
    table.at(0, integerField(QStringLiteral("PrintForWho")));
    table.named(integerField(QStringLiteral("MinimumPayment")))
        .named(doubleField(QStringLiteral("AdditionalAmount")));
    for (int line = 1; line <= 4; ++line)
        table.named(textField(QStringLiteral("StatementMessage%1").arg(line), 255));
    return table;
}

TableLayout complexOptions()
{
    TableLayout table(QStringLiteral("Complex Options"));
    table.at(0, doubleField(QStringLiteral("EndDropIn")));
    addNamedDoubles(table, {"SickDays", "SickPenalty"});
    return table;
}

// Late-pickup penalties: a grace period, then ten bands of three fields, band k at 3k-2..3k.
TableLayout pastClosing()
{
    TableLayout table(QStringLiteral("PastClosing"));
    table.at(0, doubleField(QStringLiteral("GracePeriod")));
    for (int band = 1; band <= 10; ++band) {
        table.at(3 * band - 2, singleField(QStringLiteral("MinutesforPeriod%1").arg(band)))
            .at(3 * band - 1,
                currencyField(QStringLiteral("AmountPerMinuteforPeriod%1").arg(band)))
            .at(3 * band, currencyField(QStringLiteral("MaximumAmountforPeriod%1").arg(band)));
    }
    return table;
}

// Positions 0 and 2 are reached by position only and get names of what they hold.
// `MultiClass` stands at 10 because the preferences window appends it to a table of ten
// fields; the eight fields reached by name fill 1 and 3..9.
TableLayout preferences()
{
    TableLayout table(QStringLiteral("Preferences"));
    table.at(0, integerField(QStringLiteral("UseAppointments")))    // 0 on, 1 off
        .at(2, integerField(QStringLiteral("TimeclockBalances")))   // 0 show, 1 hide
        .at(10, booleanField(QStringLiteral("MultiClass")));
    table.named(booleanField(QStringLiteral("UseSemiMonthly")))
        .named(booleanField(QStringLiteral("FamilyAbsent")))
        .named(doubleField(QStringLiteral("MaxRegHrs")))
        .named(doubleField(QStringLiteral("FTE")))
        .named(currencyField(QStringLiteral("RegAmt")))
        .named(longField(QStringLiteral("ReceiptsCopies")))   // the registration fee's account
        .named(textField(QStringLiteral("PayWindow")))
        .named(textField(QStringLiteral("XCheckMerchantID"), 30));
    return table;
}

TableLayout centerInfo()
{
    TableLayout table(QStringLiteral("CenterInfo"));
    table.at(0, textField(QStringLiteral("CenterName")));
    table.named(textField(QStringLiteral("BusinessName")))
        .named(textField(QStringLiteral("StreetAddress")))
        .named(textField(QStringLiteral("City")))
        .named(textField(QStringLiteral("State"), 3))
        .named(textField(QStringLiteral("ZipCode"), 10))
        .named(textField(QStringLiteral("Phone"), 12))   // digits only
        .named(textField(QStringLiteral("FedID")))
        .named(textField(QStringLiteral("County")))
        .named(textField(QStringLiteral("CTDNumber")));
    return table;
}

// Opening and closing times as the "##:##" mask shows them ("__:__" when left blank).
TableLayout centerTimes()
{
    TableLayout table(QStringLiteral("CenterTimes"));
    const char *const days[] = {
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    };
    for (int day = 0; day < 7; ++day) {
        const QString dayName = QLatin1String(days[day]);
        table.at(day, textField(dayName + QLatin1String("Open"), 5))
            .at(7 + day, textField(dayName + QLatin1String("Close"), 5));
    }
    table.at(14, integerField(QStringLiteral("DefaultPeriodLength")));   // 0 weekly, 1, 2
    return table;
}

// The center's login: one row per role that has a password ("Admin", "Assistant"), holding
// the password's Argon2id hash string, never the password. Made when a password is first set.
TableLayout logins()
{
    TableLayout table(QStringLiteral("Logins"));
    table.named(textField(QStringLiteral("Role"), 10)).named(textField(QStringLiteral("Secret"), 128));
    return table;
}

FileLayout rateInfoFile()
{
    FileLayout file;
    file.name = QStringLiteral("Rateinfo.Mdb");
    file.tables = rateTables();
    file.tables.append({discounts()});
    file.tables.append({subsidyOptions()});
    file.tables.append({statementOptions()});
    file.tables.append({complexOptions()});
    file.tables.append({pastClosing()});
    file.tables.append({preferences()});
    file.tables.append({centerInfo()});
    file.tables.append({centerTimes()});
    file.tables.append({logins(), false});
    return file;
}

// One row per child and billed period of `days` days: six period totals, then seven fields
// for each day d from position 7d-1.
TableLayout billingHistory(const QString &tableName, int days)
{
    TableLayout table(tableName);
    table.at(0, longField(QStringLiteral("ClientID")))
        .at(1, longField(QStringLiteral("ChildID")))
        .at(2, longField(QStringLiteral("PeriodMinutes")))
        .at(3, currencyField(QStringLiteral("PeriodCoPay")))
        .at(4, currencyField(QStringLiteral("PeriodSubPay")))
        .at(5, currencyField(QStringLiteral("PeriodOvercharges")));
    for (int day = 1; day <= days; ++day) {
        const int start = 7 * day - 1;
        table.at(start, dateField(QStringLiteral("Day%1").arg(day)))
            .at(start + 1, integerField(QStringLiteral("Minutes%1").arg(day)))
            .at(start + 2, currencyField(QStringLiteral("CoPay%1").arg(day)))
            .at(start + 3, currencyField(QStringLiteral("SubPay%1").arg(day)))
            .at(start + 4, currencyField(QStringLiteral("Overtime%1").arg(day)))
            .at(start + 5, textField(QStringLiteral("Rate%1").arg(day), 12))
            .at(start + 6, textField(QStringLiteral("SubRate%1").arg(day), 12));
    }
    // Every billing run looks its rows up by child and first day.
    table.index(QStringLiteral("ChildID"));
    return table;
}

FileLayout billingFile()
{
    FileLayout file;
    file.name = QStringLiteral("Billing.MDB");
    file.tables = {
        {billingHistory(QStringLiteral("Weekly"), 7)},
        {billingHistory(QStringLiteral("BiWeekly"), 14)},
        {billingHistory(QStringLiteral("Monthly"), 31)},
    };
    return file;
}

// The billing run's statement tables; other users of the scratch file make their own tables.
TableLayout statementBalances()
{
    TableLayout table(QStringLiteral("LedgerTable"));
    table.named(longField(QStringLiteral("ClientID")));
    const char *const amounts[] = {
        "OldBalance", "Charges", "Payments", "Adjustments", "NewBalance",
    };
    for (const char *amount : amounts)
        table.named(currencyField(QLatin1String(amount)));
    table.index(QStringLiteral("ClientID"));
    return table;
}

// Ten transaction slots per family, the first unnumbered, the others numbered 1..9.
TableLayout statementTransactions()
{
    TableLayout table(QStringLiteral("LedgerTable1"));
    table.named(longField(QStringLiteral("ClientID")));
    for (int slot = 0; slot <= 9; ++slot) {
        const QString suffix = slot == 0 ? QString() : QString::number(slot);
        table.named(dateField(QLatin1String("TransDate") + suffix))
            .named(textField(QLatin1String("TransType") + suffix, 1))
            .named(textField(QLatin1String("Desc") + suffix, 30))
            .named(currencyField(QLatin1String("Amount") + suffix));
    }
    table.index(QStringLiteral("ClientID"));
    return table;
}

// The children a roster clocking refused, one row per refused event, for the error report.
TableLayout rosterClockingErrors()
{
    TableLayout table(QStringLiteral("RostersTemp"));
    table.named(longField(QStringLiteral("ChildID")))
        .named(longField(QStringLiteral("RosterNo")))
        .named(textField(QStringLiteral("ErrorMessage"), 64));
    table.index(QStringLiteral("ChildID")).index(QStringLiteral("RosterNo"));
    return table;
}

FileLayout scratchFile()
{
    FileLayout file;
    file.name = QStringLiteral("Temp.MDB");
    file.kind = FileKind::Scratch;
    file.tables = {{statementBalances()}, {statementTransactions()}, {rosterClockingErrors(), false}};
    return file;
}

} // namespace

QList<FileLayout> rateFileLayouts()
{
    return {rateInfoFile(), billingFile(), scratchFile()};
}

} // namespace ketora
