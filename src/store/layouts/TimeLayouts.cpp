#include "store/FileLayout.h"

namespace ketora {

namespace {

// The months of a day string row, each as wide as its longest month; February always has
// room for the 29th.
struct Month {
    const char *name;
    int days;
};
constexpr Month Months[] = {
    {"January", 31}, {"February", 29}, {"March", 31}, {"April", 30},
    {"May", 31}, {"June", 30}, {"July", 31}, {"August", 31},
    {"September", 30}, {"October", 31}, {"November", 30}, {"December", 31},
};

// Twelve month fields from `firstPosition` on, January first.
void addMonthFields(TableLayout &table, int firstPosition)
{
    int position = firstPosition;
    for (const Month &month : Months)
        table.at(position++, textField(QLatin1String(month.name), month.days));
}

// Clock events of children, one row per IN or OUT. Fields 5..10 copy the child's class,
// program and rates as they stood when the event was written.
FileLayout childTimesFile()
{
    TableLayout table(QStringLiteral("TimeTable"));
    table.at(0, longField(QStringLiteral("ChildID")))
        .at(1, dateField(QStringLiteral("TheDate")))
        .at(2, booleanField(QStringLiteral("Out")))   // True is IN
        .at(3, longField(QStringLiteral("SignerID")))
        .at(4, dateField(QStringLiteral("Time")))
        .at(5, integerField(QStringLiteral("Class")))
        .at(6, integerField(QStringLiteral("Program")))
        .at(7, integerField(QStringLiteral("BillTypeRate")))
        .at(8, integerField(QStringLiteral("Rate")))
        .at(9, integerField(QStringLiteral("BillTypeSub")))
        .at(10, integerField(QStringLiteral("Subsidy")))
        .at(11, integerField(QStringLiteral("SignerType")));
    FileLayout file;
    file.name = QStringLiteral("Time");
    file.kind = FileKind::MonthChildTimes;
    file.tables = {{table}};
    return file;
}

FileLayout employeeTimesFile()
{
    TableLayout table(QStringLiteral("TimeTable"));
    table.at(0, longField(QStringLiteral("EmployeeID")))
        .at(1, dateField(QStringLiteral("TheDate")))
        .at(2, booleanField(QStringLiteral("Out")))   // True is IN
        .at(3, secret(textField(QStringLiteral("PIN"), 5), Secret::Pin))
        .at(4, dateField(QStringLiteral("Time")));
    for (int slot = 1; slot <= 6; ++slot)
        table.at(4 + slot, integerField(QStringLiteral("Class%1").arg(slot)));
    table.at(11, integerField(QStringLiteral("SignerType")));
    FileLayout file;
    file.name = QStringLiteral("ETme");
    file.kind = FileKind::MonthEmployeeTimes;
    file.tables = {{table}};
    return file;
}

// One row per person: the person, then the twelve day strings of the scheduled days.
TableLayout scheduling(const QString &tableName, const QString &ownerField)
{
    TableLayout table(tableName);
    table.at(0, longField(ownerField));
    addMonthFields(table, 1);
    table.index(ownerField);
    return table;
}

TableLayout tasks(const QString &tableName, const QString &ownerField)
{
    TableLayout table(tableName);
    table.at(0, longField(ownerField))
        .at(1, dateField(QStringLiteral("TaskDate")))
        .at(2, dateField(QStringLiteral("BeginTime")))
        .at(3, dateField(QStringLiteral("EndTime")));
    table.index(ownerField);
    return table;
}

// A single row of closed days, "1" for each day the center (or the schools) are closed.
TableLayout closedDays(const QString &tableName)
{
    TableLayout table(tableName);
    addMonthFields(table, 0);
    return table;
}

TableLayout vacations(const QString &tableName, const QString &ownerField)
{
    TableLayout table(tableName);
    table.at(0, longField(ownerField)).at(1, dateField(QStringLiteral("VacationDate")));
    table.index(ownerField);
    return table;
}

FileLayout closedFile()
{
    const QString child = QStringLiteral("ChildID");
    const QString employee = QStringLiteral("EmployeeID");
    FileLayout file;
    file.name = QStringLiteral("Closed.MDB");
    file.tables = {
        {closedDays(QStringLiteral("CenterClosed"))},
        {closedDays(QStringLiteral("SchoolClosed"))},
        {scheduling(QStringLiteral("Scheduling"), child)},
        {tasks(QStringLiteral("Tasks"), child)},
        {scheduling(QStringLiteral("Employee Scheduling"), employee)},
        {tasks(QStringLiteral("Employee Tasks"), employee)},
        {vacations(QStringLiteral("Vacations"), child)},
        {vacations(QStringLiteral("Employee Vacations"), employee)},
    };
    return file;
}

TableLayout classrooms()
{
    TableLayout table(QStringLiteral("Classrooms"));
    table.at(0, counterField(QStringLiteral("Classroom Counter")))
        .at(1, textField(QStringLiteral("Classroom Name")))
        .at(2, integerField(QStringLiteral("Capacity")))
        .at(3, integerField(QStringLiteral("Ratio")));
    return table;
}

TableLayout programs()
{
    TableLayout table(QStringLiteral("Programs"));
    table.at(0, counterField(QStringLiteral("Program Counter")))
        .at(1, textField(QStringLiteral("Program name")));
    return table;
}

// Start and end times of the day's six attendance periods, in one row.
TableLayout attendTimes()
{
    TableLayout table(QStringLiteral("AttendTimes"));
    for (int period = 1; period <= 6; ++period) {
        table.at(2 * period - 2, dateField(QStringLiteral("Period%1Start").arg(period)))
            .at(2 * period - 1, dateField(QStringLiteral("Period%1End").arg(period)));
    }
    return table;
}

// A named group of families or children with 253 member slots, "Member 1" .. "Member 253".
TableLayout memberGroups(const QString &tableName)
{
    TableLayout table(tableName);
    table.at(0, required(counterField(QStringLiteral("GroupCounter"))))
        .at(1, textField(QStringLiteral("GroupName"), 25));
    for (int member = 1; member <= 253; ++member)
        table.at(1 + member, longField(QStringLiteral("Member %1").arg(member)));
    table.index(QStringLiteral("GroupCounter"));
    return table;
}

FileLayout groupsFile()
{
    FileLayout file;
    file.name = QStringLiteral("Groups.Mdb");
    file.tables = {
        {classrooms()},
        {programs()},
        {memberGroups(QStringLiteral("ParentGroups"))},
        {memberGroups(QStringLiteral("ChildGroups"))},
        {attendTimes()},
    };
    return file;
}

// The names of the bus and clocking rosters; which children are on them is kept in
// Children.MDB.
FileLayout rostersFile()
{
    TableLayout table(QStringLiteral("Rosters"));
    table.at(0, counterField(QStringLiteral("RosterNo")))
        .at(1, textField(QStringLiteral("RosterName")));
    FileLayout file;
    file.name = QStringLiteral("Rosters.MDB");
    file.tables = {{table}};
    return file;
}

FileLayout dropAddFile()
{
    TableLayout adds(QStringLiteral("AddReasons"));
    adds.at(0, textField(QStringLiteral("Adds")));
    TableLayout drops(QStringLiteral("DropReasons"));
    drops.at(0, textField(QStringLiteral("Drops")));
    FileLayout file;
    file.name = QStringLiteral("DropAdd.Mdb");
    file.tables = {{adds}, {drops}};
    return file;
}

} // namespace

QList<FileLayout> timeFileLayouts()
{
    return {childTimesFile(), employeeTimesFile(), closedFile(), groupsFile(), rostersFile(),
            dropAddFile()};
}

} // namespace ketora
