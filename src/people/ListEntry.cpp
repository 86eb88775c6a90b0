/*
 * Builds the display texts that families, children, sponsors and employees are listed by, and
 * sorts list entries by those texts. The texts are for reading, except that childMarks searches a
 * child's text for the custody-papers mark. That search only works while child and childMarks
 * write the mark with the same spacing around it.
 */
#include "people/ListEntry.h"

#include <algorithm>

namespace ketora {

namespace {

const QLatin1String custodyPapersMark("**CP**");

} // namespace

QString listtext::family(const QString &parentLastName, const QString &parentFirstName)
{
    return parentLastName + QLatin1String(", ") + parentFirstName;
}

QString listtext::child(const QString &lastName, const QString &firstName, bool custodyPapers,
                        const QString &parentLastName, const QString &parentFirstName)
{
    // With custody papers, the mark sits between the child's first name and the opening
    // parenthesis, with one space on each side.
    return lastName + QLatin1String(", ") + firstName
        + (custodyPapers ? QLatin1String(" ") + custodyPapersMark + QLatin1String(" (")
                         : QLatin1String(" ("))
        + parentLastName + QLatin1String(", ") + parentFirstName + QLatin1Char(')');
}

QString listtext::childMarks(const QString &childText)
{
    // The search looks for the mark exactly as child writes it, with a space before it and " ("
    // after it.
    if (!childText.contains(QLatin1Char(' ') + custodyPapersMark + QLatin1String(" (")))
        return {};
    return custodyPapersMark + QLatin1String(": custody papers are on file for this child.");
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
    // Only when both names are blank does the placeholder appear; with one blank name the result
    // is still ", First" or "Last, ".
    if (last.isEmpty() && first.isEmpty())
        return QStringLiteral("Blank Record, Please Correct");
    const QString initial = middleInitial.trimmed();
    // The names are trimmed first, and the initial adds a space only when it is present, so "Last
    // ", " First", "M" gives "Last, First M".
    return last + QLatin1String(", ") + first
        + (initial.isEmpty() ? QString() : QLatin1Char(' ') + initial);
}

void sortByText(QList<ListEntry> &entries)
{
    // Texts that are equal apart from case, such as "ab" and "AB", fall back to id order, so the
    // result does not depend on the order the entries came in.
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry &a, const ListEntry &b) {
        const int order = QString::compare(a.text, b.text, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.id < b.id;
    });
}

} // namespace ketora
