/*
 * Tests the command framework in-process, without starting the program. A single command, "fake",
 * runs whatever callback the current test stored in fakeWork, so each test can drive CommandLine
 * parsing, the typed option kinds and runCommand's handling of thrown errors. runFakeWith stores
 * the callback and points the command's out and err streams at two strings. It then finds the
 * command by name, runs it, and flushes both streams before returning the captured text and exit
 * code. The last test checks JsonWriter's layout and exact money output on its own, with no
 * command involved.
 */
#include "ketora-cli/frame/Command.h"
#include "ketora-cli/frame/CommandLine.h"
#include "ketora-cli/frame/JsonWriter.h"

#include "base/Refusal.h"
#include "store/StoreError.h"

#include <QtTest>

using namespace ketora;
using namespace ketora::cli;

namespace {

// What the fake command below does; set by each test before it runs the command.
std::function<int(CommandContext &)> fakeWork;

// The command's entry point. It reads fakeWork when it is called, not when it is registered, so
// each test's callback takes effect at once.
int runFake(CommandContext &context)
{
    return fakeWork(context);
}

// runFakeWith looks the command up by this name, so the two must stay the same.
const CommandRegistration fake({QStringLiteral("fake"), QStringLiteral("A command of the tests."), runFake});

// What one run left behind. exitCode starts at -1, so a run that never set it cannot be mistaken
// for 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runFakeWith(const QStringList &arguments, std::function<int(CommandContext &)> work)
{
    // This replaces the previous test's callback. It must happen before runCommand, because
    // runFake reads the global at call time.
    fakeWork = std::move(work);
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The command's standard output and error are these in-memory streams, so tests compare
    // strings instead of process output.
    CommandContext context{arguments, out, err};
    // runCommand turns what the callback throws into an exit code and text on err, as
    // whatACommandThrowsBecomesItsExitCode checks case by case.
    run.exitCode = runCommand(*findCommand(QStringLiteral("fake")), context);
    // QTextStream buffers its writes. Without these flushes, run.out and run.err could be returned
    // missing their last text.
    out.flush();
    err.flush();
    return run;
}

// The options of a command that takes one of each shared kind.
struct Options {
    // Built in the callback before line.parse(), so every option is declared when the arguments
    // are read.
    explicit Options(CommandLine &line)
        : id(line.option(QStringLiteral("id"), QStringLiteral("A record."), kinds::recordNumber())),
          date(line.option(QStringLiteral("date"), QStringLiteral("A date."), kinds::date())),
          month(line.option(QStringLiteral("month"), QStringLiteral("A month."), kinds::month())),
          time(line.option(QStringLiteral("time"), QStringLiteral("A time."), kinds::clockTime())),
          amount(line.option(QStringLiteral("amount"), QStringLiteral("An amount."), kinds::amount())),
          count(line.option(QStringLiteral("count"), QStringLiteral("A count."), kinds::wholeNumber(1, 12)))
    {
    }
    // The only option the callback reads with required(). Every row except the id rows passes
    // "--id 1" so that the other kinds can be reached.
    TypedOption<qint64> id;
    TypedOption<QDate> date;
    // A month is held as a QDate. "03/2024" is printed as 2024-03-01, the first day of that month.
    TypedOption<QDate> month;
    TypedOption<QTime> time;
    // Money is read from dollar text. It is printed with toPlainText, without the dollar sign or
    // thousands separators.
    TypedOption<Money> amount;
    TypedOption<qint64> count;
};

} // namespace

// Each slot is one Qt Test case. The _data slot supplies the rows for the slot of the same name.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachKindIsReadOneWay_data();
    void eachKindIsReadOneWay();
    void whatACommandThrowsBecomesItsExitCode();
    void helpAndParserComplaints();
    void jsonKeepsItsOrderAndExactMoney();
};

// Each kind takes what DESIGN's conventions write and refuses the rest with the kind's one
// message; the text printed is what the command printed.
void CommandLineTest::eachKindIsReadOneWay_data()
{
    // message holds only the complaint itself. eachKindIsReadOneWay adds the "ketora-cli fake: "
    // prefix and the --help hint before comparing it with stderr.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // With only --id given, the callback prints the id. Zero is refused, because a record number
    // must be above 0.
    QTest::newRow("id") << QStringList{"--id", "42"} << "42" << 0 << "";
    QTest::newRow("id 0") << QStringList{"--id", "0"} << "" << 2
                          << "--id must be a number above 0, not \"0\". Give --id ID.";
    // With no arguments, parsing succeeds and required() makes the complaint. That is why the
    // message starts in lower case, unlike the kind messages.
    QTest::newRow("id missing") << QStringList{} << "" << 2 << "give --id ID.";
    // 2024 is a leap year, so 02/29 is read. 02/30 is refused as a date that does not exist, not
    // as a wrong format.
    QTest::newRow("date") << QStringList{"--id", "1", "--date", "02/29/2024"} << "2024-02-29" << 0 << "";
    QTest::newRow("date that does not exist") << QStringList{"--id", "1", "--date", "02/30/2024"} << "" << 2
                                              << "--date must be a date, not \"02/30/2024\". Give --date mm/dd/yyyy.";
    QTest::newRow("month") << QStringList{"--id", "1", "--month", "03/2024"} << "2024-03-01" << 0 << "";
    QTest::newRow("month 13") << QStringList{"--id", "1", "--month", "13/2024"} << "" << 2
                              << "--month must be a month, not \"13/2024\". Give --month mm/yyyy.";
    QTest::newRow("time") << QStringList{"--id", "1", "--time", "07:45"} << "07:45" << 0 << "";
    // Four digits with no colon are accepted and printed as 07:45. A one-digit hour with a colon,
    // as in the "one-digit hour" row, is refused instead.
    QTest::newRow("time without its colon") << QStringList{"--id", "1", "--time", "0745"} << "07:45" << 0 << "";
    // For time, the part after the quoted text comes from the time parser's own message. The
    // kind's message is then completed with the usage hint.
    QTest::newRow("hour 24") << QStringList{"--id", "1", "--time", "24:00"} << "" << 2
                             << "--time must be a time of day, not \"24:00\": There cannot be more than 24 hours "
                                "in a day. Give --time HH:MM.";
    QTest::newRow("one-digit hour") << QStringList{"--id", "1", "--time", "7:45"} << "" << 2
                                    << "--time must be a time of day, not \"7:45\": Incorrect time format, try "
                                       "again. Give --time HH:MM.";
    // "$1,234.56" is accepted with its dollar sign and thousands separator, and printed plainly as
    // 1234.56.
    QTest::newRow("amount") << QStringList{"--id", "1", "--amount", "$1,234.56"} << "1234.56" << 0 << "";
    // Money can hold ten-thousandths (see fromTenThousandths below), but typed amounts are limited
    // to two decimals. Four decimals are therefore refused with their own explanation.
    QTest::newRow("amount with a fraction of a cent")
        << QStringList{"--id", "1", "--amount", "$1,234.5678"} << "" << 2
        << "--amount must be an amount, not \"$1,234.5678\": $1,234.5678 has a fraction of a cent: an amount is typed "
           "in dollars and cents, at most two decimals. Give --amount AMOUNT.";
    // A text that cannot be read as money at all gets the short kind message, with no explanation
    // after it.
    QTest::newRow("amount with two points") << QStringList{"--id", "1", "--amount", "1.2.3"} << "" << 2
                                            << "--amount must be an amount, not \"1.2.3\". Give --amount AMOUNT.";
    QTest::newRow("count above its bound") << QStringList{"--id", "1", "--count", "13"} << "" << 2
                                           << "--count must be a whole number from 1 to 12, not \"13\". Give "
                                              "--count N.";
}

void CommandLineTest::eachKindIsReadOneWay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // This callback is the whole command for this test. It declares the options, parses, reads
    // each one, and prints what it read.
    const Run run = runFakeWith(arguments, [](CommandContext &context) {
        CommandLine line(context, QStringLiteral("fake"), QStringLiteral("Usage: ketora-cli fake\n\n"));
        const Options options(line);
        // parse() returns an exit code only when the command must stop now. The command returns
        // that code unchanged.
        if (const auto exitCode = line.parse())
            return *exitCode;
        // Read after parse(). When --id is missing, the run ends with exit code 2 and "give --id
        // ID.", as the "id missing" row shows.
        const qint64 id = line.required(options.id);
        QStringList values;
        if (const auto date = line.value(options.date))
            values.append(date->toString(Qt::ISODate));
        if (const auto month = line.value(options.month))
            values.append(month->toString(Qt::ISODate));
        if (const auto time = line.value(options.time))
            values.append(time->toString(QStringLiteral("HH:mm")));
        if (const auto amount = line.value(options.amount))
            values.append(amount->toPlainText());
        if (const auto count = line.value(options.count))
            values.append(QString::number(*count));
        // The id is printed only when no other option was given. Otherwise the values are joined
        // with spaces in the fixed order date, month, time, amount, count, so the "date" row
        // prints only "2024-02-29".
        context.out << (values.isEmpty() ? QString::number(id) : values.join(QLatin1Char(' ')));
        return 0;
    });
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, printed);
    // An empty message means stderr must stay empty. Any complaint is expected as exactly one
    // prefixed line followed by the --help hint.
    QCOMPARE(run.err, message.isEmpty() ? QString()
                                        : QStringLiteral("ketora-cli fake: %1\nSee ketora-cli fake --help.\n").arg(message));
}

void CommandLineTest::whatACommandThrowsBecomesItsExitCode()
{
    // One throw-to-exit-code case. err is the exact stderr text expected.
    struct Case {
        const char *name;
        std::function<int(CommandContext &)> work;
        int exitCode;
        QString err;
    };
    // A Refusal thrown by the engine prints its own text with no prefix. line.refusal adds the
    // command prefix but no help hint. wrong() gives exit 2 with the hint. StoreError and a
    // std::logic_error both give exit 1 with the prefix.
    const QList<Case> cases = {
        {"done", [](CommandContext &) { return 0; }, 0, QString()},
        {"engine's refusal: its own text",
         [](CommandContext &) -> int { throw Refusal(QStringLiteral("Only dates in 2024 can be entered.")); }, 1,
         QStringLiteral("Only dates in 2024 can be entered.\n")},
        {"command's own refusal",
         [](CommandContext &context) -> int {
             CommandLine line(context, QStringLiteral("fake"), QString());
             // refusal() only builds the exception; the callback throws it itself.
             throw line.refusal(QStringLiteral("there is no child 9."));
         },
         1, QStringLiteral("ketora-cli fake: there is no child 9.\n")},
        {"wrong command line",
         [](CommandContext &context) -> int {
             CommandLine line(context, QStringLiteral("fake"), QString());
             // Here wrong() is called, not thrown, and runCommand still reports exit code 2 with
             // the hint.
             line.wrong(QStringLiteral("give one of --in and --out."));
         },
         2, QStringLiteral("ketora-cli fake: give one of --in and --out.\nSee ketora-cli fake --help.\n")},
        {"store failure",
         [](CommandContext &) -> int { throw StoreError(StoreErrorKind::FileInUse, QStringLiteral("Ledger24.MDB is in use.")); },
         1, QStringLiteral("ketora-cli fake: Ledger24.MDB is in use.\n")},
        {"anything else", [](CommandContext &) -> int { throw std::logic_error("a broken promise"); }, 1,
         QStringLiteral("ketora-cli fake: a broken promise\n")},
    };
    // The cases run one after another with no arguments. Each failure message names its case, and
    // for err it also shows the text actually printed.
    for (const Case &c : cases) {
        const Run run = runFakeWith({}, c.work);
        QVERIFY2(run.exitCode == c.exitCode, c.name);
        QVERIFY2(run.err == c.err, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), run.err)));
        // No case may write to stdout, not even the one that succeeds.
        QVERIFY(run.out.isEmpty());
    }
}

void CommandLineTest::helpAndParserComplaints()
{
    // takeDataFolder and takeJson are called before parse(), so --data and --json appear in the
    // help text the parser prints.
    const auto work = [](CommandContext &context) {
        CommandLine line(context, QStringLiteral("fake"), QStringLiteral("Usage: ketora-cli fake [--data DIR]\n\n"));
        line.takeDataFolder();
        line.takeJson();
        if (const auto exitCode = line.parse())
            return *exitCode;
        // Checked only after parse(). A stray positional word is refused here with exit code 2.
        line.takeNoArguments();
        return 0;
    };
    // --help ends the command with exit code 0. The usage text given to the constructor comes
    // first, followed by the option list.
    const Run help = runFakeWith({QStringLiteral("--help")}, work);
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(QLatin1String("Usage: ketora-cli fake [--data DIR]\n\n")));
    QVERIFY(help.out.contains(QLatin1String("--data <DIR>")));
    QVERIFY(help.out.contains(QLatin1String("--json")));

    // For an unknown option, only the prefix and the start of the parser's wording are checked.
    const Run unknown = runFakeWith({QStringLiteral("--colour")}, work);
    QCOMPARE(unknown.exitCode, 2);
    QVERIFY2(unknown.err.startsWith(QLatin1String("ketora-cli fake: Unknown option 'colour'")), qPrintable(unknown.err));

    const Run stray = runFakeWith({QStringLiteral("extra")}, work);
    QCOMPARE(stray.exitCode, 2);
    QVERIFY(stray.err.startsWith(QLatin1String("ketora-cli fake: unexpected argument \"extra\".")));
}

// JsonWriter is driven directly. Its keys are written in the order given, and money is written
// from its exact value.
void CommandLineTest::jsonKeepsItsOrderAndExactMoney()
{
    QString text;
    QTextStream out(&text);
    JsonWriter json(out);
    json.beginObject();
    // Quotes and the newline inside the value are written as escapes.
    json.key(QStringLiteral("zeta")).value(QStringLiteral("say \"hi\"\n"));
    // -1234567890123456789 ten-thousandths is written as -123456789012345.6789, all 19 digits. A
    // double could not keep that many.
    json.key(QStringLiteral("amount")).value(Money::fromTenThousandths(-1234567890123456789));
    // 0.1 plus 0.2 in Money gives exactly 0.3, where binary doubles would give
    // 0.30000000000000004.
    json.key(QStringLiteral("cents")).value(Money::parse(u"0.1").value() + Money::parse(u"0.2").value());
    // An empty array is written as [] on the key's own line.
    json.key(QStringLiteral("rows")).beginArray().endArray();
    json.key(QStringLiteral("cell")).null();
    json.key(QStringLiteral("set")).boolean(true);
    json.endObject();
    out.flush();
    // Four-space indentation, keys in insertion order ("zeta" first, not sorted), and a newline
    // after the closing brace.
    QCOMPARE(text, QStringLiteral("{\n"
                                  "    \"zeta\": \"say \\\"hi\\\"\\n\",\n"
                                  "    \"amount\": -123456789012345.6789,\n"
                                  "    \"cents\": 0.3,\n"
                                  "    \"rows\": [],\n"
                                  "    \"cell\": null,\n"
                                  "    \"set\": true\n"
                                  "}\n"));
}

// A Qt Test main without a GUI application, since nothing here needs a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
