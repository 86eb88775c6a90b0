#pragma once

#include "store/Database.h"

#include <QList>
#include <QString>

#include <optional>

namespace ketora {

// A PIN finds one person at the time clock, so no two people may hold the same PIN. These
// are the rules every window that stores a PIN keeps: the client window (the two parents)
// and the sponsors window (the parents and five alternate sponsors).

// A PIN is typed as five digits ("00042" is 42); a stored 0 (or an empty field) is no PIN.
inline constexpr int pinDigits = 5;
inline constexpr qint64 noPin = 0;

// A person of a family who may hold a PIN, as the family is about to be stored.
struct PinHolder {
    enum class Role { Parent, Spouse, Sponsor };
    Role role = Role::Parent;
    int sponsor = 0;   // 1 .. 5 for a sponsor
    QString firstName;
    QString lastName;
    QString caseNumber;   // parents only
    QString birthday;     // as typed, "mm/dd/yyyy"
    qint64 pin = noPin;
};

// A PIN the family may not have: which of its holders and what to tell the user.
struct PinClash {
    int holder = 0;   // index into the holders checked
    QString message;
};

QString pinTooShortMessage();       // "PIN number cannot be less than 5 digits."
QString parentPinTooLongMessage();  // while typing the parent's PIN
QString spousePinTooLongMessage();
QString sameParentPinMessage();     // the parent and the spouse typed the same PIN

// Whether two holders are one person: the same first and last name (without regard to case
// or surrounding blanks) and, where both carry them, the same case number (two parents) and
// the same birthday. One grandparent who picks up in two families keeps one PIN.
bool samePerson(const PinHolder &a, const PinHolder &b);

// Checks the PINs of family `clientId` (0 for a family not stored yet) as `holders` will
// store them, against every PIN field of every other family (both parents and all five
// sponsors, deactivated families included), against each other and against `housemates`,
// the family's other holders that this save leaves as they are. `files` reaches Clients.MDB
// under `clientsSchema`; call it inside the write transaction that stores the family, so two
// desks saving the same PIN at once cannot both pass. Returns the first clash found, looking
// in the order parents, spouses, sponsors 1 to 5; nullopt when there is none.
std::optional<PinClash> findPinClash(const Database &files, const QString &clientsSchema,
                                     qint64 clientId, const QList<PinHolder> &holders,
                                     const QList<PinHolder> &housemates = {});

} // namespace ketora
