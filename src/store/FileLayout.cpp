#include "store/FileLayout.h"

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

} // namespace ketora
