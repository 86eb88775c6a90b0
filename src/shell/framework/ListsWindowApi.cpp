#include "shell/framework/ListsWindowApi.h"

namespace ketora {

std::optional<QString> missingSelectionMessage(const ListsWindowApi &lists, bool employees)
{
    const QString person = employees ? QStringLiteral("an employee") : QStringLiteral("a child");
    const bool listed = !(employees ? lists.employeeIds() : lists.childIds()).isEmpty();
    const bool selected = employees ? lists.selectedEmployeeId().has_value()
                                    : lists.selectedChildId().has_value();
    if (!listed)
        return QStringLiteral("You must first add %1 before using this option.").arg(person);
    if (!selected)
        return QStringLiteral("You must first select %1 before using this option.").arg(person);
    return std::nullopt;
}

} // namespace ketora
