#pragma once

#include "store/DataFolder.h"

#include <QList>
#include <QString>

namespace ketora {

// Families and children found by name, active or not, for a script that knows a name and
// needs the number. A name matches when it holds the text typed, without regard to case,
// in "Last, First" or in either part; the text is only ever compared, never made into SQL,
// so quotes, "%" or SQL in it are just letters. Both lists are in number order.

struct FoundFamily {
    qint64 clientId = 0;
    QString lastName;   // the parent's
    QString firstName;
    QString spouseLastName;
    QString spouseFirstName;
    bool active = true; // its Delete flag is not set
};

struct FoundChild {
    qint64 childId = 0;
    qint64 clientId = 0; // 0 when the child has no family
    QString lastName;
    QString firstName;
    bool active = true;  // neither the child nor its family is deactivated
};

// The families whose parent's or spouse's name holds `text`. Throws StoreError.
QList<FoundFamily> findFamilies(const DataFolder &folder, const QString &text);
// The children whose name holds `text`. Throws StoreError.
QList<FoundChild> findChildren(const DataFolder &folder, const QString &text);

} // namespace ketora
