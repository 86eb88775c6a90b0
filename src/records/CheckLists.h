#pragma once

#include "store/DataFolder.h"
#include "people/Person.h"

#include <QDate>
#include <QString>

#include <array>

namespace ketora {

// One item of a person's checklist: ticked, and the date it was done.
struct CheckListItem {
    bool done = false;
    QDate date;   // invalid: none
    friend bool operator==(const CheckListItem &, const CheckListItem &) = default;
};

inline constexpr int checkListSize = 30;
using CheckListNames = std::array<QString, checkListSize>;
using CheckListItems = std::array<CheckListItem, checkListSize>;

// The orientation checklist: thirty named items (`CheckListNames`) and one `CheckList` row per
// person, in the person's own file (Employee.MDB for employees, Children.MDB for children).
// Store failures throw StoreError.
class CheckLists {
public:
    static constexpr int maxNameLength = 35;

    CheckLists(DataFolder folder, Person person) : m_folder(std::move(folder)), m_person(person) {}

    // The item names, trimmed; an unnamed item is empty.
    CheckListNames names() const;
    void saveNames(const CheckListNames &names);

    // The person's items; all unticked when the person has no row yet.
    CheckListItems items(qint64 ownerId) const;
    // Stores the items in the person's row, adding it when missing.
    void saveItems(qint64 ownerId, const CheckListItems &items);

private:
    QString fileName() const;
    QString ownerField() const;

    DataFolder m_folder;
    Person m_person;
};

} // namespace ketora
