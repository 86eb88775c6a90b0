/*
 * Builds table layouts from field definitions. Helper functions make and adjust FieldDefs, and a
 * TableLayout collects fields bound to fixed positions, fields with no position, and indexes.
 * fields() merges the two field lists into the final column order, which position() searches.
 */
#include "store/TableLayout.h"

#include <utility>

namespace ketora {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::DateTime: return QStringLiteral("Date/Time");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::LongBinary: return QStringLiteral("Long binary");
    case FieldType::Memo: return QStringLiteral("Memo");
    }
    // Reached only for a value outside the listed ones, which gets an empty name.
    return QString();
}

static FieldDef makeField(const QString &name, FieldType type, int size = 0)
{
    FieldDef field;
    field.name = name;
    field.type = type;
    field.size = size;
    return field;
}

// A counter is always a required Long.
FieldDef counterField(const QString &name)
{
    FieldDef field = makeField(name, FieldType::Long);
    field.counter = true;
    field.required = true;
    return field;
}

FieldDef longField(const QString &name) { return makeField(name, FieldType::Long); }
FieldDef integerField(const QString &name) { return makeField(name, FieldType::Integer); }
FieldDef byteField(const QString &name) { return makeField(name, FieldType::Byte); }
FieldDef booleanField(const QString &name) { return makeField(name, FieldType::Boolean); }
FieldDef currencyField(const QString &name) { return makeField(name, FieldType::Currency); }
FieldDef singleField(const QString &name) { return makeField(name, FieldType::Single); }
FieldDef doubleField(const QString &name) { return makeField(name, FieldType::Double); }
FieldDef dateField(const QString &name) { return makeField(name, FieldType::DateTime); }
// Only text fields take a size; every other maker leaves it 0.
FieldDef textField(const QString &name, int size) { return makeField(name, FieldType::Text, size); }
FieldDef memoField(const QString &name) { return makeField(name, FieldType::Memo); }
FieldDef binaryField(const QString &name) { return makeField(name, FieldType::LongBinary); }

FieldDef required(FieldDef field)
{
    field.required = true;
    return field;
}

FieldDef withDefault(FieldDef field, const QVariant &value)
{
    field.defaultValue = value;
    return field;
}

FieldDef secret(FieldDef field, Secret kind)
{
    field.secret = kind;
    return field;
}

TableLayout::TableLayout(QString name)
    : m_name(std::move(name))
{
}

// Positions count from 0. Binding a position twice fails the assertion in debug builds; otherwise
// the later field replaces the earlier one.
TableLayout &TableLayout::at(int position, FieldDef field)
{
    Q_ASSERT_X(position >= 0 && !m_bound.contains(position), "TableLayout::at",
               "a position is bound twice");
    m_bound[position] = std::move(field);
    return *this;
}

TableLayout &TableLayout::named(FieldDef field)
{
    m_named.append(std::move(field));
    return *this;
}

TableLayout &TableLayout::index(const QString &indexName, const QString &fieldName)
{
    m_indexes.append(IndexDef{indexName, fieldName});
    return *this;
}

// Walks positions from 0 to the highest bound one. Each gap takes the next field in the order
// named() was called, and gaps left after those run out become text spares called SpareN. Leftover
// named fields go at the end. For example, fields bound at 0 and 3 with named X give bound0, X,
// Spare2, bound3.
QList<FieldDef> TableLayout::fields() const
{
    const int highestBound = m_bound.empty() ? -1 : m_bound.rbegin()->first;
    QList<FieldDef> result;
    auto nextNamed = m_named.cbegin();
    for (int position = 0; position <= highestBound; ++position) {
        if (auto bound = m_bound.find(position); bound != m_bound.end()) {
            result.append(bound->second);
        } else if (nextNamed != m_named.cend()) {
            result.append(*nextNamed++);
        } else {
            // Nothing is bound here, yet later fields must keep their positions.
            FieldDef spare = textField(QStringLiteral("Spare%1").arg(position));
            spare.spare = true;
            result.append(spare);
        }
    }
    for (; nextNamed != m_named.cend(); ++nextNamed)
        result.append(*nextNamed);
    return result;
}

// Rebuilds the full list on each call and compares without case; spare names count. Gives -1 when
// no field matches.
int TableLayout::position(const QString &fieldName) const
{
    const QList<FieldDef> all = fields();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Searches the bound fields in position order, then the named ones, so spares are not found here
// even though position() finds them. The pointer refers into the layout and stays valid only while
// the layout is unchanged.
const FieldDef *TableLayout::field(const QString &fieldName) const
{
    for (const auto &[position, field] : m_bound) {
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &field;
    }
    for (const FieldDef &field : m_named) {
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

} // namespace ketora
