// Posting as a whole family or not at all: across the history and the two ledgers, when a
// family fails inside a batch, and when the process dies at any moment of a commit.

#include "BillingFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace ketora;

namespace {

const QDate monday(2024, 3, 4);
const QDate sunday(2024, 3, 10);
const QDate today(2024, 3, 20);

// Everything posting stores for one family: its children's history rows and its rows in the
// family and subsidy ledgers, each row as all its fields; without the ledger rows' numbers
// when `withNumbers` is false (a server never gives again a number a killed run took).
QStringList familyState(const DataFolder &folder, qint64 clientId, bool withNumbers = true)
{
    QStringList state;
    const auto add = [&](const QString &file, const QString &sql) {
        for (const Row &row : Database::open(folder, file).select(sql, {clientId})) {
            QStringList fields;
            for (int i = 0; i < row.size(); ++i) {
                if (withNumbers || row.names()[i] != QLatin1String("TransCount"))
                    fields.append(row.value(i).toString());
            }
            state.append(file + QLatin1Char(':') + fields.join(QLatin1Char('|')));
        }
    };
    add(QStringLiteral("Billing.MDB"), QStringLiteral("SELECT * FROM Weekly WHERE ClientID = ? ORDER BY ChildID, Day1"));
    add(QStringLiteral("Ledger24.MDB"), QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ? ORDER BY TransCount"));
    add(QStringLiteral("Sub24.MDB"), QStringLiteral("SELECT * FROM LedgerTable WHERE ClientID = ? ORDER BY TransCount"));
    return state;
}

QHash<qint64, QStringList> everyFamilyState(const DataFolder &folder, const QList<qint64> &families,
                                            bool withNumbers = true)
{
    QHash<qint64, QStringList> states;
    for (qint64 clientId : families)
        states.insert(clientId, familyState(folder, clientId, withNumbers));
    return states;
}

// The families whose balance chain is broken in the ledger: a row whose Balance is not the
// sum of the family's amounts up to it.
QList<qint64> brokenBalanceChains(const DataFolder &folder, const QString &file)
{
    QHash<qint64, Money> sums;
    QList<qint64> broken;
    for (const Row &row : Database::open(folder, file)
                              .select(QStringLiteral("SELECT ClientID, Amount, Balance FROM LedgerTable ORDER BY TransCount"))) {
        Money &sum = sums[row.integer(0)];
        sum += row.money(1);
        if (sum != row.money(2) && !broken.contains(row.integer(0)))
            broken.append(row.integer(0));
    }
    return broken;
}

void copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(source.filePath(name), QDir(to).filePath(name)));
}

// A center of eight families on weekly rates with a subsidy, the week of 03-04 posted at the
// old rates and a payment after it, so posting the week again at new rates changes each
// family's billing rows and moves the later balances; two families join after that posting,
// so theirs are new rows.
struct PostedCenter {
    BillingFixture center;
    QList<qint64> families;

    PostedCenter()
    {
        const qint64 weekly = center.addRate(QStringLiteral("Weekly"), QStringLiteral("Week"), {{QStringLiteral("weekly rate"), 100.0}});
        const qint64 agency = center.addRate(QStringLiteral("Weekly Sub"), QStringLiteral("Agency"), {{QStringLiteral("weekly rate"), 30.0}});
        ensureYearLedgers(center.data, today, today);
        const auto addFamily = [&](int number) {
            const qint64 family = center.addFamily(QStringLiteral("Family%1").arg(number, 2, 10, QLatin1Char('0')));
            for (int child = 0; child <= number % 2; ++child)
                center.addChild(family, QStringLiteral("Kid%1").arg(child), BillingType::Weekly, weekly,
                                BillingType::Weekly, child == 0 ? agency : 0);
            families.append(family);
        };
        for (int number = 1; number <= 6; ++number)
            addFamily(number);
        if (!center.bill(monday, sunday, today, true).notPosted.isEmpty())
            qFatal("the first posting failed");
        Ledger ledger(center.data, LedgerKind::Family, 2024);
        for (qint64 family : std::as_const(families))
            ledger.add({family, QDate(2024, 3, 15), transtype::payment, 0, QStringLiteral("Check"), dollars("20")});
        for (int number = 7; number <= 8; ++number)
            addFamily(number);
        Database::open(center.data, QStringLiteral("Rateinfo.Mdb"))
            .execute(QStringLiteral("UPDATE Weekly SET \"weekly rate\" = 125"));
        Database::open(center.data, QStringLiteral("Rateinfo.Mdb"))
            .execute(QStringLiteral("UPDATE \"Weekly Sub\" SET \"weekly rate\" = 35"));
    }
};

struct ChildRun {
    int exitCode = -1;
    QStringList output;
};

ChildRun runChild(const QString &folder, int familiesPerBatch, const QStringList &crash)
{
    QProcess process;
    process.start(QStringLiteral(POSTING_CRASH_CHILD),
                  QStringList{folder, monday.toString(QStringLiteral("MM/dd/yyyy")),
                              sunday.toString(QStringLiteral("MM/dd/yyyy")),
                              today.toString(QStringLiteral("MM/dd/yyyy")), QString::number(familiesPerBatch)}
                      + crash);
    process.waitForFinished(60000);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

// After a killed run: every family is as it was before or as a whole run leaves it, and no
// balance chain is broken; counts the families of each kind.
void checkKilledRun(const DataFolder &folder, const QList<qint64> &families, const QHash<qint64, QStringList> &before,
                    const QHash<qint64, QStringList> &after, const QString &trial, int &untouched, int &whole)
{
    for (qint64 family : families) {
        const QStringList state = familyState(folder, family);
        const bool isUntouched = state == before.value(family);
        const bool isWhole = state == after.value(family);
        QVERIFY2(isUntouched || isWhole, qPrintable(trial + QStringLiteral(": family %1 half posted").arg(family)));
        untouched += isUntouched ? 1 : 0;
        whole += isWhole ? 1 : 0;
    }
    for (const QString &ledger : {QStringLiteral("Ledger24.MDB"), QStringLiteral("Sub24.MDB")})
        QVERIFY2(brokenBalanceChains(folder, ledger).isEmpty(), qPrintable(trial + QLatin1Char(' ') + ledger));
}

// A copy of a center kept on the test server: a new database made from the center's, which
// is dropped with the copy.
class ServerCopy {
public:
    explicit ServerCopy(const DataFolder &center)
    {
        static int copies = 0;
        m_name = QStringLiteral("ketora_copy_%1_%2").arg(QCoreApplication::applicationPid()).arg(++copies);
        // A database is copied only while nobody is connected to it.
        Database::closeKeptConnections(center);
        admin().execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, center.server().databaseName));
        m_url = center.server().withDatabase(m_name).url();
    }
    ~ServerCopy()
    {
        Database::closeKeptConnections(DataFolder(m_url));
        admin().execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    const QString &url() const { return m_url; }

private:
    static Database admin() { return Database::openServer(DataFolder(TestStore::serverUrl())); }
    QString m_name;
    QString m_url;
};

// On a server the commit is the server's own: the test kills the posting process at moments
// spread over its run, and each family must still be whole or untouched.
void killPostingOnServer(const PostedCenter &posted)
{
    const DataFolder &pristine = posted.center.data;
    const QHash<qint64, QStringList> before = everyFamilyState(pristine, posted.families);
    const QStringList arguments = {monday.toString(QStringLiteral("MM/dd/yyyy")), sunday.toString(QStringLiteral("MM/dd/yyyy")),
                                   today.toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("1"), QStringLiteral("plain")};
    QHash<qint64, QStringList> after;
    QHash<qint64, QStringList> afterWithoutNumbers;
    qint64 runMs = 0;
    {
        const ServerCopy reference(pristine);
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(POSTING_CRASH_CHILD), QStringList{reference.url()} + arguments);
        QVERIFY(process.waitForFinished(60000));
        runMs = timer.elapsed();
        QCOMPARE(process.exitCode(), 0);
        after = everyFamilyState(DataFolder(reference.url()), posted.families);
        afterWithoutNumbers = everyFamilyState(DataFolder(reference.url()), posted.families, false);
    }
    int untouched = 0;
    int whole = 0;
    constexpr int trials = 16;
    for (int trial = 0; trial < trials; ++trial) {
        const qint64 killAtMs = runMs * trial / (trials - 2);
        const QString name = QStringLiteral("killed after %1 ms of %2").arg(killAtMs).arg(runMs);
        const ServerCopy copy(pristine);
        QProcess process;
        process.start(QStringLiteral(POSTING_CRASH_CHILD), QStringList{copy.url()} + arguments);
        QVERIFY(process.waitForStarted());
        if (!process.waitForFinished(int(killAtMs))) {
            process.kill();
            process.waitForFinished();
        }
        const DataFolder folder(copy.url());
        checkKilledRun(folder, posted.families, before, after, name, untouched, whole);
        if (QTest::currentTestFailed())
            return;
        BillingRequest again = everyoneRequest(folder, {monday, sunday}, today);
        again.post = true;
        QVERIFY2(runBilling(folder, again).notPosted.isEmpty(), qPrintable(name));
        QVERIFY2(everyFamilyState(folder, posted.families, false) == afterWithoutNumbers,
                 qPrintable(name + QStringLiteral(": posting again")));
    }
    QVERIFY(untouched > 0 && whole > 0);
}

} // namespace

class BillingPostingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedRunLeavesEachFamilyWholeOrUntouched();
    void failingFamilyRollsBackAlone_data();
    void failingFamilyRollsBackAlone();
};

void BillingPostingTest::killedRunLeavesEachFamilyWholeOrUntouched()
{
    PostedCenter posted;
    if (posted.center.data.isServer()) {
        killPostingOnServer(posted);
        return;
    }
    const QString pristine = posted.center.data.path();
    const QHash<qint64, QStringList> before = everyFamilyState(posted.center.data, posted.families);
    constexpr int familiesPerBatch = 3;

    QTemporaryDir referenceDir;
    copyFolder(pristine, referenceDir.path());
    const ChildRun counted = runChild(referenceDir.path(), familiesPerBatch, {QStringLiteral("count")});
    QCOMPARE(counted.exitCode, 0);
    const DataFolder reference(referenceDir.path());
    const QHash<qint64, QStringList> after = everyFamilyState(reference, posted.families);
    for (qint64 family : std::as_const(posted.families))
        QVERIFY2(before.value(family) != after.value(family), "every family changes when the week is posted again");
    // The files of a batch commit through a super-journal, the one way SQLite commits several
    // files as one.
    QVERIFY2(!counted.output.filter(QStringLiteral("-mj")).isEmpty(), qPrintable(counted.output.join(QLatin1Char('\n'))));

    int untouched = 0;
    int whole = 0;
    for (int moment = 1; moment <= counted.output.size(); ++moment) {
        for (const QString &when : {QStringLiteral("before"), QStringLiteral("after")}) {
            const QString trial = QStringLiteral("killed %1 %2 (%3)").arg(when).arg(moment).arg(counted.output[moment - 1]);
            QTemporaryDir dir;
            copyFolder(pristine, dir.path());
            const ChildRun killed = runChild(dir.path(), familiesPerBatch, {QString::number(moment), when});
            QVERIFY2(killed.exitCode == 77, qPrintable(trial));

            const DataFolder folder(dir.path());
            checkKilledRun(folder, posted.families, before, after, trial, untouched, whole);
            if (QTest::currentTestFailed())
                return;

            BillingRequest again = everyoneRequest(folder, {monday, sunday}, today);
            again.post = true;
            QVERIFY2(runBilling(folder, again).notPosted.isEmpty(), qPrintable(trial));
            QVERIFY2(everyFamilyState(folder, posted.families) == after, qPrintable(trial + QStringLiteral(": posting again")));
        }
    }
    // The kills fell both before and after batches had committed.
    QVERIFY(untouched > 0 && whole > 0);
}

void BillingPostingTest::failingFamilyRollsBackAlone_data()
{
    QTest::addColumn<QString>("raise");
    // A statement the store refuses leaves the rest of the transaction in place; some errors
    // (a full disk, an interrupted write) make the store drop the whole transaction.
    QTest::newRow("statement refused") << QStringLiteral("ABORT");
    QTest::newRow("transaction dropped") << QStringLiteral("ROLLBACK");
}

void BillingPostingTest::failingFamilyRollsBackAlone()
{
    QFETCH(QString, raise);
    PostedCenter posted;
    const DataFolder &folder = posted.center.data;
    const QHash<qint64, QStringList> before = everyFamilyState(folder, posted.families);
    if (folder.isServer() && raise == QLatin1String("ROLLBACK"))
        QSKIP("A server never drops a whole transaction for one refused statement.");
    QTemporaryDir referenceDir;
    std::optional<ServerCopy> serverReference;
    if (folder.isServer())
        serverReference.emplace(folder);
    else
        copyFolder(folder.path(), referenceDir.path());
    const DataFolder reference(serverReference ? serverReference->url() : referenceDir.path());
    BillingRequest referenceRequest = everyoneRequest(reference, {monday, sunday}, today);
    referenceRequest.post = true;
    QVERIFY(runBilling(reference, referenceRequest).notPosted.isEmpty());

    // The fourth family's subsidy row, the last thing written for it, is refused: its history
    // and family ledger rows, written before in other files, must go back as well.
    const qint64 failing = posted.families[3];
    Database subsidies = Database::open(folder, QStringLiteral("Sub24.MDB"));
    if (folder.isServer()) {
        subsidies.execute(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                         "$$ BEGIN IF NEW.ClientID = %1 THEN RAISE EXCEPTION 'refused by the test'; "
                                         "END IF; RETURN NEW; END $$").arg(failing));
        subsidies.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LedgerTable "
                                         "FOR EACH ROW EXECUTE FUNCTION refuse()"));
    } else {
        subsidies.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LedgerTable WHEN NEW.ClientID = %1 "
                                         "BEGIN SELECT RAISE(%2, 'refused by the test'); END")
                              .arg(failing)
                              .arg(raise));
    }

    BillingRequest request = everyoneRequest(folder, {monday, sunday}, today);
    request.post = true;
    request.postingBatch.families = 100;
    const BillingResult result = runBilling(folder, request);
    QCOMPARE(result.outcome, BillingResult::Outcome::Completed);
    QCOMPARE(result.notPosted.size(), 1);
    QCOMPARE(result.notPosted.first().clientId, failing);
    QVERIFY2(result.notPosted.first().reason.contains(QLatin1String("refused by the test")),
             qPrintable(result.notPosted.first().reason));

    QCOMPARE(familyState(folder, failing), before.value(failing));
    for (qint64 family : std::as_const(posted.families)) {
        if (family != failing)
            QVERIFY2(familyState(folder, family) == familyState(reference, family), qPrintable(QString::number(family)));
    }
    for (const QString &ledger : {QStringLiteral("Ledger24.MDB"), QStringLiteral("Sub24.MDB")})
        QVERIFY(brokenBalanceChains(folder, ledger).isEmpty());
}

QTEST_GUILESS_MAIN(BillingPostingTest)
#include "tst_billingposting.moc"
