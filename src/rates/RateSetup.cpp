/*
 * Manages one side's rates in Rateinfo.Mdb, opening a new Database in each call rather than
 * holding one. A billing type is mapped to its family of tables by familyTables, and each table's
 * number column is taken from the file layout by numberField. Writes that span several tables run
 * inside one WriteTransaction, committed only after every step. Values reach the store only
 * through storedValues, which checks every field and rounds money before any file is opened.
 * remove opens Children.MDB together with the rate file, so the in-use check and the deletions
 * share one transaction.
 */
#include "rates/RateSetup.h"

#include "base/Money.h"
#include "base/Percentage.h"
#include "base/TextRules.h"
#include "store/Ddl.h"
#include "store/FileLayout.h"

#include <algorithm>
#include <stdexcept>

namespace ketora {

namespace {

// One name serves both to open the file and to look up its layout, so the layout and the data are
// always the same file.
const QString rateFile = QStringLiteral("Rateinfo.Mdb");
const QString nameField = rateNameField();

const TableLayout *rateLayout(const QString &table)
{
    // Gives nullptr when the file has no layout or the table is not in it. numberField then
    // answers empty, and checkRateTable turns that into an invalid_argument.
    const FileLayout *file = subjectFileLayout(rateFile);
    return file ? file->table(table) : nullptr;
}

// Counts the children of `schema` (empty: the main database) signed up for a rate number of a
// billing type on the side: by `Rate` and `BillTypeRate`, or `Subsidy` and `BillTypeSub`.
QString childrenOnRateQuery(Side side, const QString &schema = QString())
{
    const QString table = ddl::qualified(schema, QStringLiteral("Children Information"));
    // The placeholders bind as the rate number, then the stored type number. Both callers pass
    // {number, typeNumber(type)} in that order.
    return side == Side::Parent
        ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Rate = ? AND BillTypeRate = ?").arg(table)
        : QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Subsidy = ? AND BillTypeSub = ?").arg(table);
}

// The sibling discounts are percentages of the charge.
bool isSiblingDiscount(const QString &field)
{
    // The comparison ignores case because the name passed in comes from the layout's field
    // definition.
    return field.compare(rateFieldName(RateField::SecondDiscount), Qt::CaseInsensitive) == 0
        || field.compare(rateFieldName(RateField::ThirdDiscount), Qt::CaseInsensitive) == 0;
}

void requireValidName(const QString &name)
{
    const std::optional<RateNameProblem> problem = rateNameProblem(name);
    if (!problem)
        return;
    // Empty gets the Error icon and quote marks get the Information icon. TooLong breaks out of
    // the switch to the throw below, whose message gives the limit.
    switch (*problem) {
    case RateNameProblem::Empty:
        throw Refusal(emptyRateNameMessage(), Refusal::Icon::Error);
    case RateNameProblem::QuoteMarks:
        throw Refusal(quoteMarksMessage(), Refusal::Icon::Information);
    case RateNameProblem::TooLong:
        break;
    }
    throw Refusal(QStringLiteral("A rate's name holds at most %1 characters.").arg(rateNameMaxLength),
                  Refusal::Icon::Information);
}

} // namespace

std::optional<RateNameProblem> rateNameProblem(const QString &name)
{
    // The order of the checks decides the problem reported. "" is Empty, and a 20-character name
    // holding an apostrophe is QuoteMarks rather than TooLong.
    if (name.isEmpty())
        return RateNameProblem::Empty;
    if (hasQuoteMarks(name))
        return RateNameProblem::QuoteMarks;
    if (name.size() > rateNameMaxLength)
        return RateNameProblem::TooLong;
    return std::nullopt;
}

QString emptyRateNameMessage()
{
    return QStringLiteral("All rates MUST have names. Type at least one letter or click Cancel.");
}

RateSetup::RateSetup(DataFolder folder, Side side) : m_folder(std::move(folder)), m_side(side)
{
}

QStringList RateSetup::familyTables(Side side, BillingType type)
{
    // Example: Hourly on the subsidy side gives {"Hourly Sub"}. Progressive on the parent side
    // gives seven names, starting with "reg days weekdays".
    if (type != BillingType::Progressive)
        return {RateTables::tableName(side, type)};
    QStringList tables;
    for (ProgressiveTable table : progressiveTables(side))
        tables.append(progressiveTableName(table, side));
    return tables;
}

QString RateSetup::numberField(const QString &table)
{
    // This is static and goes by the layout only, so it needs no open file. Any table that
    // rateNumberField rejects answers empty.
    const TableLayout *layout = rateLayout(table);
    return layout ? rateNumberField(*layout) : QString();
}

void RateSetup::checkRateTable(const QString &table) const
{
    // read and storedValues call this first, so a table name that is not a rate table is refused
    // before it enters SQL or opens the file.
    if (numberField(table).isEmpty())
        throw std::invalid_argument("not a rate table");
}

QList<RateEntry> RateSetup::list(BillingType type) const
{
    // Only the first table is read; the other tables of a progressive family share its numbers and
    // names.
    const QString table = familyTables(m_side, type).first();
    const Database rates = Database::open(m_folder, rateFile);
    QList<RateEntry> entries;
    // Rows with a null name are left out, so only named rates are listed.
    for (const Row &row : rates.select(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL")
                                           .arg(ddl::quoted(numberField(table)), ddl::quoted(nameField),
                                                ddl::quoted(table)))) {
        entries.append({row.integer(0), row.text(1)});
    }
    // Sorts by name without regard to case, with ties broken by number. Example: "ABC" #7 and
    // "abc" #3 list as 3, then 7.
    std::sort(entries.begin(), entries.end(), [](const RateEntry &a, const RateEntry &b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.number < b.number;
    });
    return entries;
}

qint64 RateSetup::freeNumber(const Database &rates, const QStringList &tables)
{
    // Above every number in use and every number the store has given out in any table of
    // the family, so a deleted rate's number is never given to a new one.
    qint64 highest = 0;
    for (const QString &table : tables) {
        if (const auto row = rates.selectFirst(QStringLiteral("SELECT MAX(%1) FROM %2")
                                                   .arg(ddl::quoted(numberField(table)), ddl::quoted(table))))
            highest = std::max(highest, row->integer(0));
        highest = std::max(highest, rates.highestNumberGiven(table));
    }
    // Example: the largest number in use is 5 and the store has given out up to 8, so the result
    // is 9.
    return highest + 1;
}

qint64 RateSetup::add(BillingType type, const QString &name)
{
    // The name is checked before the file is opened, so a refused name touches no file.
    requireValidName(name);
    const QStringList tables = familyTables(m_side, type);
    Database rates = Database::open(m_folder, rateFile);
    WriteTransaction transaction(rates);
    qint64 number = 0;
    // A single table lets the store number the new row, and insert returns that number. A
    // progressive family needs one number across all its tables. freeNumber picks it inside the
    // transaction, and it is written into each table's number field.
    if (tables.size() == 1) {
        number = rates.insert(tables.first(), {{nameField, name}});
    } else {
        number = freeNumber(rates, tables);
        for (const QString &table : tables)
            rates.insert(table, {{numberField(table), number}, {nameField, name}});
    }
    transaction.commit();
    return number;
}

void RateSetup::rename(BillingType type, qint64 number, const QString &name)
{
    requireValidName(name);
    Database rates = Database::open(m_folder, rateFile);
    WriteTransaction transaction(rates);
    // Each table is updated through its own number field. A single-table type updates just one
    // table.
    for (const QString &table : familyTables(m_side, type))
        rates.update(table, {{nameField, name}}, numberField(table), number);
    transaction.commit();
}

bool RateSetup::isInUse(BillingType type, qint64 number) const
{
    // This check runs on its own connection. remove repeats the check inside its own transaction
    // rather than relying on this answer.
    const Database children = Database::open(m_folder, QStringLiteral("Children.MDB"));
    const auto row = children.selectFirst(childrenOnRateQuery(m_side), {number, typeNumber(type)});
    return row && row->integer(0) > 0;
}

RateSetup::DeleteOutcome RateSetup::remove(BillingType type, qint64 number)
{
    // One connection over both files, so nobody can sign a child up for the rate between
    // the check and the deletion.
    Database files = Database::openTogether(
        m_folder, {{rateFile, QStringLiteral("rates")}, {QStringLiteral("Children.MDB"), QStringLiteral("children")}});
    WriteTransaction transaction(files);
    // An in-use rate returns before any DELETE runs and before commit, so nothing is deleted.
    if (const auto row = files.selectFirst(childrenOnRateQuery(m_side, QStringLiteral("children")), {number, typeNumber(type)});
        row && row->integer(0) > 0)
        return DeleteOutcome::InUse;
    for (const QString &table : familyTables(m_side, type)) {
        // Each table of the family is deleted from by its own number field under the "rates"
        // schema name given to openTogether.
        files.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(ddl::qualified(QStringLiteral("rates"), table), ddl::quoted(numberField(table))),
                      {number});
    }
    transaction.commit();
    return DeleteOutcome::Deleted;
}

std::optional<Row> RateSetup::read(const QString &table, qint64 number) const
{
    // The table is checked before the file is opened, so a table that is not a rate table throws
    // invalid_argument without touching the store.
    checkRateTable(table);
    const Database rates = Database::open(m_folder, rateFile);
    return rates.selectFirst(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                 .arg(ddl::quoted(table), ddl::quoted(numberField(table))),
                             {number});
}

FieldValues RateSetup::storedValues(const QString &table, const FieldValues &values) const
{
    checkRateTable(table);
    const TableLayout *layout = rateLayout(table);
    FieldValues stored;
    // A field must exist in the layout and be neither the counter nor the name field. That is how
    // save leaves the number and the name alone. One bad field throws before anything is written.
    for (const auto &[name, value] : values) {
        const FieldDef *field = layout->field(name);
        if (!field || field->counter || field->name == nameField)
            throw std::invalid_argument("not a setting of the rate table");
        QVariant toStore = value;
        // Invalid or null values skip both checks and are stored as given, which means "not set".
        if (isSiblingDiscount(field->name) && value.isValid() && !value.isNull())
            requirePercentage(value.toDouble(), field->name);
        // Example: 12.34567 into a Currency field is stored as 12.3457, the header's four-decimal
        // rounding.
        if (field->type == FieldType::Currency && value.isValid() && !value.isNull())
            toStore = Money::fromDouble(value.toDouble()).toDouble();
        stored.append({field->name, toStore});
    }
    return stored;
}

void RateSetup::save(const QString &table, qint64 number, const FieldValues &values)
{
    const FieldValues stored = storedValues(table, values);
    // Empty values return before the file is opened.
    if (stored.isEmpty())
        return;
    Database rates = Database::open(m_folder, rateFile);
    rates.update(table, stored, numberField(table), number);
}

void RateSetup::copyToTables(qint64 number, const FieldValues &values, const QStringList &tables)
{
    QList<FieldValues> stored;
    // Every table's values are checked before the file is opened. A bad field in any one table
    // therefore throws with nothing written.
    for (const QString &table : tables)
        stored.append(storedValues(table, values));
    Database rates = Database::open(m_folder, rateFile);
    WriteTransaction transaction(rates);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!stored[i].isEmpty())
            rates.update(tables[i], stored[i], numberField(tables[i]), number);
    }
    transaction.commit();
}

} // namespace ketora
