#pragma once

#include "base/Dates.h"
#include "base/Money.h"
#include "base/Refusal.h"
#include "billing/ResultList.h"
#include "rates/Side.h"
#include "store/DataFolder.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ketora {

// A child chosen for a run, with the rate numbers its list entry carries (used for the rate
// labels when a day's own rate gives none).
struct ChosenChild {
    qint64 childId = 0;
    qint64 listedRate = 0;
    qint64 listedSubsidy = 0;

    qint64 listed(Side side) const { return side == Side::Parent ? listedRate : listedSubsidy; }
};

// How posting groups families into one commit across the history and the ledgers. A batch
// is committed when it holds `families` families or when its first family was billed
// `milliseconds` ago, whichever comes first: fewer commits spare the disk's flushes, a short
// batch keeps the other desks' wait for the files short and the progress close to the truth.
struct PostingBatch {
    int families = 100;
    int milliseconds = 250;
};

// The questions a posting asks before it stores anything. A run asks the first one its
// request has not answered yes, and then stores nothing until it is run again with that yes.
enum class BillingQuestion {
    PostIntoNextYear, // the period ends next year ("WARNING!", postingNextYearWarning)
    PostNothing,      // every family of the run would be billed $0.00
};

// One billing run as the billing window or `ketora-cli bill` asks for it.
struct BillingRequest {
    dates::Period period;
    // The chosen families, in the order of the family list (name order).
    QList<qint64> families;
    // The chosen children by ChildID; a child of a chosen family that is missing here is
    // left out of the run, and its family is still posted.
    QHash<qint64, ChosenChild> children;
    bool post = false;
    bool print = false;
    bool tuitions = false;
    bool allFamiliesSelected = false;
    // The questions answered yes: the billing window asks each as a run comes to it;
    // `ketora-cli bill --yes` answers every one.
    QList<BillingQuestion> answeredYes;
    QDate today;
    PostingBatch postingBatch;
};

// One day of a child's bill, after every period step (what the history row stores).
struct DayBill {
    QDate date;
    int minutes = 0;
    Money care;
    Money subsidy;
    Money extra;
    QString rateLabel;
    QString subsidyLabel;
    // How the day's clock events paired into stays.
    enum class Clocking { NoEvents, SingleEvent, BrokenSequence, Stays };
    Clocking clocking = Clocking::NoEvents;
    // The seconds attended, each stay cut at the closing time: the run's fraction of the day
    // attended times 86400 (0 for a single event; up to the break for a broken sequence).
    int attendedSeconds = 0;
};

struct ChildBill {
    qint64 childId = 0;
    qint64 clientId = 0;
    QString lastName;
    QString firstName;
    int periodMinutes = 0;
    // The period's care: the days' care less the dollar discount.
    Money care;
    Money extras;
    Money subsidy;
    // The child's dollar discount taken off the period's care (after tax when the center
    // taxes). The days keep what they cost, so a sheet can show the days and the discount.
    Money dollarDiscount;
    QList<DayBill> days;
};

struct FamilyNotPosted {
    qint64 clientId = 0;
    QString reason;
};

// Where a run's time went, in milliseconds.
struct BillingTimings {
    double reading = 0; // the input rows: settings, rates, families, children, schedules, events
    double billing = 0; // the charges and the result list
    double storing = 0; // posting, and with Print the statement tables
};

struct BillingResult {
    enum class Outcome {
        Completed, // every chosen family billed (some may not be posted: see notPosted)
        AskFirst,  // nothing was stored: `question` must be answered yes first
    };

    Outcome outcome = Outcome::Completed;
    // With AskFirst: which question, its text and its title; a yes to it goes into the
    // request's answeredYes.
    BillingQuestion asked = BillingQuestion::PostIntoNextYear;
    QString question;
    QString questionTitle;
    // What the user should know of a run that went on: a month of the period whose attendance
    // a preview could not read.
    QStringList warnings;

    QList<ChildBill> children;      // every child billed, in run order
    QStringList lines;              // the result list as the window shows it
    Money centerCharges;
    Money centerSubsidy;
    QList<FamilyNotPosted> notPosted;
    // With Post: the families stored and the amounts of their billing rows in the family and
    // the subsidy ledgers (to the cent, as the ledgers hold them).
    struct Posted {
        int families = 0;
        Money charges;
        Money subsidy;
    } posted;
    // With Print: the billing sheet the report viewer is asked for.
    QString reportFile;
    QString reportSelection;
    QString reportCaption;
    BillingTimings timings;
};

// How far a run has got, after each family billed and after each batch of families stored:
// the result lines added since the last report (the header comes with the first of them) and
// the children billed since then, listed or not.
// `familiesPosted` counts only the families whose batch has committed.
struct BillingProgress {
    int familiesDone = 0;
    int families = 0;
    int familiesPosted = 0;
    QStringList newLines;
    QList<ChildBill> newChildren;
};

// Turns each chosen child's rates, schedule and attendance into charges for the period and,
// with Post, stores them: the children's billing-history rows and one "B" row per family in
// the year's family and subsidy ledgers, each family whole or not at all across the three
// files, families committed in batches (see PostingBatch). With Print it fills the statement
// tables of the scratch database and names the billing sheet. Without either it only
// computes. Families are billed in list order; `progress` hears of each family billed and of
// each batch stored. A run that may not go on (no child chosen, wrong dates, the year rules
// of checkYearRule, a posting whose attendance file is missing, a child without a start date)
// is refused (Refusal) before anything is computed or stored. A posting that needs a yes first
// (a period that ends next year, a run that bills every family $0.00) ends AskFirst and
// stores nothing.
BillingResult runBilling(const DataFolder &folder, const BillingRequest &request,
                         const std::function<void(const BillingProgress &)> &progress = {});

// The lines `ketora-cli bill --timing` and the billing benchmark print: the time of reading a
// run's input rows, of a preview (reading and billing) and of a posting run, each compared
// with the one before. A negative time leaves its line out.
QStringList timingLines(double readMs, double previewMs, double postingMs);

} // namespace ketora
