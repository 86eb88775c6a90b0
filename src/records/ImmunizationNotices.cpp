/*
 * Finds the children of active families who have reached the due age of doses they lack. It can
 * then add a notice to those families' notes and build a scratch file for letters.
 * runImmunizationNotices reads the due ages, the active families, every Immunizations row and
 * every child. For each child with a valid birthday it collects the doses whose due age falls
 * within the child's age plus screeningMonths and whose date is missing. Families with at least
 * one such child go to writeNotes, and all such children go to writeLetters. Both writers run
 * after the scan, each in its own transaction.
 */
#include "records/ImmunizationNotices.h"

#include "records/HealthRecords.h"
#include "records/ListsEngine.h"
#include "store/Database.h"
#include "store/FileLayout.h"
#include "store/layouts/HealthLayouts.h"

#include <QHash>

#include <array>

namespace ketora {

namespace {

// writeLetters recreates this file on every run, so it holds only the latest run's tables.
const QString scratchName = QStringLiteral("Temp.MDB");

// A dose dated 01/01/1950 was recorded as a placeholder, not as given.
bool isMissing(QDate date)
{
    // A null field reads as an invalid date, so it also counts as missing.
    return !date.isValid() || date == QDate(1950, 1, 1);
}

struct Family {
    qint64 clientId = 0;
    QString name;
};

QList<Family> activeFamilies(const DataFolder &folder)
{
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    QList<Family> families;
    for (const Row &row : clients.select(QStringLiteral("SELECT * FROM \"Parents Information\" ORDER BY ClientID"))) {
        // Skips rows with a null ClientID (column 0) and rows whose Delete flag is set; columns 2
        // and 3 build the family's list name.
        if (row.isNull(0) || row.boolean(QStringLiteral("Delete")))
            continue;
        families.append({row.integer(0), listtext::family(row.text(2).trimmed(), row.text(3).trimmed())});
    }
    return families;
}

// The notice given to one family's note: a new note, an older note with the notice after it,
// or nothing when the note has it already. `shortened` tells whether the older note was cut.
std::optional<QString> notedText(const std::optional<QString> &current, bool &shortened)
{
    shortened = false;
    // A family with no note row gets the notice alone. A note that already contains the notice
    // gets nothing, so repeated runs do not stack it. Any other note is trimmed and cut to
    // kNoteKeptLength characters, then a space and the notice are appended.
    if (!current)
        return immunizationNoticeText();
    if (current->contains(immunizationNoticeText()))
        return std::nullopt;
    QString kept = current->trimmed();
    if (kept.size() > kNoteKeptLength) {
        kept.truncate(kNoteKeptLength);
        shortened = true;
    }
    return kept + QLatin1Char(' ') + immunizationNoticeText();
}

void writeNotes(const DataFolder &folder, const QList<Family> &families, NoticesResult &result)
{
    Database notes = Database::open(folder, QStringLiteral("Notes.MDB"));
    WriteTransaction transaction(notes);
    for (const Family &family : families) {
        const std::optional<Row> row = notes.selectFirst(
            QStringLiteral("SELECT Note FROM Clients WHERE ClientID = ? LIMIT 1"), {family.clientId});
        // A row whose note is empty still counts as a note, so it takes the append path rather
        // than the new-note path.
        const std::optional<QString> current = row ? std::optional(row->text(0)) : std::nullopt;
        bool shortened = false;
        const std::optional<QString> text = notedText(current, shortened);
        if (!text)
            continue;
        // An existing row is updated; a family without a row gets a new Clients row holding its
        // ClientID and the note.
        if (row)
            notes.update(QStringLiteral("Clients"), {{QStringLiteral("Note"), *text}}, QStringLiteral("ClientID"),
                         family.clientId);
        else
            notes.insert(QStringLiteral("Clients"),
                         {{QStringLiteral("ClientID"), family.clientId}, {QStringLiteral("Note"), *text}});
        // notedFamilies lists only the families whose note changed; families already carrying the
        // notice are left out.
        result.notedFamilies.append({family.clientId, family.name});
        if (shortened)
            result.shortenedFamilies.append({family.clientId, family.name});
    }
    transaction.commit();
}

// `BoostersNeeded`: one row per child due a dose, a yes for each missing dose. Beside it the
// letters read `DosesNeeded`, one row per missing dose with the vaccine's name, so a letter can
// list the doses without knowing the fifty field names.
TableLayout boostersNeededLayout()
{
    TableLayout table(QStringLiteral("BoostersNeeded"));
    table.at(0, longField(QStringLiteral("ChildID")));
    // Fields are ChildID followed by fifty yes/no fields in doseIndex order, so field index+1
    // holds dose index.
    for (int index = 0; index < 50; ++index)
        table.at(index + 1, booleanField(layouts::shotFieldName(index / 5 + 1, index % 5 + 1)));
    table.index(QStringLiteral("ChildID"));
    return table;
}

TableLayout dosesNeededLayout()
{
    TableLayout table(QStringLiteral("DosesNeeded"));
    table.at(0, longField(QStringLiteral("ChildID")))
        .at(1, longField(QStringLiteral("ClientID")))
        .at(2, integerField(QStringLiteral("Vaccine")))
        .at(3, textField(QStringLiteral("VaccineName"), 10))
        .at(4, integerField(QStringLiteral("Dose")))
        .at(5, textField(QStringLiteral("DoseName"), 10))
        .at(6, integerField(QStringLiteral("DueAge")))
        .at(7, textField(QStringLiteral("DueAt"), 20));
    table.index(QStringLiteral("ChildID"));
    return table;
}

void writeLetters(const DataFolder &folder, const NoticesResult &result)
{
    const QStringList vaccineNames = HealthSetup(folder).boosterNames(Person::child());
    Database scratch = Database::recreateScratch(folder, scratchName);
    WriteTransaction transaction(scratch);
    scratch.createTable(boostersNeededLayout());
    scratch.createTable(dosesNeededLayout());
    for (const ChildDue &child : result.children) {
        // needed marks each due dose by doseIndex, and each due dose also gets its own DosesNeeded
        // row.
        std::array<bool, 50> needed{};
        for (const DoseDue &due : child.doses) {
            needed[doseIndex(due.vaccine, due.dose)] = true;
            // The name comes from BoosterNames entry vaccine-1. A blank entry falls back to a
            // generated name, so vaccine 3 shows as "Vaccine 3".
            const QString name = vaccineNames.value(due.vaccine - 1).trimmed();
            scratch.insert(QStringLiteral("DosesNeeded"),
                           {{QStringLiteral("ChildID"), child.childId},
                            {QStringLiteral("ClientID"), child.clientId},
                            {QStringLiteral("Vaccine"), due.vaccine},
                            {QStringLiteral("VaccineName"),
                             name.isEmpty() ? QStringLiteral("Vaccine %1").arg(due.vaccine) : name},
                            {QStringLiteral("Dose"), due.dose},
                            {QStringLiteral("DoseName"), doseName(due.dose)},
                            {QStringLiteral("DueAge"), due.dueAge},
                            {QStringLiteral("DueAt"), ageText(due.dueAge)}});
        }
        FieldValues values{{QStringLiteral("ChildID"), child.childId}};
        for (int index = 0; index < 50; ++index)
            values.append({layouts::shotFieldName(index / 5 + 1, index % 5 + 1), needed[index]});
        scratch.insert(QStringLiteral("BoostersNeeded"), values);
    }
    transaction.commit();
}

} // namespace

int calendarMonthsBetween(QDate birthday, QDate today)
{
    // Counts calendar month boundaries and ignores days: a birthday on the 31st of one month and a
    // today of the 1st of the next gives 1.
    return (today.year() - birthday.year()) * 12 + today.month() - birthday.month();
}

QString immunizationNoticeText()
{
    return QStringLiteral("YOUR CHILD NEEDS IMMUNIZATIONS/BOOSTERS.  PLEASE SEE THE DIRECTOR FOR A COMPLETE LIST.");
}

QString ageText(int months)
{
    // Only exactly 1 takes the singular form; 0 gives "0 months".
    return months == 1 ? QStringLiteral("1 month") : QStringLiteral("%1 months").arg(months);
}

QString doseName(int dose)
{
    static const QStringList names = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                                      QStringLiteral("Fourth"), QStringLiteral("Fifth")};
    // Doses 1..5 map to First..Fifth; any other number gives an empty text via value().
    return names.value(dose - 1);
}

NoticesResult runImmunizationNotices(const DataFolder &folder, const NoticeOptions &options, QDate today)
{
    const std::array<int, 50> dueAges = HealthSetup(folder).dueAges();
    const QList<Family> families = activeFamilies(folder);

    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    QHash<qint64, ImmunizationDates> dated;
    // Rows are read by position: column 0 is the child's id and columns 1..50 hold the dates in
    // doseIndex order. A child without a row gets all-invalid dates from dated.value, so every due
    // dose counts as missing.
    for (const Row &row : children.select(QStringLiteral("SELECT * FROM Immunizations"))) {
        ImmunizationDates dates;
        for (int index = 0; index < 50; ++index)
            dates[index] = row.date(index + 1);
        dated.insert(row.integer(0), dates);
    }
    QHash<qint64, QList<Row>> childrenOf;
    for (const Row &row : children.select(QStringLiteral(
             "SELECT ClientID, ChildID, ChildFirstName, ChildLastName, ChildBirthday, \"Delete\" "
             "FROM \"Children Information\" ORDER BY ClientID, ChildOrder, ChildID"))) {
        // Children are grouped by ClientID and kept in ChildOrder, then ChildID, within each
        // family. Deleted children are not dropped here; their Delete flag is carried into
        // ChildDue.
        childrenOf[row.integer(0)].append(row);
    }

    NoticesResult result;
    QList<Family> notified;
    for (const Family &family : families) {
        bool familyDue = false;
        for (const Row &row : childrenOf.value(family.clientId)) {
            const QDate birthday = row.date(4);
            // A child without a valid birthday has no age, so it is skipped entirely.
            if (!birthday.isValid())
                continue;
            ChildDue child{family.clientId, row.integer(1), row.text(2).trimmed(), row.text(3).trimmed(),
                           birthday, calendarMonthsBetween(birthday, today), row.boolean(5), {}};
            // screeningMonths looks ahead: a child aged 10 months with 2 screening months is
            // screened at 12, so a dose due at 12 months is listed. A due age of 0 is never due.
            const int screenedAge = child.ageMonths + options.screeningMonths;
            const ImmunizationDates dates = dated.value(child.childId);
            for (int vaccine = 1; vaccine <= 10; ++vaccine) {
                for (int dose = 1; dose <= 5; ++dose) {
                    const int due = dueAges[doseIndex(vaccine, dose)];
                    if (due != 0 && screenedAge >= due && isMissing(dates[doseIndex(vaccine, dose)]))
                        child.doses.append({vaccine, dose, due});
                }
            }
            if (!child.doses.isEmpty()) {
                familyDue = true;
                result.children.append(child);
            }
        }
        if (familyDue)
            notified.append(family);
    }

    // Notes go only to families with at least one due child, while letters cover every due child
    // in result.
    if (options.timeclockNotes)
        writeNotes(folder, notified, result);
    if (options.letters)
        writeLetters(folder, result);
    return result;
}

} // namespace ketora
