/*
 * Bills one request from start to end. It refuses bad requests and checks the year rule first,
 * then fills a RunContext with the period's dates, open and closed days and settings, and reads
 * the chosen families with their children. Every child enrolled in the period gets a ChildInput
 * carrying its schedule and clock events. Families are then billed one at a time. With Post, each
 * bill goes to a FamilyPoster that is only opened once some family bills something (or the $0.00
 * question was answered), and batches are committed as they fall due and once more at the end.
 * Progress is reported after each family.
 */
#include "billing/BillingRun.h"

#include "billing/BillingChoices.h"
#include "billing/BillingContext.h"
#include "billing/BillingPeriods.h"
#include "billing/BillingPosting.h"
#include "billing/BillingSettings.h"
#include "billing/ChildBilling.h"
#include "billing/YearRule.h"
#include "people/Person.h"
#include "scheduling/Schedules.h"
#include "store/ClosedDays.h"
#include "store/Database.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSet>

namespace ketora {

namespace {

using Icon = Refusal::Icon;

// Appends one entry per run date, in the order of run.dates, so these maps index like openDayMap.
// Calling it twice would append the days again.
void markClosedDays(const DataFolder &folder, RunContext &run)
{
    const ClosedDays closed = readClosedDays(folder);
    // Only the days of the period count.
    for (const QDate &date : run.dates) {
        const bool centerIsClosed = closed.isClosed(ClosedDays::CenterClosed, date);
        const bool schoolIsClosed = closed.isClosed(ClosedDays::SchoolClosed, date);
        run.centerClosedMap.append(centerIsClosed);
        run.schoolClosedMap.append(schoolIsClosed);
        run.centerClosedDays += centerIsClosed ? 1 : 0;
        run.schoolClosedDays += schoolIsClosed ? 1 : 0;
    }
}

// Unset subsidy and statement options count false or 0. An unset family-absent preference counts
// true, so absent families are charged unless the setting says otherwise.
void readSettings(const DataFolder &folder, RunContext &run)
{
    const BillingSettings settings = readBillingSettings(folder);
    run.discounts = DiscountRules::from(settings.discounts);
    run.pastClosing = LatePickupRules::from(settings.pastClosing);
    run.rateMinusSubsidy = settings.subsidyOptions.rateMinusSubsidy.value_or(false);
    run.accumulateCredit = settings.subsidyOptions.accumulateCredit.value_or(false);
    run.printForWho = settings.statementOptions.printForWho.value_or(0);
    run.endDropIn = settings.complexOptions.endDropIn.value_or(0);
    run.chargeAbsentFamilies = settings.familyAbsent.value_or(true);
}

// `row` is the family's "Parents Information" row; `text` is what refusals name the family by.
struct Family {
    Row row;
    QString text;
    QList<Row> children; // in family order
};

// The child's own start date wins, and the family's fills in. The result is invalid when both are
// missing.
QDate startDateOf(const Row &child, const Family &family)
{
    const QDate own = child.date(QStringLiteral("ChildStartDate"));
    return own.isValid() ? own : family.row.date(QStringLiteral("Client Start Date"));
}

// The chosen families with their active children, in the order of the request.
QList<Family> readFamilies(const DataFolder &folder, const BillingRequest &request)
{
    // Families missing from the clients file drop out of the run without a message.
    const QSet<qint64> chosen(request.families.cbegin(), request.families.cend());
    QHash<qint64, Family> byId;
    const Database clients = Database::open(folder, QStringLiteral("Clients.MDB"));
    for (const Row &row : clients.select(QStringLiteral("SELECT * FROM \"Parents Information\""))) {
        const qint64 clientId = row.integer(0);
        if (!row.isNull(0) && chosen.contains(clientId))
            byId.insert(clientId, Family{row, billingFamilyText(row), {}});
    }
    const Database children = Database::open(folder, QStringLiteral("Children.MDB"));
    // ChildOrder, then ChildID, gives the family order. Children marked Delete, and children of
    // families not chosen, are skipped.
    for (const Row &row : children.select(
             QStringLiteral("SELECT * FROM \"Children Information\" ORDER BY ChildOrder, ChildID"))) {
        auto family = byId.find(row.integer(QStringLiteral("ClientID")));
        if (!row.isNull(0) && family != byId.end() && !row.boolean(QStringLiteral("Delete")))
            family->children.append(row);
    }
    QList<Family> families;
    // take removes each family once found, so a client listed twice in the request still yields
    // one Family, at its first place.
    for (qint64 clientId : request.families) {
        if (byId.contains(clientId))
            families.append(byId.take(clientId));
    }
    return families;
}

void readSchedules(const DataFolder &folder, const RunContext &run,
                   QHash<qint64, ChildInput> &inputs)
{
    // Schedules are read once for the whole period. A child without one gets a default
    // PersonSchedule from value().
    const QHash<qint64, PersonSchedule> schedules =
        readChildSchedules(folder, run.dates.first(), run.dates.last());
    for (auto input = inputs.begin(); input != inputs.end(); ++input)
        input->schedule = schedules.value(input.key());
}

// The family's enrolled children in family order, each with what the family rules need to
// know of its siblings: the first child's charged days and whether anyone attended. These
// are read from every child before any child is billed, so each child's attendance is read
// here and again when it is billed, by an object of its own each time.
QList<ChildInput> familyInputs(const RunContext &run, const Family &family,
                               const QHash<qint64, ChildInput> &inputs)
{
    // Children with no input (starting after the period) are left out, so childSeq counts only
    // enrolled children.
    QList<ChildInput> enrolled;
    for (const Row &child : family.children) {
        const auto input = inputs.constFind(child.integer(QStringLiteral("ChildID")));
        if (input != inputs.constEnd())
            enrolled.append(*input);
    }
    // With no enrolled child this stays all false, one entry per period day.
    QList<bool> firstChildDays(run.periodDays, false);
    bool familyAttended = false;
    bool familyChargeCarried = false;
    for (qsizetype i = 0; i < enrolled.size(); ++i) {
        ChildInput &input = enrolled[i];
        // A throwaway ChildBilling, used only for attendance; bill() builds its own later.
        const ChildBilling::Attendance attendance = ChildBilling(run, input).attendance();
        if (i == 0)
            firstChildDays = attendance.chargedDays;
        familyAttended = familyAttended || attendance.attended;
        input.childSeq = static_cast<int>(i + 1);
        // The first enrolled child that is not a tuition child carries the family charge. If all
        // of them are tuition children, none carries it. Seq is 1-based over all enrolled
        // children: with three enrolled and only the second chosen, that child is still seq 2.
        if (!familyChargeCarried && !run.isTuitionChild(input.child)) {
            input.carriesFamilyCharge = true;
            familyChargeCarried = true;
        }
    }
    // A second pass is needed because familyAttended is known only after every child has been
    // read.
    for (ChildInput &input : enrolled) {
        input.firstChildDays = firstChildDays;
        input.familyAttended = familyAttended;
    }
    return enrolled;
}

// The first day of each month whose attendance the run needs and whose time file is missing:
// a month with an open day of the period on or before today. Days still to come have no
// attendance yet, and a closed weekend that spills into the next month needs none.
QList<QDate> monthsWithoutAttendance(const DataFolder &folder, const RunContext &run)
{
    QList<QDate> missing;
    // Example: for a period of Jan 29 to Feb 4 with today being Feb 1, the open January days check
    // January's file and Feb 1 checks February's. Feb 2 to 4 are skipped as still to come.
    for (int day = 0; day < run.periodDays; ++day) {
        const QDate date = run.dates[day];
        const QDate month(date.year(), date.month(), 1);
        // The contains check keeps each month in the list once.
        if (date > run.request.today || !run.openDayMap[day] || missing.contains(month))
            continue;
        if (!folder.exists(Person::child().timeFileName(month)))
            missing.append(month);
    }
    return missing;
}

QString missingAttendanceText(const QList<QDate> &months)
{
    QStringList named;
    for (const QDate &month : months) {
        // QLocale::c gives English month names whatever the system locale.
        named.append(QStringLiteral("%1 (%2)").arg(QLocale::c().toString(month, QStringLiteral("MMMM yyyy")),
                                                   Person::child().timeFileName(month)));
    }
    return QStringLiteral("There is no attendance file for %1, so no child's attendance of that month can be read.")
        .arg(named.join(QStringLiteral(" or ")));
}

// The result holds no lines, children or amounts; the run computed nothing that it keeps.
BillingResult askFirst(BillingQuestion question, const QString &text)
{
    BillingResult result;
    result.outcome = BillingResult::Outcome::AskFirst;
    result.asked = question;
    result.question = text;
    result.questionTitle = QStringLiteral("WARNING!");
    return result;
}

// Amounts are compared after rounding to cents, so a bill that rounds to $0.00 on both sides
// counts as nothing.
bool billsNothing(const FamilyBill &family)
{
    return family.charges.roundedToCents().isZero() && family.subsidy.roundedToCents().isZero();
}

// Milliseconds since it was started or last asked.
class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    // Restarting on each lap makes successive laps share out the run's time without overlap.
    double lap()
    {
        const double milliseconds = static_cast<double>(m_timer.nsecsElapsed()) / 1e6;
        m_timer.start();
        return milliseconds;
    }

private:
    QElapsedTimer m_timer;
};

} // namespace

BillingResult runBilling(const DataFolder &folder, const BillingRequest &request,
                         const std::function<void(const BillingProgress &)> &progress)
{
    Stopwatch stopwatch;
    // This is checked before the year rule, so an empty choice is refused even for a period that
    // would ask.
    if (request.children.isEmpty()) {
        throw Refusal(QStringLiteral("You must select at least one client/child before starting "
                                     "the billing process."),
                      Icon::Error);
    }
    // The year rule is checked before any settings or rates are loaded. A question ends the run as
    // AskFirst.
    if (const std::optional<QString> question = checkYearRule(folder, request))
        return askFirst(BillingQuestion::PostIntoNextYear, *question);
    RunContext run(request, loadCenterSettings(folder), RateTables::load(folder));
    // The count includes both ends: Jan 1 to Jan 31 gives 31.
    const qint64 periodDays = request.period.first.daysTo(request.period.last) + 1;
    // A posted or printed period must also fit the billing history of the center's period
    // length, which keeps 7, 14 or 31 days a row: the billing sheets print those rows.
    const qint64 storedDays = historyDays(run.center.defaultPeriodLength);
    // A reversed range gives periodDays below 1. Example: if historyDays gives 14, a 20-day post
    // or print is refused, while a 20-day preview goes on.
    if (periodDays < 1 || periodDays > 31 || ((request.post || request.print) && periodDays > storedDays)) {
        throw Refusal(QStringLiteral("The dates selected are incorrect, please change them and "
                                     "press OK again."),
                      Icon::Warning);
    }

    run.periodDays = static_cast<int>(periodDays);
    // dates and openDayMap are filled together, so index i of each is the same day.
    // monthsWithoutAttendance below relies on both.
    for (QDate date = request.period.first; date <= request.period.last; date = date.addDays(1)) {
        run.dates.append(date);
        run.openDayMap.append(run.center.isOpenOn(date));
    }
    // Without the month's clock events every child would be billed as if absent: a posting
    // refuses, a preview says so.
    QStringList warnings;
    // A preview keeps going and carries the warning in its result.
    if (const QList<QDate> missing = monthsWithoutAttendance(folder, run); !missing.isEmpty()) {
        if (request.post)
            throw Refusal(missingAttendanceText(missing) + QStringLiteral(" Nothing was posted."), Icon::Error);
        warnings.append(missingAttendanceText(missing));
    }
    markClosedDays(folder, run);
    readSettings(folder, run);

    const QList<Family> families = readFamilies(folder, request);
    // A child without any start date stops the run before anything is stored.
    for (const Family &family : families) {
        for (const Row &child : family.children) {
            if (request.children.contains(child.integer(QStringLiteral("ChildID")))
                && !startDateOf(child, family).isValid()) {
                throw Refusal(family.text.left(60).trimmed()
                                  + QStringLiteral(" has no start date, the billing process cannot continue."),
                              Icon::Error);
            }
        }
    }

    // Every child enrolled in the period, chosen or not: a sibling's place in the family and
    // the family's attendance do not depend on which children a run bills.
    QHash<qint64, ChildInput> inputs;
    // Children starting after the period's last day are not enrolled. An unchosen child gets a
    // ChosenChild built from its own Rate and Subsidy fields.
    for (const Family &family : families) {
        for (const Row &child : family.children) {
            if (startDateOf(child, family) > request.period.last)
                continue;
            const qint64 childId = child.integer(QStringLiteral("ChildID"));
            ChildInput input;
            input.child = child;
            input.chosen = request.children.value(
                childId, ChosenChild{childId, child.integer(QStringLiteral("Rate")),
                                     child.integer(QStringLiteral("Subsidy"))});
            input.daysRegisteredField = static_cast<int>(child.integer(QStringLiteral("DaysRegistered")));
            inputs.insert(childId, input);
        }
    }
    // Clock events are read once for every child over the period. A child with none gets an empty
    // list.
    readSchedules(folder, run, inputs);
    const QHash<qint64, QList<ClockEvent>> events =
        readAllClockEvents(folder, Person::child(), request.period.first, request.period.last);
    for (auto input = inputs.begin(); input != inputs.end(); ++input)
        input->events = events.value(input.key());

    BillingResult result;
    result.warnings = warnings;
    // The reading time also covers the checks above.
    result.timings.reading = stopwatch.lap();
    // A posting that would bill every family $0.00 (a period typed in the wrong year, say)
    // asks first. Until a family is billed something, or that question is answered, the
    // families billed wait here and nothing is opened for writing.
    std::optional<FamilyPoster> poster;
    QList<FamilyBill> heldBack;
    const bool mayPostNothing = request.answeredYes.contains(BillingQuestion::PostNothing);
    QList<FamilyBill> familyBills;
    int familiesPosted = 0;
    qsizetype linesReported = 0;
    qsizetype childrenReported = 0;
    // Only the lines and children added since the last report are sent. The counters move forward
    // even when no listener is given.
    const auto report = [&] {
        if (progress) {
            progress(BillingProgress{static_cast<int>(familyBills.size()), static_cast<int>(families.size()),
                                     familiesPosted, result.lines.mid(linesReported),
                                     result.children.mid(childrenReported)});
        }
        linesReported = result.lines.size();
        childrenReported = result.children.size();
    };
    // Totals add up over batches; posted.families is the running count of families stored.
    const auto commitBatch = [&] {
        const PostedBatch batch = poster->commit();
        familiesPosted += static_cast<int>(batch.posted.size());
        result.posted.families = familiesPosted;
        result.posted.charges += batch.charges;
        result.posted.subsidy += batch.subsidy;
        result.notPosted.append(batch.notPosted);
    };
    for (const Family &family : families) {
        FamilyBill familyBill;
        familyBill.clientId = family.row.integer(0);
        const QList<ChildInput> enrolled = familyInputs(run, family, inputs);
        for (const ChildInput &input : enrolled) {
            // Unchosen children still counted toward seq and family attendance above, but are not
            // billed. A family with no chosen child still gets an empty FamilyBill, which is
            // posted.
            if (!request.children.contains(input.chosen.childId))
                continue;
            const ChildBill bill = ChildBilling(run, input).bill();
            familyBill.charges += bill.care + bill.extras;
            familyBill.subsidy += bill.subsidy;
            familyBill.children.append(bill);
            // Only listed bills reach the lines and the center totals, while every bill goes to
            // result.children. Before the first listed line come the header and a blank line.
            if (isListedInResults(bill)) {
                if (result.lines.isEmpty())
                    result.lines << resultHeaderLine() << QStringLiteral(" ");
                result.lines << resultLine(bill);
                result.centerCharges += bill.care + bill.extras;
                result.centerSubsidy += bill.subsidy;
            }
            result.children.append(bill);
        }
        familyBills.append(familyBill);
        result.timings.billing += stopwatch.lap();
        if (request.post) {
            // Families wait here until the poster exists, then are added in run order. Example: A
            // and B bill $0.00 and C bills $40, so A and B are held and at C the poster opens and
            // takes A, B and C.
            heldBack.append(familyBill);
            if (!poster && (mayPostNothing || !billsNothing(familyBill)))
                poster.emplace(folder, run, request.postingBatch);
            if (poster) {
                for (const FamilyBill &held : std::as_const(heldBack)) {
                    poster->add(held);
                    // isDue is checked after each add, so a batch can commit partway through
                    // draining.
                    if (poster->isDue())
                        commitBatch();
                }
                heldBack.clear();
            }
        }
        // The storing time includes opening the poster and any commits.
        result.timings.storing += stopwatch.lap();
        report();
        stopwatch.lap(); // the listener's time is not the run's
    }
    // No poster after the last family means every family billed nothing and the question was not
    // answered yes. Nothing was opened, and the computed bills are dropped.
    if (request.post && !poster) {
        return askFirst(BillingQuestion::PostNothing,
                        QStringLiteral("Every family of this run would be billed $0.00 for %1: posting it "
                                       "adds a $0.00 billing row to each family's ledger. Check that the "
                                       "period is the one you meant. Do you want to post anyway?")
                            .arg(dates::periodText(request.period)));
    }
    // This commits whatever is still queued after the last due batch.
    if (poster)
        commitBatch();
    result.lines << QString() << resultTotalLines(result.centerCharges, result.centerSubsidy);
    if (poster)
        result.lines << resultPostedLine(result.posted.families, result.posted.charges, result.posted.subsidy);
    // The statements cover every family billed, posted or not.
    if (request.print)
        printStatements(folder, run, familyBills, result);
    result.timings.storing += stopwatch.lap();
    // This last report sends the totals and posted lines along with familiesPosted after the final
    // commit.
    if (poster)
        report();
    return result;
}

// Each line is the name left-aligned in 10 characters and the whole milliseconds right-aligned in
// 8, then the ratio to the previous time when that is above 0. Example: read 200, preview 500 adds
// "2.50 x the read". With the preview left out (negative), the posting line gets no ratio.
QStringList timingLines(double readMs, double previewMs, double postingMs)
{
    const auto line = [](const char *name, double ms, double before, const char *beforeName) {
        QString text = QStringLiteral("%1%2 ms").arg(QLatin1String(name), -10).arg(ms, 8, 'f', 0);
        if (before > 0)
            text += QStringLiteral("  %1 x the %2").arg(ms / before, 0, 'f', 2).arg(QLatin1String(beforeName));
        return text;
    };
    QStringList lines{line("read", readMs, 0, "")};
    if (previewMs >= 0)
        lines.append(line("preview", previewMs, readMs, "read"));
    if (postingMs >= 0)
        lines.append(line("posting", postingMs, previewMs, "preview"));
    return lines;
}

} // namespace ketora
