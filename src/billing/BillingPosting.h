#pragma once

#include "billing/BillingContext.h"
#include "store/Database.h"

#include <QElapsedTimer>

#include <memory>

namespace ketora {

// A family's bill: what its children were charged in this run.
struct FamilyBill {
    qint64 clientId = 0;
    Money charges;  // parent total: care and extras of the children billed
    Money subsidy;
    QList<ChildBill> children;
};

class PeriodHistory;

// What one commit of the poster did.
struct PostedBatch {
    QList<qint64> posted; // the families stored, in run order
    // What the stored families' billing rows hold in the family and the subsidy ledgers.
    Money charges;
    Money subsidy;
    QList<FamilyNotPosted> notPosted;
};

// Stores the families' bills: their children's billing-history rows and their "B" rows in
// this year's family and subsidy ledgers. Families are queued as the run bills them and stored
// in batches, each batch one transaction across the three files, so the disk flushes once per
// batch and not once per family, and a commit is whole even when the process dies during it.
// Inside a batch each family has its own savepoint: a family that cannot be stored goes back
// alone, with its reason, and the others of the batch are still stored.
class FamilyPoster {
public:
    // Opens the history and this year's ledgers (making the ledgers when missing) and drops
    // the history of the years before last year.
    FamilyPoster(const DataFolder &folder, const RunContext &run, PostingBatch limits);
    ~FamilyPoster();

    // Queues the family for the next commit; a family without a number is never posted.
    void add(const FamilyBill &family);
    // The queued batch is full, or its first family was queued long enough ago.
    bool isDue() const;
    // Stores the queued families. A failure of the commit itself leaves every family of the
    // batch unstored and listed with the reason.
    PostedBatch commit();

private:
    // Writes the family; returns it with the amounts of its ledger rows.
    PostedBatch write(const FamilyBill &family);
    bool undoFamily();

    const RunContext &m_run;
    PostingBatch m_limits;
    std::unique_ptr<PeriodHistory> m_history;
    Database m_database;
    QList<FamilyBill> m_queue;
    QElapsedTimer m_queuedSince;
};

// Writes the families' children's billing-history rows of the period, as posting writes them,
// into the history table of the run's period kind in the file attached as `schema`, which
// holds no row of the period yet.
void writeHistoryRows(Database &database, const QString &schema, const RunContext &run,
                      const QList<FamilyBill> &families);

// Fills the statement tables of this process's scratch database for the billed families, with
// the run's history rows beside them (posted or not, so the billing sheets show what this run
// computed), and names the billing sheet in `result`.
void printStatements(const DataFolder &folder, const RunContext &run,
                     const QList<FamilyBill> &families, BillingResult &result);

// The date a new billing row of the period gets: the period's end when it is over, its start
// when it has not begun, else today; kept inside the current year.
QDate billingRowDate(const dates::Period &period, QDate today);

} // namespace ketora
