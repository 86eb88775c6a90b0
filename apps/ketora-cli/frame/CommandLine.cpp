/*
 * Defines the shared value kinds and the CommandLine frame around QCommandLineParser. Each kind
 * bundles a description, a usage form, a reading function and sometimes a problem function. A
 * command adds its options, then calls parse(). parse() adds --help, parses, and either prints the
 * help or checks every given value for control characters. Values are read afterwards. A missing
 * or unreadable value, like any wrong line, is thrown as UsageError, whose message missingMessage
 * or unreadableMessage builds.
 */
#include "CommandLine.h"

#include "base/ClockTime.h"

namespace ketora::cli {

namespace kinds {

namespace {

// Why a money option's text is refused, when it is an amount the typed rules refuse.
std::optional<QString> typedAmountProblem(const QString &text)
{
    // An empty problem means the typed rules accept the text.
    const QString problem = parseTypedMoney(text).problem;
    return problem.isEmpty() ? std::nullopt : std::optional(problem);
}

} // namespace

ValueKind<qint64> recordNumber()
{
    // toLongLong fails on non-numbers, and zero and negatives are refused: "12" gives 12, while
    // "0" and "-3" give nullopt.
    return {QStringLiteral("a number above 0"), QStringLiteral("ID"), [](const QString &text) -> std::optional<qint64> {
                bool ok = false;
                const qint64 number = text.toLongLong(&ok);
                return ok && number > 0 ? std::optional(number) : std::nullopt;
            }};
}

ValueKind<qint64> wholeNumber(qint64 least, qint64 most, const QString &form)
{
    // Both bounds are included, and the description names them, so a limit of 1 to 12 reads "a
    // whole number from 1 to 12".
    return {QStringLiteral("a whole number from %1 to %2").arg(least).arg(most), form,
            [least, most](const QString &text) -> std::optional<qint64> {
                bool ok = false;
                const qint64 number = text.toLongLong(&ok);
                return ok && number >= least && number <= most ? std::optional(number) : std::nullopt;
            }};
}

ValueKind<int> year()
{
    return {QStringLiteral("a year"), QStringLiteral("YYYY"), [](const QString &text) -> std::optional<int> {
                bool ok = false;
                const int number = text.toInt(&ok);
                // Exactly four characters are required, so "24" is refused, and "0000" fails the
                // test above 0.
                return ok && text.size() == 4 && number > 0 ? std::optional(number) : std::nullopt;
            }};
}

ValueKind<QDate> date()
{
    return {QStringLiteral("a date"), QStringLiteral("mm/dd/yyyy"),
            [](const QString &text) { return dates::parse(text, dates::DateText::MonthDayYear); }};
}

ValueKind<QDate> month()
{
    return {QStringLiteral("a month"), QStringLiteral("mm/yyyy"), [](const QString &text) -> std::optional<QDate> {
                // Exactly one slash is required before the text is rebuilt as a first-of-month
                // date, so "03/2024" becomes "03/01/2024" and the date reading decides whether it
                // is real.
                if (text.count(QLatin1Char('/')) != 1)
                    return std::nullopt;
                return dates::parse(QStringLiteral("%1/01/%2").arg(text.section(QLatin1Char('/'), 0, 0),
                                                                   text.section(QLatin1Char('/'), 1)),
                                    dates::DateText::MonthDayYear);
            }};
}

ValueKind<QTime> clockTime()
{
    // The problem function lets the message say whether the hours or the minutes are out of
    // bounds.
    return {QStringLiteral("a time of day"), QStringLiteral("HH:MM"),
            [](const QString &text) { return readClockTime(text); },
            [](const QString &text) { return clockTimeProblem(text); }};
}

ValueKind<Money> amount()
{
    return {QStringLiteral("an amount"), QStringLiteral("AMOUNT"),
            [](const QString &text) { return parseTypedMoney(text).amount; }, typedAmountProblem};
}

ValueKind<Money> amountNotBelowZero()
{
    return {QStringLiteral("an amount of 0 or more"), QStringLiteral("AMOUNT"),
            [](const QString &text) -> std::optional<Money> {
                const std::optional<Money> amount = parseTypedMoney(text).amount;
                // Amounts below a default-constructed Money are refused, while the problem text
                // still comes from the typed rules.
                return amount && *amount >= Money() ? amount : std::nullopt;
            },
            typedAmountProblem};
}

ValueKind<dates::Period> billingPeriod()
{
    return {QStringLiteral("a billing period"), QStringLiteral("\"mm-dd-yyyy to mm-dd-yyyy\""),
            [](const QString &text) { return dates::parsePeriod(text); }};
}

} // namespace kinds

CommandLine::CommandLine(CommandContext &context, const QString &name, const QString &usage)
    : m_context(context), m_name(name), m_usage(usage)
{
    // A single dash before a word reads as a long option, so "-data" means "--data" rather than a
    // run of one-letter flags.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

void CommandLine::takeDataFolder()
{
    // The option is kept so that dataFolder() and parse can find it later.
    m_data.emplace(QStringLiteral("data"), QStringLiteral("The data folder, or the center's postgresql:// URL."),
                   QStringLiteral("DIR"));
    m_parser.addOption(*m_data);
}

void CommandLine::takeJson()
{
    m_json.emplace(QStringLiteral("json"), QStringLiteral("Print the result as one JSON document."));
    m_parser.addOption(*m_json);
}

QCommandLineOption CommandLine::flag(const QString &name, const QString &description)
{
    QCommandLineOption option(name, description);
    m_parser.addOption(option);
    return option;
}

QCommandLineOption CommandLine::textOption(const QString &name, const QString &description, const QString &valueName,
                                           LineBreaks lineBreaks)
{
    QCommandLineOption option(name, description, valueName);
    // Only names recorded here may hold line breaks when parse checks values.
    if (lineBreaks == LineBreaks::Kept)
        m_multiLine.append(name);
    m_parser.addOption(option);
    return option;
}

void CommandLine::positional(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
}

std::optional<int> CommandLine::parse()
{
    // --help is added at parse time, after every option the command declared.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    m_parser.addOption(help);
    // The parser expects the program name first, and the context's arguments exclude it.
    if (!m_parser.parse(QStringList{QStringLiteral("ketora-cli")} + m_context.arguments))
        throw UsageError(m_parser.errorText());
    if (m_parser.isSet(help)) {
        // The parser's own first lines name the program only; the usage says more.
        m_context.out << m_usage << m_parser.helpText().section(QLatin1Char('\n'), 2);
        return 0;
    }
    // Every option given is checked, including --data and --json; each value is refused on line
    // breaks unless its option was taken with LineBreaks::Kept.
    for (const QString &name : m_parser.optionNames()) {
        const LineBreaks lineBreaks = m_multiLine.contains(name) ? LineBreaks::Kept : LineBreaks::Refused;
        for (const QString &value : m_parser.values(name)) {
            if (const std::optional<QString> problem = controlCharacterProblem(value, QStringLiteral("--") + name, lineBreaks))
                throw UsageError(*problem);
        }
    }
    return std::nullopt;
}

void CommandLine::takeNoArguments() const
{
    if (!m_parser.positionalArguments().isEmpty())
        wrong(QStringLiteral("unexpected argument \"%1\".").arg(m_parser.positionalArguments().constFirst()));
}

DataFolder CommandLine::dataFolder() const
{
    // takeDataFolder() must have been called first.
    Q_ASSERT(m_data);
    // Without --data, resolve gets nullopt, and the header states it falls back to KETORA_DATA and
    // then the working folder.
    return DataFolder::resolve(m_parser.isSet(*m_data) ? std::optional(m_parser.value(*m_data)) : std::nullopt);
}

bool CommandLine::json() const
{
    // False for a command that never took --json.
    return m_json && m_parser.isSet(*m_json);
}

void CommandLine::wrong(const QString &message) const
{
    throw UsageError(message);
}

Refusal CommandLine::refusal(const QString &message) const
{
    return Refusal(QStringLiteral("ketora-cli %1: %2").arg(m_name, message));
}

QString CommandLine::missingMessage(const QCommandLineOption &option, const QString &form)
{
    // For example, "give --month mm/yyyy.".
    return QStringLiteral("give --%1 %2.").arg(option.names().constFirst(), form);
}

QString CommandLine::unreadableMessage(const QCommandLineOption &option, const QString &what, const QString &form,
                                       const QString &text, const std::optional<QString> &problem)
{
    const QString name = option.names().constFirst();
    // For example, "--month must be a month, not "13/2024". Give --month mm/yyyy."; a problem
    // text, when present, is appended after a colon, with a period added if it lacks one.
    QString message = QStringLiteral("--%1 must be %2, not \"%3\"").arg(name, what, text);
    if (problem) {
        message += QStringLiteral(": ") + *problem;
        if (!message.endsWith(QLatin1Char('.')))
            message += QLatin1Char('.');
    } else {
        message += QLatin1Char('.');
    }
    return message + QStringLiteral(" Give --%1 %2.").arg(name, form);
}

} // namespace ketora::cli
