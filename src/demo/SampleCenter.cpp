/*
 * Builds a complete sample center in a data folder that holds no data files yet. makeSampleCenter
 * checks its arguments and the folder, sets the folder up, then writes in order: center settings
 * and rates, classrooms and programs, closed days and families, staff, child clock events,
 * payments, accounts, immunizations and rosters. Later steps take what earlier ones return: the
 * rates, the group numbers, and the families with their children. Three SampleRandom streams, each
 * seeded from options.seed, carry the draws, so one seed gives the same center.
 */
#include "demo/SampleCenter.h"

#include "base/DayString.h"
#include "demo/SampleAttendance.h"
#include "demo/SampleFamilies.h"
#include "demo/SampleHealth.h"
#include "demo/SampleRandom.h"
#include "demo/SampleRates.h"
#include "demo/SampleStaff.h"
#include "ledger/ChartOfAccounts.h"
#include "ledger/Ledger.h"
#include "store/DataFolderSetup.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QDir>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ketora {

using namespace sample;

namespace {

// Writes one row into each settings table of the rate file, inside the caller's transaction.
void writeCenterSettings(Database &rateInfo)
{
    rateInfo.insert(
        QStringLiteral("CenterInfo"),
        {{QStringLiteral("CenterName"), QStringLiteral("Little Acorns Learning Center")},
         {QStringLiteral("BusinessName"), QStringLiteral("Little Acorns Childcare LLC")},
         {QStringLiteral("StreetAddress"), QStringLiteral("418 Orchard Street")},
         {QStringLiteral("City"), QStringLiteral("Millbrook")},
         {QStringLiteral("State"), QStringLiteral("OH")},
         {QStringLiteral("ZipCode"), QStringLiteral("45060")},
         {QStringLiteral("Phone"), QStringLiteral("5135550142")},
         {QStringLiteral("FedID"), QStringLiteral("31-0000000")},
         {QStringLiteral("County"), QStringLiteral("Warren")},
         {QStringLiteral("CTDNumber"), QStringLiteral("CTD-20417")}});

    // Only whole hours are kept, as two digits: an openingMinute of 420 would give "07:00".
    const QString opening =
        QStringLiteral("%1:00").arg(openingMinute / 60, 2, 10, QLatin1Char('0'));
    const QString closing =
        QStringLiteral("%1:00").arg(closingMinute / 60, 2, 10, QLatin1Char('0'));
    // "__:__" stands for a closed day in both the Open and the Close field.
    const QString closed = QStringLiteral("__:__");
    const char *const days[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};
    FieldValues times;
    for (int day = 0; day < 7; ++day) {
        // Index 0–4 is Monday to Friday, so weekends get the closed text.
        const bool open = day < 5;
        times.append({QLatin1String(days[day]) + QLatin1String("Open"), open ? opening : closed});
        times.append({QLatin1String(days[day]) + QLatin1String("Close"), open ? closing : closed});
    }
    // CenterTimes is written as one row holding all fourteen day fields plus DefaultPeriodLength.
    times.append({QStringLiteral("DefaultPeriodLength"), 0});
    rateInfo.insert(QStringLiteral("CenterTimes"), times);

    rateInfo.insert(QStringLiteral("Preferences"),
                    {{QStringLiteral("UseAppointments"), 1}, // 1: appointments off
                     {QStringLiteral("TimeclockBalances"), 0},
                     {QStringLiteral("MultiClass"), false},
                     {QStringLiteral("UseSemiMonthly"), false},
                     {QStringLiteral("FamilyAbsent"), false},
                     {QStringLiteral("MaxRegHrs"), 40.0},
                     {QStringLiteral("FTE"), 50.0},
                     {QStringLiteral("RegAmt"), QVariant::fromValue(Money::fromCents(7500))},
                     {QStringLiteral("ReceiptsCopies"), 1},
                     {QStringLiteral("PayWindow"), QStringLiteral("")},
                     {QStringLiteral("XCheckMerchantID"), QStringLiteral("")}});
    rateInfo.insert(QStringLiteral("Discounts"),
                    {{QStringLiteral("ChildAmount"), QVariant::fromValue(Money::fromCents(250))},
                     {QStringLiteral("ChildName"), QStringLiteral("Snack Fee")},
                     {QStringLiteral("ClientAmount"), QVariant::fromValue(Money::fromCents(100))},
                     {QStringLiteral("ClientName"), QStringLiteral("Activity Fee")},
                     {QStringLiteral("DiscountOnProgramRate"), false},
                     {QStringLiteral("DiscountByAttendance"), false},
                     {QStringLiteral("2ndChild"), 10.0},
                     {QStringLiteral("3rdChild"), 15.0},
                     {QStringLiteral("AdvancePayment"), 0.0},
                     {QStringLiteral("AdvancePaymentCutoff"), QVariant::fromValue(Money())},
                     {QStringLiteral("Tax"), 0.0}});
    rateInfo.insert(
        QStringLiteral("SubsidyOptions"),
        {{QStringLiteral("RateMinusSubsidy"), true}, {QStringLiteral("AccumulateCredit"), false}});
    rateInfo.insert(
        QStringLiteral("StatementOptions"),
        {{QStringLiteral("PrintForWho"), 1},
         {QStringLiteral("MinimumPayment"), 2},
         {QStringLiteral("AdditionalAmount"), 0.0},
         {QStringLiteral("StatementMessage1"),
          QStringLiteral("Thank you for choosing Little Acorns!")},
         {QStringLiteral("StatementMessage2"), QStringLiteral("Tuition is due each Monday.")},
         {QStringLiteral("StatementMessage3"), QStringLiteral("")},
         {QStringLiteral("StatementMessage4"), QStringLiteral("")}});
    rateInfo.insert(QStringLiteral("Complex Options"), {{QStringLiteral("EndDropIn"), 4.0},
                                                        {QStringLiteral("SickDays"), 0.0},
                                                        {QStringLiteral("SickPenalty"), 0.0}});
    // Five minutes' grace, then a dollar a minute up to ten dollars.
    rateInfo.insert(
        QStringLiteral("PastClosing"),
        {{QStringLiteral("GracePeriod"), 5.0},
         {QStringLiteral("MinutesforPeriod1"), 10.0},
         {QStringLiteral("AmountPerMinuteforPeriod1"), QVariant::fromValue(Money::fromCents(100))},
         {QStringLiteral("MaximumAmountforPeriod1"), QVariant::fromValue(Money::fromCents(1000))}});
}

GroupNumbers writeGroups(const DataFolder &folder, int familyCount)
{
    // Capacity counts one set of rooms and is multiplied by roomSets below; ratio is stored as
    // given.
    struct Room {
        const char *name;
        int capacity;
        int ratio;
    };
    const Room rooms[classroomCount] = {
        {"Infants", 8, 4},
        {"Toddlers", 12, 6},
        {"Preschool", 20, 10},
        {"School Age", 24, 12},
    };
    const char *const programs[programCount] = {"Full Time", "Part Time", "Before/After School",
                                                "Drop In"};
    // A bigger center has room for its children: one set of rooms per forty families.
    const int roomSets = (familyCount + 39) / 40;

    Database groups = Database::open(folder, QStringLiteral("Groups.Mdb"));
    WriteTransaction transaction(groups);
    GroupNumbers numbers;
    for (int i = 0; i < classroomCount; ++i) {
        // insert returns the new row's key; these keys are what families and staff are assigned to
        // later.
        numbers.classrooms[i] =
            groups.insert(QStringLiteral("Classrooms"),
                          {{QStringLiteral("Classroom Name"), QLatin1String(rooms[i].name)},
                           {QStringLiteral("Capacity"), rooms[i].capacity * roomSets},
                           {QStringLiteral("Ratio"), rooms[i].ratio}});
    }
    for (int i = 0; i < programCount; ++i) {
        numbers.programs[i] =
            groups.insert(QStringLiteral("Programs"),
                          {{QStringLiteral("Program name"), QLatin1String(programs[i])}});
    }
    // Committed before returning, so later writers that open their own files see the groups.
    transaction.commit();
    return numbers;
}

// The closed-days rows exist with nothing marked, so the closed-days window edits them.
void writeClosedDays(Database &records)
{
    // A year of '0' characters marks no day closed; months() splits it into the twelve month texts
    // the columns hold.
    const YearDays::MonthTexts open =
        YearDays::fromYearText(QString(YearDays::yearLength, QLatin1Char('0'))).months();
    const char *const monthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
    // CenterClosed and SchoolClosed each get one row of twelve unmarked months.
    for (const QString &table : {QStringLiteral("CenterClosed"), QStringLiteral("SchoolClosed")}) {
        FieldValues values;
        for (int month = 0; month < 12; ++month)
            values.append({QLatin1String(monthNames[month]), open[month]});
        // The third argument names the attached file, "closed", as given to openTogether by the
        // caller.
        records.insert(table, values, QStringLiteral("closed"));
    }
}

// Payments of this year: most active families pay about a month's care once a month, by
// check mostly. Added in date order through the ledger's own writer, which keeps balances.
int writePayments(const DataFolder &folder, const SampleFamilies &written, const SampleRates &rates,
                  const EventWindow &window, SampleRandom &random)
{
    // Called before the ledger file of today's year is opened below.
    ensureYearLedgers(folder, window.today, window.today);
    // Keyed by client id: each active child adds its weekly price, and a child with a subsidy adds
    // only 35% of it.
    QMap<qint64, double> weeklyOwed;
    for (const SampleChild &child : written.children) {
        if (child.active)
            weeklyOwed[child.clientId] +=
                rates.weeklyPrice(child.rate) * (child.subsidy.number != 0 ? 0.35 : 1.0);
    }
    QList<NewLedgerRow> payments;
    const QDate newYear(window.today.year(), 1, 1);
    for (const SampleFamily &family : written.families) {
        if (!family.active || family.activeChildren == 0)
            continue;
        for (const QDate &month : window.months()) {
            // A payment falls within both the month and this calendar year, and not before the
            // family started; the current month ends at today.
            const QDate from = std::max({month, newYear, family.startDate});
            const QDate to = std::min(month.addMonths(1).addDays(-1), window.today);
            if (from > to || !random.chance(85))
                continue;
            // A day is drawn between from and to, both ends included.
            QDate date = from.addDays(random.between(0, static_cast<int>(from.daysTo(to))));
            // A weekend day moves back to Friday: Saturday by one day, Sunday by two. If that
            // lands before from, the month is skipped.
            if (date.dayOfWeek() > 5)
                date = date.addDays(5 - date.dayOfWeek());
            if (date < from)
                continue;
            // Roughly 4.33 weeks per month, times 85–105%: a weekly 200.00 and a draw of 95 give
            // 866 × 0.95 = 822.7, rounded to 823 dollars.
            const double monthly =
                weeklyOwed.value(family.clientId) * 4.33 * random.between(85, 105) / 100.0;
            // Every payment is at least 25 dollars, also for a family that owes nothing weekly.
            const qint64 dollars = std::max<qint64>(25, std::llround(monthly));
            QString desc;
            // Weights 75, 15 and 10 choose a numbered check, cash or a money order.
            switch (random.weighted({75, 15, 10})) {
            case 0: desc = QStringLiteral("Check %1").arg(random.between(1001, 9999)); break;
            case 1: desc = QStringLiteral("Cash"); break;
            default: desc = QStringLiteral("Money Order"); break;
            }
            payments.append({family.clientId, date, transtype::payment, 0, desc,
                             Money::fromCents(dollars * 100)});
        }
    }
    // The stable sort puts the rows in date order and keeps family order on the same day, matching
    // the date-order adding the header comment names.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const NewLedgerRow &a, const NewLedgerRow &b) {
                         return a.transDate < b.transDate;
                     });

    // Every payment goes to the family ledger of today's year, which is why earlier years are
    // excluded above.
    Database ledger = Database::open(folder, ledgerFileName(LedgerKind::Family, window.today));
    WriteTransaction transaction(ledger);
    LedgerWriter writer(ledger);
    for (const NewLedgerRow &payment : payments)
        writer.add(payment);
    transaction.commit();
    return static_cast<int>(payments.size());
}

// A small chart of accounts, so the ledger's entry window has accounts to offer.
// Two rosters: the school bus carries the school-age children, the van the preschoolers.
void writeRosters(const DataFolder &folder, const QList<SampleChild> &children)
{
    // Two files are opened under aliases; each insert's last argument chooses the file the row
    // goes to.
    Database files = Database::openTogether(
        folder, {{QStringLiteral("Children.MDB"), QStringLiteral("children")},
                 {QStringLiteral("Rosters.MDB"), QStringLiteral("rosters")}});
    WriteTransaction transaction(files);
    // The roster keys returned here are what each child's Roster1 field refers to.
    const qint64 bus = files.insert(QStringLiteral("Rosters"), {{QStringLiteral("RosterName"), QStringLiteral("School Bus")}},
                                    QStringLiteral("rosters"));
    const qint64 van = files.insert(QStringLiteral("Rosters"), {{QStringLiteral("RosterName"), QStringLiteral("Preschool Van")}},
                                    QStringLiteral("rosters"));
    for (const SampleChild &child : children) {
        if (!child.active)
            continue;
        // School-age children go on the bus and preschoolers in the van; infants and toddlers get
        // no roster row.
        if (child.classroom == Classroom::SchoolAge || child.classroom == Classroom::Preschool) {
            files.insert(QStringLiteral("Rosters"),
                         {{QStringLiteral("ChildId"), child.childId},
                          {QStringLiteral("Roster1"), child.classroom == Classroom::SchoolAge ? bus : van}},
                         QStringLiteral("children"));
        }
    }
    transaction.commit();
}

void writeAccounts(const DataFolder &folder)
{
    // save takes the name first and the number second.
    ChartOfAccounts chart(folder);
    const std::pair<const char *, const char *> accounts[] = {
        {"4000", "Tuition"},      {"4100", "Registration"}, {"4200", "Late Fees"},
        {"4300", "Field Trips"},  {"5100", "Supplies"},     {"5200", "Food"},
        {"5300", "Rent"},         {"5400", "Utilities"},
    };
    for (const auto &[number, name] : accounts)
        chart.save(QString::fromLatin1(name), QString::fromLatin1(number));
}

} // namespace

SampleCenterSummary makeSampleCenter(const DataFolder &folder, const SampleCenterOptions &options,
                                     QDate today)
{
    // All argument checks run before anything touches the folder.
    if (!today.isValid())
        throw std::invalid_argument("makeSampleCenter: today is not a valid date");
    if (options.families < 1 || options.families > SampleCenterOptions::maxFamilies)
        throw std::invalid_argument("makeSampleCenter: families must be 1 to " +
                                    std::to_string(SampleCenterOptions::maxFamilies));
    if (options.months < 1 || options.months > SampleCenterOptions::maxMonths)
        throw std::invalid_argument("makeSampleCenter: months must be 1 to " +
                                    std::to_string(SampleCenterOptions::maxMonths));
    // Any data file present refuses the whole build, so existing data is never mixed with sample
    // rows.
    const QStringList present = folder.databaseFiles();
    if (!present.isEmpty()) {
        throw StoreError(
            StoreErrorKind::PathFileAccess,
            QStringLiteral("%1 already holds data files (%2); a sample center is "
                           "made only in a folder without data.")
                .arg(QDir::toNativeSeparators(folder.path()), present.join(QLatin1String(", "))));
    }
    setUpDataFolder(folder, false);

    SampleRandom random(options.seed);
    // What no bill depends on is drawn apart, so it can grow without moving the rest.
    SampleRandom details(options.seed ^ 0x5bd1e995u);
    // The window starts on the first of the month lying months − 1 months before today's: months =
    // 1 covers only the current month, up to today.
    const EventWindow window{QDate(today.year(), today.month(), 1).addMonths(1 - options.months),
                             today};
    SampleCenterSummary summary;
    summary.firstEventDay = window.first;
    summary.lastEventDay = today;

    Database rateInfo = Database::open(folder, QStringLiteral("Rateinfo.Mdb"));
    // Settings and rates commit together, before writeGroups opens its own file.
    WriteTransaction rateTransaction(rateInfo);
    writeCenterSettings(rateInfo);
    const SampleRates rates = SampleRates::write(rateInfo);
    rateTransaction.commit();
    summary.parentRates = rates.parentRateCount();
    summary.subsidyRates = rates.subsidyRateCount();

    // The family count sets the classroom capacities.
    const GroupNumbers groups = writeGroups(folder, options.families);

    Database records = Database::openTogether(
        folder, {{QStringLiteral("Clients.MDB"), QStringLiteral("clients")},
                 {QStringLiteral("Children.MDB"), QStringLiteral("children")},
                 {QStringLiteral("Closed.MDB"), QStringLiteral("closed")}});
    // Closed days and families share one transaction over the client, child and closed files.
    WriteTransaction recordsTransaction(records);
    writeClosedDays(records);
    const SampleFamilies families =
        SampleFamilies::write(records, options.families, rates, groups, window, random, details);
    recordsTransaction.commit();
    for (const SampleFamily &family : families.families) {
        ++summary.families;
        summary.activeFamilies += family.active ? 1 : 0;
    }
    for (const SampleChild &child : families.children) {
        ++summary.children;
        summary.activeChildren += child.active ? 1 : 0;
    }
    summary.sponsorRows = families.sponsorRows;

    // Staff size grows with the center: 3 + 40 / 8 = 8 employees for 40 families.
    const SampleStaff staff =
        SampleStaff::write(folder, 3 + options.families / 8, groups, window, random);
    summary.employees = staff.employees;
    summary.activeEmployees = staff.activeEmployees;
    summary.employeeEvents = staff.events;

    // Staff, child events and payments draw from the same random in this order; moving one step
    // changes every later draw for a seed.
    summary.childEvents = writeChildClockEvents(folder, families.children, window, random);
    summary.payments = writePayments(folder, families, rates, window, random);
    writeAccounts(folder);
    // Immunizations get their own stream, so their draws do not shift any other step.
    SampleRandom shots(options.seed ^ 0x1b873593u);
    writeSampleImmunizations(folder, today, shots);
    // Rosters come last and use the children written above, active ones only.
    writeRosters(folder, families.children);
    return summary;
}

} // namespace ketora
