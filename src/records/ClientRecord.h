#pragma once

#include "base/Money.h"
#include "base/Refusal.h"
#include "records/PinCheck.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ketora {

struct ChildDetails;

// One adult of a family as the client window shows it.
struct FamilyAdult {
    QString lastName;
    QString firstName;
    QString caseNumber;
    qint64 pin = noPin;
    bool payor = false;
    QString birthday;   // kept as stored; the sponsors window edits it
};

// A client family: `Parents Information`. The "parent" is the primary adult (the mother
// fields), the "spouse" the second adult (the father fields).
struct ClientRecord {
    qint64 clientId = 0;   // 0 for a family not stored yet
    QDate startDate;
    FamilyAdult parent;
    FamilyAdult spouse;
    bool cashOnly = false;
    bool lockout = false;
    int numberOfChildren = 0;
    bool deactivated = false;
};

// A child as the client window lists it.
struct FamilyChildEntry {
    qint64 childId = 0;
    QString lastName;
    QString firstName;
    QDate birthday;
    QString photo;
    std::optional<int> childOrder;

    // "Last,First" padded with blanks and cut to 35 characters, then the birthday
    // "mm/dd/yyyy", for a list in a fixed-pitch font.
    QString text() const;
    static QString text(const QString &lastName, const QString &firstName, QDate birthday);
};

// The registration fee a new family is charged, posted as a "D" row of this year's ledger.
struct RegistrationFee {
    Money amount;          // nothing is posted unless above 0
    qint64 account = 0;    // the ledger row's AcctCode
};

// Reads and stores client families. Store failures throw StoreError.
class ClientRecords {
public:
    enum class Listing {
        Active,   // the children with `Delete` False
        Waiting,  // the children on the waiting list (`ChildOrder` 32000 or more)
    };

    explicit ClientRecords(DataFolder folder) : m_folder(std::move(folder)) {}

    // nullopt when there is no such family.
    std::optional<ClientRecord> read(qint64 clientId) const;
    // The family's children of the listing, in `ChildOrder` order.
    QList<FamilyChildEntry> children(qint64 clientId, Listing listing = Listing::Active) const;
    // The preferences' default registration: "Amount $" (`RegAmt`, 0 unless set above 0) and
    // "Account #" (`ReceiptsCopies`).
    RegistrationFee defaultRegistration() const;

    struct SaveResult {
        qint64 clientId = 0;
        std::optional<PinClash> clash;   // set when nothing was stored; holder 0 parent, 1 spouse
    };
    // Stores the family: adds it when `record.clientId` is 0, else changes its start date,
    // names, case numbers, PINs (noPin removes one), payors, cash-only and lockout flags. In
    // the same write transaction the two PINs are checked against every PIN of every family
    // (and the family's own sponsors), and a new family's registration fee above 0 is posted
    // to this year's ledger (created first when missing), so the family and its fee are
    // stored together or not at all. Throws Refusal (missingParentNamesMessage(), naming the
    // empty one of `Mother Last Name` and `Mother First Name`) when either parent name is
    // empty, or naming the field of a text longer than it holds, before anything is written.
    SaveResult save(const ClientRecord &record, const RegistrationFee &fee, QDate today);
    struct NewFamily {
        qint64 clientId = 0;
        QList<qint64> childIds;          // in the order given
        std::optional<PinClash> clash;   // set when nothing was stored
    };
    // Adds a new family (`record.clientId` 0) with its children, in the order given, and its
    // registration fee, all in one write transaction: the family as save() adds it, each child
    // as ChildRecords::save adds one to it. A refusal (a missing name, a text longer than its
    // field: before anything is written), a PIN clash or a store failure leaves nothing stored.
    NewFamily addWithChildren(const ClientRecord &record, const RegistrationFee &fee,
                              const QList<ChildDetails> &children, QDate today);
    // The clash the family's two PINs would meet were it stored now, so the window can say so
    // as soon as a PIN is typed; save() looks again inside its transaction, which decides.
    std::optional<PinClash> pinClash(const ClientRecord &record) const;

    // What closing the client window does to a family: deactivates it when it has children
    // and none of them is active (all deactivated or waiting). Returns whether it did.
    bool deactivateIfNoActiveChild(qint64 clientId);

    static QString missingParentNamesMessage();
    static QString registrationFeeText() { return QStringLiteral("Registration Fee"); }

private:
    DataFolder m_folder;
};

} // namespace ketora
