/*
 * Reads and writes the center's setup tables: the one-row CenterInfo, CenterTimes and Preferences
 * tables of Rateinfo.Mdb, and the two closed-day tables of Closed.MDB. Fields reached by position
 * go through fieldAt, which turns a position into the table's own field name before anything is
 * written. Each save opens its database, resolves the field names, writes, and commits the
 * WriteTransaction only as its last step. Time boxes are read through readBox both when checked
 * and when stored, so an entry that passes checkCenterTimes is stored in the form the check read.
 */
#include "center/CenterSetup.h"

#include "base/ClockTime.h"
#include "base/TextRules.h"
#include "store/Database.h"
#include "store/SingleRowTable.h"
#include "store/StoreError.h"
#include "store/TableLayout.h"

#include <algorithm>

namespace ketora {

namespace {

const QString rateInfoFile = QStringLiteral("Rateinfo.Mdb");
const QString closedFile = QStringLiteral("Closed.MDB");

// The field names of a table in position order, so fields reached by position are written
// under whatever name the table gives them.
QString fieldAt(const QStringList &names, int position, const QString &table)
{
    // A position at or past the field count throws instead of indexing out of range. For example,
    // a CenterTimes table of 14 fields fails at position 14, before writeSingleRow runs.
    if (position >= names.size()) {
        throw StoreError(StoreErrorKind::ItemNotFound,
                         QStringLiteral("The table %1 has no field at position %2.")
                             .arg(table)
                             .arg(position));
    }
    return names.at(position);
}

bool containsName(const QStringList &names, const QString &name)
{
    // The match ignores case, so a field stored as "multiclass" counts as MultiClass.
    return names.contains(name, Qt::CaseInsensitive);
}

QString textOrEmpty(const Row &row, const QString &name)
{
    // A field that an older table lacks reads as empty text instead of failing.
    return row.has(name) ? row.text(name) : QString();
}

struct BoxTime {
    // The defaults describe a blank box, which is what readBox returns for the blank mask.
    bool blank = true;
    bool valid = true;
    int hours = 0;
    int minutes = 0;
};

// A time box holds "__:__" (blank) or a clock time, read as every time box reads it. A
// part-typed box ("7_:3_") is not a time, so it is refused rather than stored as something no
// reader understands.
BoxTime readBox(const QString &text)
{
    if (maskedIsEmpty(text, u"__:__"))
        return {};
    const std::optional<QTime> time = readClockTime(text);
    // A non-blank text that readClockTime cannot read is marked invalid with hour 0, and
    // checkCenterTimes reports it.
    if (!time)
        return {false, false, 0, 0};
    return {false, true, time->hour(), time->minute()};
}

// What a checked box stores: "hh:mm", or the blank mask.
QString storedTime(const QString &box)
{
    const BoxTime time = readBox(box);
    // This is called only after checkCenterTimes has passed, so every non-blank box here is a
    // valid time and is rewritten through clockText.
    return time.blank ? QString::fromLatin1(CenterTimesEntry::blankTime) : clockText(QTime(time.hours, time.minutes));
}

} // namespace

CenterInfoRecord readCenterInfo(const DataFolder &folder)
{
    const Database rates = Database::open(folder, rateInfoFile);
    CenterInfoRecord record;
    const auto row = readSingleRow(rates, QStringLiteral("CenterInfo"));
    if (!row)
        return record;
    // The center name is read by position 0 whatever the field is called; the other fields are
    // read by name.
    record.centerName = row->text(0);
    record.businessName = textOrEmpty(*row, QStringLiteral("BusinessName"));
    record.streetAddress = textOrEmpty(*row, QStringLiteral("StreetAddress"));
    record.city = textOrEmpty(*row, QStringLiteral("City"));
    record.state = textOrEmpty(*row, QStringLiteral("State"));
    record.county = textOrEmpty(*row, QStringLiteral("County"));
    record.zipCode = textOrEmpty(*row, QStringLiteral("ZipCode"));
    record.phone = textOrEmpty(*row, QStringLiteral("Phone"));
    record.fedId = textOrEmpty(*row, QStringLiteral("FedID"));
    record.ctdNumber = textOrEmpty(*row, QStringLiteral("CTDNumber"));
    return record;
}

void saveCenterInfo(const DataFolder &folder, const CenterInfoRecord &record)
{
    Database rates = Database::open(folder, rateInfoFile);
    const QStringList names = rates.fieldNames(QStringLiteral("CenterInfo"));
    WriteTransaction transaction(rates);
    // Position 0 is written under the table's own name for it, the same field readCenterInfo reads
    // the name from.
    writeSingleRow(rates, QStringLiteral("CenterInfo"),
                   {{fieldAt(names, 0, QStringLiteral("CenterInfo")), record.centerName},
                    {QStringLiteral("BusinessName"), record.businessName},
                    {QStringLiteral("StreetAddress"), record.streetAddress},
                    {QStringLiteral("City"), record.city},
                    {QStringLiteral("State"), record.state},
                    {QStringLiteral("County"), record.county},
                    {QStringLiteral("ZipCode"), record.zipCode},
                    {QStringLiteral("Phone"), centerPhoneDigits(record.phone)},
                    {QStringLiteral("FedID"), record.fedId},
                    {QStringLiteral("CTDNumber"), record.ctdNumber}});
    transaction.commit();
}

QString centerPhoneBox(const QString &stored)
{
    QString digits = stored;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (digits.isEmpty())
        return QString();
    // Anything longer than ten characters keeps its first ten: "555123456789" becomes "5551234567"
    // and shows as "(555) 123-4567".
    if (digits.size() > 8)
        digits.truncate(10);
    const QChar prompt = QLatin1Char('_');
    // Short texts fill from the left so a bare area code lands in its place. Longer texts fill
    // from the right so a seven-digit number lands in the exchange and line parts.
    const QString places = digits.size() < 4 ? digits.leftJustified(10, prompt)
                                             : digits.rightJustified(10, prompt);
    return QLatin1Char('(') + places.first(3) + QLatin1String(") ") + places.sliced(3, 3)
        + QLatin1Char('-') + places.sliced(6, 4);
}

QString centerPhoneDigits(const QString &box)
{
    return phoneDigits(box);
}

CenterTimesEntry::CenterTimesEntry()
{
    // Every box starts as the blank mask, so a day the stored row leaves empty shows as blank.
    opening.fill(QString::fromLatin1(blankTime));
    closing.fill(QString::fromLatin1(blankTime));
}

QString CenterTimesCheck::message() const
{
    switch (problem) {
    case Problem::Opening:
        return QStringLiteral("Incorrect opening time, please correct.");
    case Problem::Closing:
        return QStringLiteral("Incorrect closing time, please use 24 hour time format.");
    case Problem::None:
        break;
    }
    return QString();
}

CenterTimesEntry readCenterTimes(const DataFolder &folder)
{
    const Database rates = Database::open(folder, rateInfoFile);
    CenterTimesEntry entry;
    if (const auto times = readSingleRow(rates, QStringLiteral("CenterTimes"))) {
        for (int day = 0; day < 7; ++day) {
            // Stored texts are trimmed, and an empty stored value keeps the constructor's blank
            // mask rather than an empty box.
            if (!times->text(day).trimmed().isEmpty())
                entry.opening[day] = times->text(day).trimmed();
            if (!times->text(7 + day).trimmed().isEmpty())
                entry.closing[day] = times->text(7 + day).trimmed();
        }
        // The stored period length is forced into the three choices: 5 becomes 2 (monthly) and -1
        // becomes 0 (weekly).
        entry.defaultPeriodLength = static_cast<int>(std::clamp<qint64>(times->integer(14), 0, 2));
    }
    if (const auto preferences = readSingleRow(rates, QStringLiteral("Preferences")))
        entry.useSemiMonthly = preferences->boolean(QStringLiteral("UseSemiMonthly"));
    return entry;
}

CenterTimesCheck checkCenterTimes(const CenterTimesEntry &entry)
{
    // Every day is checked and the last bad one is kept, so bad openings on Tuesday (1) and Friday
    // (4) report day 4.
    int lastBadOpening = -1;
    int lastBadClosing = -1;
    for (int day = 0; day < 7; ++day) {
        const BoxTime opening = readBox(entry.opening[day]);
        const BoxTime closing = readBox(entry.closing[day]);
        if (!opening.valid)
            lastBadOpening = day;
        // Only hours are compared: 07:00 to 08:00 passes, but 07:00 to 07:45 is refused. A blank
        // or invalid opening counts as hour 0, so a closing of 00:30 is refused against it. A
        // blank closing is never a problem.
        if (!closing.blank && (!closing.valid || closing.hours <= opening.hours))
            lastBadClosing = day;
    }
    if (lastBadOpening >= 0)
        return {CenterTimesCheck::Problem::Opening, lastBadOpening};
    if (lastBadClosing >= 0)
        return {CenterTimesCheck::Problem::Closing, lastBadClosing};
    return {};
}

CenterTimesCheck applyCenterTimes(const DataFolder &folder, CenterSettings &center,
                                  const CenterTimesEntry &entry)
{
    // The check runs before the database is opened, so a refused entry touches nothing and goes
    // back for the window to show.
    const CenterTimesCheck check = checkCenterTimes(entry);
    if (!check.ok())
        return check;

    Database rates = Database::open(folder, rateInfoFile);
    const QString table = QStringLiteral("CenterTimes");
    const QStringList names = rates.fieldNames(table);
    FieldValues times;
    for (int day = 0; day < 7; ++day) {
        // Positions 0 to 6 hold the openings and 7 to 13 the closings, Monday first. All names are
        // resolved before the transaction opens.
        times.append({fieldAt(names, day, table), storedTime(entry.opening[day])});
        times.append({fieldAt(names, 7 + day, table), storedTime(entry.closing[day])});
    }
    times.append({fieldAt(names, 14, table), entry.defaultPeriodLength});

    WriteTransaction transaction(rates);
    writeSingleRow(rates, table, times);
    writeSingleRow(rates, QStringLiteral("Preferences"),
                   {{QStringLiteral("UseSemiMonthly"), entry.useSemiMonthly}});
    transaction.commit();

    // The settings are reloaded only after the commit, so a throw before this line leaves `center`
    // untouched.
    center = loadCenterSettings(folder);
    return check;
}

QString payWindowFileTooLongMessage()
{
    return QStringLiteral("The filename you have chosen is too long. The filename cannot exceed "
                          "40 characters. Please make the filename shorter and try again.");
}

PreferencesRecord readPreferences(const DataFolder &folder)
{
    const Database rates = Database::open(folder, rateInfoFile);
    PreferencesRecord record;
    const auto row = readSingleRow(rates, QStringLiteral("Preferences"));
    if (!row)
        return record;
    // Position 0 stores 0 for on, so both a null value and any nonzero value read as off.
    record.useAppointments = !row->isNull(0) && row->integer(0) == 0;
    // The size check keeps a table of fewer than three fields from being read at position 2. Only
    // the value 1 means hide.
    record.hideTimeclockBalances = row->size() > 2 && row->integer(2) == 1;
    // MultiClass is looked up by name first, then at position 10 on tables of more than ten
    // fields; otherwise it stays false.
    if (row->has(QStringLiteral("MultiClass")))
        record.multipleClassClocking = row->boolean(QStringLiteral("MultiClass"));
    else if (row->size() > 10)
        record.multipleClassClocking = row->boolean(10);

    const auto optionalNumber = [&row](const QString &name) -> std::optional<double> {
        // An absent or null field stays an empty box rather than becoming 0.
        if (!row->has(name) || row->isNull(name))
            return std::nullopt;
        return row->number(name);
    };
    if (row->has(QStringLiteral("ReceiptsCopies")) && !row->isNull(QStringLiteral("ReceiptsCopies")))
        record.registrationAccount = row->integer(QStringLiteral("ReceiptsCopies"));
    if (row->has(QStringLiteral("RegAmt")) && !row->isNull(QStringLiteral("RegAmt")))
        record.registrationAmount = row->money(QStringLiteral("RegAmt"));
    record.fteHours = optionalNumber(QStringLiteral("FTE"));
    record.maxRegularHours = optionalNumber(QStringLiteral("MaxRegHrs"));
    record.payWindowFile = textOrEmpty(*row, QStringLiteral("PayWindow"));
    record.xcheckMerchantId = textOrEmpty(*row, QStringLiteral("XCheckMerchantID"));
    return record;
}

void savePreferences(const DataFolder &folder, const PreferencesRecord &record)
{
    const QString table = QStringLiteral("Preferences");
    const QString multiClass = QStringLiteral("MultiClass");
    Database rates = Database::open(folder, rateInfoFile);
    WriteTransaction transaction(rates);
    QStringList names = rates.fieldNames(table);
    // Tables from before multiple-class clocking lack the field; it is added once.
    if (!containsName(names, multiClass) && names.size() <= 10) {
        rates.appendField(table, booleanField(multiClass));
        // The names are read again after the field is added, so the lookup below finds it by name.
        names = rates.fieldNames(table);
    }
    // A table that lacks the name but has more than ten fields takes the flag at position 10.
    const QString multiClassField = containsName(names, multiClass) ? multiClass
                                                                     : fieldAt(names, 10, table);
    // Empty boxes are written as account 1, amount 0 and hours 0. useAppointments is inverted to
    // its stored form, where on is 0. A merchant ID of 35 characters keeps only its first 30.
    writeSingleRow(
        rates, table,
        {{fieldAt(names, 2, table), record.hideTimeclockBalances ? 1 : 0},
         {fieldAt(names, 0, table), record.useAppointments ? 0 : 1},
         {multiClassField, record.multipleClassClocking},
         {QStringLiteral("RegAmt"), QVariant::fromValue(record.registrationAmount.value_or(Money()))},
         {QStringLiteral("ReceiptsCopies"), record.registrationAccount.value_or(1)},
         {QStringLiteral("MaxRegHrs"), record.maxRegularHours.value_or(0.0)},
         {QStringLiteral("FTE"), record.fteHours.value_or(0.0)},
         {QStringLiteral("PayWindow"), record.payWindowFile},
         {QStringLiteral("XCheckMerchantID"), record.xcheckMerchantId.left(30)}});
    transaction.commit();
}

void saveClosedDays(const DataFolder &folder, const ClosedDays &days)
{
    Database closed = Database::open(folder, closedFile);
    const auto &tables = ClosedDays::tableNames();
    WriteTransaction transaction(closed);
    // Kinds 0 and 1 are the two tables named by ClosedDays::tableNames, and both are written the
    // same way.
    for (int kind = 0; kind < 2; ++kind) {
        const QStringList names = closed.fieldNames(tables[kind]);
        FieldValues values;
        for (int month = 1; month <= 12; ++month) {
            // Month m goes to field position m-1, and each space in its text becomes "0", so " 1
            // 1" is stored as "0101".
            values.append({fieldAt(names, month - 1, tables[kind]),
                           days.years[kind].month(month).replace(QLatin1Char(' '), QLatin1Char('0'))});
        }
        writeSingleRow(closed, tables[kind], values);
    }
    transaction.commit();
}

} // namespace ketora
