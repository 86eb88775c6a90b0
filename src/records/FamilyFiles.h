#pragma once

#include "store/Database.h"
#include "store/DataFolder.h"

#include <QString>

namespace ketora {

// The files a family's records live in, opened on one connection so that one write
// transaction covers the family, its children and whatever follows from them. Each file is
// reached under its alias: clients."Parents Information", children."Children Information".
namespace familyfile {
inline const QString clients = QStringLiteral("clients");     // Clients.MDB
inline const QString children = QStringLiteral("children");   // Children.MDB
inline const QString priority = QStringLiteral("priority");   // Priority.mdb
inline const QString ledger = QStringLiteral("ledger");       // this year's Ledger<yy>.MDB
} // namespace familyfile

struct FamilyFileSet {
    bool children = true;
    bool priority = false;
    QString ledgerFile;   // a year ledger to attach as "ledger"; empty for none
};

// Clients.MDB with the files of `set` attached under the aliases above.
Database openFamilyFiles(const DataFolder &folder, const FamilyFileSet &set = {});

// The number of the family's active children (`Delete` False), stored into its
// `Number of Children` and returned. Every change of a family's active children calls this
// inside the transaction that makes the change (a child added, sent to the waiting list,
// deactivated or brought back), so the count that late fees per child multiply by is never
// one that was added to or taken from by hand. `files` comes from openFamilyFiles with the
// children's file attached. Throws StoreError.
int recountActiveChildren(Database &files, qint64 clientId);

// Throws StoreError (no current record) unless the family exists.
void requireFamily(const Database &files, qint64 clientId);

// Throws Refusal (a warning naming the field: "ChildLastName holds at most 50 characters.")
// when a text of `values` is longer than its field of `table` in `fileName` holds, so that a
// save is refused before anything is written rather than by the store part way.
void refuseTooLongTexts(const QString &fileName, const QString &table, const FieldValues &values);

} // namespace ketora
