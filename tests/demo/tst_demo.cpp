/*
 * Tests the sample-center generator. makeSampleCenter fills an empty store with families,
 * children, employees, rates, schedules, time events and ledger rows for a window of months ending
 * at a given day, and each test reads those data files back to check cross-references and
 * invariants. Samples that tests only read are built once per (today, families, months) and kept
 * in m_samples. Tests that need a fresh or specific store build their own Sample, TestStore or
 * TestFolder. The last test runs the demo command of the built program.
 */
#include "demo/SampleCenter.h"
#include "demo/SampleRates.h"
#include "store/DataFolderSetup.h"
#include "store/FileLayout.h"
#include "store/Database.h"
#include "store/PeriodFiles.h"
#include "store/StoreError.h"
#include "support/TestFolder.h"

#include <QHash>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

using namespace ketora;

namespace {

// The rate table of each billing type and its identifier field; subsidy tables add " Sub".
const QStringList rateTables = {
    QStringLiteral("Hourly"),   QStringLiteral("Daily"),   QStringLiteral("Weekly"),
    QStringLiteral("BiWeekly"), QStringLiteral("Monthly"), QStringLiteral("reg days weekdays"),
};
// Parallel to rateTables, indexed by bill type. Type 0 uses "Hourly" keyed by "Hourly Index", and
// type 5 uses "reg days weekdays" keyed by "Complex Index".
const QStringList rateIdentifiers = {
    QStringLiteral("Hourly Index"),  QStringLiteral("Daily Index"),
    QStringLiteral("Weekly Index"),  QStringLiteral("BiWeekly Index"),
    QStringLiteral("Monthly Index"), QStringLiteral("Complex Index"),
};

// Table and field names here contain spaces, so they are written into SQL as quoted identifiers.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Opens the file afresh and orders rows by the database's row key. Repeated reads therefore come
// back in the same order, which the running balances and dumpFolder comparisons rely on.
QList<Row> rowsOf(const DataFolder &folder, const QString &file, const QString &table)
{
    const Database database = Database::open(folder, file);
    return database.select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted(table), database.rowKey()));
}

// Out-of-range bill types return false rather than indexing past the two lists. For example, type
// 2 with subsidy looks for "Weekly Index" = number in "Weekly Sub".
bool rateRowExists(const DataFolder &folder, int billType, qint64 number, bool subsidy)
{
    if (billType < 0 || billType >= rateTables.size())
        return false;
    const QString table = rateTables.at(billType) + (subsidy ? QStringLiteral(" Sub") : QString());
    return Database::open(folder, QStringLiteral("Rateinfo.Mdb"))
        .selectFirst(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                         .arg(quoted(table), quoted(rateIdentifiers.at(billType))),
                     {number})
        .has_value();
}

// Every row of every table of every data file, as text, in a fixed order.
QStringList dumpFolder(const DataFolder &folder)
{
    // Files and tables are sorted case-insensitively, so the dump does not depend on listing
    // order. Each line looks like "file/table: v1|v2|...".
    QStringList files = folder.databaseFiles();
    files.sort(Qt::CaseInsensitive);
    QStringList lines;
    for (const QString &file : files) {
        Database database = Database::open(folder, file);
        QStringList tables;
        // Only tables that both the file's layout names and the database actually holds are
        // dumped.
        for (const TablePlacement &placement : fileLayoutOf(file)->tables) {
            if (database.hasTable(placement.layout.name()))
                tables.append(placement.layout.name());
        }
        tables.sort(Qt::CaseInsensitive);
        for (const QString &name : std::as_const(tables)) {
            for (const Row &row : rowsOf(folder, file, name)) {
                QStringList values;
                for (int i = 0; i < row.size(); ++i)
                    values.append(row.text(i));
                lines.append(file + QLatin1Char('/') + name + QLatin1String(": ") +
                             values.join(QLatin1Char('|')));
            }
        }
    }
    return lines;
}

// A sample center in an empty store.
struct Sample {
    // Owns the data folder. It is declared before data, which refers into it, so the store is
    // constructed first.
    TestStore store;
    const DataFolder &data = store.data;
    // The generator's "today". The event window ends on this day.
    QDate today;
    int months = 0;
    // Counts reported by the generator: childEvents, employees and payments. The tests compare
    // them with the rows they count themselves.
    SampleCenterSummary summary;

    Sample(const QDate &day, int familyCount, int monthCount, quint32 seed = 1)
        : today(day)
        , months(monthCount)
    {
        // The seed defaults to 1, so shared samples built with the same key are identical.
        summary = makeSampleCenter(data, {familyCount, monthCount, seed}, today);
    }
    // The first of the month `months` - 1 months before today's: the event months include
    // today's.
    QDate firstEventDay() const
    {
        // For today 2024-03-20: with months 2 this gives 2024-02-01, and with months 1 it gives
        // 2024-03-01.
        return QDate(today.year(), today.month(), 1).addMonths(1 - months);
    }
};

// The fields of one child that later checks compare against.
struct ChildRecord {
    qint64 clientId = 0;
    bool active = false;
    QDate startDate;
    QList<qint64> eventCopy; // Class, Program, BillTypeRate, Rate, BillTypeSub, Subsidy
};

// A child counts as active only if neither its own Delete flag nor its family's is set. A child of
// a deleted family is therefore inactive even if it is not deleted itself.
QHash<qint64, ChildRecord> childrenById(const DataFolder &folder)
{
    QSet<qint64> activeFamilies;
    for (const Row &family :
         rowsOf(folder, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"))) {
        if (!family.boolean(QStringLiteral("Delete")))
            activeFamilies.insert(family.integer(QStringLiteral("ClientID")));
    }
    QHash<qint64, ChildRecord> children;
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Children.MDB"), QStringLiteral("Children Information"))) {
        ChildRecord child;
        child.clientId = row.integer(QStringLiteral("ClientID"));
        child.active =
            !row.boolean(QStringLiteral("Delete")) && activeFamilies.contains(child.clientId);
        child.startDate = row.date(QStringLiteral("ChildStartDate"));
        // The six consecutive fields from position 7 that every event copies.
        for (int position = 7; position <= 12; ++position)
            child.eventCopy.append(row.integer(position));
        // Keyed by ChildID. A second row with the same id would replace the first.
        children.insert(row.integer(QStringLiteral("ChildID")), child);
    }
    return children;
}

} // namespace

// Holds the shared samples between test functions. They last as long as this object.
class DemoTest : public QObject {
    Q_OBJECT

private:
    // Three windows: a mid-week day in March, an early-January day whose two-month window starts
    // on 2023-12-01 and so crosses the year, and leap day with one month.
    static void addWindows();
    // Samples that tests only read are made once and shared.
    const Sample &sharedSample(QDate today, int families, int months);

    // The references that sharedSample returns stay valid while this object lives, because entries
    // are never removed.
    std::map<std::tuple<QDate, int, int>, std::unique_ptr<Sample>> m_samples;

private Q_SLOTS:
    void childrenPointAtRecordsThatExist_data() { addWindows(); }
    void childrenPointAtRecordsThatExist();
    void schedulesMatchTheRegisteredDays_data() { addWindows(); }
    void schedulesMatchTheRegisteredDays();
    void childEventsCopyTheChildOnItsOpenDays_data() { addWindows(); }
    void childEventsCopyTheChildOnItsOpenDays();
    void employeesAndTheirEvents_data() { addWindows(); }
    void employeesAndTheirEvents();

    void attendanceHasTheUsualIrregularities();
    void ratesOfEveryTypeWithProgressiveRatesInAllTheirTables();
    void progressiveNumbersAgreeWhenTheTablesCountedApart();
    void settingTablesHoldOneRowEach();
    void paymentsGoThroughTheLedgerRules();

    void sameSeedAndTodayGiveTheSameRows();
    void refusesAFolderThatHoldsData();
    void refusesOptionsOutOfBounds_data();
    void refusesOptionsOutOfBounds();
    void commandLine_data();
    void commandLine();
};

// operator[] inserts an empty pointer on the first request, and the check fills it. Later calls
// with the same key return the same sample, so tests that use it must not write to it.
const Sample &DemoTest::sharedSample(QDate today, int families, int months)
{
    std::unique_ptr<Sample> &sample = m_samples[{today, families, months}];
    if (!sample)
        sample = std::make_unique<Sample>(today, families, months);
    return *sample;
}

void DemoTest::addWindows()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("months");
    QTest::newRow("wednesday in March, two months") << QDate(2024, 3, 20) << 12 << 2;
    QTest::newRow("saturday after new year") << QDate(2024, 1, 6) << 8 << 2;
    QTest::newRow("leap day, its month only") << QDate(2024, 2, 29) << 8 << 1;
}

// Checks that every active child's references resolve, the family-level counts and orders, and
// that PINs are unique.
void DemoTest::childrenPointAtRecordsThatExist()
{
    QFETCH(QDate, today);
    QFETCH(int, families);
    QFETCH(int, months);
    const Sample &sample = sharedSample(today, families, months);
    const DataFolder &folder = sample.data;

    QSet<qint64> classrooms, programs;
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Groups.Mdb"), QStringLiteral("Classrooms")))
        classrooms.insert(row.integer(0));
    for (const Row &row : rowsOf(folder, QStringLiteral("Groups.Mdb"), QStringLiteral("Programs")))
        programs.insert(row.integer(0));

    QHash<qint64, QList<int>> childOrders;
    QHash<qint64, int> activeChildren;
    int subsidized = 0;
    int deactivated = 0;
    const QHash<qint64, ChildRecord> children = childrenById(folder);
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Children.MDB"), QStringLiteral("Children Information"))) {
        const qint64 childId = row.integer(QStringLiteral("ChildID"));
        const ChildRecord &child = children.value(childId);
        // Orders are collected for every child, deleted or not. activeChildren counts only by the
        // child's own Delete flag, which is the count stored in Number of Children.
        childOrders[child.clientId].append(
            static_cast<int>(row.integer(QStringLiteral("ChildOrder"))));
        if (!row.boolean(QStringLiteral("Delete")))
            ++activeChildren[child.clientId];
        // Inactive children skip the reference checks, including children whose family was
        // deleted.
        if (!child.active) {
            ++deactivated;
            continue;
        }
        QVERIFY2(child.startDate.isValid(), qPrintable(QStringLiteral("child %1").arg(childId)));
        QVERIFY(row.date(QStringLiteral("ChildBirthday")) < child.startDate);
        QVERIFY(classrooms.contains(row.integer(QStringLiteral("Class"))));
        QVERIFY(programs.contains(row.integer(QStringLiteral("Program"))));
        const int billType = static_cast<int>(row.integer(QStringLiteral("BillTypeRate")));
        // The child's Rate must exist in the parent rate table of its BillTypeRate.
        QVERIFY2(rateRowExists(folder, billType, row.integer(QStringLiteral("Rate")), false),
                 qPrintable(QStringLiteral("child %1: rate %2 of type %3")
                                .arg(childId)
                                .arg(row.integer(QStringLiteral("Rate")))
                                .arg(billType)));
        const qint64 subsidy = row.integer(QStringLiteral("Subsidy"));
        // A Subsidy of 0 means none. Otherwise it must name a row in the subsidy table of
        // BillTypeSub, and a case number must be set.
        if (subsidy != 0) {
            QVERIFY(rateRowExists(folder,
                                  static_cast<int>(row.integer(QStringLiteral("BillTypeSub"))),
                                  subsidy, true));
            QVERIFY(!row.text(QStringLiteral("SubsidyCaseNumber")).isEmpty());
            ++subsidized;
        }
    }
    // Even a small sample has subsidies and children who left, so the checks above see them.
    QVERIFY(subsidized > 0);
    QVERIFY(deactivated > 0);

    QSet<qint64> pins;
    // A null PIN field is skipped. One set is shared by mothers, fathers and sponsors, so the same
    // PIN anywhere twice fails.
    const auto addPin = [&](const Row &row, const QString &field) {
        if (row.isNull(field))
            return;
        const qint64 pin = row.integer(field);
        // Five digits, as the client window takes them.
        QVERIFY2(pin >= 10000 && pin <= 99999, qPrintable(QStringLiteral("%1 %2").arg(field).arg(pin)));
        QVERIFY2(!pins.contains(pin), qPrintable(QStringLiteral("PIN %1 given twice").arg(pin)));
        pins.insert(pin);
    };
    for (const Row &family :
         rowsOf(folder, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"))) {
        const qint64 clientId = family.integer(QStringLiteral("ClientID"));
        QList<int> orders = childOrders.value(clientId);
        std::sort(orders.begin(), orders.end());
        QVERIFY(!orders.isEmpty());
        // After sorting, a family's orders run 1, 2, ... with no gap or repeat. Three children
        // must be 1, 2, 3.
        for (int i = 0; i < orders.size(); ++i)
            QCOMPARE(orders.at(i), i + 1);
        QCOMPARE(family.integer(QStringLiteral("Number of Children")),
                 activeChildren.value(clientId));
        addPin(family, QStringLiteral("Mother Pin"));
        addPin(family, QStringLiteral("Father Pin"));
    }
    for (const Row &sponsors :
         rowsOf(folder, QStringLiteral("Clients.MDB"), QStringLiteral("Sponsors"))) {
        // Each sponsor row has five PIN fields, PIN1 to PIN5.
        for (int k = 1; k <= 5; ++k)
            addPin(sponsors, QStringLiteral("PIN%1").arg(k));
    }
}

void DemoTest::schedulesMatchTheRegisteredDays()
{
    QFETCH(QDate, today);
    QFETCH(int, families);
    QFETCH(int, months);
    const Sample &sample = sharedSample(today, families, months);
    const DataFolder &folder = sample.data;
    const QHash<qint64, ChildRecord> children = childrenById(folder);

    QHash<qint64, QList<bool>> attends;
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Children.MDB"), QStringLiteral("DaysAttending"))) {
        QList<bool> days;
        // Fields 1 to 7 map to Monday to Sunday, so index i matches QDate::dayOfWeek() - 1.
        // Indexes 5 and 6 (Saturday and Sunday) are never registered.
        for (int position = 1; position <= 7; ++position)
            days.append(row.boolean(position));
        QVERIFY(!days.at(5) && !days.at(6));
        attends.insert(row.integer(0), days);
    }
    // DaysRegistered equals the number of weekdays flagged in DaysAttending.
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Children.MDB"), QStringLiteral("Children Information")))
        QCOMPARE(
            static_cast<int>(attends.value(row.integer(QStringLiteral("ChildID"))).count(true)),
            row.integer(QStringLiteral("DaysRegistered")));

    // In the event months a day is marked exactly when its weekday is registered.
    QHash<qint64, Row> schedules;
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Closed.MDB"), QStringLiteral("Scheduling"))) {
        const qint64 childId = row.integer(0);
        const QList<bool> days = attends.value(childId);
        QCOMPARE(days.size(), 7);
        // Each month field holds one character per day. February is always 29 wide, whatever the
        // year.
        const int widths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(row.text(month).size(), widths[month - 1]);
        for (QDate date = sample.firstEventDay(); date <= today; date = date.addDays(1)) {
            // For 2024-03-20, this reads month field 3 at index 19. A Wednesday (dayOfWeek 3) must
            // match days[2].
            const bool marked = row.text(date.month()).at(date.day() - 1) == QLatin1Char('1');
            QCOMPARE(marked, days.at(date.dayOfWeek() - 1));
        }
        schedules.insert(childId, row);
    }
    // Every child, deleted or not, has exactly one Scheduling row.
    QCOMPARE(schedules.size(), children.size());

    int tasks = 0;
    // Tasks have no upper bound at today. They must belong to active children, fall on or after
    // both the start date and the window start, fall on a registered weekday, and end after they
    // begin.
    for (const Row &task : rowsOf(folder, QStringLiteral("Closed.MDB"), QStringLiteral("Tasks"))) {
        const qint64 childId = task.integer(0);
        const QDate date = task.date(QStringLiteral("TaskDate"));
        QVERIFY(children.value(childId).active);
        QVERIFY(date >= children.value(childId).startDate);
        QVERIFY(date >= sample.firstEventDay());
        QVERIFY(attends.value(childId).at(date.dayOfWeek() - 1));
        QVERIFY(task.time(QStringLiteral("BeginTime")) < task.time(QStringLiteral("EndTime")));
        ++tasks;
    }
    QVERIFY(tasks > 0);
}

void DemoTest::childEventsCopyTheChildOnItsOpenDays()
{
    QFETCH(QDate, today);
    QFETCH(int, families);
    QFETCH(int, months);
    const Sample &sample = sharedSample(today, families, months);
    const DataFolder &folder = sample.data;
    const QHash<qint64, ChildRecord> children = childrenById(folder);

    // The single CenterTimes row. Its columns 0 to 4 hold the weekday hours, and "__:__" marks a
    // closed day.
    const Row centerTimes =
        rowsOf(folder, QStringLiteral("Rateinfo.Mdb"), QStringLiteral("CenterTimes")).constFirst();
    const QDate beforeWindow = sample.firstEventDay().addDays(-1);
    // Child time files exist only for the months of the window: none for the month before it, none
    // for the month after today's.
    QVERIFY(!folder.exists(periodfiles::childTimeFileName(beforeWindow)));
    QVERIFY(!folder.exists(periodfiles::childTimeFileName(today.addMonths(1))));

    int events = 0;
    // month is always a first of month, so comparing it with today includes today's month.
    for (QDate month = sample.firstEventDay(); month <= today; month = month.addMonths(1)) {
        const QString file = periodfiles::childTimeFileName(month);
        QVERIFY2(folder.exists(file), qPrintable(file));
        QHash<QPair<qint64, QDate>, QList<Row>> byChildAndDate;
        for (const Row &event : rowsOf(folder, file, QStringLiteral("TimeTable"))) {
            const qint64 childId = event.integer(QStringLiteral("ChildID"));
            const QDate date = event.date(QStringLiteral("TheDate"));
            const QString where =
                QStringLiteral("child %1 on %2").arg(childId).arg(date.toString(Qt::ISODate));
            QVERIFY2(children.contains(childId) && children.value(childId).active,
                     qPrintable(where));
            const ChildRecord &child = children.value(childId);
            // TheDate is stored as a date with a midnight time.
            QVERIFY2(event.text(QStringLiteral("TheDate")).endsWith(QLatin1String(" 00:00:00")),
                     qPrintable(where));
            QCOMPARE(date.month(), month.month());
            QVERIFY2(date <= today, qPrintable(where));
            QVERIFY2(date >= child.startDate, qPrintable(where));
            QVERIFY2(date.dayOfWeek() <= 5, qPrintable(where));
            QVERIFY2(centerTimes.text(date.dayOfWeek() - 1) != QLatin1String("__:__"),
                     qPrintable(where));
            // Event fields 5 to 10 must equal the child's fields 7 to 12, in the same order.
            for (int i = 0; i < 6; ++i)
                QCOMPARE(event.integer(5 + i), child.eventCopy.at(i));
            QCOMPARE(event.integer(QStringLiteral("SignerID")), child.clientId);
            QCOMPARE(event.integer(QStringLiteral("SignerType")), 0);
            byChildAndDate[{childId, date}].append(event);
            ++events;
        }
        // A child's day reads as stays: arrival, departure, arrival ... in time order.
        for (auto day = byChildAndDate.cbegin(); day != byChildAndDate.cend(); ++day) {
            QList<Row> dayEvents = day.value();
            // Events are sorted stably by Time. Out must then be true at positions 0, 2, ... and
            // false at 1, 3, ..., the pattern the attendance test reads as arrival and departure.
            std::stable_sort(dayEvents.begin(), dayEvents.end(), [](const Row &a, const Row &b) {
                return a.time(QStringLiteral("Time")) < b.time(QStringLiteral("Time"));
            });
            for (int i = 0; i < dayEvents.size(); ++i)
                QCOMPARE(dayEvents.at(i).boolean(QStringLiteral("Out")), i % 2 == 0);
        }
    }
    QVERIFY(events > 0);
    // The generator's count must equal the events counted over all the window's files.
    QCOMPARE(sample.summary.childEvents, events);
}

void DemoTest::employeesAndTheirEvents()
{
    QFETCH(QDate, today);
    QFETCH(int, families);
    QFETCH(int, months);
    const Sample &sample = sharedSample(today, families, months);
    const DataFolder &folder = sample.data;

    struct Employee {
        qint64 classNumber = 0;
        QDate startDate;
        bool active = false;
    };
    QHash<qint64, Employee> employees;
    QSet<QString> pins;
    const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    for (const Row &row :
         rowsOf(folder, QStringLiteral("Employee.MDB"), QStringLiteral("Employee Information"))) {
        const QString pin = row.text(QStringLiteral("Emp PIN"));
        // Employee PINs are four-digit text and are unique across employees.
        QVERIFY2(fourDigits.match(pin).hasMatch(), qPrintable(pin));
        QVERIFY2(!pins.contains(pin), qPrintable(pin));
        pins.insert(pin);
        QVERIFY(!row.text(QStringLiteral("Emp Last Name")).isEmpty());
        QVERIFY(row.money(QStringLiteral("RegularPayrate")) > Money());
        // Keyed by column 0, the employee number the time events refer to.
        employees.insert(row.integer(0), {row.integer(QStringLiteral("Class")),
                                          row.date(QStringLiteral("Start Date")),
                                          !row.boolean(QStringLiteral("Delete"))});
    }
    QCOMPARE(employees.size(), sample.summary.employees);

    QSet<qint64> clocked;
    for (QDate month = sample.firstEventDay(); month <= today; month = month.addMonths(1)) {
        for (const Row &event : rowsOf(folder, periodfiles::employeeTimeFileName(month),
                                       QStringLiteral("TimeTable"))) {
            const qint64 employeeId = event.integer(QStringLiteral("EmployeeID"));
            const QDate date = event.date(QStringLiteral("TheDate"));
            QVERIFY(employees.value(employeeId).active);
            QVERIFY(date <= today);
            QVERIFY(date >= employees.value(employeeId).startDate);
            QVERIFY(date.dayOfWeek() <= 5);
            QCOMPARE(event.integer(QStringLiteral("Class1")),
                     employees.value(employeeId).classNumber);
            // Employee events carry an empty PIN and signer type 0.
            QCOMPARE(event.text(QStringLiteral("PIN")), QString());
            QCOMPARE(event.integer(QStringLiteral("SignerType")), 0);
            clocked.insert(employeeId);
        }
    }
    // At least one employee has an event in the window.
    QVERIFY(!clocked.isEmpty());
}

void DemoTest::attendanceHasTheUsualIrregularities()
{
    const QDate today(2024, 3, 20);
    const Sample &sample = sharedSample(today, 12, 2);
    int latePickups = 0;
    int arrivalsWithoutDeparture = 0;
    QSet<QPair<qint64, QDate>> attended;
    // The fixed window of this sample, months 2 with today 2024-03-20, covers February and March
    // 2024.
    for (const QDate &month : {QDate(2024, 2, 1), QDate(2024, 3, 1)}) {
        QHash<QPair<qint64, QDate>, int> openStays;
        for (const Row &event : rowsOf(sample.data, periodfiles::childTimeFileName(month),
                                       QStringLiteral("TimeTable"))) {
            const QPair<qint64, QDate> day{event.integer(QStringLiteral("ChildID")),
                                           event.date(QStringLiteral("TheDate"))};
            attended.insert(day);
            const bool arrival = event.boolean(QStringLiteral("Out"));
            // Out marks an arrival here: +1 for each arrival, -1 for each departure. A day with
            // arrival, departure, arrival ends at 1, which counts as one arrival without a
            // departure.
            openStays[day] += arrival ? 1 : -1;
            // A pickup is late when its departure is after 18:00.
            if (!arrival && event.time(QStringLiteral("Time")) > QTime(18, 0))
                ++latePickups;
        }
        for (int open : std::as_const(openStays))
            arrivalsWithoutDeparture += open;
    }
    // A planned day without any event is an absence.
    int absences = 0;
    for (const Row &task :
         rowsOf(sample.data, QStringLiteral("Closed.MDB"), QStringLiteral("Tasks"))) {
        const QDate date = task.date(QStringLiteral("TaskDate"));
        // Tasks after today are ignored. A task day with no event at all counts as an absence.
        if (date <= today && !attended.contains({task.integer(0), date}))
            ++absences;
    }
    QVERIFY(latePickups > 0);
    QVERIFY(arrivalsWithoutDeparture > 0);
    QVERIFY(absences > 0);
    // Irregular, not the rule.
    QVERIFY(latePickups * 10 < attended.size());
    QVERIFY(absences * 5 < attended.size());
}

void DemoTest::ratesOfEveryTypeWithProgressiveRatesInAllTheirTables()
{
    const Sample &sample = sharedSample(QDate(2024, 3, 20), 12, 2);
    const DataFolder &folder = sample.data;
    Database rateInfo = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));

    // Every bill type's parent and subsidy tables hold rows. Each row's name is 1 to 15 characters
    // long and contains no quote marks.
    for (int billType = 0; billType < rateTables.size(); ++billType) {
        for (const QString &table :
             {rateTables.at(billType), rateTables.at(billType) + QStringLiteral(" Sub")}) {
            const QList<Row> rows =
                rateInfo.select(QStringLiteral("SELECT * FROM %1").arg(quoted(table)));
            QVERIFY2(!rows.isEmpty(), qPrintable(table));
            for (const Row &row : rows) {
                const QString name = row.text(QStringLiteral("Table name"));
                QVERIFY2(!name.isEmpty() && name.size() <= 15, qPrintable(name));
                QVERIFY2(!name.contains(QLatin1Char('\'')) && !name.contains(QLatin1Char('"')),
                         qPrintable(name));
            }
        }
    }

    // One progressive rate is one row in each table of its family, under one number and name.
    const auto numbersAndNames = [&](const QString &table) {
        // Each row becomes "number name", ordered by the first column, so two tables compare equal
        // only if they hold the same numbered names.
        QStringList rates;
        for (const Row &row :
             rateInfo.select(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(quoted(table))))
            rates.append(QStringLiteral("%1 %2")
                             .arg(row.integer(QStringLiteral("Complex Index")))
                             .arg(row.text(QStringLiteral("Table name"))));
        return rates;
    };
    const QStringList parentFamily = {
        QStringLiteral("reg days weekdays"),  QStringLiteral("not reg days weekdays"),
        QStringLiteral("reg days weekends"),  QStringLiteral("not reg days weekends"),
        QStringLiteral("special situations"), QStringLiteral("drop ins"),
        QStringLiteral("special rates"),
    };
    const QStringList subsidyFamily = {
        QStringLiteral("reg days weekdays Sub"),
        QStringLiteral("reg days weekends Sub"),
        QStringLiteral("Special Rates Sub"),
    };
    // Each table in a family must list exactly what the family's first table lists.
    for (const QStringList &family : {parentFamily, subsidyFamily}) {
        const QStringList first = numbersAndNames(family.first());
        for (const QString &table : family)
            QCOMPARE(numbersAndNames(table), first);
        // The hour tables charge more for every further hour.
        for (const QString &table : family) {
            // The case-insensitive prefix skips "special situations", "special rates" and "Special
            // Rates Sub".
            if (table.startsWith(QLatin1String("special"), Qt::CaseInsensitive))
                continue;
            for (const Row &row :
                 rateInfo.select(QStringLiteral("SELECT * FROM %1").arg(quoted(table)))) {
                const double grace = row.number(QStringLiteral("grace period"));
                QVERIFY(grace >= 0 && grace <= 59);
                // For hours = 2, column 4 must exceed column 3. Columns 3 to 26 each charge
                // strictly more than the one before.
                for (int hours = 2; hours <= 24; ++hours)
                    QVERIFY2(row.number(2 + hours) > row.number(1 + hours),
                             qPrintable(QStringLiteral("%1 hour %2").arg(table).arg(hours)));
            }
        }
    }
}

// Numbers a table gave once are never given again, so tables that had rows removed count
// on from different places; a progressive rate must still get one number everywhere.
void DemoTest::progressiveNumbersAgreeWhenTheTablesCountedApart()
{
    const TestFolder center;
    const DataFolder &folder = center.data;
    Database rateInfo = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));
    // Three rows are inserted and then deleted in each of these tables, so their next numbers run
    // three ahead of the untouched tables'.
    for (const char *table : {"not reg days weekdays", "special rates", "reg days weekends Sub"}) {
        for (int removed = 0; removed < 3; ++removed)
            rateInfo.insert(QLatin1String(table),
                            {{QStringLiteral("Table name"), QStringLiteral("Removed")}});
        rateInfo.execute(QStringLiteral("DELETE FROM %1").arg(quoted(QLatin1String(table))));
    }
    // The rates are written inside one committed transaction on the same connection that is read
    // below.
    WriteTransaction transaction(rateInfo);
    sample::SampleRates::write(rateInfo);
    transaction.commit();
    // Joining on both number and name, every row of "reg days weekdays" must find its twin. Equal
    // counts mean the numbers agree despite the gap.
    for (const char *table : {"not reg days weekdays", "special rates"}) {
        QCOMPARE(rateInfo
                     .select(QStringLiteral("SELECT 1 FROM %1 JOIN \"reg days weekdays\" USING "
                                            "(\"Complex Index\", \"Table name\")")
                                 .arg(quoted(QLatin1String(table))))
                     .size(),
                 rateInfo.select(QStringLiteral("SELECT 1 FROM \"reg days weekdays\"")).size());
    }
    // The same check for the subsidy family, whose weekends table counted apart.
    QCOMPARE(rateInfo
                 .select(QStringLiteral("SELECT 1 FROM \"reg days weekends Sub\" JOIN \"reg days "
                                        "weekdays Sub\" USING (\"Complex Index\", \"Table name\")"))
                 .size(),
             rateInfo.select(QStringLiteral("SELECT 1 FROM \"reg days weekdays Sub\"")).size());
}

void DemoTest::settingTablesHoldOneRowEach()
{
    const Sample &sample = sharedSample(QDate(2024, 3, 20), 12, 2);
    for (const char *table :
         {"CenterInfo", "CenterTimes", "Preferences", "Discounts", "SubsidyOptions",
          "StatementOptions", "Complex Options", "PastClosing"})
        QCOMPARE(rowsOf(sample.data, QStringLiteral("Rateinfo.Mdb"), QLatin1String(table)).size(),
                 1);
    for (const char *table : {"CenterClosed", "SchoolClosed"})
        QCOMPARE(rowsOf(sample.data, QStringLiteral("Closed.MDB"), QLatin1String(table)).size(), 1);
    // The single CenterInfo row carries a center name.
    QVERIFY(!rowsOf(sample.data, QStringLiteral("Rateinfo.Mdb"), QStringLiteral("CenterInfo"))
                 .constFirst()
                 .text(QStringLiteral("CenterName"))
                 .isEmpty());
}

void DemoTest::paymentsGoThroughTheLedgerRules()
{
    const QDate today(2024, 3, 20);
    const Sample &sample = sharedSample(today, 12, 2);
    QSet<qint64> activeFamilies;
    for (const Row &family : rowsOf(sample.data, QStringLiteral("Clients.MDB"),
                                    QStringLiteral("Parents Information"))) {
        if (!family.boolean(QStringLiteral("Delete")))
            activeFamilies.insert(family.integer(QStringLiteral("ClientID")));
    }
    QHash<qint64, Money> balances;
    int payments = 0;
    for (const Row &row :
         rowsOf(sample.data, periodfiles::ledgerFileName(today), QStringLiteral("LedgerTable"))) {
        const qint64 clientId = row.integer(QStringLiteral("ClientID"));
        // A running total per client. Each row's Balance must equal its client's amounts so far,
        // so a charge of 100 and then a payment of -40 give balances of 100 and 60.
        balances[clientId] += row.money(QStringLiteral("Amount"));
        QCOMPARE(row.money(QStringLiteral("Balance")), balances.value(clientId));
        // Every row must keep the running balance, but only payment rows, TransType "P", get the
        // checks below.
        if (row.text(QStringLiteral("TransType")) != QLatin1String("P"))
            continue;
        ++payments;
        QVERIFY(activeFamilies.contains(clientId));
        // A payment lowers the balance, so its amount is negative. It carries account code 0 and a
        // description, and is dated within the window.
        QVERIFY(row.money(QStringLiteral("Amount")) < Money());
        QCOMPARE(row.integer(QStringLiteral("AcctCode")), 0);
        QVERIFY(!row.text(QStringLiteral("Desc")).isEmpty());
        const QDate date = row.date(QStringLiteral("TransDate"));
        QVERIFY(date >= sample.firstEventDay() && date <= today);
    }
    QVERIFY(payments > 0);
    QCOMPARE(payments, sample.summary.payments);
}

// Three fresh samples with the same day: seeds 7, 7 and 8. Requiring more than 1000 rows keeps the
// equality from passing on a near-empty dump.
void DemoTest::sameSeedAndTodayGiveTheSameRows()
{
    const QDate today(2024, 3, 20);
    const Sample first(today, 10, 2, 7);
    const Sample second(today, 10, 2, 7);
    const Sample otherSeed(today, 10, 2, 8);
    const QStringList rows = dumpFolder(first.data);
    QVERIFY(rows.size() > 1000);
    QCOMPARE(dumpFolder(second.data), rows);
    QVERIFY(dumpFolder(otherSeed.data) != rows);
}

void DemoTest::refusesAFolderThatHoldsData()
{
    const TestFolder emptyCenter;
    const DataFolder &initialized = emptyCenter.data;
    // The folder already holds data files, so the generator throws StoreError. The checks below
    // show it wrote no families and no child time file.
    QVERIFY_THROWS_EXCEPTION(StoreError, makeSampleCenter(initialized, {}, QDate(2024, 3, 20)));
    QVERIFY(
        rowsOf(initialized, QStringLiteral("Clients.MDB"), QStringLiteral("Parents Information"))
            .isEmpty());
    QVERIFY(!initialized.exists(periodfiles::childTimeFileName(QDate(2024, 3, 20))));

    const Sample sample(QDate(2024, 3, 20), 3, 1);
    const QStringList before = dumpFolder(sample.data);
    // A second run on a sample folder throws, and every row is left exactly as it was.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             makeSampleCenter(sample.data, {3, 1, 2}, QDate(2024, 3, 20)));
    QCOMPARE(dumpFolder(sample.data), before);
}

// Each row breaks one bound: families or months at 0 or one past their maximum, or an invalid
// today.
void DemoTest::refusesOptionsOutOfBounds_data()
{
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("today");
    QTest::newRow("no families") << 0 << 3 << QDate(2024, 3, 20);
    QTest::newRow("too many families")
        << SampleCenterOptions::maxFamilies + 1 << 3 << QDate(2024, 3, 20);
    QTest::newRow("no months") << 40 << 0 << QDate(2024, 3, 20);
    QTest::newRow("too many months")
        << 40 << SampleCenterOptions::maxMonths + 1 << QDate(2024, 3, 20);
    QTest::newRow("no today") << 40 << 3 << QDate();
}

void DemoTest::refusesOptionsOutOfBounds()
{
    QFETCH(int, families);
    QFETCH(int, months);
    QFETCH(QDate, today);
    const TestStore store;
    const DataFolder &folder = store.data;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             makeSampleCenter(folder, {families, months, 1}, today));
    // The invalid_argument is thrown before any data file is created.
    QVERIFY(folder.databaseFiles().isEmpty());
}

void DemoTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("folderHoldsData");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("small center") << QStringList{QStringLiteral("--families"), QStringLiteral("5"),
                                                 QStringLiteral("--months"), QStringLiteral("1")}
                                  << false << 0 << QStringLiteral("Families: 5 (");
    QTest::newRow("folder with data")
        << QStringList{QStringLiteral("--families"), QStringLiteral("5")} << true << 1
        << QStringLiteral("already holds data files");
    QTest::newRow("families not a number")
        << QStringList{QStringLiteral("--families"), QStringLiteral("many")} << false << 2
        << QStringLiteral("--families must be a whole number");
    // 4294967296 is 2^32, one past the largest quint32, so the seed is refused as not a whole
    // number in range.
    QTest::newRow("seed beyond 32 bits")
        << QStringList{QStringLiteral("--seed"), QStringLiteral("4294967296")} << false << 2
        << QStringLiteral("--seed must be a whole number");
}

void DemoTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, folderHoldsData);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    const TestStore store;
    const QString folder = store.data.path();
    // Creating the data files first makes demo refuse the folder with exit code 1.
    if (folderHoldsData)
        setUpDataFolder(store.data, false);
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // KETORA_TODAY sets the program's today in mm/dd/yyyy form, so the generated files do not
    // depend on when the test runs.
    environment.insert(QStringLiteral("KETORA_TODAY"), QStringLiteral("03/20/2024"));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KETORA_CLI), QStringList{QStringLiteral("demo"), folder} + arguments);
    QVERIFY(cli.waitForFinished(60000));
    // stdout and stderr are joined, so the expected text may appear on either stream.
    const QString printed =
        QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), exitCode);
    QVERIFY2(printed.contains(output), qPrintable(printed));
    // Only a successful run checks for the file Time0324.MDB in the folder.
    if (exitCode == 0)
        QVERIFY(store.data.exists(QStringLiteral("Time0324.MDB")));
}

// A Qt Test main without a GUI application.
QTEST_GUILESS_MAIN(DemoTest)
#include "tst_demo.moc"
