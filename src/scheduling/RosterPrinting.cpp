/*
 * Turns a roster-window print choice into the request the report viewer gets: a layout file, a
 * record-selection formula and a title. printRequest takes the mode from the chosen layout and
 * swaps in a five-day layout for a center open five days or fewer. It builds the selection from
 * the chosen numbers. For day-of-year layouts it reads the children itself, through
 * childrenWithDays and inDaysOfYear, and writes the children found into the formula as a list of
 * child IDs.
 */
#include "scheduling/RosterPrinting.h"

#include "store/Database.h"

#include <QHash>

namespace ketora::rosterprinting {

namespace {

// Every request's selection starts with this text, and each kind of list then appends " and (...)"
// to it.
const QString activeChildren =
    QStringLiteral("{Parents Information.Delete}=false and {Children Information.Delete}=False");

// "(F=a or F=b ...)", with "F=0" first when `withZero` (a counter field, which no row has 0 in).
QString anyOf(const QString &field, const QList<qint64> &numbers, bool withZero)
{
    // Example: field "{Rosters.RosterNo}" with numbers 3 and 7 and withZero true gives
    // "({Rosters.RosterNo}=0 or {Rosters.RosterNo}=3 or {Rosters.RosterNo}=7)". With withZero, an
    // empty list still gives a well-formed "(F=0)" that matches no row.
    QStringList terms;
    if (withZero)
        terms.append(field + QStringLiteral("=0"));
    for (qint64 number : numbers)
        terms.append(field + QLatin1Char('=') + QString::number(number));
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The layouts whose day-of-year dates are read from a child's field.
enum class DayField { Birthday, StartDate, ExamDate };

DayField dayFieldOf(const QString &layout)
{
    // The layout name is compared without case, as modeOf does. Any other layout, Birthday.rpt
    // included, reads the birthday.
    if (layout.compare(QStringLiteral("Anniversary.rpt"), Qt::CaseInsensitive) == 0)
        return DayField::StartDate;
    if (layout.compare(QStringLiteral("AnniversaryMedicalExam.rpt"), Qt::CaseInsensitive) == 0)
        return DayField::ExamDate;
    return DayField::Birthday;
}

// The chosen classrooms' active children whose day falls in the choice's range.
QList<qint64> childrenWithDays(const DataFolder &folder, const PrintChoice &choice)
{
    const DayField field = dayFieldOf(choice.layout);
    // Both files are opened together so one query can join children to their families and drop
    // those whose own or family Delete is set.
    const Database files = Database::openTogether(
        folder, {{QStringLiteral("Clients.MDB"), QStringLiteral("clients")},
                 {QStringLiteral("Children.MDB"), QStringLiteral("children")}});
    // Only the day column differs between the three layouts. It is spliced in as a fixed column
    // name, never taken from user text.
    const QString day = field == DayField::Birthday    ? QStringLiteral("c.ChildBirthday")
                        : field == DayField::StartDate ? QStringLiteral("c.ChildStartDate")
                                                       : QStringLiteral("h.ExamDate");
    const QList<Row> rows = files.select(QStringLiteral(
        "SELECT c.ChildID, c.Class, %1 FROM {children.Children Information} c "
        "JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
        "LEFT JOIN {children.HealthHistory} h ON h.ChildID = c.ChildID "
        "WHERE COALESCE(c.\"Delete\", 0) = 0 AND COALESCE(p.\"Delete\", 0) = 0 ORDER BY c.ChildID").arg(day));
    // The LEFT JOIN repeats a child once for each HealthHistory row it has, so a child already
    // found is skipped. A child none of whose rows falls in the range is left out.
    QList<qint64> found;
    for (const Row &row : rows) {
        // Column 1 is the classroom, so children outside the chosen classrooms are dropped before
        // any date is read.
        if (!choice.chosen.contains(row.integer(1)) || found.contains(row.integer(0)))
            continue;
        // Exam dates are kept as typed, two-digit years in this century.
        QDate date = field == DayField::ExamDate ? QDate::fromString(row.text(2).trimmed(), QStringLiteral("MM/dd/yy"))
                                                 : row.date(2);
        // QDate reads a two-digit year as 19xx, so "03/15/24" first becomes 1924 and is moved to
        // 2024 here.
        if (field == DayField::ExamDate && date.isValid() && date.year() < 2000)
            date = date.addYears(100);
        // A row with no date, or an exam date that does not parse, never matches.
        if (!date.isValid())
            continue;
        // With includeYear the range is compared as whole dates. Otherwise only month and day
        // count, and the range may wrap past December.
        const bool inRange = choice.includeYear ? date >= choice.from && date <= choice.to
                                                : inDaysOfYear(date, choice.from, choice.to);
        if (inRange)
            found.append(row.integer(0));
    }
    return found;
}

// Example: openDayCount 5 with "sign.rpt" gives "Sign5Day.rpt". With 6 or 7 open days, or with any
// other layout, the name comes back unchanged.
QString fiveDayVariant(const QString &layout, int openDayCount)
{
    if (openDayCount > 5)
        return layout;
    if (layout.compare(QStringLiteral("Classes.rpt"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Classes5Day.rpt");
    if (layout.compare(QStringLiteral("Sign.rpt"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sign5Day.rpt");
    return layout;
}

QString dayText(QDate date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

QString headingOf(ListKind kind)
{
    // ListKind::Rosters, and any value outside the enum, falls through to the final return.
    switch (kind) {
    case ListKind::Classes:
        return QStringLiteral("Classes to Print");
    case ListKind::Programs:
        return QStringLiteral("Programs to Print");
    case ListKind::Rosters:
        break;
    }
    return QStringLiteral("Rosters to print");
}

PrintMode modeOf(const QString &layout)
{
    // The keys are lower case and the lookup lowercases the layout, so "Birthday.RPT" finds its
    // entry. An unknown layout gets the default PrintMode: classrooms with no dates.
    static const QHash<QString, PrintMode> modes = {
        {QStringLiteral("anniversarymedicalexam.rpt"), {ListKind::Classes, Dates::DaysOfYear}},
        {QStringLiteral("anniversary.rpt"), {ListKind::Classes, Dates::DaysOfYear}},
        {QStringLiteral("birthday.rpt"), {ListKind::Classes, Dates::DaysOfYear}},
        {QStringLiteral("classes.rpt"), {ListKind::Classes, Dates::OneDay}},
        {QStringLiteral("sign.rpt"), {ListKind::Classes, Dates::OneDay}},
        {QStringLiteral("diaperlog.rpt"), {ListKind::Classes, Dates::None}},
        {QStringLiteral("fieldtrips.rpt"), {ListKind::Classes, Dates::None}},
        {QStringLiteral("classinforoster.rpt"), {ListKind::Classes, Dates::None}},
        {QStringLiteral("amailbyclass.rpt"), {ListKind::Classes, Dates::None}},
        {QStringLiteral("programs.rpt"), {ListKind::Programs, Dates::None}},
        {QStringLiteral("amailbyprogram.rpt"), {ListKind::Programs, Dates::None}},
        {QStringLiteral("rosters.rpt"), {ListKind::Rosters, Dates::OneDay}},
        {QStringLiteral("rostersmulti.rpt"), {ListKind::Rosters, Dates::OneDay}},
    };
    return modes.value(layout.toLower(), PrintMode{});
}

PrintRequest printRequest(const DataFolder &folder, const PrintChoice &choice)
{
    const PrintMode mode = modeOf(choice.layout);
    PrintRequest request;
    // The mode comes from the chosen layout name, not from the five-day file that replaces it, so
    // a swapped file keeps the mode of the layout it replaced.
    request.file = fiveDayVariant(choice.layout, choice.openDayCount);
    switch (mode.list) {
    case ListKind::Rosters:
        // Only the roster list carries the "=0" term; the classroom and program lists add none.
        request.selection = activeChildren + QStringLiteral(" and ")
                            + anyOf(QStringLiteral("{Rosters.RosterNo}"), choice.chosen, true);
        break;
    case ListKind::Programs:
        request.selection = activeChildren + QStringLiteral(" and ")
                            + anyOf(QStringLiteral("{Children Information.Program}"), choice.chosen, false);
        break;
    case ListKind::Classes:
        request.selection = activeChildren + QStringLiteral(" and ")
                            + anyOf(QStringLiteral("{Children Information.Class}"), choice.chosen, false);
        break;
    }
    switch (mode.dates) {
    case Dates::None:
        break;
    case Dates::OneDay:
        request.title = dayText(choice.from);
        break;
    case Dates::DaysOfYear:
        // The child IDs come from a query run here, so the formula carries the result of the
        // day-of-year test rather than the test itself. The "=0" term keeps the clause well formed
        // when no child matches.
        request.selection += QStringLiteral(" and ")
                             + anyOf(QStringLiteral("{Children Information.ChildID}"), childrenWithDays(folder, choice), true);
        // Example: from 12/01/2023 to 01/31/2024 gives the title "12/01/2023 - 01/31/2024".
        request.title = dayText(choice.from) + QStringLiteral(" - ") + dayText(choice.to);
        break;
    }
    return request;
}

bool inDaysOfYear(QDate date, QDate from, QDate to)
{
    // Days of a leap year, so 29 February has a place of its own.
    const auto dayOf = [](QDate d) { return QDate(2000, d.month(), d.day()).dayOfYear(); };
    // Every day is mapped into 2000, a leap year, so 1 March is day 61 whatever year it came from,
    // and 29 February is day 60.
    const int day = dayOf(date);
    const int first = dayOf(from);
    // A range ending on 28 February of a year without a 29th takes in the leap-day birthdays.
    const bool endsFebruary = to.month() == 2 && to.day() == 28 && !QDate::isLeapYear(to.year());
    // Example: a range ending 28 February 2023 gives 59 + 1 = 60, so a 29 February birthday is in
    // range. A range ending 28 February 2024 stays at 59.
    const int last = endsFebruary ? dayOf(to) + 1 : dayOf(to);
    // Example of a wrapping range: from 1 December (336) to 31 January (31). Here first > last, so
    // a day matches when it is ≥ 336 or ≤ 31.
    if (first <= last)
        return day >= first && day <= last;
    return day >= first || day <= last;
}

} // namespace ketora::rosterprinting
