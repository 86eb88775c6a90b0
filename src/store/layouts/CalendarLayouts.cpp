#include "store/FileLayout.h"

namespace ketora {

QList<FileLayout> calendarFileLayouts()
{
    // One row telling which columns the calendar's task list shows, one Yes/No field per
    // column, named as the column ("Catagories" is the column's own spelling).
    TableLayout taskPad(QStringLiteral("TaskPad"));
    const char *const columns[] = {
        "Complete", "Subject", "Due Date", "% Complete", "Notes", "Attachment", "Actual Work",
        "Catagories", "Priority", "Date Completed", "Date Started", "Status", "Company",
        "Total Work", "Complete Work",
    };
    for (const char *column : columns)
        taskPad.named(booleanField(QLatin1String(column)));

    FileLayout file;
    file.name = QStringLiteral("Calendar.mdb");
    file.kind = FileKind::Optional;
    file.tables = {{taskPad}};
    return {file};
}

} // namespace ketora
