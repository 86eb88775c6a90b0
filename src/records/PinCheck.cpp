/*
 * Checks the time-clock PINs a family save is about to store, against each other, against the rest
 * of the family, and against holders in other families' Parents Information and Sponsors rows.
 * findPinClash gathers the distinct PINs, orders the family by role, loads the matching holders of
 * other families through storedHolders, and returns the first clash with the index of the holder
 * to blame and its message. A shared PIN is allowed when samePerson judges the two holders to be
 * one person, but the parent and spouse of one family may never share one.
 */
#include "records/PinCheck.h"

#include "base/Dates.h"
#include "store/Ddl.h"

#include <QSet>

namespace ketora {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Both birthdays are compared as dates when both parse, and as trimmed case-insensitive text
// otherwise.
bool sameBirthday(const QString &a, const QString &b)
{
    const auto first = dates::parseTyped(a.trimmed());
    const auto second = dates::parseTyped(b.trimmed());
    if (first && second)
        return *first == *second;
    return sameText(a, b);
}

// If the first name is empty, only the last name is returned, in upper case.
QString fullName(const QString &first, const QString &last)
{
    return (first.trimmed() + QLatin1Char(' ') + last.trimmed()).trimmed().toUpper();
}

// A holder found in the store, with the names of its family's parent for the spouse's message.
struct StoredHolder {
    PinHolder holder;
    QString familyFirstName;
    QString familyLastName;
};

QString ownerMessage(const PinHolder &owner, const QString &familyFirst, const QString &familyLast)
{
    static const char *const ordinals[] = {"first", "second", "third", "fourth", "fifth"};
    const QString start = QStringLiteral("PIN number already in use by ");
    switch (owner.role) {
    case PinHolder::Role::Parent:
        return start + fullName(owner.firstName, owner.lastName) + QLatin1Char('.');
    case PinHolder::Role::Spouse:
        return start + fullName(familyFirst, familyLast) + QLatin1String("'s spouse.");
    case PinHolder::Role::Sponsor:
        // The sponsor number is clamped to 1..5 so the ordinal index stays in range. Sponsor 3
        // gives "PIN number already in use by third sponsor named " followed by the upper-case
        // name.
        return start + QLatin1String(ordinals[qBound(1, owner.sponsor, 5) - 1])
            + QLatin1String(" sponsor named ") + fullName(owner.firstName, owner.lastName)
            + QLatin1Char('.');
    }
    return start;
}

// Parent 0, spouse 1, and sponsors 1 to 5 are 2 to 6.
int roleOrder(const PinHolder &holder)
{
    switch (holder.role) {
    case PinHolder::Role::Parent: return 0;
    case PinHolder::Role::Spouse: return 1;
    case PinHolder::Role::Sponsor: return 1 + holder.sponsor;
    }
    return 0;
}

// A count of 3 gives "?, ?, ?".
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1String(", "));
}

// Every holder of another family whose PIN is one of `pins`, in the order the messages look
// them up: parents, spouses, then sponsors 1 to 5.
QList<StoredHolder> storedHolders(const Database &files, const QString &schema, qint64 clientId,
                                  const QList<qint64> &pins)
{
    QVariantList pinValues;
    for (qint64 pin : pins)
        pinValues.append(pin);
    const QString in = placeholders(static_cast<int>(pins.size()));
    QList<StoredHolder> found;

    // Parameters follow the ? marks: the client id, then the PINs once for Mother Pin and again
    // for Father Pin, because %2 appears twice.
    const QVariantList parentParameters = QVariantList{clientId} + pinValues + pinValues;
    const QList<Row> families = files.select(
        QStringLiteral("SELECT * FROM %1 WHERE ClientID <> ? AND (\"Mother Pin\" IN (%2) "
                       "OR \"Father Pin\" IN (%2)) ORDER BY ClientID")
            .arg(ddl::qualified(schema, QStringLiteral("Parents Information")), in),
        parentParameters);
    // The mother's columns make the parent and the father's make the spouse. The mother's names
    // also serve as the family name in a spouse's message.
    for (const Row &row : families) {
        const QString familyFirst = row.text(QStringLiteral("Mother First Name"));
        const QString familyLast = row.text(QStringLiteral("Mother Last Name"));
        PinHolder parent{PinHolder::Role::Parent, 0, familyFirst, familyLast,
                         row.text(QStringLiteral("Mother Case Number")),
                         row.text(QStringLiteral("ClientBirthday")),
                         row.integer(QStringLiteral("Mother Pin"))};
        PinHolder spouse{PinHolder::Role::Spouse, 0, row.text(QStringLiteral("Father First Name")),
                         row.text(QStringLiteral("Father Last Name")),
                         row.text(QStringLiteral("Father Case Number")),
                         row.text(QStringLiteral("SpouseBirthday")),
                         row.integer(QStringLiteral("Father Pin"))};
        for (const PinHolder &holder : {parent, spouse}) {
            // The row matched if either PIN is listed, so each holder is tested again here.
            if (holder.pin != noPin && pins.contains(holder.pin))
                found.append({holder, familyFirst, familyLast});
        }
    }

    QStringList sponsorTests;
    QVariantList sponsorParameters{clientId};
    // Each of the five PINk tests gets its own copy of the PIN values, matching its own IN list.
    for (int k = 1; k <= 5; ++k) {
        sponsorTests.append(QStringLiteral("PIN%1 IN (%2)").arg(k).arg(in));
        sponsorParameters += pinValues;
    }
    const QList<Row> sponsors = files.select(
        QStringLiteral("SELECT * FROM %1 WHERE ClientID <> ? AND (%2) ORDER BY ClientID")
            .arg(ddl::qualified(schema, QStringLiteral("Sponsors")),
                 sponsorTests.join(QLatin1String(" OR "))),
        sponsorParameters);
    for (const Row &row : sponsors) {
        for (int k = 1; k <= 5; ++k) {
            const qint64 pin = row.integer(QStringLiteral("PIN%1").arg(k));
            if (pin == noPin || !pins.contains(pin))
                continue;
            found.append({PinHolder{PinHolder::Role::Sponsor, k,
                                    row.text(QStringLiteral("FirstName%1").arg(k)),
                                    row.text(QStringLiteral("LastName%1").arg(k)), QString(),
                                    row.text(QStringLiteral("Birthday%1").arg(k)), pin},
                          QString(), QString()});
        }
    }
    // The stable sort keeps ClientID order among holders of the same role.
    std::stable_sort(found.begin(), found.end(), [](const StoredHolder &a, const StoredHolder &b) {
        return roleOrder(a.holder) < roleOrder(b.holder);
    });
    return found;
}

} // namespace

QString pinTooShortMessage()
{
    return QStringLiteral("PIN number cannot be less than 5 digits.");
}

QString parentPinTooLongMessage()
{
    return QStringLiteral("Parent's PIN number cannot be more than 5 digits.");
}

QString spousePinTooLongMessage()
{
    return QStringLiteral("Spouse's PIN number cannot be more than 5 digits.");
}

QString sameParentPinMessage()
{
    return QStringLiteral("PIN number cannot be the same for the Parent and the Spouse.");
}

bool samePerson(const PinHolder &a, const PinHolder &b)
{
    // Nobody is known by an empty name.
    if (a.firstName.trimmed().isEmpty() || a.lastName.trimmed().isEmpty())
        return false;
    if (!sameText(a.firstName, b.firstName) || !sameText(a.lastName, b.lastName))
        return false;
    // Case numbers are compared only when neither holder is a sponsor.
    const bool bothParents = a.role != PinHolder::Role::Sponsor && b.role != PinHolder::Role::Sponsor;
    if (bothParents && !sameText(a.caseNumber, b.caseNumber))
        return false;
    // Birthdays are compared only when both are given.
    if (!a.birthday.trimmed().isEmpty() && !b.birthday.trimmed().isEmpty()
        && !sameBirthday(a.birthday, b.birthday))
        return false;
    return true;
}

std::optional<PinClash> findPinClash(const Database &files, const QString &clientsSchema,
                                     qint64 clientId, const QList<PinHolder> &holders,
                                     const QList<PinHolder> &housemates)
{
    QList<qint64> pins;
    // Duplicates and noPin are dropped, and no PINs at all returns early without querying.
    for (const PinHolder &holder : holders) {
        if (holder.pin != noPin && !pins.contains(holder.pin))
            pins.append(holder.pin);
    }
    if (pins.isEmpty())
        return std::nullopt;

    // The family as it will be stored, in the order the user reads it: parent, spouse,
    // sponsors 1 to 5. Only the first `holders.size()` are checked.
    const QList<PinHolder> family = holders + housemates;
    // Positions are sorted stably by role, so holders of one role keep their order, with those
    // being stored first.
    QList<int> order;
    for (int i = 0; i < family.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return roleOrder(family[a]) < roleOrder(family[b]); });

    QString parentFirst;
    QString parentLast;
    // The last holder with the Parent role supplies the name used in a spouse's message.
    for (const PinHolder &holder : family) {
        if (holder.role == PinHolder::Role::Parent) {
            parentFirst = holder.firstName;
            parentLast = holder.lastName;
        }
    }
    const QList<StoredHolder> others = storedHolders(files, clientsSchema, clientId, pins);

    for (int place = 0; place < order.size(); ++place) {
        const int index = order[place];
        const PinHolder &holder = family[index];
        // Only holders being stored with a PIN are checked; housemates serve only as the other
        // side.
        if (index >= holders.size() || holder.pin == noPin)
            continue;
        // Two holders being stored are one clash, told at the later one about the earlier,
        // as the user reads the window; holders the save leaves alone are told about always.
        for (int otherPlace = 0; otherPlace < order.size(); ++otherPlace) {
            const int otherIndex = order[otherPlace];
            const PinHolder &other = family[otherIndex];
            // For example, if the parent and sponsor 2 are both stored with one PIN, checking the
            // parent skips sponsor 2 as later. Checking sponsor 2 then meets the parent, so any
            // clash is reported at sponsor 2.
            const bool laterBeingStored = otherIndex < holders.size() && otherPlace > place;
            if (otherIndex == index || laterBeingStored || other.pin != holder.pin)
                continue;
            // The two parents of one family are never one person at the time clock.
            const bool parents = (holder.role == PinHolder::Role::Parent
                                  && other.role == PinHolder::Role::Spouse)
                || (holder.role == PinHolder::Role::Spouse && other.role == PinHolder::Role::Parent);
            // This is tested before samePerson, so even identical names on parent and spouse
            // clash.
            if (parents)
                return PinClash{index, sameParentPinMessage()};
            if (samePerson(holder, other))
                continue;
            return PinClash{index, ownerMessage(other, parentFirst, parentLast)};
        }
        // Holders of other families are checked after this family's own, and the first one that is
        // not the same person is reported.
        for (const StoredHolder &other : others) {
            if (other.holder.pin == holder.pin && !samePerson(holder, other.holder))
                return PinClash{index, ownerMessage(other.holder, other.familyFirstName,
                                                    other.familyLastName)};
        }
    }
    return std::nullopt;
}

} // namespace ketora
