/*
 * Reads and writes one person's incidents in the file the Person names, keyed by the Person's key
 * field, and reads or deletes that person's training courses in Employee.MDB and vacation dates in
 * Closed.MDB. Rows become incidents through incidentOf. Both add and update write the fields
 * valuesOf builds; add also writes the owner, initials and code, which update never touches. Reads
 * return nothing when the file has no Incident table. Add creates that table inside its write
 * transaction, while update and remove require it to exist.
 */
#include "records/Incidents.h"

#include "base/Dates.h"
#include "records/FamilyFiles.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/layouts/HealthLayouts.h"

namespace ketora {

namespace {

const QString incidentTable = QStringLiteral("Incident");
const QString numberField = QStringLiteral("IncidentNumber");

// With ten lines, the problem and resolution lines come from columns 7 to 16 of an Incident row,
// in line order.
constexpr int firstLineField = 7;

// Reads columns 0 to 5 by position: the owner id, date, initials, type, code and time. Only the
// number is read by name, so these positions depend on the table layout.
Incident incidentOf(const Row &row)
{
    Incident incident;
    incident.personId = row.integer(0);
    incident.date = row.date(1);
    incident.initials = row.text(2).trimmed();
    incident.type = row.text(3).trimmed();
    incident.code = row.text(4).trimmed();
    // A null time leaves the QTime invalid, which callers take as "not set".
    if (!row.isNull(5))
        incident.time = row.time(5);
    for (int line = 0; line < int(incident.lines.size()); ++line)
        incident.lines[line] = row.text(firstLineField + line).trimmed();
    incident.number = row.integer(numberField);
    return incident;
}

// The type is written to the Message field, and it and every line are cut to 64 characters.
FieldValues valuesOf(const Incident &incident)
{
    // An empty date or time box leaves what is stored.
    FieldValues values = {{QStringLiteral("Message"), incident.type.left(64)}};
    if (incident.date.isValid())
        values.append({QStringLiteral("Date"), incident.date});
    if (incident.time.isValid())
        values.append({QStringLiteral("Time"), incident.time});
    // lines[0..5] become "Problem 1" to "Problem 6", and lines[6..9] become "Resolution 1" to
    // "Resolution 4"; for example, lines[6] is written as "Resolution 1".
    for (int line = 0; line < Incident::problemLines; ++line)
        values.append({QStringLiteral("Problem %1").arg(line + 1), incident.lines[line].left(64)});
    for (int line = 0; line < Incident::resolutionLines; ++line)
        values.append({QStringLiteral("Resolution %1").arg(line + 1),
                       incident.lines[Incident::problemLines + line].left(64)});
    return values;
}

} // namespace

QString Incidents::fileName() const
{
    return m_person.fileName();
}

QString Incidents::ownerField() const
{
    return m_person.keyField();
}

QList<ListEntry> Incidents::people() const
{
    // People without a family are employees, so the list comes from ListsEngine instead of the
    // family files.
    if (!m_person.hasFamily())
        return ListsEngine(m_folder).employees();
    QList<ListEntry> entries;
    const Database files = openFamilyFiles(m_folder);
    // A child is offered only when both the child and its family are undeleted, a null Delete
    // counting as 0. Each entry carries the ChildID and the ClientID.
    for (const Row &row : files.select(QStringLiteral(
             "SELECT c.ChildID, c.ChildLastName, c.ChildFirstName, c.ClientID "
             "FROM {children.Children Information} c "
             "JOIN {clients.Parents Information} p ON p.ClientID = c.ClientID "
             "WHERE c.ChildID IS NOT NULL AND COALESCE(c.\"Delete\", 0) = 0 "
             "AND COALESCE(p.\"Delete\", 0) = 0 ORDER BY c.ChildID")))
        entries.append({listtext::family(row.text(1).trimmed(), row.text(2).trimmed()), row.integer(0),
                        row.integer(3)});
    sortByText(entries);
    return entries;
}

QList<Incident> Incidents::incidentsOf(qint64 personId) const
{
    const Database file = Database::open(m_folder, fileName());
    // A file with no Incident table yields an empty list, not an error.
    if (!file.hasTable(incidentTable))
        return {};
    QList<Incident> incidents;
    for (const Row &row : file.select(QStringLiteral("SELECT * FROM Incident WHERE \"%1\" = ? ORDER BY IncidentNumber")
                                          .arg(ownerField()),
                                      {personId}))
        incidents.append(incidentOf(row));
    return incidents;
}

std::optional<Incident> Incidents::read(qint64 number) const
{
    const Database file = Database::open(m_folder, fileName());
    if (!file.hasTable(incidentTable))
        return std::nullopt;
    const std::optional<Row> row =
        file.selectFirst(QStringLiteral("SELECT * FROM Incident WHERE IncidentNumber = ?"), {number});
    return row ? std::optional<Incident>(incidentOf(*row)) : std::nullopt;
}

qint64 Incidents::add(const Incident &incident)
{
    // The refusal comes before the file is opened, so an incident without initials writes nothing.
    if (incident.initials.trimmed().isEmpty())
        throw Refusal(initialsNeededMessage(), Refusal::Icon::Information, QStringLiteral("Initials"));
    Database file = Database::open(m_folder, fileName());
    // Creating the table and inserting the row share one transaction, and commit is reached only
    // when the insert succeeds.
    WriteTransaction transaction(file);
    if (!file.hasTable(incidentTable))
        file.createTable(layouts::incidentLayout(ownerField()));
    // The initials are trimmed and cut to 4 characters. A code is cut to 5 and written only when
    // one was typed.
    FieldValues values = {{ownerField(), incident.personId},
                          {QStringLiteral("Initials"), incident.initials.trimmed().left(4)}};
    if (!incident.code.isEmpty())
        values.append({QStringLiteral("Code"), incident.code.left(5)});
    values += valuesOf(incident);
    const qint64 number = file.insert(incidentTable, values);
    transaction.commit();
    return number;
}

void Incidents::update(const Incident &incident)
{
    Database file = Database::open(m_folder, fileName());
    file.requireTable(incidentTable);
    // Zero changed rows means no incident has that number, which is reported as NoCurrentRecord
    // against this file.
    if (file.update(incidentTable, valuesOf(incident), numberField, incident.number) == 0)
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("No current record: there is no incident %1.").arg(incident.number),
                         fileName());
}

void Incidents::remove(qint64 number)
{
    Database file = Database::open(m_folder, fileName());
    file.requireTable(incidentTable);
    // The deleted count is ignored, so removing a number that is not stored raises no error.
    file.execute(QStringLiteral("DELETE FROM Incident WHERE IncidentNumber = ?"), {number});
}

QList<TrainingCourse> Incidents::coursesOf(qint64 employeeId) const
{
    const Database employees = Database::open(m_folder, QStringLiteral("Employee.MDB"));
    QList<TrainingCourse> courses;
    // Courses are ordered by date, and ties are ordered by TrainingNumber.
    for (const Row &row : employees.select(
             QStringLiteral("SELECT * FROM Training WHERE EmployeeID = ? ORDER BY \"Date\", TrainingNumber"),
             {employeeId}))
        courses.append({row.integer(QStringLiteral("TrainingNumber")), row.date(QStringLiteral("Date")),
                        row.number(QStringLiteral("CEU")), row.date(QStringLiteral("Expiration"))});
    return courses;
}

double Incidents::currentCeuTotal(const QList<TrainingCourse> &courses, QDate today)
{
    double total = 0;
    for (const TrainingCourse &course : courses) {
        // A course expiring today still counts, and one with no expiration never does. For
        // example, 1.5 CEU expiring yesterday plus 2 CEU expiring today gives a total of 2.
        if (course.expiration.isValid() && course.expiration >= today)
            total += course.ceu;
    }
    return total;
}

void Incidents::removeCourse(qint64 trainingNumber)
{
    Database employees = Database::open(m_folder, QStringLiteral("Employee.MDB"));
    employees.execute(QStringLiteral("DELETE FROM Training WHERE TrainingNumber = ?"), {trainingNumber});
}

QList<QDate> Incidents::vacationsOf(qint64 personId, QDate today) const
{
    const Database closed = Database::open(m_folder, QStringLiteral("Closed.MDB"));
    const QString table = m_person.vacationTable();
    QList<QDate> days;
    for (const Row &row : closed.select(
             QStringLiteral("SELECT VacationDate FROM \"%1\" WHERE \"%2\" = ? AND VacationDate >= ? "
                            "ORDER BY VacationDate")
                 .arg(table, ownerField()),
             {personId, QDate(today.year(), 1, 1)}))
        days.append(row.date(0));
    return days;
}

bool Incidents::removeVacation(qint64 personId, QDate date)
{
    Database closed = Database::open(m_folder, QStringLiteral("Closed.MDB"));
    const QString table = m_person.vacationTable();
    // Returns true when at least one row was deleted.
    return closed.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ? AND VacationDate = ?").arg(table, ownerField()),
                          {personId, date})
        > 0;
}

QString Incidents::entryText(const Incident &incident)
{
    // Without a date the text is just the initials and a tab, and a code follows after two more
    // tabs.
    QString text = incident.initials + QLatin1Char('\t');
    if (incident.date.isValid())
        text += dates::format(incident.date, dates::DateText::MonthDayYear);
    if (!incident.code.isEmpty())
        text += QLatin1String("\t\t") + incident.code;
    return text;
}

QStringList Incidents::incidentTypes() const
{
    // Biting is a child's incident.
    if (m_person.isEmployee())
        return {QStringLiteral("Accident"), QStringLiteral("Behavior"), QStringLiteral("Medical"), QStringLiteral("Other")};
    return {QStringLiteral("Accident"), QStringLiteral("Behavior"), QStringLiteral("Biting"),
            QStringLiteral("Medical"), QStringLiteral("Other")};
}

} // namespace ketora
