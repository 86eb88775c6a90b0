#pragma once

#include "base/Refusal.h"
#include "rates/RateTables.h"
#include "store/DataFolder.h"
#include "store/Database.h"
#include "store/Row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ketora {

// A rate as the rates window lists it: its number and the name the user gave it.
struct RateEntry {
    qint64 number = 0;
    QString name;
    friend bool operator==(const RateEntry &, const RateEntry &) = default;
};

// What is wrong with a rate's name, if anything. A name is at most 15 characters, never
// empty, and never holds an apostrophe or a quote mark.
enum class RateNameProblem { Empty, TooLong, QuoteMarks };
std::optional<RateNameProblem> rateNameProblem(const QString &name);
inline constexpr int rateNameMaxLength = 15;
QString emptyRateNameMessage();

// Creates, lists, names, reads, saves and deletes the rates of one side (parent or subsidy).
// A rate is always reached by its billing type and number, never by its name, since two
// rates may share a name. A progressive rate is one row in each table of its family (seven
// parent tables, three subsidy tables), all with one number; adding, renaming and deleting
// it change every table of the family in one transaction. Store failures throw StoreError.
class RateSetup {
public:
    RateSetup(DataFolder folder, Side side);

    Side side() const { return m_side; }

    // The tables one rate of the type occupies on a side, the table that lists it first.
    static QStringList familyTables(Side side, BillingType type);
    // The number field of a rate table ("Hourly Index" ... "Complex Index"); empty for a
    // table that is not a rate table.
    static QString numberField(const QString &table);

    // Every named rate of the type, sorted by name (then number).
    QList<RateEntry> list(BillingType type) const;

    // Adds a rate with the name and returns its number. A progressive rate gets one number
    // that no table of its family has used yet (nor given to a row since deleted). Throws
    // Refusal, with the window's message, for a name rateNameProblem refuses.
    qint64 add(BillingType type, const QString &name);
    // Gives the rate a new name in every table of its family. Same refusals as add.
    void rename(BillingType type, qint64 number, const QString &name);

    // Whether a child is signed up for the rate on this side: a child whose `Rate` is the
    // number and `BillTypeRate` the type (subsidy side: `Subsidy` and `BillTypeSub`),
    // deactivated children included, since they may be activated again.
    bool isInUse(BillingType type, qint64 number) const;
    enum class DeleteOutcome { Deleted, InUse };
    // Deletes the rate from every table of its family, unless a child is signed up for it;
    // the check and the deletion are one transaction.
    DeleteOutcome remove(BillingType type, qint64 number);

    // The rate's row of one table of its family; nullopt when the table has no such row.
    std::optional<Row> read(const QString &table, qint64 number) const;
    // Stores the named fields of the rate's row. An invalid QVariant stores "not set"; a
    // number goes into a Currency field rounded to four decimals. The number and the name
    // are not changed here. Throws std::invalid_argument for a field the table lacks, and
    // Refusal (percentageMessage(), naming the field) for a sibling discount outside 0 .. 100.
    void save(const QString &table, qint64 number, const FieldValues &values);
    // Writes the same values (a progressive hour table's grace period and hour prices) into
    // the rate's row of each of the tables, in one transaction.
    void copyToTables(qint64 number, const FieldValues &values, const QStringList &tables);

private:
    void checkRateTable(const QString &table) const;
    FieldValues storedValues(const QString &table, const FieldValues &values) const;
    static qint64 freeNumber(const Database &rates, const QStringList &tables);

    DataFolder m_folder;
    Side m_side;
};

} // namespace ketora
