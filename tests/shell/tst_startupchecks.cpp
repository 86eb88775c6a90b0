/*
 * Tests the startup checks: judging a data folder as empty, incomplete or complete from the
 * database files it holds; creating a folder around a file already there; mapping each failed
 * store upgrade to its startup message; and placing a window centred on the screen. Each
 * data-driven test has a _data function whose rows reach the test through QFETCH. folderState
 * builds the folder state each row names on a fresh temporary directory, then compares what
 * inspectDataFolder reports against the expected values.
 */
#include "shell/StartupChecks.h"
#include "shell/StartupMessages.h"
#include "shell/WindowPlacement.h"
#include "store/DataFolderSetup.h"
#include "store/FileLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

class StartupChecksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folderState_data();
    void folderState();
    void newFolderKeepsFilesAlreadyThere();
    void upgradeFailuresReachTheirMessages();
    void windowsAreCentredByTheTwipsRule_data();
    void windowsAreCentredByTheTwipsRule();
};

// Creates an empty file at path for the test to find. If the open fails, QVERIFY records the
// failure and returns from touch only, so the calling test goes on.
static void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void StartupChecksTest::folderState_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("missing");

    // Three rows expect "empty": a folder with nothing in it, a folder not made yet, and one
    // holding only Calendar.mdb. That file alone does not count as data.
    QTest::newRow("empty folder") << "nothing" << true << QStringList();
    QTest::newRow("folder not made yet") << "absent" << true << QStringList();
    QTest::newRow("only the calendar's file") << "calendar" << true << QStringList();
    QTest::newRow("complete") << "complete" << false << QStringList();
    QTest::newRow("one subject file gone") << "without Groups" << false
                                           << QStringList{QStringLiteral("Groups.Mdb")};
    // Every database file gets renamed to upper case, yet the row expects a complete folder, so
    // file names must match regardless of case.
    QTest::newRow("files in other cases") << "upper case" << false << QStringList();
}

void StartupChecksTest::folderState()
{
    QFETCH(QString, setup);
    QFETCH(bool, empty);
    QFETCH(QStringList, missing);

    QTemporaryDir directory;
    QString path = directory.path();
    // For "absent", the path lies two levels below the temporary directory and is never created.
    if (setup == QLatin1String("absent"))
        path = directory.filePath(QStringLiteral("new/center"));
    const DataFolder folder(path);
    // Calendar.mdb goes into the temporary directory itself, which is the inspected path in every
    // row except "absent".
    if (setup == QLatin1String("calendar"))
        touch(directory.filePath(QStringLiteral("Calendar.mdb")));
    if (setup == QLatin1String("complete") || setup == QLatin1String("without Groups")
        || setup == QLatin1String("upper case"))
        setUpDataFolder(folder, false);
    if (setup == QLatin1String("without Groups"))
        QVERIFY(QFile::remove(*folder.existingFile(QStringLiteral("Groups.Mdb"))));
    if (setup == QLatin1String("upper case")) {
        for (const QString &name : folder.databaseFiles())
            QVERIFY(QDir(path).rename(name, name.toUpper()));
    }

    const DataFolderState state = inspectDataFolder(folder);
    QCOMPARE(state.empty, empty);
    QCOMPARE(state.missingFiles, missing);
    // Each row also pins the rule that complete() holds exactly when the folder is not empty and
    // no file is missing.
    QCOMPARE(state.complete(), !empty && missing.isEmpty());
}

void StartupChecksTest::newFolderKeepsFilesAlreadyThere()
{
    QTemporaryDir directory;
    const DataFolder folder(directory.path());
    touch(directory.filePath(QStringLiteral("Calendar.mdb")));

    // The 2024 date shows up in the expected file names below as its last two digits, in
    // Ledger24.MDB and Sub24.MDB.
    createDataFolder(folder, QDate(2024, 3, 5));

    QVERIFY(inspectDataFolder(folder).complete());
    QVERIFY(folder.exists(QStringLiteral("Ledger24.MDB")));
    QVERIFY(folder.exists(QStringLiteral("Sub24.MDB")));
    // A size of 0 shows the empty Calendar.mdb that was already there was kept, not replaced.
    QCOMPARE(QFileInfo(directory.filePath(QStringLiteral("Calendar.mdb"))).size(), 0);
}

void StartupChecksTest::upgradeFailuresReachTheirMessages()
{
    // Each failure kind reaches its own message.
    const auto failure = [](StoreErrorKind kind) {
        UpgradeReport report;
        report.outcome = UpgradeReport::Outcome::Failed;
        report.failure = StoreError(kind, QStringLiteral("what the store said"),
                                    QStringLiteral("Children.MDB"));
        // The result is dereferenced because a Failed report is expected to always yield a
        // message. The last check shows a default report yields none.
        return *startup::upgradeFailureMessage(report, QStringLiteral("13.5.8"));
    };
    QCOMPARE(failure(StoreErrorKind::DamagedFile), startup::repairMessage("Children.MDB"));
    QVERIFY(failure(StoreErrorKind::IncompatibleVersion).contains("REGSVR32 MSRD2X40.DLL"));
    QVERIFY(failure(StoreErrorKind::CannotOpen).contains("REGSVR32 MSRD3X40.DLL MSJTES40.DLL"));
    // TableNotFound gets the general error text: a heading, two line breaks, then the store's own
    // text behind a numeric prefix.
    QVERIFY(failure(StoreErrorKind::TableNotFound)
                .startsWith("KETORA Zevuve cannot continue due to the following error.\n\r\n\r"
                            "3078 what the store said"));
    UpgradeReport old;
    old.outcome = UpgradeReport::Outcome::Incompatible;
    // An Incompatible outcome ignores any failure and gives the message that names the program
    // version.
    QCOMPARE(*startup::upgradeFailureMessage(old, "13.5.8"),
             startup::incompatibleDataMessage("13.5.8"));
    QVERIFY(!startup::upgradeFailureMessage(UpgradeReport{}, "13.5.8"));
}

void StartupChecksTest::windowsAreCentredByTheTwipsRule_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    // 1280x900 is 19200x13500 twips; a 400x300 window is 6000x4500: left (19200 - 5950) / 2,
    // top (13500 - 6000) / 2, which leaves room below.
    QTest::newRow("fits") << QSize(1280, 900) << QSize(400, 300) << QPoint(441, 250);
    // 375 + 570 + 6750 + 1500 twips run past the 9000 of the screen: to the top.
    QTest::newRow("too tall to sit centred") << QSize(800, 600) << QSize(600, 450)
                                             << QPoint(101, 0);
    // The 900-pixel window is wider than the 800-pixel screen, and the expected left edge is 0
    // rather than negative.
    QTest::newRow("wider than the screen") << QSize(800, 600) << QSize(900, 100)
                                           << QPoint(0, 200);
}

void StartupChecksTest::windowsAreCentredByTheTwipsRule()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, position);
    // Sizes go in and the position comes out in pixels, while the data comments above trace the
    // rule in twips at 15 per pixel.
    QCOMPARE(centredWindowPosition(screen, window), position);
}

QTEST_GUILESS_MAIN(StartupChecksTest)
#include "tst_startupchecks.moc"
