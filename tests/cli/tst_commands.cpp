// The command-line program as a script meets it: every command's help, and what a command
// prints on stderr.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// code stays -1 when cli gives up on a process that did not finish.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the built program at the path in the KETORA_CLI macro, with an optional environment. It
// waits up to 60 seconds; on timeout it returns an empty Run with code -1. Both streams are
// decoded as UTF-8.
Run cli(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KETORA_CLI), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The commands `ketora-cli --help` lists.
QStringList commandNames()
{
    // Reads the top-level help, takes the lines after "Commands:", and keeps the first word of
    // each line indented by two spaces. It stops at the first line that is not indented, so a line
    // "  ledger  ..." yields "ledger".
    const QString help = cli({QStringLiteral("--help")}).out;
    QStringList names;
    for (const QString &line : help.section(QStringLiteral("Commands:\n"), 1).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("  ")))
            break;
        names.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    return names;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyHelpHasDataInOnePlaceAndItsExitCodes();
    void activateAndDeactivateHaveTheirOwnHelp();
    void dataMayComeBeforeALedgerSubcommand();
    void aReportPrintsOnlyItsOwnMessages();
};

void CommandsTest::everyHelpHasDataInOnePlaceAndItsExitCodes()
{
    const QStringList names = commandNames();
    // Requiring more than 10 names keeps the loop below from passing trivially if the help could
    // not be read.
    QVERIFY2(names.size() > 10, qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &name : names) {
        const Run help = cli({name, QStringLiteral("--help")});
        QVERIFY2(help.code == 0, qPrintable(name));
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: ketora-cli %1").arg(name)), qPrintable(help.out));
        QVERIFY2(help.out.contains(QStringLiteral("Exit code 0 ")), qPrintable(help.out));
        // simplified() joins wrapped lines, so the phrase is found even when the help breaks it
        // across lines.
        QVERIFY2(help.out.simplified().contains(QStringLiteral(" 2 for a wrong command line.")), qPrintable(help.out));
        // A command that works on a center takes --data right after its name, on every usage
        // line; those that make a center (or move one, or read none) name it otherwise.
        const bool takesData = !QStringList{"init", "demo", "migrate", "data-format"}.contains(name);
        // Matches the first usage line and the continuation lines indented seven spaces under it.
        // Group 2 is whatever follows the command name.
        const QRegularExpression usageLine(QStringLiteral("^(Usage: |       )ketora-cli %1 (.*)$").arg(name),
                                           QRegularExpression::MultilineOption);
        int usageLines = 0;
        for (const QRegularExpressionMatch &line : usageLine.globalMatch(help.out)) {
            ++usageLines;
            // Each usage line must start with "[--data DIR] " exactly when the command takes a
            // data folder.
            QVERIFY2(line.captured(2).startsWith(QStringLiteral("[--data DIR] ")) == takesData,
                     qPrintable(line.captured(0)));
        }
        // Without at least one matched usage line, the check above would never run for this
        // command.
        QVERIFY2(usageLines > 0, qPrintable(help.out));
    }
}

void CommandsTest::activateAndDeactivateHaveTheirOwnHelp()
{
    const Run activate = cli({QStringLiteral("activate"), QStringLiteral("--help")});
    const Run deactivate = cli({QStringLiteral("deactivate"), QStringLiteral("--help")});
    // "Deactivat" covers both "Deactivates" and "Deactivated". Each help text must describe only
    // its own command.
    QVERIFY(activate.out.contains(QStringLiteral("\nActivates ")));
    QVERIFY(!activate.out.contains(QStringLiteral("Deactivat")));
    QVERIFY(deactivate.out.contains(QStringLiteral("\nDeactivates ")));
    QVERIFY(!deactivate.out.contains(QStringLiteral("waiting list")));
}

void CommandsTest::dataMayComeBeforeALedgerSubcommand()
{
    QTemporaryDir dir;
    // init makes an empty center in the temporary folder, which is removed when dir goes out of
    // scope.
    QCOMPARE(cli({QStringLiteral("init"), dir.path()}).code, 0);
    // --data comes between "ledger" and "show". The expected refusal shows the arguments were
    // still read as the show subcommand on that folder.
    const Run shown = cli({QStringLiteral("ledger"), QStringLiteral("--data"), dir.path(), QStringLiteral("show"),
                           QStringLiteral("--family"), QStringLiteral("1"), QStringLiteral("--json")});
    // Read as a ledger command, which looks for the family.
    QCOMPARE(shown.code, 1);
    // An engine refusal reaches stderr as its bare text, without the "ketora-cli" prefix.
    QCOMPARE(shown.err, QStringLiteral("There is no family 1.\n"));
}

void CommandsTest::aReportPrintsOnlyItsOwnMessages()
{
    QTemporaryDir dir;
    QCOMPARE(cli({QStringLiteral("init"), dir.path()}).code, 0);
    // As from a scheduled job: no session, so no runtime folder named.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the runtime folder and platform variables removed, any warning about their absence
    // would make stderr non-empty and fail the check below.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString pdf = dir.filePath(QStringLiteral("enroll.pdf"));
    const Run report = cli({QStringLiteral("report"), QStringLiteral("--data"), dir.path(), QStringLiteral("Enroll.rpt"),
                            QStringLiteral("--pdf"), pdf},
                           environment);
    QVERIFY2(report.code == 0, qPrintable(report.err));
    QCOMPARE(report.err, QString());
    // The report must both succeed silently and leave a non-empty PDF file.
    QVERIFY(QFileInfo(pdf).size() > 0);
    // A refusal is still told.
    const Run refused = cli({QStringLiteral("report"), QStringLiteral("--data"), dir.path(), QStringLiteral("Nowhere.rpt"),
                             QStringLiteral("--pdf"), pdf},
                            environment);
    // A report file that does not exist is refused with exit code 1. The exact text is not
    // checked, only that it is printed.
    QCOMPARE(refused.code, 1);
    QVERIFY(!refused.err.isEmpty());
}

QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"
