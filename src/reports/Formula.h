#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace ketora {

// One node of a parsed formula. Formulas are written the way the report requests of the
// program write them:
//   {Table.Field} or {Field}        a field of the report's data; "_" and " " in a table name
//                                   are the same table ({Parents_Information.ClientID})
//   {@Name}                         a formula field the layout defines
//   12, 12.50, 'P', "P", true, false, Date(2024,03,07)
//   = <> < > <= >=, X in A to B (both ends included), and, or, not, + -, ( )
//   if C then A else B, IsNull({Field})
// Keywords are read without regard to case.
struct FormulaNode {
    enum class Kind {
        Number,       // value: Money (at most four decimals)
        Text,         // value: QString
        Boolean,      // value: bool
        Date,         // value: QDate
        Field,        // table (may be empty) and field
        FormulaField, // field: the name after "@"
        Not,          // children: the operand
        Negate,       // children: the operand
        And,          // children: two or more operands
        Or,           // children: two or more operands
        Compare,      // op; children: left, right
        InRange,      // children: value, low, high
        Add,          // children: left, right
        Subtract,     // children: left, right
        If,           // children: condition, then, else
        IsNull,       // children: the field; true when it is empty
    };
    enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

    Kind kind = Kind::Boolean;
    Op op = Op::Equal;
    int position = 0; // 0-based index of the node's first character in the formula text
    QVariant value;
    QString table;
    QString field;
    std::vector<FormulaNode> children;
};

// Parses a formula into its tree. Throws FormulaError naming the position of the first fault:
// an unknown word, a missing operand or bracket, an unclosed text or field, a date that is not
// on the calendar, a number with more than four decimals, brackets nested deeper than
// maxFormulaDepth, or anything after a complete formula. Never reads outside the text.
FormulaNode parseFormula(const QString &text);

inline constexpr int maxFormulaDepth = 100;

// The fields a formula names, in the order they first appear (Field nodes only).
std::vector<const FormulaNode *> formulaFields(const FormulaNode &root);

} // namespace ketora
