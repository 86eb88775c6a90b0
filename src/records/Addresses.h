#pragma once

#include "store/DataFolder.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ketora {

// A family's home and work addresses, phones and e-mail addresses: the fields `AddressInfo`
// (the custodial household) and `MoreAddressInfo` (the other household) hold after their
// `ClientID`, in their order (`ParentAddress` .. `SpouseEmail`). Phones are kept as the digits
// typed.
struct AddressRecord {
    static constexpr int fieldCount = 24;
    std::array<QString, fieldCount> fields;

    bool isEmpty() const;
};

enum class Household { Custodial, Noncustodial };

// Reads and stores addresses. A folder of an older version gets what it lacks on first use:
// the `MoreAddressInfo` table, and the e-mail fields of a short table. Store failures throw
// StoreError.
class AddressBook {
public:
    explicit AddressBook(DataFolder folder) : m_folder(std::move(folder)) {}

    static QString tableName(Household household);
    // The field at place `index` of AddressRecord::fields, and its size.
    static QString fieldName(int index);
    static int fieldSize(int index);
    // The places that hold phone numbers: home, the parent's work, cell and pager, the
    // spouse's work, cell and pager.
    static const QList<int> &phoneFields();

    // The household's address; nullopt when the family has none yet.
    std::optional<AddressRecord> read(qint64 clientId, Household household) const;
    // Changes the family's row of the household, or adds one; a record with every field empty
    // adds no row. Phone fields keep their digits only. Text longer than its field is refused
    // by the store.
    void save(qint64 clientId, Household household, const AddressRecord &record);

private:
    DataFolder m_folder;
};

} // namespace ketora
