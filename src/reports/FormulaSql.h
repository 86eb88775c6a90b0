#pragma once

#include "reports/Formula.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace ketora {

// A condition for a WHERE clause: SQL text with a "?" for every value, and the values to bind
// in order. No value of the formula is ever part of the text.
struct SqlCondition {
    QString sql;
    QVariantList parameters;
};

// The SQL expression that stands for a field or formula field of the formula; throws
// FormulaError at the node's position for a field the report does not read.
using SqlFieldResolver = std::function<QString(const FormulaNode &field)>;

// Turns a formula into a condition, as the report engine reads it:
// - a yes/no field compared with true or false is true for any value other than 0 and false
//   for 0 and empty, the way stored yes/no values are read everywhere;
// - a field compared with a Date is compared by its date alone, so a stored date and time on
//   the last day of a range is inside it;
// - "X in A to B" includes both ends;
// - alternatives that compare one field with several values become one IN list, and long
//   chains of "and"/"or" are nested in balanced halves, so a selection that names a thousand
//   children stays within the store's limits.
// Throws FormulaError for a formula that is not a condition or that compares values that
// cannot be compared (a date with a text, a yes/no with "<").
SqlCondition formulaToSql(const FormulaNode &root, const SqlFieldResolver &resolveField);

} // namespace ketora
