#pragma once

#include "base/Refusal.h"
#include "records/PinCheck.h"
#include "store/DataFolder.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ketora {

// One person who may pick the children up: a parent or an alternate sponsor.
struct SponsorPerson {
    QString lastName;
    QString firstName;
    QString birthday;             // text: "mm/dd/yyyy" from the window, at most 11 characters
    qint64 pin = noPin;
    std::optional<bool> female;   // unset: no gender chosen
    int relationship = -1;        // sponsors only: a place in relationships(), -1 for none
    QString photo;

    bool named() const { return !lastName.trimmed().isEmpty() || !firstName.trimmed().isEmpty(); }
};

// The people of a family the sponsors window keeps: the two parents (from
// `Parents Information`) and the five alternate sponsors (the family's `Sponsors` row).
struct SponsorsRecord {
    enum Person { Parent = 0, Spouse = 1, FirstSponsor = 2 };
    static constexpr int personCount = 7;

    qint64 clientId = 0;
    std::array<SponsorPerson, personCount> people;   // Parent, Spouse, sponsors 1 .. 5
    bool hasSponsorsRow = false;
};

// Reads and stores the sponsors window's people. Store failures throw StoreError.
class Sponsors {
public:
    explicit Sponsors(DataFolder folder) : m_folder(std::move(folder)) {}

    // "Grandmother", "Grandfather", "Sister", "Brother", "Aunt", "Uncle", "Neighbor",
    // "Friend": a sponsor's stored relationship is its place in this list.
    static QStringList relationships();
    // "Client", "Spouse", "Alt1" .. "Alt5", the family's number and ".bmp".
    static QString pictureName(int person, qint64 clientId);
    // The field that holds the person's picture.
    static QString photoField(int person);

    // Throws StoreError (no current record) when there is no such family.
    SponsorsRecord read(qint64 clientId) const;

    // Stores both records in one write transaction: the parents' names, birthdays, PINs,
    // genders and pictures, and the sponsors' row (added when the family has none). A person
    // whose last or first name is empty loses the picture. Every PIN is checked against every
    // PIN of every family inside that transaction; on a clash nothing is stored and the clash
    // names the person (its `holder` is the Person index). Throws Refusal when either of the
    // parent's names is empty, as the family is known by them (see ClientRecords::save).
    std::optional<PinClash> save(const SponsorsRecord &record);
    // The clash the record's PINs would meet were it stored now, for telling the user as soon
    // as a PIN is typed; save() looks again inside its transaction, which decides.
    std::optional<PinClash> pinClash(const SponsorsRecord &record) const;

    // Stores one person's picture name at once, as setting a picture does (adding the
    // family's sponsors row when it has none).
    void savePhoto(qint64 clientId, int person, const QString &photo);


private:
    DataFolder m_folder;
};

} // namespace ketora
