#include "CliCommands.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "ledger/LedgerEntry.h"
#include "ledger/LedgerFamilies.h"
#include "ledger/LedgerImport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli ledger add --family ID [--subsidy] --type payment|credit|debit --amount X\n"
    "                         --desc TEXT [--account N] [--date mm/dd/yyyy] [--note TEXT]\n"
    "                         [--split ACCOUNT:DESC:AMOUNT]... [--json]\n"
    "       ketora-cli ledger show --family ID [--subsidy] [--year YYYY]\n"
    "                         [--from mm/dd/yyyy] [--to mm/dd/yyyy] [--json]\n"
    "       ketora-cli ledger delete --family ID [--subsidy] --last\n"
    "       ketora-cli ledger import FILE.csv [--allow-duplicates] [--json]\n"
    "(each with [--data DIR])\n\n"
    "Enters, lists and removes a family's ledger rows with the ledger window's rules.\n\n"
    "add      adds a payment, credit or debit to the family ledger (--subsidy: the subsidy\n"
    "         ledger) of the year of --date (today by default); only this year's ledgers\n"
    "         change. Amounts are typed as in the window: a payment or credit is stored\n"
    "         negative, a debit positive. Each --split (at most three) makes one payment row;\n"
    "         it is read up to the first and from the last colon, so its description may hold\n"
    "         colons; the splits' amounts must add up to --amount and each be above 0. A\n"
    "         payment on the family ledger gets a receipt; --note is printed on each receipt\n"
    "         the command makes.\n"
    "show     lists the family's rows as the ledger window does: this year's whole file, or\n"
    "         --year's, narrowed to --from and --to; the balance is the whole file's.\n"
    "delete   removes the family's last row (it stays as \"Deleted\" with amount 0); billing\n"
    "         rows and rows approved by the card service cannot be removed.\n"
    "import   adds payments from a bank's deposit list, a CSV file with the header\n"
    "         family,date,amount,description,check (date mm/dd/yyyy, amount above 0; an\n"
    "         empty description becomes \"Check \" and the check number). The whole file is\n"
    "         checked first and added in one transaction, each payment with its receipt; a\n"
    "         wrong line names its line number and nothing is added. A payment already in\n"
    "         the ledger (same family, date, amount and description) is refused unless\n"
    "         --allow-duplicates, so importing a file twice adds nothing twice.\n\n"
    "Today is the system date, or KETORA_TODAY (mm/dd/yyyy). Exit code 0 when done; 1 when\n"
    "refused, with the window's message; 2 for a wrong command line.\n\n");

const QString program = QStringLiteral("ketora-cli ledger");

QJsonValue money(Money amount)
{
    return amount.toDouble();
}

QJsonObject rowJson(const LedgerRow &row, const std::optional<qint64> &receiptNumber = std::nullopt)
{
    QJsonObject object{{QStringLiteral("transCount"), row.transCount},
                       {QStringLiteral("date"), dates::format(row.transDate, dates::DateText::MonthDayYear)},
                       {QStringLiteral("type"), row.transType},
                       {QStringLiteral("account"), row.acctCode},
                       {QStringLiteral("desc"), row.desc},
                       {QStringLiteral("amount"), money(row.amount)},
                       {QStringLiteral("balance"), money(row.balance)}};
    if (receiptNumber)
        object.insert(QStringLiteral("receiptNumber"), *receiptNumber);
    return object;
}

QJsonArray addedJson(const QList<AddedRow> &rows)
{
    QJsonArray array;
    for (const AddedRow &added : rows)
        array.append(rowJson(added.row, added.receiptNumber));
    return array;
}

void printAdded(CommandContext &context, const QList<AddedRow> &rows)
{
    for (const AddedRow &added : rows) {
        context.out << ledgerLine(added.row);
        if (added.receiptNumber)
            context.out << "   receipt " << *added.receiptNumber;
        context.out << "\n";
    }
}

// The options every subcommand shares.
struct CommonOptions {
    QCommandLineOption data{QStringLiteral("data"), QStringLiteral("The data folder."), QStringLiteral("DIR")};
    QCommandLineOption family{QStringLiteral("family"), QStringLiteral("The family (ClientID)."), QStringLiteral("ID")};
    QCommandLineOption subsidy{QStringLiteral("subsidy"), QStringLiteral("The subsidy ledger.")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print the result as JSON.")};
};

DataFolder folderOf(const QCommandLineParser &parser, const CommonOptions &common)
{
    return DataFolder::resolve(parser.isSet(common.data) ? std::optional(parser.value(common.data)) : std::nullopt);
}

int wrongCommandLine(CommandContext &context, const QString &message)
{
    context.err << program << ": " << message << "\n";
    return 2;
}

int refused(CommandContext &context, const QString &message)
{
    context.err << message << "\n";
    return 1;
}

// The family a command works on: a number given, of a family the folder holds.
std::optional<qint64> familyOf(const QCommandLineParser &parser, const CommonOptions &common, CommandContext &context,
                               const DataFolder &folder, int &exitCode)
{
    bool ok = false;
    const qint64 clientId = parser.value(common.family).toLongLong(&ok);
    if (!parser.isSet(common.family) || !ok || clientId <= 0) {
        exitCode = wrongCommandLine(context, QStringLiteral("give the family as --family ID."));
        return std::nullopt;
    }
    if (!familyTakesCashOnly(folder, clientId).has_value()) { // no such family
        exitCode = refused(context, QStringLiteral("There is no family %1.").arg(clientId));
        return std::nullopt;
    }
    return clientId;
}

std::optional<int> parseSubcommand(QCommandLineParser &parser, CommandContext &context, const CommonOptions &common,
                                   const QList<QCommandLineOption> &options)
{
    parser.addOptions({common.data, common.family, common.subsidy, common.json});
    parser.addOptions(options);
    return parseOptions(parser, context, usage);
}

std::optional<SplitLine> readSplit(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    if (first < 0 || first == last)
        return std::nullopt;
    SplitLine line;
    const QString account = text.left(first).trimmed();
    if (!account.isEmpty()) {
        bool ok = false;
        line.acctCode = account.toLongLong(&ok);
        if (!ok || line.acctCode < 0)
            return std::nullopt;
    }
    line.desc = text.mid(first + 1, last - first - 1).trimmed();
    const QString amount = text.mid(last + 1).trimmed();
    if (!amount.isEmpty()) {
        line.amount = Money::parse(amount);
        if (!line.amount)
            return std::nullopt;
    }
    return line;
}

int runAdd(CommandContext &context)
{
    QCommandLineParser parser;
    const CommonOptions common;
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("payment, credit or debit."), QStringLiteral("KIND"));
    const QCommandLineOption amount(QStringLiteral("amount"), QStringLiteral("The amount."), QStringLiteral("X"));
    const QCommandLineOption desc(QStringLiteral("desc"), QStringLiteral("The description."), QStringLiteral("TEXT"));
    const QCommandLineOption account(QStringLiteral("account"), QStringLiteral("The account number."), QStringLiteral("N"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The date (mm/dd/yyyy)."), QStringLiteral("DATE"));
    const QCommandLineOption note(QStringLiteral("note"), QStringLiteral("A note on the receipt."), QStringLiteral("TEXT"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("A line of a split payment."),
                                   QStringLiteral("ACCOUNT:DESC:AMOUNT"));
    if (auto exitCode = parseSubcommand(parser, context, common, {type, amount, desc, account, date, note, split}))
        return *exitCode;

    NewTransaction transaction;
    const QHash<QString, QString> kinds = {{QStringLiteral("payment"), transtype::payment},
                                           {QStringLiteral("credit"), transtype::credit},
                                           {QStringLiteral("debit"), transtype::debit}};
    if (!kinds.contains(parser.value(type)))
        return wrongCommandLine(context, QStringLiteral("give --type payment, credit or debit."));
    transaction.transType = kinds.value(parser.value(type));
    if (!parser.isSet(amount) || !parser.isSet(desc))
        return wrongCommandLine(context, QStringLiteral("give --amount and --desc."));
    transaction.amount = Money::parse(parser.value(amount).trimmed());
    if (!transaction.amount)
        return wrongCommandLine(context, QStringLiteral("--amount must be an amount, not \"%1\".").arg(parser.value(amount)));
    transaction.desc = parser.value(desc).trimmed();
    if (parser.isSet(account)) {
        bool ok = false;
        transaction.acctCode = parser.value(account).toLongLong(&ok);
        if (!ok || transaction.acctCode < 0)
            return wrongCommandLine(context, QStringLiteral("--account must be an account number."));
    }
    const QDate today = Clock::fromEnvironment().today();
    transaction.date = today;
    if (parser.isSet(date)) {
        const std::optional<QDate> given = dates::parse(parser.value(date), dates::DateText::MonthDayYear);
        if (!given)
            return wrongCommandLine(context, QStringLiteral("give --date as mm/dd/yyyy."));
        transaction.date = *given;
    }
    for (const QString &text : parser.values(split)) {
        const std::optional<SplitLine> line = readSplit(text);
        if (!line)
            return wrongCommandLine(context, QStringLiteral("give --split as ACCOUNT:DESC:AMOUNT, not \"%1\".").arg(text));
        transaction.splits.append(*line);
    }
    transaction.receiptNote = parser.value(note);

    const DataFolder folder = folderOf(parser, common);
    int exitCode = 0;
    const std::optional<qint64> family = familyOf(parser, common, context, folder, exitCode);
    if (!family)
        return exitCode;
    transaction.clientId = *family;
    ensureYearLedgers(folder, today, today);
    const LedgerBook book = parser.isSet(common.subsidy) ? LedgerBook::Subsidy : LedgerBook::Family;
    try {
        // Only this year's ledgers change: a date of another year is refused by the ledger.
        LedgerEntry ledger(folder, book, today.year(), today);
        const QList<AddedRow> added = ledger.add(transaction);
        const Money balance = ledger.balance(*family);
        if (parser.isSet(common.json)) {
            context.out << QJsonDocument(QJsonObject{{QStringLiteral("rows"), addedJson(added)},
                                                     {QStringLiteral("balance"), money(balance)}})
                               .toJson(QJsonDocument::Indented);
        } else {
            printAdded(context, added);
            context.out << "The current balance is $ " << balance.toFixedText() << "\n";
        }
    } catch (const Refusal &refusal) {
        return refused(context, refusal.text());
    }
    return 0;
}

int runShow(CommandContext &context)
{
    QCommandLineParser parser;
    const CommonOptions common;
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("The year of the ledger."), QStringLiteral("YYYY"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("The first date listed."), QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("The last date listed."), QStringLiteral("DATE"));
    if (auto exitCode = parseSubcommand(parser, context, common, {year, from, to}))
        return *exitCode;
    const QDate today = Clock::fromEnvironment().today();
    int ledgerYear = today.year();
    if (parser.isSet(year)) {
        bool ok = false;
        ledgerYear = parser.value(year).toInt(&ok);
        if (!ok || parser.value(year).size() != 4)
            return wrongCommandLine(context, QStringLiteral("give --year as YYYY."));
    }
    dates::Period range{QDate(ledgerYear, 1, 1), QDate(ledgerYear, 12, 31)};
    for (const auto &[option, end] : {std::pair{&from, &range.first}, std::pair{&to, &range.last}}) {
        if (!parser.isSet(*option))
            continue;
        const std::optional<QDate> given = dates::parse(parser.value(*option), dates::DateText::MonthDayYear);
        if (!given)
            return wrongCommandLine(context, QStringLiteral("give --%1 as mm/dd/yyyy.").arg(option->names().first()));
        *end = *given;
    }

    const DataFolder folder = folderOf(parser, common);
    int exitCode = 0;
    const std::optional<qint64> family = familyOf(parser, common, context, folder, exitCode);
    if (!family)
        return exitCode;
    if (ledgerYear == today.year())
        ensureYearLedgers(folder, today, today);
    const LedgerBook book = parser.isSet(common.subsidy) ? LedgerBook::Subsidy : LedgerBook::Family;
    if (!folder.exists(bookFileName(book, ledgerYear)))
        return refused(context, QStringLiteral("There is no ledger of %1 in the data folder.").arg(ledgerYear));
    const LedgerEntry ledger(folder, book, ledgerYear, today);
    QList<LedgerRow> listed;
    for (const LedgerRow &row : ledger.rows(*family)) {
        if (range.contains(row.transDate))
            listed.append(row);
    }
    const Money balance = ledger.balance(*family);
    if (parser.isSet(common.json)) {
        QJsonArray rows;
        for (const LedgerRow &row : listed)
            rows.append(rowJson(row, ledger.receiptOf(row.transCount)));
        context.out << QJsonDocument(QJsonObject{
                                         {QStringLiteral("clientId"), *family},
                                         {QStringLiteral("ledger"), book == LedgerBook::Subsidy ? QStringLiteral("subsidy")
                                                                                                : QStringLiteral("family")},
                                         {QStringLiteral("year"), ledgerYear},
                                         {QStringLiteral("rows"), rows},
                                         {QStringLiteral("balance"), money(balance)}})
                           .toJson(QJsonDocument::Indented);
        return 0;
    }
    context.out << ledgerLineHeader() << "\n";
    for (const LedgerRow &row : listed)
        context.out << ledgerLine(row) << "\n";
    context.out << "The current balance is $ " << balance.toFixedText() << "\n";
    return 0;
}

int runDelete(CommandContext &context)
{
    QCommandLineParser parser;
    const CommonOptions common;
    const QCommandLineOption last(QStringLiteral("last"), QStringLiteral("Delete the family's last row."));
    if (auto exitCode = parseSubcommand(parser, context, common, {last}))
        return *exitCode;
    if (!parser.isSet(last))
        return wrongCommandLine(context, QStringLiteral("give --last: only a family's last row can be deleted."));
    const DataFolder folder = folderOf(parser, common);
    int exitCode = 0;
    const std::optional<qint64> family = familyOf(parser, common, context, folder, exitCode);
    if (!family)
        return exitCode;
    const QDate today = Clock::fromEnvironment().today();
    ensureYearLedgers(folder, today, today);
    LedgerEntry ledger(folder, parser.isSet(common.subsidy) ? LedgerBook::Subsidy : LedgerBook::Family, today.year(),
                       today);
    const std::optional<LedgerRow> lastRow = ledger.lastRow(*family);
    if (!lastRow)
        return refused(context, QStringLiteral("Family %1 has no rows in this year's ledger.").arg(*family));
    try {
        const LedgerRow removed = ledger.remove(*family, lastRow->transCount);
        const Money balance = ledger.balance(*family);
        if (parser.isSet(common.json)) {
            context.out << QJsonDocument(QJsonObject{{QStringLiteral("deleted"), rowJson(removed)},
                                                     {QStringLiteral("balance"), money(balance)}})
                               .toJson(QJsonDocument::Indented);
        } else {
            context.out << "Deleted: " << ledgerLine(*lastRow).trimmed() << "\n";
            context.out << "The current balance is $ " << balance.toFixedText() << "\n";
        }
    } catch (const Refusal &refusal) {
        return refused(context, refusal.text());
    }
    return 0;
}

int runImport(CommandContext &context)
{
    QCommandLineParser parser;
    const CommonOptions common;
    const QCommandLineOption allowDuplicates(QStringLiteral("allow-duplicates"),
                                             QStringLiteral("Add payments already in the ledger again."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The CSV file."));
    if (auto exitCode = parseSubcommand(parser, context, common, {allowDuplicates}))
        return *exitCode;
    if (parser.isSet(common.family) || parser.isSet(common.subsidy))
        return wrongCommandLine(context, QStringLiteral("import takes the families from the file, into the family ledger."));
    if (parser.positionalArguments().size() != 1)
        return wrongCommandLine(context, QStringLiteral("give exactly one CSV file."));
    QFile file(parser.positionalArguments().first());
    if (!file.open(QIODevice::ReadOnly))
        return refused(context, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());

    const DataFolder folder = folderOf(parser, common);
    const QDate today = Clock::fromEnvironment().today();
    ensureYearLedgers(folder, today, today);
    const ImportResult result = importPayments(folder, text, today,
                                               parser.isSet(allowDuplicates) ? LedgerEntry::Duplicates::Allowed
                                                                             : LedgerEntry::Duplicates::Refused);
    if (!result.problems.isEmpty()) {
        bool duplicates = false;
        for (const ImportProblem &problem : result.problems) {
            context.err << problem.message << "\n";
            duplicates = duplicates || problem.duplicate;
        }
        context.err << "Nothing was added.";
        if (duplicates)
            context.err << " Give --allow-duplicates to add payments already in the ledger again.";
        context.err << "\n";
        return 1;
    }
    if (parser.isSet(common.json)) {
        context.out << QJsonDocument(QJsonObject{{QStringLiteral("rows"), addedJson(result.added)}})
                           .toJson(QJsonDocument::Indented);
    } else {
        printAdded(context, result.added);
        context.out << "Added " << result.added.size() << (result.added.size() == 1 ? " payment.\n" : " payments.\n");
    }
    return 0;
}

} // namespace

int runLedger(CommandContext &context)
{
    const QString subcommand = context.arguments.value(0);
    const QList<std::pair<QString, int (*)(CommandContext &)>> subcommands = {
        {QStringLiteral("add"), runAdd},
        {QStringLiteral("show"), runShow},
        {QStringLiteral("delete"), runDelete},
        {QStringLiteral("import"), runImport},
    };
    for (const auto &[name, run] : subcommands) {
        if (subcommand == name) {
            context.arguments.removeFirst();
            return run(context);
        }
    }
    if (subcommand == QLatin1String("--help") || subcommand == QLatin1String("-h")) {
        context.out << usage;
        return 0;
    }
    context.err << usage;
    return 2;
}

} // namespace ketora::cli
