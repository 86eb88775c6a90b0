#include "ledger/Ledger.h"

#include "store/FileLayout.h"

#include <QHash>
#include <QSet>

namespace ketora {

namespace {

const QString clientsAlias = QStringLiteral("clients");
const QString ledgerAlias = QStringLiteral("ledger");
const QString previousAlias = QStringLiteral("previous");

const FileLayout &layoutOf(LedgerKind kind)
{
    return *fileLayoutOfKind(kind == LedgerKind::Family ? FileKind::YearLedger
                                                        : FileKind::YearSubsidyLedger);
}

bool isCarriedForward(const Database &database)
{
    if (!database.hasTable(QStringLiteral("YearStart"), ledgerAlias)) {
        // A file made before the mark existed: its balances were carried when it was made.
        return true;
    }
    return database
        .selectFirst(QStringLiteral("SELECT 1 FROM {ledger.YearStart} WHERE CarriedForward <> 0"))
        .has_value();
}

// Each family's closing balance of the previous year: the sum of its amounts there.
QHash<qint64, Money> closingBalances(const Database &database)
{
    QHash<qint64, Money> totals;
    const QList<Row> rows = database.select(
        QStringLiteral("SELECT ClientID, Amount FROM {previous.LedgerTable} ORDER BY TransCount"));
    for (const Row &row : rows)
        totals[row.integer(0)] += row.money(1);
    return totals;
}

void carryForward(const DataFolder &folder, LedgerKind kind, QDate date, QDate today,
                  const std::function<void(int, int)> &familyCarried)
{
    const QString previousFile = ledgerFileName(kind, date.addYears(-1));
    const bool hasPrevious = folder.exists(previousFile);
    QList<QPair<QString, QString>> files = {{QStringLiteral("Clients.MDB"), clientsAlias},
                                            {ledgerFileName(kind, date), ledgerAlias}};
    if (hasPrevious)
        files.append({previousFile, previousAlias});
    Database database = Database::openTogether(folder, files);

    // Checked under the write lock: of two desks starting at once, one carries and the other
    // finds the mark.
    WriteTransaction transaction(database);
    if (isCarriedForward(database))
        return;
    if (hasPrevious) {
        const QHash<qint64, Money> totals = closingBalances(database);
        QSet<qint64> alreadyCarried;
        for (const Row &row : database.select(
                 QStringLiteral("SELECT ClientID FROM {ledger.LedgerTable} WHERE \"Desc\" = ?"),
                 {startingBalanceText}))
            alreadyCarried.insert(row.integer(0));
        const QList<Row> families = database.select(
            QStringLiteral("SELECT ClientID FROM {clients.Parents Information} "
                           "WHERE ClientID IS NOT NULL ORDER BY ClientID"));
        LedgerWriter writer(database, ledgerAlias);
        int done = 0;
        for (const Row &family : families) {
            const qint64 clientId = family.integer(0);
            if (!alreadyCarried.contains(clientId)) {
                const Money total = totals.value(clientId);
                writer.add({clientId, today,
                            total < Money() ? transtype::credit : transtype::debit, 0,
                            startingBalanceText, total});
            }
            if (familyCarried)
                familyCarried(++done, static_cast<int>(families.size()));
        }
    }
    database.insert(QStringLiteral("YearStart"),
                    {{QStringLiteral("CarriedForward"), true}, {QStringLiteral("CarriedOn"), today}},
                    ledgerAlias);
    transaction.commit();
}

} // namespace

bool ensureYearLedgers(const DataFolder &folder, QDate date, QDate today,
                       const std::function<void(int done, int total)> &familyCarried)
{
    if (date.year() > today.year())
        return false;
    for (LedgerKind kind : {LedgerKind::Family, LedgerKind::Subsidy}) {
        Database::create(folder, ledgerFileName(kind, date), layoutOf(kind));
        if (date.year() == today.year())
            carryForward(folder, kind, date, today, familyCarried);
    }
    return true;
}

} // namespace ketora
