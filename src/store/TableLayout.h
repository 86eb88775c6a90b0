#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <map>

namespace ketora {

// The store's field types, numbered as the store numbers them when a field is created.
enum class FieldType {
    Boolean = 1,    // -1 true, 0 false
    Byte = 2,
    Integer = 3,    // 16-bit signed
    Long = 4,       // 32-bit signed; a Counter is a Long numbered by the store
    Currency = 5,   // fixed point, four decimals
    Single = 6,
    Double = 7,
    DateTime = 8,   // "YYYY-MM-DD HH:MM:SS"
    Text = 10,      // at most `size` characters
    LongBinary = 11,
    Memo = 12,
};

QString fieldTypeName(FieldType type);

// What a secret field holds. Its values are shown only where the program means to show them:
// a report's selection, sort or computed field never names one (see SecretFields.h).
enum class Secret { None, Pin, SocialSecurityNumber };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // Text: the most characters the field holds
    bool required = false;
    bool counter = false;    // numbered by the store when a row is added; never written
    QVariant defaultValue;   // stored when an insert leaves the field out
    bool spare = false;      // fills a position that no field is bound to
    Secret secret = Secret::None;
};

// Field builders, so layouts read like the tables they declare.
FieldDef counterField(const QString &name);
FieldDef longField(const QString &name);
FieldDef integerField(const QString &name);
FieldDef byteField(const QString &name);
FieldDef booleanField(const QString &name);
FieldDef currencyField(const QString &name);
FieldDef singleField(const QString &name);
FieldDef doubleField(const QString &name);
FieldDef dateField(const QString &name);
FieldDef textField(const QString &name, int size = 50);
FieldDef memoField(const QString &name);
FieldDef binaryField(const QString &name);
FieldDef required(FieldDef field);
FieldDef withDefault(FieldDef field, const QVariant &value);
FieldDef secret(FieldDef field, Secret kind);

struct IndexDef {
    QString name;   // unique within its table only, as the layouts name them
    QString field;
};

// One table's layout. Fields placed with at() stand exactly at that position (0-based);
// fields added with named() fill the free positions from the lowest up, and any position
// still free below the highest bound one gets a spare field, so positions always bind.
class TableLayout {
public:
    explicit TableLayout(QString name);

    TableLayout &at(int position, FieldDef field);
    TableLayout &named(FieldDef field);
    TableLayout &index(const QString &indexName, const QString &fieldName);
    TableLayout &index(const QString &fieldName) { return index(fieldName, fieldName); }

    const QString &name() const { return m_name; }
    // Every field in position order.
    QList<FieldDef> fields() const;
    const QList<IndexDef> &indexes() const { return m_indexes; }
    // Position of a field (names compare without regard to case); -1 when absent.
    int position(const QString &fieldName) const;
    const FieldDef *field(const QString &fieldName) const;

private:
    QString m_name;
    std::map<int, FieldDef> m_bound;
    QList<FieldDef> m_named;
    QList<IndexDef> m_indexes;
};

} // namespace ketora
