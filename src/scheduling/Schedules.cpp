#include "scheduling/Schedules.h"

#include "store/Database.h"

namespace ketora {

QHash<qint64, PersonSchedule> readChildSchedules(const DataFolder &folder, QDate from, QDate until)
{
    QHash<qint64, PersonSchedule> schedules;
    const Database closed = Database::open(folder, QStringLiteral("Closed.MDB"));
    for (const Row &row : closed.select(QStringLiteral("SELECT * FROM Scheduling"))) {
        YearDays::MonthTexts months;
        for (int month = 0; month < 12; ++month)
            months[month] = row.text(1 + month);
        schedules[row.integer(0)].days = YearDays::fromMonths(months);
    }
    // The children's task table is made by the scheduling window when first needed.
    if (!closed.hasTable(QStringLiteral("Tasks")))
        return schedules;
    for (const Row &row : closed.select(
             QStringLiteral("SELECT * FROM Tasks WHERE TaskDate >= ? AND TaskDate < ?"),
             {from.toString(Qt::ISODate), until.addDays(1).toString(Qt::ISODate)})) {
        schedules[row.integer(0)].blocks[row.date(1)].append(TaskBlock{row.time(2), row.time(3)});
    }
    return schedules;
}

} // namespace ketora
