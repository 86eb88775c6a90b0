/*
 * Turns a formula tree into an SQL condition with "?" placeholders. SqlWriter walks the tree:
 * value() returns each node's SQL together with a SqlType telling whether it is a resolved field,
 * a literal of known type or already a condition, and condition() turns that into a truth
 * expression. Number, text and date literals are appended to parameters as they are written, so
 * the placeholders must appear in the text in the order they were bound; the IN lists built by
 * junction are bound last and placed last for that reason. Field SQL comes from the resolver,
 * which may throw FormulaError.
 */
#include "reports/FormulaSql.h"

#include "reports/ReportError.h"
#include "base/Money.h"

#include <QDate>

#include <algorithm>
#include <map>

namespace ketora {

namespace {

// Field is a resolved expression whose type only the store knows; Condition is already a truth
// expression; the others are literals of that type.
enum class SqlType { Field, Number, Text, Boolean, Date, Condition };

struct SqlPart {
    QString sql;
    SqlType type = SqlType::Field;
};

// A whole amount is bound as an integer and any other amount as a double: 12.0000 (120000
// ten-thousandths) binds as 12, and 12.5 binds as 12.5.
QVariant numberParameter(Money amount)
{
    if (amount.tenThousandths() % 10000 == 0)
        return QVariant(amount.tenThousandths() / 10000);
    return amount.toDouble();
}

class SqlWriter {
public:
    explicit SqlWriter(const SqlFieldResolver &resolve) : m_resolve(resolve) {}

    // Filled as parts are written, in the order of the "?" marks; formulaToSql reads it once
    // condition() has finished.
    QVariantList parameters;

    // Fields become truth tests with NULL as false, and true or false becomes (1 <> 0) or (0 <>
    // 0); a number, text or date at this place is refused.
    QString condition(const FormulaNode &node)
    {
        const SqlPart part = value(node);
        switch (part.type) {
        case SqlType::Condition:
            return part.sql;
        case SqlType::Field:
            return truth(part.sql);
        case SqlType::Boolean:
            return QStringLiteral("(%1 <> 0)").arg(part.sql);
        default:
            throw FormulaError(node.position, QStringLiteral("this part is a value, not a condition."));
        }
    }

private:
    // An empty field counts as 0, so a NULL yes/no value is false rather than unknown.
    static QString truth(const QString &sql) { return QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(sql); }

    // Every bound value is one "?", so callers must place the returned marks in the text in the
    // order they called bind.
    QString bind(const QVariant &value)
    {
        parameters.append(value);
        return QStringLiteral("?");
    }

    SqlPart value(const FormulaNode &node)
    {
        using Kind = FormulaNode::Kind;
        switch (node.kind) {
        case Kind::Number:
            return {bind(numberParameter(node.value.value<Money>())), SqlType::Number};
        case Kind::Text:
            return {bind(node.value.toString()), SqlType::Text};
        case Kind::Boolean:
            // true and false are written into the text as 1 and 0 and bind nothing.
            return {node.value.toBool() ? QStringLiteral("1") : QStringLiteral("0"), SqlType::Boolean};
        case Kind::Date:
            // Dates are bound as yyyy-MM-dd text, which is what comparable() matches against the
            // first ten characters of a field.
            return {bind(node.value.toDate().toString(QStringLiteral("yyyy-MM-dd"))), SqlType::Date};
        case Kind::Field:
        case Kind::FormulaField:
            return {m_resolve(node), SqlType::Field};
        case Kind::IsNull:
            // The child is resolved directly, without value(), so it binds nothing.
            return {QStringLiteral("(%1 IS NULL)").arg(m_resolve(node.children[0])), SqlType::Condition};
        case Kind::Not:
            return {QStringLiteral("(NOT %1)").arg(condition(node.children[0])), SqlType::Condition};
        case Kind::And:
        case Kind::Or:
            return {junction(node), SqlType::Condition};
        case Kind::Compare:
            return {compare(node), SqlType::Condition};
        case Kind::InRange:
            return {range(node), SqlType::Condition};
        case Kind::Negate:
            return {QStringLiteral("(-%1)").arg(number(node.children[0])), SqlType::Number};
        case Kind::Add:
        case Kind::Subtract:
            return {QStringLiteral("(%1 %2 %3)")
                        .arg(number(node.children[0]),
                             node.kind == Kind::Add ? QStringLiteral("+") : QStringLiteral("-"),
                             number(node.children[1])),
                    SqlType::Number};
        case Kind::If: {
            // The test and both branches are written in the order they appear in the CASE text,
            // which keeps their parameters in order.
            const QString test = condition(node.children[0]);
            const SqlPart then = value(node.children[1]);
            const SqlPart otherwise = value(node.children[2]);
            return {QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(test, then.sql, otherwise.sql),
                    then.type == otherwise.type ? then.type : SqlType::Field};
        }
        }
        // Reached only for a kind the switch does not list.
        throw FormulaError(node.position, QStringLiteral("this part cannot be used in a selection."));
    }

    QString number(const FormulaNode &node)
    {
        const SqlPart part = value(node);
        // A field is accepted because its type is unknown; texts, dates, true or false and
        // conditions are refused, so {A} + 'x' throws.
        if (part.type != SqlType::Number && part.type != SqlType::Field)
            throw FormulaError(node.position, QStringLiteral("only numbers can be added or subtracted."));
        return part.sql;
    }

    // The sides of a comparison or range made comparable: yes/no values as 1 or 0, dates by
    // their day.
    QStringList comparable(const FormulaNode &node, const std::vector<SqlPart> &parts)
    {
        const auto has = [&parts](SqlType type) {
            return std::any_of(parts.cbegin(), parts.cend(), [type](const SqlPart &p) { return p.type == type; });
        };
        const bool dates = has(SqlType::Date);
        const bool booleans = has(SqlType::Boolean);
        // A date may meet only dates and fields, and true or false only yes/no fields and
        // conditions; any other mix is refused before any SQL is written.
        if (dates && (has(SqlType::Number) || has(SqlType::Text) || booleans))
            throw FormulaError(node.position, QStringLiteral("a date can only be compared with a date."));
        if (booleans && (has(SqlType::Number) || has(SqlType::Text)))
            throw FormulaError(node.position, QStringLiteral("true or false can only be compared with a yes/no field."));
        QStringList sides;
        for (const SqlPart &part : parts) {
            // A field compared with a date keeps its first ten characters, so a stored date with a
            // time is compared by its day alone.
            if (dates && part.type != SqlType::Date)
                sides.append(QStringLiteral("substr(%1, 1, 10)").arg(part.sql));
            else if (booleans && part.type != SqlType::Boolean)
                sides.append(QStringLiteral("(CASE WHEN COALESCE(%1, 0) <> 0 THEN 1 ELSE 0 END)").arg(part.sql));
            else
                sides.append(part.sql);
        }
        return sides;
    }

    QString compare(const FormulaNode &node)
    {
        using Op = FormulaNode::Op;
        // A braced list is evaluated left to right, so the left side's parameters are bound before
        // the right side's.
        const std::vector<SqlPart> parts = {value(node.children[0]), value(node.children[1])};
        const bool booleans = parts[0].type == SqlType::Boolean || parts[1].type == SqlType::Boolean;
        // Only = and <> apply to true or false; < and the like are refused.
        if (booleans && node.op != Op::Equal && node.op != Op::NotEqual)
            throw FormulaError(node.position, QStringLiteral("true and false can only be compared with = or <>."));
        const QStringList sides = comparable(node, parts);
        static const std::map<Op, const char *> symbols = {
            {Op::Equal, "="}, {Op::NotEqual, "<>"}, {Op::Less, "<"}, {Op::Greater, ">"},
            {Op::LessOrEqual, "<="}, {Op::GreaterOrEqual, ">="},
        };
        // The map holds every Op, so at() finds each one the parser gives.
        return QStringLiteral("(%1 %2 %3)").arg(sides[0], QLatin1String(symbols.at(node.op)), sides[1]);
    }

    QString range(const FormulaNode &node)
    {
        std::vector<SqlPart> parts;
        for (const FormulaNode &child : node.children)
            parts.push_back(value(child));
        // True or false is refused here, so comparable() meets only numbers, texts, dates, fields
        // and conditions in a range.
        if (std::any_of(parts.cbegin(), parts.cend(), [](const SqlPart &p) { return p.type == SqlType::Boolean; }))
            throw FormulaError(node.position, QStringLiteral("a range needs numbers, texts or dates, not true or false."));
        const QStringList sides = comparable(node, parts);
        // BETWEEN includes both ends, as X in A to B does.
        return QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(sides[0], sides[1], sides[2]);
    }

    // "{T.F}=1 or {T.F}=2 or ..." becomes "T.F IN (?, ?)"; the remaining terms are joined in
    // balanced halves, since the store refuses a condition nested a thousand levels deep.
    QString junction(const FormulaNode &node)
    {
        const bool isOr = node.kind == FormulaNode::Kind::Or;
        QStringList terms;
        QStringList inFields;
        QList<QVariantList> inValues;
        for (const FormulaNode &child : node.children) {
            // Only in an or are "{Field} = literal" children gathered, per resolved field SQL, and
            // not bound yet: {T.F}=1 or {T.F}=2 or {G}>3, with the resolver giving T.F and G,
            // becomes ((G > ?) OR (T.F IN (?, ?))) with parameters 3, 1, 2.
            if (isOr && isFieldEqualsValue(child)) {
                const QString field = m_resolve(child.children[0]);
                const FormulaNode &literal = child.children[1];
                // A number literal is bound the same way numberParameter binds it elsewhere, and a
                // text as its QString.
                const QVariant bound = literal.kind == FormulaNode::Kind::Number
                    ? numberParameter(literal.value.value<Money>())
                    : literal.value;
                // Fields are grouped by the exact SQL text the resolver returns, so two spellings
                // that resolve alike share one list.
                const qsizetype at = inFields.indexOf(field);
                if (at >= 0) {
                    inValues[at].append(bound);
                } else {
                    inFields.append(field);
                    inValues.append(QVariantList{bound});
                }
                continue;
            }
            // Every other child is written now, binding its parameters before any IN list value.
            terms.append(condition(child));
        }
        return balanced(terms, inFields, inValues, isOr ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    }

    static bool isFieldEqualsValue(const FormulaNode &node)
    {
        // Only a Field on the left and a number or text literal on the right qualify; a date
        // literal, a formula field or a literal on the left is written as an ordinary term.
        if (node.kind != FormulaNode::Kind::Compare || node.op != FormulaNode::Op::Equal)
            return false;
        const FormulaNode &left = node.children[0];
        const FormulaNode &right = node.children[1];
        return left.kind == FormulaNode::Kind::Field
            && (right.kind == FormulaNode::Kind::Number || right.kind == FormulaNode::Kind::Text);
    }

    // The parameters of the ordinary terms were bound while they were written; the IN lists'
    // values are bound after them, so the IN lists go last in the text.
    QString balanced(const QStringList &terms, const QStringList &inFields,
                     const QList<QVariantList> &inValues, const QString &joiner)
    {
        // The ordinary terms come first in the text, matching the order in which their parameters
        // were bound; each IN list's values are bound here in the order its marks are written.
        QStringList all = terms;
        for (qsizetype i = 0; i < inFields.size(); ++i) {
            QStringList marks;
            for (const QVariant &value : inValues[i]) {
                parameters.append(value);
                marks.append(QStringLiteral("?"));
            }
            all.append(QStringLiteral("(%1 IN (%2))").arg(inFields[i], marks.join(QStringLiteral(", "))));
        }
        return join(all, 0, all.size(), joiner);
    }

    // Joins the terms between from and to by halving, so nesting grows with the logarithm of the
    // count: five terms give ((t0 OR t1) OR (t2 OR (t3 OR t4))). One term is returned without
    // brackets.
    static QString join(const QStringList &terms, qsizetype from, qsizetype to, const QString &joiner)
    {
        if (to - from == 1)
            return terms[from];
        const qsizetype middle = from + (to - from) / 2;
        return QStringLiteral("(%1%2%3)").arg(join(terms, from, middle, joiner), joiner, join(terms, middle, to, joiner));
    }

    // Only a reference is kept; the resolver must outlive the writer, as it does in formulaToSql.
    const SqlFieldResolver &m_resolve;
};

} // namespace

SqlCondition formulaToSql(const FormulaNode &root, const SqlFieldResolver &resolveField)
{
    SqlWriter writer(resolveField);
    SqlCondition result;
    // The root goes through condition(), so a formula whose top is a plain value such as a number
    // or text is refused.
    result.sql = writer.condition(root);
    result.parameters = writer.parameters;
    return result;
}

} // namespace ketora
