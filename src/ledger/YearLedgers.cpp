#include "ledger/Ledger.h"

#include "ledger/LedgerArchives.h"
#include "store/FileLayout.h"

#include <QHash>
#include <QRegularExpression>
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

// The years of the folder's year ledgers of both kinds.
QSet<int> yearsWithLedgers(const DataFolder &folder, QDate today)
{
    static const QRegularExpression name(QStringLiteral("^(ledger|sub)(\\d\\d)\\.mdb$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<int> years;
    for (const QString &file : folder.databaseFiles()) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            years.insert(ledgerFileYear(match.captured(2).toInt(), today));
    }
    return years;
}

QStringList yearFiles(int year)
{
    return {ledgerFileName(LedgerKind::Family, QDate(year, 1, 1)), ledgerFileName(LedgerKind::Subsidy, QDate(year, 1, 1))};
}

// Whether a year ledger file has been used: it holds a row, or its carry-forward is done.
// Both files of a year are made before either is written, so a file beside which the other
// is absent and that was never used is one whose making stopped half way.
bool isUsed(const DataFolder &folder, const QString &fileName)
{
    const Database file = Database::open(folder, fileName);
    if (file.selectFirst(QStringLiteral("SELECT 1 FROM LedgerTable")))
        return true;
    return file.hasTable(QStringLiteral("YearStart"))
        && file.selectFirst(QStringLiteral("SELECT 1 FROM YearStart WHERE CarriedForward <> 0")).has_value();
}

// The year's files that are missing although others show they were made: the other of the
// pair is there and used, or a file of a year the test accepts (a later one; for the year
// before a new one, an earlier one) is.
QStringList missingFiles(const DataFolder &folder, int year, const QSet<int> &years,
                         const std::function<bool(int)> &showsMade)
{
    QStringList missing;
    QString present;
    for (const QString &file : yearFiles(year)) {
        if (!folder.exists(file))
            missing.append(file);
        else
            present = file;
    }
    if (missing.size() == 1 && isUsed(folder, present))
        return missing;
    if (missing.size() != 2)
        return {};
    for (int other : years) {
        if (other != year && showsMade(other))
            return missing;
    }
    return {};
}

void makeYear(const DataFolder &folder, QDate date, QDate today, const std::function<void(int, int)> &familyCarried)
{
    // Both files before either is written (see isUsed).
    for (LedgerKind kind : {LedgerKind::Family, LedgerKind::Subsidy})
        Database::create(folder, ledgerFileName(kind, date), layoutOf(kind));
    if (date.year() != today.year())
        return;
    for (LedgerKind kind : {LedgerKind::Family, LedgerKind::Subsidy})
        carryForward(folder, kind, date, today, familyCarried);
}

} // namespace

MissingYearLedger::MissingYearLedger(int year, const QStringList &fileNames)
    : Refusal(QStringLiteral("%1 of %2 %3 missing from the data folder, though the center's other ledgers show the year was begun. "
                             "Made again it would be empty and every balance in it would read $0.00, so nothing "
                             "is posted to %2 until it is back: restore %4 from a backup, or start the ledgers of "
                             "%2 anew, empty (the ledger window offers it, as does "
                             "\"ketora-cli ledger start-year --year %2\").")
                  .arg(fileNames.join(QLatin1String(" and ")))
                  .arg(year)
                  .arg(fileNames.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                  .arg(fileNames.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
              Icon::Error),
      m_year(year), m_fileNames(fileNames)
{
}

bool ensureYearLedgers(const DataFolder &folder, QDate date, QDate today,
                       const std::function<void(int done, int total)> &familyCarried)
{
    if (date.year() > today.year())
        return false;
    const int year = date.year();
    const QSet<int> years = yearsWithLedgers(folder, today);
    const QStringList missing = missingFiles(folder, year, years, [year](int other) { return other > year; });
    if (!missing.isEmpty())
        throw MissingYearLedger(year, missing);
    // A new current year carries last year's balances: last year's files must be there when
    // an earlier year's are.
    if (year == today.year() && !years.contains(year)) {
        const QStringList previous = missingFiles(folder, year - 1, years, [year](int other) { return other < year - 1; });
        if (!previous.isEmpty())
            throw MissingYearLedger(year - 1, previous);
    }
    makeYear(folder, date, today, familyCarried);
    return true;
}

bool startYearLedgersAnew(const DataFolder &folder, int year, QDate today,
                          const std::function<void(int done, int total)> &familyCarried)
{
    if (year > today.year())
        return false;
    makeYear(folder, year == today.year() ? today : QDate(year, 1, 1), today, familyCarried);
    return true;
}

} // namespace ketora
