/*
 * Writes the client families of the sample center into the caller's attached files, drawing every
 * value from two generators: `m_random` for everything billing reads and `m_details` for the rest.
 * `write` runs `writeFamily` once per index, and each family drafts its children, inserts the
 * family row, address, optional sponsors and other household, then each child with its schedule,
 * weekdays and planned time blocks. PINs pass through `freePin`, whose `m_usedPins` set keeps
 * parent and sponsor PINs distinct across all families. The results accumulate in `families`,
 * `children` and `sponsorRows`. Draw order is part of the output: reordering any draw changes
 * every row after it for a seed.
 */
#include "demo/SampleFamilies.h"

#include "base/DayString.h"
#include "demo/SampleNames.h"
#include "demo/SampleRandom.h"
#include "demo/SampleRates.h"
#include "store/Database.h"

#include <QMap>

#include <algorithm>

namespace ketora::sample {

namespace {

// The aliases of the three files on the caller's connection.
const QString clientsFile = QStringLiteral("clients");
// Each constant must match the alias the caller gave when attaching that file, or the inserts
// below name a file the connection lacks.
const QString childrenFile = QStringLiteral("children");
const QString closedFile = QStringLiteral("closed");

const QString state = QStringLiteral("OH");

// Text form month/day/year, used for the fields stored as typed text rather than as a QDate.
QString typedDate(QDate date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Minutes after midnight to a clock time, e.g. 915 gives 15:15 and 1015 gives 16:55.
QTime timeOfDay(int minutes)
{
    return QTime(minutes / 60, minutes % 60);
}

// Minutes rounded to five, as people give and keep times.
int roundedToFive(int minutes)
{
    // Rounds to the nearest five with ties going down, e.g. 427 gives 425 and 428 gives 430.
    return (minutes + 2) / 5 * 5;
}

QDate dateBetween(SampleRandom &random, QDate first, QDate last)
{
    // Inclusive on both ends; when the range is empty or reversed it returns `first` without
    // drawing, so the number of draws depends on the range.
    return last <= first ? first
                         : first.addDays(random.between(0, static_cast<int>(first.daysTo(last))));
}

// Children start on a weekday: a weekend start moves back to Friday, or on to Monday when
// Friday is too early.
QDate weekdayBetween(SampleRandom &random, QDate first, QDate last)
{
    const QDate drawn = dateBetween(random, first, last);
    if (drawn.dayOfWeek() <= 5)
        return drawn;
    // Saturday steps back one day and Sunday two, to the Friday of that week.
    const QDate friday = drawn.addDays(5 - drawn.dayOfWeek());
    if (friday >= first)
        return friday;
    const QDate monday = drawn.addDays(8 - drawn.dayOfWeek());
    // If neither Friday nor Monday fits the range, for instance a range of just one weekend, the
    // weekend date drawn is kept.
    return monday <= last ? monday : drawn;
}

QString phone(SampleRandom &random)
{
    // The draw 100..199 is zero-padded to four digits, e.g. 137 becomes "0137", after a fixed
    // six-digit prefix.
    return QStringLiteral("513555%1").arg(random.between(100, 199), 4, 10, QLatin1Char('0'));
}

QString streetAddress(SampleRandom &random)
{
    return QStringLiteral("%1 %2").arg(random.between(100, 9899)).arg(random.pick(names::streets()));
}

QString email(const QString &first, const QString &last)
{
    // The address is the lowercased first and last name joined by a dot, at a fixed domain.
    return (first + QLatin1Char('.') + last + QLatin1String("@example.com")).toLower();
}

QString zipOf(const QString &town)
{
    // The zip's last two digits are 60 plus the town's position in the town list.
    return QStringLiteral("450%1").arg(60 + names::towns().indexOf(town));
}

// Ages in months the classrooms take, at today.
std::pair<int, int> ageRange(Classroom room)
{
    switch (room) {
    case Classroom::Infants: return {3, 17};
    case Classroom::Toddlers: return {18, 35};
    case Classroom::Preschool: return {36, 59};
    case Classroom::SchoolAge: return {60, 143};
    }
    // Reached only for a value outside the four classrooms; it gives the preschool range.
    return {36, 59};
}

Program programFor(Classroom room, SampleRandom &random)
{
    switch (room) {
    // Infants and toddlers cost one draw, preschool one weighted draw and school age one draw.
    case Classroom::Infants: return random.chance(85) ? Program::FullTime : Program::PartTime;
    case Classroom::Toddlers: return random.chance(75) ? Program::FullTime : Program::PartTime;
    case Classroom::Preschool: {
        const Program programs[] = {Program::FullTime, Program::PartTime, Program::DropIn};
        return programs[random.weighted({65, 30, 5})];
    }
    case Classroom::SchoolAge:
        return random.chance(75) ? Program::BeforeAfterSchool : Program::DropIn;
    }
    return Program::FullTime;
}

// The weekdays a child is registered for; a drop-in child has none.
std::array<bool, 5> weekdaysFor(Program program, SampleRandom &random)
{
    // Index 0 is Monday through 4 Friday, the same order `writeSchedule` uses for its day names.
    std::array<bool, 5> days{};
    switch (program) {
    case Program::FullTime:
    case Program::BeforeAfterSchool:
        days.fill(true);
        if (program == Program::FullTime && random.chance(10))
            days[random.chance(60) ? 4 : 0] = false;
        break;
    case Program::PartTime:
        // Part-time patterns: 40 percent Monday, Wednesday and Friday; 35 percent Tuesday and
        // Thursday; 25 percent two or three random weekdays.
        switch (random.weighted({40, 35, 25})) {
        case 0: days = {true, false, true, false, true}; break;
        case 1: days = {false, true, false, true, false}; break;
        default:
            // A draw that lands on a day already marked does not count, so the loop ends with
            // exactly `wanted` distinct days.
            for (int picked = 0, wanted = random.between(2, 3); picked < wanted;) {
                bool &day = days[random.between(0, 4)];
                if (!day) {
                    day = true;
                    ++picked;
                }
            }
        }
        break;
    case Program::DropIn: break;
    }
    return days;
}

} // namespace

// A child as drawn, before the store gives it a number.
struct SampleFamilies::ChildDraft {
    SampleChild child;
    QString firstName;
    QString lastName;
    QDate birthday;
    int gender = 0; // 0 female, 1 male
    // Empty while the child is enrolled; `writeChild` writes a withdraw date only when it is set.
    QString withdrawDate;
    // Set only for subsidized children.
    QString caseNumber;
};

// Keeps references only, so every argument must outlive this object.
SampleFamilies::SampleFamilies(Database &records, const SampleRates &rates,
                               const GroupNumbers &groups, const EventWindow &window,
                               SampleRandom &random, SampleRandom &details)
    : m_records(records)
    , m_rates(rates)
    , m_groups(groups)
    , m_window(window)
    , m_random(random)
    , m_details(details)
{}

SampleFamilies SampleFamilies::write(Database &records, int familyCount, const SampleRates &rates,
                                     const GroupNumbers &groups, const EventWindow &window,
                                     SampleRandom &random, SampleRandom &details)
{
    SampleFamilies written(records, rates, groups, window, random, details);
    // Family k's draws come only after the draws of families 0 to k-1, so a larger count with the
    // same seed adds families after the same first ones.
    for (int family = 0; family < familyCount; ++family)
        written.writeFamily(family);
    return written;
}

int SampleFamilies::newParentPin()
{
    // Earlier samples drew six-digit PINs. The draw stays as it was, so everything a seed
    // draws after it (children, rates, attendance, and so their bills) stays the same; the
    // PIN given is five digits, as the client window takes them.
    for (;;) {
        // The range and the retry on a repeated draw keep the main generator consuming draws the
        // way it always has.
        const int drawn = m_random.between(10000, 999999);
        if (!m_drawnPins.contains(drawn)) {
            m_drawnPins.insert(drawn);
            // The draw is folded into 10000..99999, e.g. 123456 gives 10000 + 33456 = 43456, then
            // moved on if that PIN is taken.
            return freePin(10000 + drawn % 90000);
        }
    }
}

int SampleFamilies::freePin(int wanted)
{
    // Never shared: a PIN finds one person at the time clock.
    while (m_usedPins.contains(wanted))
        wanted = wanted >= 99999 ? 10000 : wanted + 1;
    // Every PIN handed out is recorded here, whichever of the two generators produced it.
    m_usedPins.insert(wanted);
    return wanted;
}

SampleFamilies::ChildDraft SampleFamilies::draftChild(const QString &lastName, bool familyActive,
                                                      bool mayLeave)
{
    ChildDraft draft;
    SampleChild &child = draft.child;
    const QDate today = m_window.today;
    // Short-circuit means the leaving chance is drawn only for an active family with more than one
    // child.
    child.active = familyActive && !(mayLeave && m_random.chance(4));
    const Classroom rooms[] = {Classroom::Infants, Classroom::Toddlers, Classroom::Preschool,
                               Classroom::SchoolAge};
    child.classroom = rooms[m_random.weighted({15, 25, 35, 25})];
    child.program = programFor(child.classroom, m_random);
    const auto [youngest, oldest] = ageRange(child.classroom);
    // A classroom age in months at today, minus up to 27 more days.
    draft.birthday =
        today.addMonths(-m_random.between(youngest, oldest)).addDays(-m_random.between(0, 27));
    draft.gender = m_random.between(0, 1);
    draft.firstName =
        m_random.pick(draft.gender == 0 ? names::girlFirstNames() : names::boyFirstNames());
    draft.lastName = lastName;

    // No child starts before six weeks of age, and the center keeps three years of families.
    const QDate earliest = std::max(draft.birthday.addDays(42), m_window.first.addYears(-3));
    const QDate beforeWindow = m_window.first.addDays(-1);
    if (!child.active) {
        // The start range ends at least 60 days before the event months, or is the single day
        // `earliest` when that falls later.
        const QDate leftBy = std::max(earliest, m_window.first.addDays(-60));
        child.startDate = weekdayBetween(m_random, earliest, leftBy);
        // Left before the event months; one too young to have started by then left on the
        // day it was to start.
        const QDate left = child.startDate.addDays(m_random.between(30, 180));
        draft.withdrawDate = typedDate(std::min(left, std::max(child.startDate, beforeWindow)));
    } else if (earliest > beforeWindow || m_random.chance(6)) {
        // New enrolments start between the window's first day (or the first allowed day) and
        // today.
        child.startDate = weekdayBetween(m_random, std::max(earliest, m_window.first), today);
    } else {
        child.startDate = weekdayBetween(m_random, earliest, beforeWindow);
    }

    child.classNumber = m_groups.classroom(child.classroom);
    child.programNumber = m_groups.program(child.program);
    // The rate is drawn after the classroom and program, because it depends on both.
    child.rate = m_rates.parentRateFor(child.classroom, child.program, m_random);
    child.attends = weekdaysFor(child.program, m_random);
    switch (child.program) {
    case Program::FullTime:
        // Full-time times: arrival 7:00 to 9:00, departure 15:30 to 17:40.
        child.arrivalMinute = roundedToFive(m_random.between(7 * 60, 9 * 60));
        child.departureMinute = roundedToFive(m_random.between(15 * 60 + 30, 17 * 60 + 40));
        break;
    case Program::PartTime:
        child.arrivalMinute = roundedToFive(m_random.between(7 * 60 + 30, 9 * 60 + 30));
        // Departure is four to six hours after arrival, so it never precedes it.
        child.departureMinute =
            child.arrivalMinute + roundedToFive(m_random.between(4 * 60, 6 * 60));
        break;
    case Program::BeforeAfterSchool:
        child.arrivalMinute = roundedToFive(m_random.between(7 * 60, 7 * 60 + 45));
        child.departureMinute = roundedToFive(m_random.between(16 * 60 + 30, 17 * 60 + 40));
        // Three in ten before-and-after children come only for the afternoon block.
        child.afterSchoolOnly = m_random.chance(30);
        break;
    case Program::DropIn: break;
    }
    return draft;
}

void SampleFamilies::writeFamily(int index)
{
    const QString lastName = m_random.pick(names::lastNames());
    // Every fourth family has a subsidy and one in sixteen has left, spread evenly so even a
    // small sample has both.
    const bool active = index % 16 != 7;
    const bool primaryIsWoman = m_random.chance(90);
    const QString primaryFirst =
        m_random.pick(primaryIsWoman ? names::womenFirstNames() : names::menFirstNames());
    const bool hasSpouse = m_random.chance(75);
    // The spouse's names are drawn even without a spouse, so the draws after them stay in step.
    const QString spouseFirst =
        m_random.pick(primaryIsWoman ? names::menFirstNames() : names::womenFirstNames());
    const QString spouseLast = m_random.chance(85) ? lastName : m_random.pick(names::lastNames());
    const bool subsidized = index % 4 == 1;
    // One case number per family, drawn whether or not the family is subsidized, and shared by all
    // its subsidized children.
    const QString caseNumber = QStringLiteral("CC%1").arg(m_random.between(1000000, 9999999));

    QList<ChildDraft> drafts;
    // One to three children, weighted 55, 35 and 10.
    const int childCount = 1 + m_random.weighted({55, 35, 10});
    for (int i = 0; i < childCount; ++i) {
        ChildDraft draft = draftChild(lastName, active, childCount > 1);
        // Drop-in children of a subsidized family get no subsidy and no case number.
        if (subsidized && draft.child.program != Program::DropIn) {
            draft.child.subsidy =
                m_rates.subsidyRateFor(draft.child.rate, draft.child.classroom, m_random);
            draft.caseNumber = caseNumber;
        }
        drafts.append(draft);
    }
    // The family starts with its earliest child; only active children count toward Number of
    // Children.
    QDate familyStart = drafts.first().child.startDate;
    int activeChildren = 0;
    for (const ChildDraft &draft : drafts) {
        familyStart = std::min(familyStart, draft.child.startDate);
        activeChildren += draft.child.active ? 1 : 0;
    }

    const QDate today = m_window.today;
    // The Mother fields hold the primary parent of either gender; ClientGender is true for a
    // woman. The list is evaluated in order, so its PIN and cash draws follow the children's
    // draws.
    FieldValues family = {
        {QStringLiteral("Client Start Date"), familyStart},
        {QStringLiteral("Mother Last Name"), lastName},
        {QStringLiteral("Mother First Name"), primaryFirst},
        {QStringLiteral("Mother Pin"), newParentPin()},
        {QStringLiteral("Mother Case Number"), subsidized ? caseNumber : QString()},
        {QStringLiteral("Mother Payor"), true},
        {QStringLiteral("Number of Children"), activeChildren},
        {QStringLiteral("Cash Only"), m_random.chance(4)},
        {QStringLiteral("Lockout"), false},
        {QStringLiteral("ClientGender"), primaryIsWoman},
        {QStringLiteral("Delete"), !active},
        {QStringLiteral("ClientBirthday"),
         typedDate(today.addYears(-m_random.between(22, 46)).addDays(-m_random.between(0, 364)))},
    };
    if (hasSpouse) {
        family += {
            {QStringLiteral("Father Last Name"), spouseLast},
            {QStringLiteral("Father First Name"), spouseFirst},
            {QStringLiteral("Father Pin"), newParentPin()},
            {QStringLiteral("Father Payor"), false},
            {QStringLiteral("SpouseGender"), !primaryIsWoman},
            {QStringLiteral("SpouseBirthday"),
             typedDate(
                 today.addYears(-m_random.between(23, 48)).addDays(-m_random.between(0, 364)))},
        };
    }
    // The returned id becomes the ClientID of every later row for this family.
    const qint64 clientId =
        m_records.insert(QStringLiteral("Parents Information"), family, clientsFile);
    writeAddress(clientId, primaryFirst, lastName, hasSpouse, spouseFirst, spouseLast);
    // The details generator is asked only when the main chance fails; sponsors drawn from
    // `m_random` take part in the seed's fixed sequence.
    if (m_random.chance(35))
        writeSponsors(clientId, lastName, Draws::Sample);
    else if (m_details.chance(45))
        writeSponsors(clientId, lastName, Draws::Details);
    if (m_details.chance(10))
        writeOtherHousehold(clientId, lastName);

    // Orders are 1-based in draft order; the child id must be stored before `writeSchedule`, which
    // keys its rows on it.
    for (int order = 1; order <= drafts.size(); ++order) {
        ChildDraft &draft = drafts[order - 1];
        draft.child.clientId = clientId;
        draft.child.childId = writeChild(clientId, order, draft);
        writeSchedule(draft.child);
        children.append(draft.child);
    }
    // Recorded only after all of the family's rows are written.
    families.append({clientId, active, familyStart, activeChildren});
}

void SampleFamilies::writeAddress(qint64 clientId, const QString &primaryFirst,
                                  const QString &lastName, bool hasSpouse,
                                  const QString &spouseFirst, const QString &spouseLast)
{
    const QString town = m_random.pick(names::towns());
    // The street number and name are drawn from `m_random` here, not from `m_details`.
    FieldValues address = {
        {QStringLiteral("ClientID"), clientId},
        {QStringLiteral("ParentAddress"), QStringLiteral("%1 %2")
                                              .arg(m_random.between(100, 9899))
                                              .arg(m_random.pick(names::streets()))},
        {QStringLiteral("ParentAptNo"),
         m_random.chance(20) ? QStringLiteral("Apt %1").arg(m_random.between(1, 24)) : QString()},
        {QStringLiteral("ParentCity"), town},
        {QStringLiteral("ParentState"), state},
        {QStringLiteral("ParentZip"), zipOf(town)},
        {QStringLiteral("ParentPhone"), phone(m_random)},
        {QStringLiteral("ParentCompanyName"), m_random.pick(names::employers())},
        {QStringLiteral("ParentCompanyCity"), QStringLiteral("Millbrook")},
        {QStringLiteral("ParentCompanyState"), state},
        {QStringLiteral("ParentCompanyPhone1"), phone(m_random)},
        {QStringLiteral("ParentCompanyPhone2"), phone(m_random)},
        {QStringLiteral("ParentEmail"), email(primaryFirst, lastName)},
    };
    // The spouse's work fields are filled only with a spouse, so their draws happen only then.
    if (hasSpouse) {
        address += {
            {QStringLiteral("SpouseCompanyName"), m_random.pick(names::employers())},
            {QStringLiteral("SpouseCompanyCity"), QStringLiteral("Millbrook")},
            {QStringLiteral("SpouseCompanyState"), state},
            {QStringLiteral("SpouseCompanyPhone1"), phone(m_random)},
            {QStringLiteral("SpouseCompanyPhone2"), phone(m_random)},
            {QStringLiteral("SpouseEmail"), email(spouseFirst, spouseLast)},
        };
    }
    // The work addresses come from the details, after every draw above.
    const QString workZip = QStringLiteral("45069");
    address += {
        {QStringLiteral("ParentCompanyAddress"), streetAddress(m_details)},
        {QStringLiteral("ParentCompanyZip"), workZip},
    };
    if (m_details.chance(15))
        address.append({QStringLiteral("ParentCompanyPhone3"), phone(m_details)});
    if (hasSpouse) {
        address += {
            {QStringLiteral("SpouseCompanyAddress"), streetAddress(m_details)},
            {QStringLiteral("SpouseCompanyZip"), workZip},
        };
    }
    // One address row per family, always.
    m_records.insert(QStringLiteral("AddressInfo"), address, clientsFile);
}

void SampleFamilies::writeOtherHousehold(qint64 clientId, const QString &lastName)
{
    // A parent who lives apart from the children, with a household of their own.
    const bool father = m_details.chance(75);
    const QString first = m_details.pick(father ? names::menFirstNames() : names::womenFirstNames());
    const QString last = m_details.chance(60) ? lastName : m_details.pick(names::lastNames());
    const QString town = m_details.pick(names::towns());
    FieldValues household = {
        {QStringLiteral("ClientID"), clientId},
        {QStringLiteral("ParentAddress"), streetAddress(m_details)},
        {QStringLiteral("ParentCity"), town},
        {QStringLiteral("ParentState"), state},
        {QStringLiteral("ParentZip"), zipOf(town)},
        {QStringLiteral("ParentPhone"), phone(m_details)},
        {QStringLiteral("ParentCompanyName"), first + QLatin1Char(' ') + last},
        {QStringLiteral("ParentCompanyPhone2"), phone(m_details)},
        {QStringLiteral("ParentEmail"), email(first, last)},
    };
    m_records.insert(QStringLiteral("MoreAddressInfo"), household, clientsFile);
}

void SampleFamilies::writeSponsors(qint64 clientId, const QString &lastName, Draws draws)
{
    // Every draw below uses the chosen generator, except the PIN in sample mode, which always goes
    // through `newParentPin`.
    SampleRandom &random = draws == Draws::Sample ? m_random : m_details;
    // The relationship list in its stored order, with the gender each one implies; a
    // neighbour or friend may be either.
    const std::pair<int, int> relationshipGender[] = {
        {0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {6, -1}, {7, -1},
    };
    FieldValues sponsors = {{QStringLiteral("ClientID"), clientId}};
    // One or two sponsors, but the row always lists five slots.
    const int count = random.between(1, 2);
    for (int k = 1; k <= 5; ++k) {
        if (k > count) {
            // An unused slot carries only relationship -1.
            sponsors.append({QStringLiteral("Sponsor%1Relationship").arg(k), -1});
            continue;
        }
        const auto [relationship, gender] = relationshipGender[random.between(0, 7)];
        const bool female = gender < 0 ? random.chance(50) : gender == 1;
        // The first two relationship codes get ages 52 to 75; the others get 18 to 45.
        const bool grandparent = relationship <= 1;
        // The family name is kept with 70 percent odds, for the first four codes only; the chance
        // is drawn only for those codes.
        sponsors += {
            {QStringLiteral("LastName%1").arg(k), relationship <= 3 && random.chance(70)
                                                      ? lastName
                                                      : random.pick(names::lastNames())},
            {QStringLiteral("FirstName%1").arg(k),
             random.pick(female ? names::womenFirstNames() : names::menFirstNames())},
            {QStringLiteral("Birthday%1").arg(k),
             typedDate(
                 m_window.today
                     .addYears(-random.between(grandparent ? 52 : 18, grandparent ? 75 : 45))
                     .addDays(-random.between(0, 364)))},
            {QStringLiteral("PIN%1").arg(k),
             draws == Draws::Sample ? newParentPin() : freePin(random.between(10000, 99999))},
            {QStringLiteral("Sponsor%1Gender").arg(k), female},
            {QStringLiteral("Sponsor%1Relationship").arg(k), relationship},
        };
    }
    // A single Sponsors row per call, whatever the count.
    m_records.insert(QStringLiteral("Sponsors"), sponsors, clientsFile);
    ++sponsorRows;
}

qint64 SampleFamilies::writeChild(qint64 clientId, int childOrder, const ChildDraft &draft)
{
    const SampleChild &child = draft.child;
    // A drop-in child registers zero days.
    const int daysRegistered =
        static_cast<int>(std::count(child.attends.begin(), child.attends.end(), true));
    // Food program status is a weighted draw among four codes, 0 to 3.
    FieldValues values = {
        {QStringLiteral("ClientID"), clientId},
        {QStringLiteral("ChildLastName"), draft.lastName},
        {QStringLiteral("ChildFirstName"), draft.firstName},
        {QStringLiteral("ChildBirthday"), draft.birthday},
        {QStringLiteral("ChildStartDate"), child.startDate},
        {QStringLiteral("Class"), child.classNumber},
        {QStringLiteral("Program"), child.programNumber},
        {QStringLiteral("BillTypeRate"), child.rate.billType},
        {QStringLiteral("Rate"), child.rate.number},
        {QStringLiteral("BillTypeSub"), child.subsidy.billType},
        {QStringLiteral("Subsidy"), child.subsidy.number},
        {QStringLiteral("FoodProgramStatus"), m_random.weighted({60, 15, 20, 5})},
        {QStringLiteral("DaysRegistered"), daysRegistered},
        {QStringLiteral("ChildOrder"), childOrder},
        {QStringLiteral("Gender"), draft.gender},
        {QStringLiteral("CustodyPapers"), m_random.chance(5)},
        {QStringLiteral("Delete"), !child.active},
    };
    if (!draft.withdrawDate.isEmpty())
        values.append({QStringLiteral("WithdrawDate"), draft.withdrawDate});
    // Subsidy details are written only when a subsidy rate was assigned.
    if (child.subsidy.number != 0) {
        values += {
            {QStringLiteral("SubsidyCaseNumber"), draft.caseNumber},
            {QStringLiteral("SubsidyHoursPerDay"), 10.0},
            {QStringLiteral("SubsidyDaysPerMonth"), 23.0},
            {QStringLiteral("ExcusedAbsenceDays"), 5.0},
            {QStringLiteral("CutoffDate"), QDate(m_window.today.year(), m_window.today.month(), 1)
                                               .addMonths(m_random.between(4, 12))
                                               .addDays(-1)},
        };
    }
    // The store's new id becomes the child's ChildID.
    return m_records.insert(QStringLiteral("Children Information"), values, childrenFile);
}

void SampleFamilies::writeSchedule(const SampleChild &child)
{
    // Day strings carry no year: each month is marked by the weekdays of its latest year in
    // the event months (so the schedule fits the attendance), other months by this year's.
    QMap<int, int> yearOfMonth;
    // A month number can appear twice in the window; the later entry overwrites the earlier one.
    for (const QDate &month : m_window.months())
        yearOfMonth.insert(month.month(), month.year());
    // Starts with every day unmarked before each day of the year is set.
    YearDays days = YearDays::fromYearText(QString(YearDays::yearLength, QLatin1Char('0')));
    for (int month = 1; month <= 12; ++month) {
        const int year = yearOfMonth.value(month, m_window.today.year());
        const int length = QDate(year, month, 1).daysInMonth();
        // Each day's mark comes from the child's weekday pattern, applied in the year chosen for
        // that month.
        for (int day = 1; day <= length; ++day)
            days.setMarked(month, day, child.attendsOn(QDate(year, month, day)));
    }
    // One text per month, stored under the English month names.
    const YearDays::MonthTexts months = days.months();
    const char *const monthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
    FieldValues schedule = {{QStringLiteral("ChildID"), child.childId}};
    for (int month = 0; month < 12; ++month)
        schedule.append({QLatin1String(monthNames[month]), months[month]});
    // Written for inactive children too.
    m_records.insert(QStringLiteral("Scheduling"), schedule, closedFile);

    FieldValues attending = {{QStringLiteral("ChildID"), child.childId}};
    const char *const dayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
    // Saturday and Sunday are always stored false.
    for (int day = 0; day < 7; ++day)
        attending.append({QStringLiteral("Attends") + QLatin1String(dayNames[day]),
                          day < 5 && child.attends[day]});
    m_records.insert(QStringLiteral("DaysAttending"), attending, childrenFile);

    // Inactive children get a schedule and weekdays, but no planned blocks.
    if (!child.active)
        return;
    // The planned blocks of each scheduled day from the start of the event months (or the
    // child's start) to the end of this month.
    const QDate lastPlanned =
        QDate(m_window.today.year(), m_window.today.month(), 1).addMonths(1).addDays(-1);
    // One Tasks row per block, so a before-and-after child can have two rows a day.
    const auto addTask = [&](QDate date, int begin, int end) {
        m_records.insert(QStringLiteral("Tasks"),
                         {{QStringLiteral("ChildID"), child.childId},
                          {QStringLiteral("TaskDate"), date},
                          {QStringLiteral("BeginTime"), timeOfDay(begin)},
                          {QStringLiteral("EndTime"), timeOfDay(end)}},
                         closedFile);
    };
    // Planning runs past today to the last day of this month.
    for (QDate date = std::max(child.startDate, m_window.first); date <= lastPlanned;
         date = date.addDays(1)) {
        if (!child.attendsOn(date))
            continue;
        if (child.program != Program::BeforeAfterSchool) {
            addTask(date, child.arrivalMinute, child.departureMinute);
            continue;
        }
        // The morning block runs from arrival to 8:30 and the afternoon block from 15:15 to
        // departure.
        if (!child.afterSchoolOnly)
            addTask(date, child.arrivalMinute, 8 * 60 + 30);
        addTask(date, 15 * 60 + 15, child.departureMinute);
    }
}

} // namespace ketora::sample
