/*
 * Evaluates a parsed formula over one row by walking the tree recursively in Evaluator, which asks
 * the FieldValueLookup for each field's stored QVariant. A field's value is tagged Stored, Number
 * for a Money, or Null when empty, and is converted by as() only when a comparison, sum or
 * condition needs a type. commonType picks that type from the first side that already has one; if
 * neither side does, it picks Number when both stored values are numeric and Text otherwise. A
 * comparison whose sides cannot both be converted is false rather than an error. evaluateFormula
 * and formulaHolds each build an Evaluator for one call, holding only a reference to the lookup.
 */
#include "reports/FormulaEval.h"

#include "reports/ReportError.h"
#include "base/Money.h"
#include "store/StoredValue.h"

#include <QDate>

#include <stdexcept>

namespace ketora {

namespace {

// A field's value stays as stored until a comparison or a sum says what it is read as.
struct Value {
    // Stored is a field's raw QVariant not yet read as any type; Null is an empty value whose data
    // is an invalid QVariant.
    enum class Type { Null, Stored, Number, Text, Boolean, Date };
    Type type = Type::Null;
    QVariant data;
};

// Decides whether two stored values are compared as numbers when neither side fixes the type:
// Money, every integer type, double and bool count; a string counts as text even if it holds
// digits.
bool isNumeric(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Money>())
        return true;
    switch (stored.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Returns the value read as the wanted type, or a Null Value when it cannot be read so; callers
// test the result's type to see whether the conversion worked.
Value as(const Value &value, Value::Type type)
{
    // A Null stays Null for every type except Boolean, where it becomes false, so an empty yes/no
    // field reads as false in a condition.
    if (value.type == type || value.type == Value::Type::Null)
        return value.type == Value::Type::Null && type == Value::Type::Boolean
            ? Value{Value::Type::Boolean, false}
            : value;
    const QVariant &data = value.data;
    switch (type) {
    case Value::Type::Number:
        // true becomes 10000 ten-thousandths, that is 1, and false becomes 0, so true + 1 gives 2.
        if (value.type == Value::Type::Boolean)
            return {type, QVariant::fromValue(Money::fromTenThousandths(data.toBool() ? 10000 : 0))};
        // Text and date literals are never read as numbers; the Null result makes the comparison
        // or sum see an empty operand.
        if (value.type == Value::Type::Text || value.type == Value::Type::Date)
            return {};
        // Only a Stored value reaches this line, since Number and Null returned at the top; an
        // empty stored value stays Null.
        return stored::isNull(data) ? Value{} : Value{type, QVariant::fromValue(stored::toMoney(data))};
    case Value::Type::Boolean:
        // A number holds when it is non-zero and a text when it is non-empty; stored values and
        // dates go to stored::toBool.
        if (value.type == Value::Type::Number)
            return {type, !data.value<Money>().isZero()};
        if (value.type == Value::Type::Text)
            return {type, !data.toString().isEmpty()};
        return {type, stored::toBool(data)};
    case Value::Type::Date: {
        // Only a field's stored value is read as a date, so a date literal compared with a number
        // or text literal gives Null and the comparison does not hold; a stored value that gives
        // no valid date is Null too.
        if (value.type != Value::Type::Stored)
            return {};
        const QDate date = stored::toDate(data);
        return date.isValid() ? Value{type, date} : Value{};
    }
    case Value::Type::Text:
        // A Money is written as its plain text, so with 'P' = 12 the common type is Text and 12 is
        // compared as its text.
        if (value.type == Value::Type::Number)
            return {type, data.value<Money>().toPlainText()};
        return stored::isNull(data) ? Value{} : Value{type, stored::toText(data)};
    default:
        return value;
    }
}

// The type both sides of a comparison are read as.
Value::Type commonType(const Value &left, const Value &right)
{
    // The first side that is a literal or a computed value decides the type, the left one first:
    // in {F} = 12 the field F is read as a Number.
    for (const Value *side : {&left, &right}) {
        if (side->type != Value::Type::Stored && side->type != Value::Type::Null)
            return side->type;
    }
    // With two untyped sides, both must be numeric (or empty) to compare as numbers; two empty
    // sides give Number, and then as() leaves both Null so order() reports no order.
    const bool numbers = (left.type == Value::Type::Null || isNumeric(left.data))
        && (right.type == Value::Type::Null || isNumeric(right.data));
    return numbers ? Value::Type::Number : Value::Type::Text;
}

// Both sides must already have the same type; returns a negative, zero or positive result, with
// false before true and texts compared case-sensitively.
int compareSameType(const Value &left, const Value &right)
{
    switch (left.type) {
    case Value::Type::Number: {
        const Money a = left.data.value<Money>();
        const Money b = right.data.value<Money>();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    case Value::Type::Date: {
        const QDate a = left.data.toDate();
        const QDate b = right.data.toDate();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    case Value::Type::Boolean:
        return int(left.data.toBool()) - int(right.data.toBool());
    default:
        return QString::compare(left.data.toString(), right.data.toString());
    }
}

class Evaluator {
public:
    explicit Evaluator(const FieldValueLookup &lookup) : m_lookup(lookup) {}

    // Literals carry their node's value unchanged; every other node is computed from its children
    // on each call, with no caching.
    Value evaluate(const FormulaNode &node)
    {
        using Kind = FormulaNode::Kind;
        switch (node.kind) {
        case Kind::Number: return {Value::Type::Number, node.value};
        case Kind::Text: return {Value::Type::Text, node.value};
        case Kind::Boolean: return {Value::Type::Boolean, node.value};
        case Kind::Date: return {Value::Type::Date, node.value};
        case Kind::Field:
        case Kind::FormulaField: {
            // The lookup may throw FormulaError for a field the row lacks; that error passes out
            // of evaluate unchanged.
            const QVariant stored = m_lookup(node);
            if (stored::isNull(stored))
                return {};
            // A stored Money is a number already and needs no reading by the comparison.
            if (stored.metaType() == QMetaType::fromType<Money>())
                return {Value::Type::Number, stored};
            return {Value::Type::Stored, stored};
        }
        // True only when the child evaluates to Null, so a field holding an empty text that the
        // lookup reports as valid is not null here.
        case Kind::IsNull: return {Value::Type::Boolean, evaluate(node.children[0]).type == Value::Type::Null};
        case Kind::Not: return {Value::Type::Boolean, !holds(node.children[0])};
        // And and Or stop at the first child that decides the result, so later children are not
        // evaluated and their lookups do not run.
        case Kind::And:
            for (const FormulaNode &child : node.children) {
                if (!holds(child))
                    return {Value::Type::Boolean, false};
            }
            return {Value::Type::Boolean, true};
        case Kind::Or:
            for (const FormulaNode &child : node.children) {
                if (holds(child))
                    return {Value::Type::Boolean, true};
            }
            return {Value::Type::Boolean, false};
        case Kind::Compare: return {Value::Type::Boolean, compare(node)};
        case Kind::InRange: return {Value::Type::Boolean, inRange(node)};
        case Kind::Negate:
        case Kind::Add:
        case Kind::Subtract:
            return {Value::Type::Number, QVariant::fromValue(arithmetic(node))};
        case Kind::If:
            // Only the chosen branch is evaluated; the result has that branch's type.
            return evaluate(node.children[holds(node.children[0]) ? 1 : 2]);
        }
        return {};
    }

    bool holds(const FormulaNode &node)
    {
        // An empty result is false, a stored value goes through stored::toBool, a number holds
        // when non-zero and a text when non-empty.
        return as(evaluate(node), Value::Type::Boolean).data.toBool();
    }

private:
    // Empty amounts count as nothing in a sum.
    Money amount(const FormulaNode &node)
    {
        // The operand is read as a Number; a Null result counts as Money(), so {A} + {B} with B
        // empty gives A.
        const Value value = as(evaluate(node), Value::Type::Number);
        if (value.type == Value::Type::Null)
            return Money();
        if (value.type != Value::Type::Number)
            throw FormulaError(node.position, QStringLiteral("only numbers can be added or subtracted."));
        return value.data.value<Money>();
    }

    Money arithmetic(const FormulaNode &node)
    {
        // A std::overflow_error raised while computing this node becomes a FormulaError at its
        // position; a nested sum's overflow is already a FormulaError and passes through.
        try {
            if (node.kind == FormulaNode::Kind::Negate)
                return -amount(node.children[0]);
            const Money left = amount(node.children[0]);
            const Money right = amount(node.children[1]);
            return node.kind == FormulaNode::Kind::Add ? left + right : left - right;
        } catch (const std::overflow_error &) {
            throw FormulaError(node.position, QStringLiteral("the result is too large."));
        }
    }

    // Both sides are read as the common type; when either cannot be, as with an empty field, there
    // is no order, so every operator, <> included, fails: {F} <> 5 with F empty is false.
    static std::optional<int> order(const Value &leftValue, const Value &rightValue)
    {
        const Value::Type type = commonType(leftValue, rightValue);
        const Value left = as(leftValue, type);
        const Value right = as(rightValue, type);
        if (left.type != type || right.type != type)
            return std::nullopt;
        return compareSameType(left, right);
    }

    bool compare(const FormulaNode &node)
    {
        using Op = FormulaNode::Op;
        const std::optional<int> result = order(evaluate(node.children[0]), evaluate(node.children[1]));
        if (!result)
            return false;
        switch (node.op) {
        case Op::Equal: return *result == 0;
        case Op::NotEqual: return *result != 0;
        case Op::Less: return *result < 0;
        case Op::Greater: return *result > 0;
        case Op::LessOrEqual: return *result <= 0;
        case Op::GreaterOrEqual: return *result >= 0;
        }
        return false;
    }

    // The subject is evaluated once, and each bound picks its own common type with it. With Age
    // stored as 15, {Age} in 10 to 20 gives orders 1 and -1, so it holds; both ends are included
    // because the tests are >= 0 and <= 0.
    bool inRange(const FormulaNode &node)
    {
        const Value subject = evaluate(node.children[0]);
        const std::optional<int> low = order(subject, evaluate(node.children[1]));
        const std::optional<int> high = order(subject, evaluate(node.children[2]));
        return low && high && *low >= 0 && *high <= 0;
    }

    // Only a reference is kept, so the lookup must outlive the Evaluator; both entry points create
    // one for a single call.
    const FieldValueLookup &m_lookup;
};

} // namespace

QVariant evaluateFormula(const FormulaNode &node, const FieldValueLookup &lookup)
{
    // A Stored result, such as a formula that is only a field, is returned as the lookup gave it;
    // a Null result is an invalid QVariant.
    return Evaluator(lookup).evaluate(node).data;
}

bool formulaHolds(const FormulaNode &node, const FieldValueLookup &lookup)
{
    return Evaluator(lookup).holds(node);
}

} // namespace ketora
