#include "base/Refusal.h"
#include "center/LoginThrottle.h"
#include "center/Logins.h"
#include "store/Database.h"
#include "support/TestFolder.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace ketora;

// The center's login as the login window, the Passwords window and `ketora-cli password`
// keep it: the secrets, the check of a typed password and the delay after a wrong one.
class LoginsTest : public QObject {
    Q_OBJECT

private:
    static QString secretOf(const DataFolder &folder, const QString &role)
    {
        const auto row = Database::open(folder, QStringLiteral("Rateinfo.Mdb"))
                             .selectFirst(QStringLiteral("SELECT Secret FROM Logins WHERE Role = ?"), {role});
        return row ? row->text(0) : QString();
    }

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run cli(const DataFolder &folder, const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        process.start(QStringLiteral(KETORA_CLI),
                      QStringList{QStringLiteral("password")} + arguments
                          + QStringList{QStringLiteral("--data"), folder.path()});
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void aCenterWithoutPasswordsHasNoLogin();
    void eachPasswordLogsInToItsMode();
    void secretsAreSaltedArgon2idHashesAndThePasswordIsStoredNowhere();
    void passwordsAreRefusedOrRemovedByTheRules();
    void theLoginOutlivesAnyOtherFileOfTheFolder();
    void theDelayGrowsWithEachFailureOnTheDesk();
    void commandLineSetsThePasswordReadFromStandardInput();
};

void LoginsTest::aCenterWithoutPasswordsHasNoLogin()
{
    TestFolder folder;
    QVERIFY(!loginIsSet(folder.data));
    // Nothing typed logs in where nothing is set, the empty text least of all.
    QCOMPARE(checkPassword(folder.data, QString()), std::nullopt);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("anything")), std::nullopt);
}

void LoginsTest::eachPasswordLogsInToItsMode()
{
    TestFolder folder;
    setPassword(folder.data, LoginRole::Administrator, QStringLiteral("Owl-2024"));
    QVERIFY(loginIsSet(folder.data));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Owl-2024")), UserMode::Unrestricted);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Sparrow")), std::nullopt);

    setPassword(folder.data, LoginRole::Assistant, QStringLiteral("Sparrow"));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Sparrow")), UserMode::Assistant);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Owl-2024")), UserMode::Unrestricted);
    // Case counts, and neither password logs in as the other, nor does an empty entry.
    for (const QString &wrong : {QStringLiteral("owl-2024"), QStringLiteral("Owl-2024 "), QString()})
        QCOMPARE(checkPassword(folder.data, wrong), std::nullopt);

    // A change replaces the old password.
    setPassword(folder.data, LoginRole::Administrator, QStringLiteral("Heron"));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Owl-2024")), std::nullopt);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Heron")), UserMode::Unrestricted);
}

void LoginsTest::secretsAreSaltedArgon2idHashesAndThePasswordIsStoredNowhere()
{
    const QString password = QStringLiteral("Kestrel#77");
    TestFolder folder;
    setPassword(folder.data, LoginRole::Administrator, password);
    setPassword(folder.data, LoginRole::Assistant, password);
    const QString admin = secretOf(folder.data, QStringLiteral("Admin"));
    const QString assistant = secretOf(folder.data, QStringLiteral("Assistant"));
    // $argon2id$v=19$m=<memory>,t=<passes>,p=<lanes>$<salt>$<hash>
    const QRegularExpression argon2id(QStringLiteral(R"(^\$argon2id\$v=19\$m=\d+,t=\d+,p=\d+\$([A-Za-z0-9+/]{16,})\$[A-Za-z0-9+/]{32,}$)"));
    const QRegularExpressionMatch adminMatch = argon2id.match(admin);
    const QRegularExpressionMatch assistantMatch = argon2id.match(assistant);
    QVERIFY2(adminMatch.hasMatch(), qPrintable(admin));
    QVERIFY2(assistantMatch.hasMatch(), qPrintable(assistant));
    // Each secret has its own salt, so one password gives two different secrets.
    QVERIFY(adminMatch.captured(1) != assistantMatch.captured(1));
    QVERIFY(admin != assistant);

    // No table of the center holds the password, in any case.
    const auto rows = Database::open(folder.data, QStringLiteral("Rateinfo.Mdb"))
                          .select(QStringLiteral("SELECT Role, Secret FROM Logins"));
    QCOMPARE(rows.size(), 2);
    for (const Row &row : rows)
        QVERIFY(!row.text(1).contains(password, Qt::CaseInsensitive));
    // Nor does any file of the folder, its journals and the statements the store noted
    // included (on a server, the folder kept beside the data).
    const QString folderPath = folder.data.isServer() ? folder.dir.path() : folder.data.path();
    QDirIterator files(folderPath, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(password.toUtf8()), qPrintable(file.fileName()));
        QVERIFY2(!content.contains(password.toUtf8().toHex()), qPrintable(file.fileName()));
        ++looked;
    }
    QVERIFY(folder.data.isServer() || looked > 5);
    const QString notes = qEnvironmentVariable("KETORA_STATEMENT_LOG");
    if (QFile log(notes); !notes.isEmpty() && log.open(QIODevice::ReadOnly))
        QVERIFY(!log.readAll().contains(password.toUtf8()));
}

void LoginsTest::passwordsAreRefusedOrRemovedByTheRules()
{
    TestFolder folder;
    const auto refusalOf = [&](LoginRole role, const QString &password) {
        try {
            setPassword(folder.data, role, password);
        } catch (const Refusal &refusal) {
            return refusal.text();
        }
        return QString();
    };
    // An assistant password means nothing without the administrator's.
    QVERIFY(refusalOf(LoginRole::Assistant, QStringLiteral("Sparrow")).startsWith(QStringLiteral("Set the administrator password first")));
    QCOMPARE(refusalOf(LoginRole::Administrator, QString()), QStringLiteral("A password cannot be empty."));
    // The login window takes 14 characters; a longer password could never be typed there.
    QCOMPARE(refusalOf(LoginRole::Administrator, QString(15, QLatin1Char('x'))),
             QStringLiteral("A password holds at most 14 characters."));
    QVERIFY(!loginIsSet(folder.data));
    QCOMPARE(refusalOf(LoginRole::Administrator, QString(14, QLatin1Char('x'))), QString());

    QCOMPARE(refusalOf(LoginRole::Assistant, QStringLiteral("Sparrow")), QString());
    removePassword(folder.data, LoginRole::Assistant);
    QVERIFY(loginIsSet(folder.data));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Sparrow")), std::nullopt);
    // Removing the administrator's password turns the login off and takes the assistant's too.
    setPassword(folder.data, LoginRole::Assistant, QStringLiteral("Sparrow"));
    removePassword(folder.data, LoginRole::Administrator);
    QVERIFY(!loginIsSet(folder.data));
    QVERIFY(!hasPassword(folder.data, LoginRole::Assistant));
    removePassword(folder.data, LoginRole::Administrator); // nothing left to remove
}

void LoginsTest::theLoginOutlivesAnyOtherFileOfTheFolder()
{
    TestFolder folder;
    setPassword(folder.data, LoginRole::Administrator, QStringLiteral("Owl"));
    // The password files of old (their presence once switched the login on) and data files of
    // other subjects may go; the login stays.
    folder.data.writeFile(QStringLiteral("Password.mdb"), QByteArray("old"));
    if (!folder.data.isServer())
        QVERIFY(QFile::remove(folder.data.pathFor(QStringLiteral("Password.mdb"))));
    folder.removeDataFile(QStringLiteral("Notes.MDB"));
    QVERIFY(loginIsSet(folder.data));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Owl")), UserMode::Unrestricted);
}

void LoginsTest::theDelayGrowsWithEachFailureOnTheDesk()
{
    using std::chrono::milliseconds;
    LoginThrottle throttle;
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 0));
    QList<qint64> delays;
    for (int failure = 0; failure < 8; ++failure)
        delays.append(throttle.failed(start.addSecs(failure)).count());
    QCOMPARE(delays, (QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    // A quarter of an hour without a failure starts again at one second; a shorter pause not.
    QCOMPARE(throttle.failed(start.addSecs(7 + 14 * 60)), milliseconds(30000));
    QCOMPARE(throttle.failed(start.addSecs(7 + 14 * 60 + 15 * 60)), milliseconds(1000));
    QCOMPARE(throttle.failed(start.addSecs(7 + 29 * 60 + 1)), milliseconds(2000));
    // So does a good login.
    throttle.succeeded();
    QCOMPARE(throttle.failed(start.addSecs(7 + 29 * 60 + 2)), milliseconds(1000));
}

void LoginsTest::commandLineSetsThePasswordReadFromStandardInput()
{
    TestFolder folder;
    // The line end is not part of the password, whichever the line ends with.
    Run run = cli(folder.data, {QStringLiteral("set"), QStringLiteral("--role"), QStringLiteral("admin")}, "Owl 2024\r\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("The administrator password is set.\n"));
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Owl 2024")), UserMode::Unrestricted);
    // The lost password is replaced without being asked for.
    run = cli(folder.data, {QStringLiteral("set"), QStringLiteral("--role"), QStringLiteral("admin")}, "Heron\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Heron")), UserMode::Unrestricted);
    run = cli(folder.data, {QStringLiteral("set"), QStringLiteral("--role"), QStringLiteral("assistant")}, "Sparrow");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(checkPassword(folder.data, QStringLiteral("Sparrow")), UserMode::Assistant);
    QVERIFY(!run.out.contains(QStringLiteral("Sparrow")) && !run.err.contains(QStringLiteral("Sparrow")));

    // An empty line, or nothing at all, changes nothing.
    for (const QByteArray &empty : {QByteArray("\n"), QByteArray()}) {
        run = cli(folder.data, {QStringLiteral("set"), QStringLiteral("--role"), QStringLiteral("admin")}, empty);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("empty")), qPrintable(run.err));
        QCOMPARE(checkPassword(folder.data, QStringLiteral("Heron")), UserMode::Unrestricted);
    }
    run = cli(folder.data, {QStringLiteral("set"), QStringLiteral("--role"), QStringLiteral("boss")}, "x\n");
    QCOMPARE(run.exitCode, 2);

    run = cli(folder.data, {QStringLiteral("remove"), QStringLiteral("--role"), QStringLiteral("assistant")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(loginIsSet(folder.data));
    QVERIFY(!hasPassword(folder.data, LoginRole::Assistant));
    run = cli(folder.data, {QStringLiteral("remove"), QStringLiteral("--role"), QStringLiteral("admin")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!loginIsSet(folder.data));
}

QTEST_GUILESS_MAIN(LoginsTest)
#include "tst_logins.moc"
