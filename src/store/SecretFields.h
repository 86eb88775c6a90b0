#pragma once

#include "store/TableLayout.h"

#include <QList>
#include <QString>

namespace ketora {

// A secret field of a table: every PIN and every Social Security number the data folder
// keeps. Each is marked where its table is declared (FieldDef::secret); this is the one list
// of them, for the code that keeps them out of sight (the reports refuse to select, sort or
// compute by them; a window may mask them by user mode).
struct SecretField {
    QString table;
    QString field;
    Secret kind = Secret::None;
};

// Every secret field of the table layouts, in the order the files and tables are declared.
const QList<SecretField> &secretFields();

// Whether `field` is the name of a secret field of any table, compared without regard to
// case as the store compares field names. A secret value keeps its field's name through a
// saved query or a `SELECT *`, so a name alone is enough to refuse it.
bool isSecretFieldName(const QString &field);

} // namespace ketora
