#pragma once

#include "reports/Formula.h"

#include <QVariant>

#include <functional>

namespace ketora {

// The stored value of a field (or formula field) of the formula for the row being evaluated;
// an invalid QVariant when empty. Throws FormulaError for a field the row does not have.
using FieldValueLookup = std::function<QVariant(const FormulaNode &field)>;

// Evaluates a formula over one row of a report, the way the selection would in the store:
// empty amounts count as 0 in sums, an empty yes/no as false, and a comparison with an empty
// value does not hold. Numbers are Money, so sums are exact. Returns a Money, QString, bool or
// QDate, or an invalid QVariant for an empty result.
QVariant evaluateFormula(const FormulaNode &node, const FieldValueLookup &lookup);

// Whether a condition holds for the row: true for true, a non-zero number or a non-empty text.
bool formulaHolds(const FormulaNode &node, const FieldValueLookup &lookup);

} // namespace ketora
