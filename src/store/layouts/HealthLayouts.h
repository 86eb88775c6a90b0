#pragma once

#include "store/TableLayout.h"

#include <QString>

namespace ketora::layouts {

// The health tables stand once in Children.MDB, owned by `ChildID`, and once in Employee.MDB,
// owned by `EmployeeID`; both files declare them through these builders so the two copies
// cannot drift apart. `ownerField` is the owner's field name, always at position 0 where the
// table has positions, and the name of the owner index where the table has one.

// "Shot<vaccine>Booster<dose>": dose 1..5 of vaccine 1..10, the names shared by
// `Immunizations`, `SetupAges` and the notices' work table.
QString shotFieldName(int vaccine, int dose);

TableLayout medicalInfoLayout(const QString &ownerField);
TableLayout emergencyInfoLayout(const QString &ownerField);
TableLayout immunizationsLayout(const QString &ownerField);
TableLayout medicalHistoryLayout(const QString &ownerField);
TableLayout healthHistoryLayout(const QString &ownerField);
TableLayout checkListLayout(const QString &ownerField);
TableLayout incidentLayout(const QString &ownerField);

// Single-row name lists, the same in both files.
TableLayout boosterNamesLayout();
TableLayout medicalNamesLayout();
TableLayout healthNamesLayout();
TableLayout checkListNamesLayout();

} // namespace ketora::layouts
