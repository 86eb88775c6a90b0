/*
 * Reads and writes the one-row settings tables of Rateinfo.Mdb that billing uses. Each reader
 * comes in two forms: one opens the file from a data folder and forwards to the other, which takes
 * an open database so readBillingSettings can fill every record from one connection. A missing row
 * leaves a record at its defaults, and within a row the optional helpers turn NULL fields into
 * nullopt. Each save builds a list of fields and values, turns nullopt and empty text into NULL
 * through orNull and textOrNull, and hands the list to writeSingleRow.
 */
#include "billing/BillingSettings.h"

#include "billing/BillingRules.h"
#include "store/Database.h"
#include "store/SingleRowTable.h"

namespace ketora {

namespace {

// Every table in this file lives in this one database file, and both writeSettingsRow and each
// DataFolder reader open it by this name.
const QString rateInfoFile = QStringLiteral("Rateinfo.Mdb");

// Fixes the file so that each save names only its table and the fields it writes.
void writeSettingsRow(const DataFolder &folder, const QString &table, const FieldValues &values)
{
    writeSingleRow(folder, rateInfoFile, table, values);
}

// A NULL field becomes nullopt rather than 0, so an unset number and a stored zero stay distinct.
std::optional<double> optionalNumber(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<double>(row.number(field));
}

// A Single field reads as the decimal that was typed, not its float neighbour.
std::optional<double> optionalSingle(const Row &row, const QString &field)
{
    // Reuses the NULL check, so only a value that is present gets converted.
    const auto value = optionalNumber(row, field);
    return value ? std::optional<double>(singleFieldValue(*value)) : std::nullopt;
}

std::optional<Money> optionalMoney(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<Money>(row.money(field));
}

std::optional<bool> optionalBool(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt : std::optional<bool>(row.boolean(field));
}

std::optional<int> optionalInteger(const Row &row, const QString &field)
{
    return row.isNull(field) ? std::nullopt
                             : std::optional<int>(static_cast<int>(row.integer(field)));
}

// What to bind for a value that may be unset: NULL when it is.
template <typename T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant textOrNull(const QString &text)
{
    // Empty text is written as NULL rather than as an empty string, so the rule that empty means
    // not set holds in the store too.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString bandField(const char *stem, int band)
{
    // Builds a numbered field name: for example, stem "MinutesforPeriod" and band 3 give
    // "MinutesforPeriod3".
    return QLatin1String(stem) + QString::number(band);
}

} // namespace

ComplexOptionsRecord readComplexOptions(const DataFolder &folder)
{
    // Opens the file for this one read; readBillingSettings uses the Database overload instead so
    // that all the reads share one connection.
    return readComplexOptions(Database::open(folder, rateInfoFile));
}

ComplexOptionsRecord readComplexOptions(const Database &rates)
{
    ComplexOptionsRecord record;
    // With no row, endDropIn stays unset.
    if (const auto row = readSingleRow(rates, QStringLiteral("Complex Options")))
        record.endDropIn = optionalNumber(*row, QStringLiteral("EndDropIn"));
    return record;
}

void saveComplexOptions(const DataFolder &folder, const ComplexOptionsRecord &record)
{
    // Only EndDropIn is listed, so writeSingleRow touches that field alone, and an unset value is
    // written as NULL.
    writeSettingsRow(folder, QStringLiteral("Complex Options"),
                   {{QStringLiteral("EndDropIn"), orNull(record.endDropIn)}});
}

SubsidyOptionsRecord readSubsidyOptions(const DataFolder &folder)
{
    return readSubsidyOptions(Database::open(folder, rateInfoFile));
}

SubsidyOptionsRecord readSubsidyOptions(const Database &rates)
{
    SubsidyOptionsRecord record;
    if (const auto row = readSingleRow(rates, QStringLiteral("SubsidyOptions"))) {
        // Each flag stays tri-state when read: a NULL field reads as nullopt, even though this
        // file's save never writes NULL here.
        record.rateMinusSubsidy = optionalBool(*row, QStringLiteral("RateMinusSubsidy"));
        record.accumulateCredit = optionalBool(*row, QStringLiteral("AccumulateCredit"));
    }
    return record;
}

void saveSubsidyOptions(const DataFolder &folder, const SubsidyOptionsRecord &record)
{
    // Yes/No fields are never empty in the store: an unset choice is written as No.
    writeSettingsRow(folder, QStringLiteral("SubsidyOptions"),
                   {{QStringLiteral("RateMinusSubsidy"), record.rateMinusSubsidy.value_or(false)},
                    {QStringLiteral("AccumulateCredit"), record.accumulateCredit.value_or(false)}});
}

DiscountsRecord readDiscounts(const DataFolder &folder)
{
    return readDiscounts(Database::open(folder, rateInfoFile));
}

DiscountsRecord readDiscounts(const Database &rates)
{
    DiscountsRecord record;
    const auto row = readSingleRow(rates, QStringLiteral("Discounts"));
    // With no row, every optional stays unset, both names stay empty and both rule flags stay
    // false.
    if (!row)
        return record;
    record.childAmount = optionalMoney(*row, QStringLiteral("ChildAmount"));
    record.childName = row->text(QStringLiteral("ChildName"));
    record.clientAmount = optionalMoney(*row, QStringLiteral("ClientAmount"));
    record.clientName = row->text(QStringLiteral("ClientName"));
    // Tax is a Single field, so it goes through optionalSingle, while the child percentages are
    // read as plain numbers.
    record.tax = optionalSingle(*row, QStringLiteral("Tax"));
    record.secondChild = optionalNumber(*row, QStringLiteral("2ndChild"));
    record.thirdChild = optionalNumber(*row, QStringLiteral("3rdChild"));
    // The two Yes/No flags are read directly, with no unset state.
    record.discountOnProgramRate = row->boolean(QStringLiteral("DiscountOnProgramRate"));
    record.discountByAttendance = row->boolean(QStringLiteral("DiscountByAttendance"));
    return record;
}

void saveDiscounts(const DataFolder &folder, const DiscountsRecord &record)
{
    // Unset money, percent and tax fields are written as NULL, and empty names too; both flags are
    // always written as given.
    writeSettingsRow(folder, QStringLiteral("Discounts"),
                   {{QStringLiteral("ChildAmount"), orNull(record.childAmount)},
                    {QStringLiteral("ChildName"), textOrNull(record.childName)},
                    {QStringLiteral("ClientAmount"), orNull(record.clientAmount)},
                    {QStringLiteral("ClientName"), textOrNull(record.clientName)},
                    {QStringLiteral("DiscountOnProgramRate"), record.discountOnProgramRate},
                    {QStringLiteral("DiscountByAttendance"), record.discountByAttendance},
                    {QStringLiteral("2ndChild"), orNull(record.secondChild)},
                    {QStringLiteral("3rdChild"), orNull(record.thirdChild)},
                    {QStringLiteral("Tax"), orNull(record.tax)}});
}

std::optional<bool> readFamilyAbsent(const DataFolder &folder)
{
    return readFamilyAbsent(Database::open(folder, rateInfoFile));
}

std::optional<bool> readFamilyAbsent(const Database &rates)
{
    const auto row = readSingleRow(rates, QStringLiteral("Preferences"));
    // Both a missing Preferences row and a NULL FamilyAbsent field yield nullopt.
    return row ? optionalBool(*row, QStringLiteral("FamilyAbsent")) : std::nullopt;
}

void saveFamilyAbsent(const DataFolder &folder, bool chargeAbsentFamilies)
{
    // The value is a plain bool, so this save never writes NULL for it.
    writeSettingsRow(folder, QStringLiteral("Preferences"),
                   {{QStringLiteral("FamilyAbsent"), chargeAbsentFamilies}});
}

PastClosingRecord readPastClosing(const DataFolder &folder)
{
    return readPastClosing(Database::open(folder, rateInfoFile));
}

PastClosingRecord readPastClosing(const Database &rates)
{
    PastClosingRecord record;
    const auto row = readSingleRow(rates, QStringLiteral("PastClosing"));
    if (!row)
        return record;
    record.gracePeriod = optionalNumber(*row, QStringLiteral("GracePeriod"));
    // Band k is read from the fields numbered k, from 1 through bandCount, and stored at index k -
    // 1.
    for (int k = 1; k <= PastClosingRecord::bandCount; ++k) {
        PastClosingRecord::Band &band = record.bands[k - 1];
        // Band minutes are a Single field, hence optionalSingle; the two amounts are money.
        band.minutes = optionalSingle(*row, bandField("MinutesforPeriod", k));
        band.perMinute = optionalMoney(*row, bandField("AmountPerMinuteforPeriod", k));
        band.maximum = optionalMoney(*row, bandField("MaximumAmountforPeriod", k));
    }
    return record;
}

void savePastClosing(const DataFolder &folder, const PastClosingRecord &record)
{
    // GracePeriod comes first, then three fields for each band: 1 + 3 × 10 = 31 values in all.
    FieldValues values{{QStringLiteral("GracePeriod"), orNull(record.gracePeriod)}};
    for (int k = 1; k <= PastClosingRecord::bandCount; ++k) {
        const PastClosingRecord::Band &band = record.bands[k - 1];
        values.append({bandField("MinutesforPeriod", k), orNull(band.minutes)});
        values.append({bandField("AmountPerMinuteforPeriod", k), orNull(band.perMinute)});
        values.append({bandField("MaximumAmountforPeriod", k), orNull(band.maximum)});
    }
    writeSettingsRow(folder, QStringLiteral("PastClosing"), values);
}

StatementOptionsRecord readStatementOptions(const DataFolder &folder)
{
    return readStatementOptions(Database::open(folder, rateInfoFile));
}

StatementOptionsRecord readStatementOptions(const Database &rates)
{
    StatementOptionsRecord record;
    const auto row = readSingleRow(rates, QStringLiteral("StatementOptions"));
    if (!row)
        return record;
    // Both choices are stored integers narrowed to int; a NULL field stays unset.
    record.printForWho = optionalInteger(*row, QStringLiteral("PrintForWho"));
    record.minimumPayment = optionalInteger(*row, QStringLiteral("MinimumPayment"));
    record.additionalAmount = optionalNumber(*row, QStringLiteral("AdditionalAmount"));
    // The message fields are numbered 1 to 4, while the array index runs from 0 to 3.
    for (int line = 0; line < 4; ++line)
        record.messages[line] = row->text(QStringLiteral("StatementMessage%1").arg(line + 1));
    return record;
}

void saveStatementOptions(const DataFolder &folder, const StatementOptionsRecord &record)
{
    // An unset amount counts as 0, so this field is never written as NULL. For example, 0.75 is
    // saved as 0, while 1 and 2.5 are saved unchanged.
    const double additional = record.additionalAmount.value_or(0.0);
    FieldValues values{{QStringLiteral("PrintForWho"), orNull(record.printForWho)},
                       {QStringLiteral("MinimumPayment"), orNull(record.minimumPayment)},
                       {QStringLiteral("AdditionalAmount"), additional < 1 ? 0.0 : additional}};
    for (int line = 0; line < 4; ++line)
        values.append({QStringLiteral("StatementMessage%1").arg(line + 1),
                       textOrNull(record.messages[line])});
    writeSettingsRow(folder, QStringLiteral("StatementOptions"), values);
}

BillingSettings readBillingSettings(const DataFolder &folder)
{
    // Opens Rateinfo.Mdb once and passes the same connection to each Database reader, in the order
    // of BillingSettings' members.
    const Database rates = Database::open(folder, rateInfoFile);
    return BillingSettings{readComplexOptions(rates), readSubsidyOptions(rates),
                           readDiscounts(rates),      readFamilyAbsent(rates),
                           readPastClosing(rates),    readStatementOptions(rates)};
}

} // namespace ketora
