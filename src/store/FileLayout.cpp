#include "store/FileLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace ketora {

const TableLayout *FileLayout::table(const QString &tableName) const
{
    for (const TablePlacement &placement : tables) {
        if (placement.layout.name().compare(tableName, Qt::CaseInsensitive) == 0)
            return &placement.layout;
    }
    return nullptr;
}

namespace {

// Subject files in the order they are attached to one connection.
const char *const SubjectOrder[] = {
    "Clients.MDB", "Children.MDB", "Employee.MDB", "Groups.Mdb", "Rosters.MDB", "Closed.MDB",
    "Rateinfo.Mdb", "Billing.MDB", "Acctno.mdb", "Notes.MDB", "Priority.mdb",
    "ImmunizationDue.mdb", "DropAdd.Mdb",
};
constexpr int SubjectCount = int(std::size(SubjectOrder));

// Where a file stands in the fixed order: the subject files, then the year files, the month
// files, the calendar and last the scratch file.
int rank(const FileLayout &file)
{
    switch (file.kind) {
    case FileKind::Subject:
        for (int i = 0; i < SubjectCount; ++i) {
            if (file.name.compare(QLatin1String(SubjectOrder[i]), Qt::CaseInsensitive) == 0)
                return i;
        }
        // A subject file missing from the list still comes before the period files.
        return SubjectCount;
    case FileKind::YearLedger: return SubjectCount + 1;
    case FileKind::YearSubsidyLedger: return SubjectCount + 2;
    case FileKind::MonthChildTimes: return SubjectCount + 3;
    case FileKind::MonthEmployeeTimes: return SubjectCount + 4;
    case FileKind::Optional: return SubjectCount + 5;
    case FileKind::Scratch: return SubjectCount + 6;
    }
    return SubjectCount + 7;
}

QList<FileLayout> joinedLayouts()
{
    QList<FileLayout> all;
    for (QList<FileLayout> (*part)() : {familyFileLayouts, ledgerFileLayouts, rateFileLayouts,
                                        timeFileLayouts, employeeFileLayouts,
                                        calendarFileLayouts}) {
        all.append(part());
    }
    std::stable_sort(all.begin(), all.end(), [](const FileLayout &a, const FileLayout &b) {
        return rank(a) < rank(b);
    });
    return all;
}

// Files addressed by a fixed name; period files are named by a stem and a date, and the
// scratch file is re-created by each user, so both are found by their kind instead.
bool hasFixedName(FileKind kind)
{
    return kind == FileKind::Subject || kind == FileKind::Optional;
}

} // namespace

const QList<FileLayout> &fileLayouts()
{
    static const QList<FileLayout> layouts = joinedLayouts();
    return layouts;
}

const FileLayout *subjectFileLayout(const QString &fileName)
{
    for (const FileLayout &file : fileLayouts()) {
        if (hasFixedName(file.kind) && file.name.compare(fileName, Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

const FileLayout *fileLayoutOfKind(FileKind kind)
{
    for (const FileLayout &file : fileLayouts()) {
        if (file.kind == kind)
            return &file;
    }
    return nullptr;
}

const FileLayout *fileLayoutOf(const QString &fileName)
{
    if (const FileLayout *subject = subjectFileLayout(fileName))
        return subject;
    // Period files: the stem, then two digits of the year (ledgers) or of month and year.
    static const QRegularExpression period(QStringLiteral("^([A-Za-z]+?)(\\d{2}|\\d{4})\\.mdb$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = period.match(fileName);
    if (match.hasMatch()) {
        const bool yearly = match.captured(2).size() == 2;
        for (const FileLayout &file : fileLayouts()) {
            const bool fileYearly = file.kind == FileKind::YearLedger || file.kind == FileKind::YearSubsidyLedger;
            const bool fileMonthly = file.kind == FileKind::MonthChildTimes || file.kind == FileKind::MonthEmployeeTimes;
            if ((yearly ? fileYearly : fileMonthly) && file.name.compare(match.captured(1), Qt::CaseInsensitive) == 0)
                return &file;
        }
    }
    if (fileName.compare(QLatin1String("Temp.MDB"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("Temp1.MDB"), Qt::CaseInsensitive) == 0)
        return fileLayoutOfKind(FileKind::Scratch);
    return nullptr;
}

} // namespace ketora
