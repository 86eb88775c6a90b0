/*
 * Writes the sample center's named rates into the rate database and keeps, for each name, the
 * billing type and row number the store assigned, plus a rough weekly price. write must run first:
 * it inserts the parent rates of each simple billing type, the two progressive families, and then
 * the subsidy rates. The choice methods afterwards only read the maps it filled. A simple rate
 * goes to the table named after its type, with " Sub" added for a subsidy, and its first field is
 * the name that keys the map. A progressive rate spans several tables that share one number.
 */
#include "demo/SampleRates.h"

#include "base/Money.h"
#include "demo/SampleRandom.h"
#include "store/Database.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace ketora::sample {

namespace {

// These values are stored in RateChoice::billType and index simpleRateTable's array. Progressive
// has no simple table, so only Hourly through Monthly are passed there.
enum BillType { Hourly = 0, Daily = 1, Weekly = 2, BiWeekly = 3, Monthly = 4, Progressive = 5 };

// Field holding a progressive rate's shared number in every table of its family after the first.
const QString progressiveIndex = QStringLiteral("Complex Index");

// The parent table of each simple billing type; its subsidy twin adds " Sub".
QString simpleRateTable(int billType)
{
    // Indexed by BillType; only 0 through 4 are in range.
    const char *const tables[] = {"Hourly", "Daily", "Weekly", "BiWeekly", "Monthly"};
    return QLatin1String(tables[billType]);
}
// named puts this field first, and write's lambdas read values.first() as the rate's name and map
// key.
const QString tableNameField = QStringLiteral("Table name");

// Prices end in whole quarters, as a center's price list does.
double quarters(double value)
{
    // Rounds to the nearest quarter, with halves going away from zero. For example, 9.375 times 4
    // is 37.5, which rounds to 38, giving 9.5.
    return std::round(value * 4.0) / 4.0;
}

QVariant money(double dollars)
{
    return QVariant::fromValue(Money::fromDouble(dollars));
}

// The name must come first; see tableNameField.
FieldValues named(const QString &name, FieldValues values)
{
    values.prepend({tableNameField, name});
    return values;
}

// Overtime is one and a half times the hourly rate, rounded to a quarter. For example, 7.0 gives
// 10.5, and 6.25 gives 9.375, which becomes 9.5.
FieldValues hourlyRate(const QString &name, double perHour, double minimum, double maximum)
{
    return named(name, {
                           {QStringLiteral("hourly rate"), perHour},
                           {QStringLiteral("roundoff"), 15.0},
                           {QStringLiteral("min charge"), money(minimum)},
                           {QStringLiteral("max charge"), money(maximum)},
                           {QStringLiteral("Daily limit"), 10.0},
                           {QStringLiteral("overtime"), quarters(perHour * 1.5)},
                           {QStringLiteral("second disc"), 5.0},
                           {QStringLiteral("third disc"), 10.0},
                       });
}

// `day k` is the charge for k days of care; each further day in a period costs a little
// less than the one before.
FieldValues dailyRate(const QString &name, double oneDay, bool registeredDays, double dailyLimit)
{
    // Day k costs oneDay × k × (1.02 − 0.02k). Day 1 is exactly oneDay. For 52, day 2 is 101.92,
    // rounded to 102, and day 14 is 538.72, rounded to 538.75. Day k+1 adds oneDay × (1.00 −
    // 0.04k), so the 14th day adds only 0.48 of a first day.
    FieldValues values;
    for (int days = 1; days <= 14; ++days)
        values.append(
            {QStringLiteral("day %1").arg(days), quarters(oneDay * days * (1.02 - 0.02 * days))});
    values += {
        {QStringLiteral("registered days"), registeredDays},
        {QStringLiteral("roundoff"), 15.0},
        {QStringLiteral("Daily limit"), dailyLimit},
        {QStringLiteral("overtime"), 8.0},
        {QStringLiteral("second disc"), 5.0},
        {QStringLiteral("third disc"), 10.0},
        {QStringLiteral("max day"), quarters(oneDay * 1.25)},
        {QStringLiteral("max week"), quarters(oneDay * 5)},
        {QStringLiteral("add monthly"), 15.0},
    };
    return named(name, values);
}

// Limits and discounts the weekly, biweekly and monthly tables share.
FieldValues periodLimits()
{
    // Appended after each type's own fields, so the name added by named stays in front.
    return {
        {QStringLiteral("daily limit"), 10.0}, {QStringLiteral("weekly limit"), 50.0},
        {QStringLiteral("overtime"), 8.0},     {QStringLiteral("roundoff"), 15.0},
        {QStringLiteral("second disc"), 10.0}, {QStringLiteral("third disc"), 15.0},
    };
}

FieldValues weeklyRate(const QString &name, double perWeek)
{
    // Each holiday credit is a fifth of the week; for example, 285 gives 57.
    FieldValues values = {
        {QStringLiteral("weekly rate"), perWeek},
        {QStringLiteral("holiday credit 1"), quarters(perWeek / 5)},
        {QStringLiteral("holiday credit 2"), quarters(perWeek / 5)},
    };
    return named(name, values + periodLimits());
}

FieldValues biWeeklyRate(const QString &name, double perPeriod)
{
    // Each of the four holiday credits is a tenth of the two-week price, one weekday's share; for
    // example, 470 gives 47.
    FieldValues values = {{QStringLiteral("biweekly rate"), perPeriod},
                          {QStringLiteral("biweekly limit"), 100.0}};
    for (int credit = 1; credit <= 4; ++credit)
        values.append({QStringLiteral("holiday credit %1").arg(credit), quarters(perPeriod / 10)});
    return named(name, values + periodLimits());
}

FieldValues monthlyRate(const QString &name, double perMonth)
{
    return named(name, FieldValues{{QStringLiteral("monthly rate"), perMonth}} + periodLimits());
}

// `hour k` is the charge for a day of k whole hours: steep for the first hours, flatter
// for a long day, and always more for one hour more.
FieldValues hourTable(const QString &name, double firstHour, double step, double factor)
{
    // From the first hour, the price rises by step for hours 2–5, by step/2 for hours 6–10 and by
    // step/4 for hours 11–24, then is scaled by factor and rounded. With a first hour of 12 and a
    // step of 6: hour 5 is 36, hour 10 is 51 and hour 24 is 72. Under factor 1.15, hour 1 is 13.8,
    // which rounds to 13.75.
    FieldValues values = {{QStringLiteral("grace period"), 10.0}};
    double price = firstHour;
    for (int hours = 1; hours <= 24; ++hours) {
        if (hours > 1)
            price += hours <= 5 ? step : hours <= 10 ? step / 2 : step / 4;
        values.append({QStringLiteral("hour %1").arg(hours), quarters(price * factor)});
    }
    return named(name, values);
}

// write passes the same amount as both the absent rate and the holiday rate.
FieldValues specialRates(const QString &name, double absentRate, double holidayRate)
{
    return named(name, {
                           {QStringLiteral("absent rate"), absentRate},
                           {QStringLiteral("second disc"), 5.0},
                           {QStringLiteral("third disc"), 10.0},
                           {QStringLiteral("max weekly"), 260.0},
                           {QStringLiteral("Daily Limit"), 10.0},
                           {QStringLiteral("Overtime"), 8.0},
                           {QStringLiteral("roundoff"), 15.0},
                           {QStringLiteral("holiday rate"), holidayRate},
                       });
}

// The kinds of day of a progressive rate with what each costs against a registered weekday.
const std::pair<const char *, double> parentHourTables[] = {
    {"reg days weekdays", 1.0},     {"not reg days weekdays", 1.15}, {"reg days weekends", 1.25},
    {"not reg days weekends", 1.4}, {"special situations", 1.1},     {"drop ins", 1.2},
};
// The subsidy family has only two hour tables, each with the " Sub" suffix. As with the parent
// list, the first entry is the table that hands out the number.
const std::pair<const char *, double> subsidyHourTables[] = {
    {"reg days weekdays Sub", 1.0},
    {"reg days weekends Sub", 1.1},
};

// One progressive rate: a row in the first table numbered by the store, then rows with the
// same number in the others, so every table of the family names the rate alike.
template <size_t N>
qint64 writeProgressive(Database &rateInfo, const QString &name, double firstHour, double step,
                        const std::pair<const char *, double> (&hourTables)[N],
                        const QString &specialTable, double absentRate)
{
    // 0 marks "no number yet". The first table's row is inserted without an index, and the number
    // it receives is reused for every later row.
    qint64 number = 0;
    for (const auto &[table, factor] : hourTables) {
        FieldValues values = hourTable(name, firstHour, step, factor);
        // The index is prepended, so in these rows the table name comes second rather than first.
        if (number != 0)
            values.prepend({progressiveIndex, number});
        const qint64 given = rateInfo.insert(QLatin1String(table), values);
        if (number == 0)
            number = given;
    }
    // The special-rates row goes to the table the caller names ("special rates" or "Special Rates
    // Sub") and carries the same shared number.
    FieldValues special = specialRates(name, absentRate, absentRate);
    special.prepend({progressiveIndex, number});
    rateInfo.insert(specialTable, special);
    return number;
}

} // namespace

// The order of the inserts fixes which numbers the store hands out. A name that repeats would
// replace its map entry while both rows stay in the store.
SampleRates SampleRates::write(Database &rateInfo)
{
    SampleRates rates;
    // weeklyPrice is stored beside the choice and is read only for parent rates. For a weekly rate
    // it equals the rate itself; for a biweekly rate it is half of the two-week price.
    const auto addParent = [&](int billType, const FieldValues &values, double weeklyPrice) {
        const qint64 number = rateInfo.insert(simpleRateTable(billType), values);
        rates.m_parent.insert(values.first().second.toString(), {{billType, number}, weeklyPrice});
    };
    const auto addSubsidy = [&](int billType, const FieldValues &values) {
        const qint64 number =
            rateInfo.insert(simpleRateTable(billType) + QLatin1String(" Sub"), values);
        rates.m_subsidy.insert(values.first().second.toString(), {{billType, number}, 0});
    };

    addParent(Hourly, hourlyRate(QStringLiteral("Drop In Hourly"), 7.0, 14.0, 65.0), 60);
    addParent(Hourly, hourlyRate(QStringLiteral("Hourly Care"), 6.25, 12.5, 58.0), 150);
    addParent(Daily, dailyRate(QStringLiteral("Part Time Daily"), 52.0, true, 10.0), 150);
    addParent(Daily, dailyRate(QStringLiteral("Half Day"), 34.0, true, 5.0), 100);
    const std::pair<const char *, double> weeklies[] = {
        {"Infant Weekly", 285},
        {"Toddler Weekly", 255},
        {"Preschool Wkly", 220},
        {"School Age Wkly", 145},
    };
    for (const auto &[name, perWeek] : weeklies)
        addParent(Weekly, weeklyRate(QLatin1String(name), perWeek), perWeek);
    addParent(BiWeekly, biWeeklyRate(QStringLiteral("Biweekly Full"), 470), 235);
    addParent(BiWeekly, biWeeklyRate(QStringLiteral("Biweekly Infant"), 560), 280);
    // Monthly prices are turned into weekly ones as twelve months over fifty-two weeks. For
    // example, 940 × 12 / 52 is 216.9, stored as 217; 1180 gives 272 and 560 gives 129.
    addParent(Monthly, monthlyRate(QStringLiteral("Monthly Full"), 940), 217);
    addParent(Monthly, monthlyRate(QStringLiteral("Infant Monthly"), 1180), 272);
    addParent(Monthly, monthlyRate(QStringLiteral("School Age Mo"), 560), 129);
    const QString parentSpecial = QStringLiteral("special rates");
    // Progressive rates bypass addParent, because their rows lead with the shared index rather
    // than the name. They are therefore keyed here by the literal name.
    rates.m_parent.insert(
        QStringLiteral("Steps Standard"),
        {{Progressive, writeProgressive(rateInfo, QStringLiteral("Steps Standard"), 12, 6,
                                        parentHourTables, parentSpecial, 30)},
         220});
    rates.m_parent.insert(
        QStringLiteral("Steps Infant"),
        {{Progressive, writeProgressive(rateInfo, QStringLiteral("Steps Infant"), 15, 7,
                                        parentHourTables, parentSpecial, 36)},
         270});

    // Agencies pay less than the center asks; the family pays the difference.
    addSubsidy(Hourly, hourlyRate(QStringLiteral("County Hourly"), 5.25, 0, 48.0));
    // The hourly subsidy above has no minimum charge. Every subsidy gets a weekly price of 0,
    // because weeklyPrice reads only the parent map.
    addSubsidy(Daily, dailyRate(QStringLiteral("State Daily"), 38.0, true, 10.0));
    addSubsidy(Weekly, weeklyRate(QStringLiteral("County Weekly"), 180));
    addSubsidy(Weekly, weeklyRate(QStringLiteral("State Infant Wk"), 230));
    addSubsidy(BiWeekly, biWeeklyRate(QStringLiteral("State Biweekly"), 380));
    addSubsidy(Monthly, monthlyRate(QStringLiteral("State Monthly"), 760));
    rates.m_subsidy.insert(
        QStringLiteral("County Steps"),
        {{Progressive,
          writeProgressive(rateInfo, QStringLiteral("County Steps"), 10, 5, subsidyHourTables,
                           QStringLiteral("Special Rates Sub"), 20)},
         0});
    return rates;
}

// Throws std::logic_error for a name write never added. Every name parentRateFor uses must match a
// name written by write exactly.
RateChoice SampleRates::parent(const QString &name) const
{
    const auto found = m_parent.constFind(name);
    if (found == m_parent.cend())
        throw std::logic_error("SampleRates: unknown parent rate " + name.toStdString());
    return found->choice;
}

// The weights add up to 100, so each one is a percentage; for example, a full-time preschooler
// gets the weekly rate in 50 of 100 draws. Infants take the infant biweekly, monthly and
// progressive rates. Before- and after-school children get a school-age rate whatever their
// classroom.
RateChoice SampleRates::parentRateFor(Classroom classroom, Program program,
                                      SampleRandom &random) const
{
    const bool infant = classroom == Classroom::Infants;
    const QString progressive =
        infant ? QStringLiteral("Steps Infant") : QStringLiteral("Steps Standard");
    switch (program) {
    case Program::FullTime: {
        // Indexed by the Classroom enum, so its order must follow Infants, Toddlers, Preschool,
        // SchoolAge.
        static const QString weeklyByRoom[] = {
            QStringLiteral("Infant Weekly"),
            QStringLiteral("Toddler Weekly"),
            QStringLiteral("Preschool Wkly"),
            QStringLiteral("School Age Wkly"),
        };
        const QString choices[] = {
            weeklyByRoom[static_cast<int>(classroom)],
            infant ? QStringLiteral("Biweekly Infant") : QStringLiteral("Biweekly Full"),
            infant ? QStringLiteral("Infant Monthly") : QStringLiteral("Monthly Full"),
            progressive,
        };
        return parent(choices[random.weighted({50, 15, 20, 15})]);
    }
    case Program::PartTime: {
        const QString choices[] = {QStringLiteral("Part Time Daily"), QStringLiteral("Half Day"),
                                   progressive, QStringLiteral("Hourly Care")};
        return parent(choices[random.weighted({45, 20, 20, 15})]);
    }
    case Program::BeforeAfterSchool:
        return parent(random.chance(60) ? QStringLiteral("School Age Wkly")
                                        : QStringLiteral("School Age Mo"));
    case Program::DropIn:
        return parent(random.chance(70) ? QStringLiteral("Drop In Hourly") : progressive);
    }
    // Reached only when program holds a value outside the four enumerators.
    return parent(QStringLiteral("Preschool Wkly"));
}

// Subsidies of the parent's billing type are gathered in map order, which is alphabetical by name.
// When none matches, the default RateChoice is returned; its number 0 means no subsidy.
RateChoice SampleRates::subsidyRateFor(const RateChoice &parentRate, Classroom classroom,
                                       SampleRandom &random) const
{
    QList<RateChoice> sameType;
    for (const NamedRate &rate : m_subsidy) {
        if (rate.choice.billType == parentRate.billType)
            sameType.append(rate.choice);
    }
    // The weekly case returns without a draw. Every other case draws once, even when only one rate
    // matches, since between(0, 0) still advances the engine.
    if (sameType.isEmpty())
        return {};
    // The state pays its own weekly rate for infants.
    if (parentRate.billType == Weekly && sameType.size() > 1)
        return m_subsidy
            .value(classroom == Classroom::Infants ? QStringLiteral("State Infant Wk")
                                                   : QStringLiteral("County Weekly"))
            .choice;
    return random.pick(sameType);
}

// The map is keyed by name, so this scans it for a matching type and number. Both must match,
// because different tables can hand out the same number. Subsidy and unknown rates give 0.
double SampleRates::weeklyPrice(const RateChoice &parentRate) const
{
    for (const NamedRate &rate : m_parent) {
        if (rate.choice.billType == parentRate.billType && rate.choice.number == parentRate.number)
            return rate.weeklyPrice;
    }
    return 0;
}

} // namespace ketora::sample
