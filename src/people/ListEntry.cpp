#include "people/ListEntry.h"

#include <algorithm>

namespace ketora {

QString listtext::family(const QString &parentLastName, const QString &parentFirstName)
{
    return parentLastName + QLatin1String(", ") + parentFirstName;
}

QString listtext::child(const QString &lastName, const QString &firstName, bool custodyPapers,
                        const QString &parentLastName, const QString &parentFirstName)
{
    return lastName + QLatin1String(", ") + firstName
        + (custodyPapers ? QLatin1String(" **CP** (") : QLatin1String(" ("))
        + parentLastName + QLatin1String(", ") + parentFirstName.left(3) + QLatin1Char(')');
}

QString listtext::sponsor(const QString &lastName, const QString &firstName, const QString &familyText)
{
    return lastName + QLatin1String(", ") + firstName + QLatin1String(" (") + familyText
        + QLatin1Char(')');
}

QString listtext::employee(const QString &lastName, const QString &firstName,
                           const QString &middleInitial)
{
    const QString last = lastName.trimmed();
    const QString first = firstName.trimmed();
    if (last.isEmpty() && first.isEmpty())
        return QStringLiteral("Blank Record, Please Correct");
    const QString initial = middleInitial.trimmed();
    return last + QLatin1String(", ") + first
        + (initial.isEmpty() ? QString() : QLatin1Char(' ') + initial);
}

void sortByText(QList<ListEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry &a, const ListEntry &b) {
        const int order = QString::compare(a.text, b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

} // namespace ketora
