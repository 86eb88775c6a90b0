/*
 * Builds the center's databases inside a test folder so billing tests can set up a small center
 * and run billing against it. The constructor writes a Monday-to-Friday weekly schedule. Tests
 * then add rates, families, children, clock events, registered days, tasks and closures, and call
 * bill, which builds a request for everyone and hands it to runBilling. Ids link the steps:
 * addFamily's id goes to addChild, and the child id goes to addEvent, addStay, registerDays and
 * addTask. A child must therefore exist before its clock events are added.
 */
#pragma once

#include "base/DayString.h"
#include "billing/BillingChoices.h"
#include "billing/BillingRun.h"
#include "rates/RateTables.h"
#include "ledger/Ledger.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "support/TestFolder.h"

#include <QTime>

namespace ketora {

// A request for every active family and child of the folder, as "Select all" makes it.
inline BillingRequest everyoneRequest(const DataFolder &folder, const dates::Period &period, QDate today)
{
    // Only `allFamiliesSelected` marks this as "Select all"; the lists below are filled from
    // whatever families and children the folder holds.
    BillingRequest request;
    request.period = period;
    request.today = today;
    request.allFamiliesSelected = true;
    for (const BillingFamily &family : billingFamilies(folder))
        request.families.append(family.clientId);
    // Children are looked up only for the families just collected and stored keyed by their child
    // id.
    for (const QList<ChosenChild> &children : billingChildren(folder, request.families)) {
        for (const ChosenChild &child : children)
            request.children.insert(child.childId, child);
    }
    return request;
}

// A small center for billing tests: open Monday to Friday 07:00-18:00, weekly periods, and
// whatever rates, families, children and stays a test adds.
class BillingFixture : public TestFolder {
public:
    BillingFixture()
    {
        // Monday to Friday open, Saturday and Sunday closed, period length 0 (weekly), with the
        // default 07:00-18:00 hours.
        setCenter({true, true, true, true, true, false, false}, 0);
    }

    // `open[i]` for Monday + i; `periodLength` 0 weekly, 1 biweekly, 2 monthly; every open
    // day has the same hours.
    void setCenter(const std::array<bool, 7> &open, int periodLength,
                   const QString &opening = QStringLiteral("07:00"),
                   const QString &closing = QStringLiteral("18:00"))
    {
        Database rates = Database::open(data, QStringLiteral("Rateinfo.Mdb"));
        // Clearing the table first keeps a single CenterTimes row, so a later call replaces the
        // constructor's schedule rather than adding a second one.
        rates.execute(QStringLiteral("DELETE FROM CenterTimes"));
        FieldValues values;
        static const char *const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
        for (int day = 0; day < 7; ++day) {
            // A closed day stores "__:__" for both its open and its close time, for example
            // SaturdayOpen and SaturdayClose under the default schedule.
            values.append({QLatin1String(days[day]) + QStringLiteral("Open"),
                           open[day] ? opening : QStringLiteral("__:__")});
            values.append({QLatin1String(days[day]) + QStringLiteral("Close"),
                           open[day] ? closing : QStringLiteral("__:__")});
        }
        values.append({QStringLiteral("DefaultPeriodLength"), periodLength});
        rates.insert(QStringLiteral("CenterTimes"), values);
    }

    void setSetting(const QString &table, const FieldValues &values)
    {
        Database rates = Database::open(data, QStringLiteral("Rateinfo.Mdb"));
        // The table's old rows are deleted, so each call leaves exactly the one row given; the
        // name is quoted because table names may contain spaces.
        rates.execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        rates.insert(table, values);
    }

    qint64 addRate(const QString &table, const QString &name, FieldValues values)
    {
        // The name is put first, and the inserted row's id is returned for use as a child's rate.
        values.prepend({QStringLiteral("Table name"), name});
        return Database::open(data, QStringLiteral("Rateinfo.Mdb")).insert(table, values);
    }

    // One progressive rate: a row with one number in every table of its family (the parent's
    // seven or the subsidy's three), holding `fields` where the table is named there and only
    // the name elsewhere.
    qint64 addProgressive(const QString &name, const QHash<QString, FieldValues> &fields,
                          bool subsidy = false)
    {
        Database rates = Database::open(data, QStringLiteral("Rateinfo.Mdb"));
        // Zero means no row has been inserted yet; the first insert's id becomes the number that
        // ties the family of rows together.
        qint64 number = 0;
        const Side side = subsidy ? Side::Subsidy : Side::Parent;
        for (ProgressiveTable kind : progressiveTables(side)) {
            const QString table = progressiveTableName(kind, side);
            FieldValues values = fields.value(table);
            values.prepend({QStringLiteral("Table name"), name});
            // Every table after the first gets "Complex Index" set to the first row's id. For
            // example, if the first insert returns 12, the other tables' rows all hold 12 and the
            // function returns 12.
            if (number != 0)
                values.prepend({QStringLiteral("Complex Index"), number});
            const qint64 given = rates.insert(table, values);
            if (number == 0)
                number = given;
        }
        return number;
    }

    qint64 addFamily(const QString &lastName, QDate start = QDate(2020, 1, 1))
    {
        return Database::open(data, QStringLiteral("Clients.MDB"))
            .insert(QStringLiteral("Parents Information"),
                    {{QStringLiteral("Mother Last Name"), lastName},
                     {QStringLiteral("Mother First Name"), QStringLiteral("Pat")},
                     {QStringLiteral("Client Start Date"), start.isValid() ? QVariant(start) : QVariant()}});
    }

    // A child billed by `rateType`/`rate`, and by `subsidyType`/`subsidy` when given.
    qint64 addChild(qint64 family, const QString &firstName, BillingType rateType, qint64 rate,
                    BillingType subsidyType = BillingType::Hourly, qint64 subsidy = 0, FieldValues more = {})
    {
        // ChildOrder counts up within this fixture, so the first child added gets 1 and the next
        // gets 2. The subsidy defaults to Hourly with 0.
        FieldValues values = {{QStringLiteral("ClientID"), family},
                              {QStringLiteral("ChildLastName"), QStringLiteral("Kid")},
                              {QStringLiteral("ChildFirstName"), firstName},
                              {QStringLiteral("ChildOrder"), ++m_childOrder},
                              {QStringLiteral("BillTypeRate"), typeNumber(rateType)},
                              {QStringLiteral("Rate"), rate},
                              {QStringLiteral("BillTypeSub"), typeNumber(subsidyType)},
                              {QStringLiteral("Subsidy"), subsidy}};
        // Extra fields are appended after the standard ones.
        values.append(more);
        return Database::open(data, QStringLiteral("Children.MDB"))
            .insert(QStringLiteral("Children Information"), values);
    }

    // One clock event, its rate fields copied from the child as a time clock does.
    void addEvent(qint64 child, QDate date, const QString &time, bool in)
    {
        // The child's row is dereferenced without a check, so the child must already have been
        // added.
        const Row kid = *Database::open(data, QStringLiteral("Children.MDB"))
                             .selectFirst(QStringLiteral("SELECT * FROM \"Children Information\" WHERE ChildID = ?"), {child});
        // The period file for the date is made before opening it, so events can be added for any
        // date.
        periodfiles::ensureChildTimeFile(data, date);
        Database::open(data, periodfiles::childTimeFileName(date))
            .insert(QStringLiteral("TimeTable"),
                    {{QStringLiteral("ChildID"), child},
                     {QStringLiteral("TheDate"), date},
                     {QStringLiteral("Out"), in},
                     {QStringLiteral("Time"), QTime::fromString(time, QStringLiteral("HH:mm"))},
                     {QStringLiteral("BillTypeRate"), kid.integer(QStringLiteral("BillTypeRate"))},
                     {QStringLiteral("Rate"), kid.integer(QStringLiteral("Rate"))},
                     {QStringLiteral("BillTypeSub"), kid.integer(QStringLiteral("BillTypeSub"))},
                     {QStringLiteral("Subsidy"), kid.integer(QStringLiteral("Subsidy"))},
                     {QStringLiteral("SignerType"), 0}});
    }

    void addStay(qint64 child, QDate date, const QString &in, const QString &out)
    {
        // The in event is added before the out event for the same date.
        addEvent(child, date, in, true);
        addEvent(child, date, out, false);
    }

    // Marks the dates as the child's registered days.
    void registerDays(qint64 child, const QList<QDate> &days)
    {
        YearDays year = YearDays::blank();
        for (const QDate &day : days)
            year.setMarked(day, true);
        FieldValues values = {{QStringLiteral("ChildID"), child}};
        static const char *const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                             "August", "September", "October", "November", "December"};
        // Each month becomes a column named after it, holding YearDays' value for that month.
        for (int month = 1; month <= 12; ++month)
            values.append({QLatin1String(months[month - 1]), year.month(month)});
        // Unlike markClosed, nothing is deleted first, so each call adds another Scheduling row.
        Database::open(data, QStringLiteral("Closed.MDB")).insert(QStringLiteral("Scheduling"), values);
    }

    void addTask(qint64 child, QDate date, const QString &begin, const QString &end)
    {
        Database::open(data, QStringLiteral("Closed.MDB"))
            .insert(QStringLiteral("Tasks"), {{QStringLiteral("ChildID"), child},
                                              {QStringLiteral("TaskDate"), date},
                                              {QStringLiteral("BeginTime"), QTime::fromString(begin, QStringLiteral("HH:mm"))},
                                              {QStringLiteral("EndTime"), QTime::fromString(end, QStringLiteral("HH:mm"))}});
    }

    void closeCenterOn(const QList<QDate> &days) { markClosed(QStringLiteral("CenterClosed"), days); }
    void closeSchoolOn(const QList<QDate> &days) { markClosed(QStringLiteral("SchoolClosed"), days); }

    // Marks the dates in `CenterClosed` or `SchoolClosed`.
    void markClosed(const QString &table, const QList<QDate> &days)
    {
        YearDays year = YearDays::blank();
        for (const QDate &day : days)
            year.setMarked(day, true);
        static const char *const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                             "August", "September", "October", "November", "December"};
        FieldValues values;
        for (int month = 1; month <= 12; ++month)
            values.append({QLatin1String(months[month - 1]), year.month(month)});
        Database closed = Database::open(data, QStringLiteral("Closed.MDB"));
        // The table is cleared before the insert, so each call replaces the earlier closures, and
        // all closed days must be passed in one call.
        closed.execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        closed.insert(table, values);
    }

    // Makes the attendance files of the months of [first, last], as a center that records
    // attendance has them.
    void keepAttendanceFiles(QDate first, QDate last) const
    {
        // Starting at the first of first's month means the loop also covers last's month when last
        // falls mid-month. For example, a first date on the 15th of one month and a last date on
        // the 3rd of the next give two files.
        for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
            periodfiles::ensureChildTimeFile(data, month);
    }

    // The request for every family, with the period's attendance files (a test of a missing
    // file uses everyoneRequest).
    BillingRequest everyone(QDate first, QDate last, QDate today) const
    {
        keepAttendanceFiles(first, last);
        return everyoneRequest(data, {first, last}, today);
    }

    BillingResult bill(QDate first, QDate last, QDate today, bool post = false)
    {
        // The request gets the attendance files and every family; it posts only when `post` is
        // true.
        BillingRequest request = everyone(first, last, today);
        request.post = post;
        return runBilling(data, request);
    }

private:
    // Counter behind addChild's ChildOrder; it starts again at 0 in each fixture.
    int m_childOrder = 0;
};

} // namespace ketora
