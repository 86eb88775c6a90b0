/*
 * Builds the refusal a one-person command gives when the Lists window has no child or employee
 * selected.
 */
#include "shell/framework/ListsWindowApi.h"

namespace ketora {

std::optional<QString> missingSelectionMessage(const ListsWindowApi &lists, Person person)
{
    const bool employees = person.isEmployee();
    const bool listed = !(employees ? lists.employeeIds() : lists.childIds()).isEmpty();
    const bool selected = employees ? lists.selectedEmployeeId().has_value()
                                    : lists.selectedChildId().has_value();
    // An empty list is reported before a missing selection, so with nothing listed the "add"
    // message wins.
    if (!listed)
        return QStringLiteral("You must first add %1 before using this option.").arg(person.aNoun());
    if (!selected)
        return QStringLiteral("You must first select %1 before using this option.").arg(person.aNoun());
    return std::nullopt;
}

} // namespace ketora
