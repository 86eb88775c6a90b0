/*
 * Handles the ledger command, whose first word picks a subcommand. add posts a payment, credit or
 * debit through LedgerEntry; show lists a family's rows in a date range; delete removes a family's
 * last row; import posts a CSV deposit list through importPayments; start-year makes missing
 * ledger files through startYearLedgersAnew. runLedger moves a leading --data behind that word,
 * drops the word and calls the chosen function, which builds its own CommandLine. CommonOptions
 * gives add, show, delete and import --family, --subsidy, --data and --json, and familyOf refuses
 * a ClientID the folder does not hold.
 */
#include "Command.h"
#include "CommandLine.h"
#include "JsonWriter.h"

#include "base/Clock.h"
#include "base/Dates.h"
#include "ledger/ChartOfAccounts.h"
#include "ledger/LedgerEntry.h"
#include "ledger/LedgerFamilies.h"
#include "ledger/LedgerImport.h"

#include <QFile>

namespace ketora::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: ketora-cli ledger [--data DIR] add --family ID [--subsidy] --type payment|credit|debit\n"
    "                         --amount X --desc TEXT [--account N] [--date mm/dd/yyyy]\n"
    "                         [--note TEXT] [--split ACCOUNT:DESC:AMOUNT]... [--json]\n"
    "       ketora-cli ledger [--data DIR] show --family ID [--subsidy] [--year YYYY]\n"
    "                         [--from mm/dd/yyyy] [--to mm/dd/yyyy] [--json]\n"
    "       ketora-cli ledger [--data DIR] delete --family ID [--subsidy] --last\n"
    "       ketora-cli ledger [--data DIR] import FILE.csv [--allow-duplicates] [--json]\n"
    "       ketora-cli ledger [--data DIR] start-year --year YYYY\n\n"
    "Enters, lists and removes a family's ledger rows with the ledger window's rules.\n\n"
    "add      adds a payment, credit or debit to the family ledger (--subsidy: the subsidy\n"
    "         ledger) of the year of --date (today by default); only this year's ledgers\n"
    "         change. Amounts are typed as in the window: a payment or credit is stored\n"
    "         negative, a debit positive. An amount is dollars and cents (a fraction of a\n"
    "         cent is refused, never rounded) up to 99,999,999.99; --account is 0 (none)\n"
    "         to 999999; texts are one line, without tabs or other control characters\n"
    "         (--note may hold line breaks). Each --split (at most three) makes one payment row;\n"
    "         it is read up to the first and from the last colon, so its description may hold\n"
    "         colons; the splits' amounts must add up to --amount and each be above 0. A\n"
    "         payment on the family ledger gets a receipt; --note is printed on each receipt\n"
    "         the command makes.\n"
    "show     lists the family's rows as the ledger window does: this year's whole file, or\n"
    "         --year's, narrowed to --from and --to; the balance is the whole file's.\n"
    "delete   removes the family's last row (it stays as \"Deleted\" with amount 0); billing\n"
    "         rows and rows approved by the card service cannot be removed.\n"
    "import   adds payments from a bank's deposit list, a CSV file with the header\n"
    "         family,date,amount,description,check in UTF-8 (date mm/dd/yyyy, amount above 0\n"
    "         in dollars and cents up to 99,999,999.99, a description of one line; an\n"
    "         empty description becomes \"Check \" and the check number). The whole file is\n"
    "         checked first and then added in one short transaction, each payment with its\n"
    "         receipt; a wrong line (one that is not UTF-8 too) names its line number and\n"
    "         nothing is added. A payment already in\n"
    "         the ledger (same family, date, amount and description) is refused unless\n"
    "         --allow-duplicates, so importing a file twice adds nothing twice.\n"
    "start-year  makes a year's missing ledger files anew, empty (this year's with the\n"
    "         balances carried from last year). A ledger file missing while the other file of\n"
    "         its year, or a later year's, is there is reported and nothing is posted to it:\n"
    "         restore it from a backup, or give this to go on without it.\n\n"
    "This year's ledgers are made by the year's first entry (add, import, a posting, a new\n"
    "family's fee, or the main program's start); show, delete and a refused entry make\n"
    "nothing.\n\n"
    "Today is the system date, or KETORA_TODAY (mm/dd/yyyy). Exit code 0 when done; 1 when\n"
    "refused, with the window's message; 2 for a wrong command line.\n\n");

// One ledger row, its keys in the order of the ledger window's columns.
void writeRow(JsonWriter &json, const LedgerRow &row, const std::optional<qint64> &receiptNumber = std::nullopt)
{
    json.beginObject();
    json.key(QStringLiteral("transCount")).value(row.transCount);
    json.key(QStringLiteral("date")).value(dates::format(row.transDate, dates::DateText::MonthDayYear));
    json.key(QStringLiteral("type")).value(row.transType);
    json.key(QStringLiteral("account")).value(row.acctCode);
    json.key(QStringLiteral("desc")).value(row.desc);
    json.key(QStringLiteral("amount")).value(row.amount);
    json.key(QStringLiteral("balance")).value(row.balance);
    // receiptNumber is written only when given, so a deleted row, and a listed row without a
    // receipt, carry no such key.
    if (receiptNumber)
        json.key(QStringLiteral("receiptNumber")).value(*receiptNumber);
    json.endObject();
}

// Writes the "rows" array into an object the caller has already begun, each row with its receipt
// number if it got one.
void writeAdded(JsonWriter &json, const QList<AddedRow> &rows)
{
    json.key(QStringLiteral("rows")).beginArray();
    for (const AddedRow &added : rows)
        writeRow(json, added.row, added.receiptNumber);
    json.endArray();
}

// Text form of the same rows: the ledger line, then the receipt number when there is one.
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
    // The constructor declares the options on the line, so CommonOptions must be built before
    // line.parse is called.
    explicit CommonOptions(CommandLine &line)
        : family(line.option(QStringLiteral("family"), QStringLiteral("The family (ClientID)."), kinds::recordNumber())),
          subsidy(line.flag(QStringLiteral("subsidy"), QStringLiteral("The subsidy ledger.")))
    {
        line.takeDataFolder();
        line.takeJson();
    }
    // Both options are made in the initializer list, so every line that builds CommonOptions knows
    // --family and --subsidy.
    TypedOption<qint64> family;
    QCommandLineOption subsidy;
};

LedgerBook bookOf(const CommandLine &line, const CommonOptions &common)
{
    // --subsidy picks the subsidy book; without it the family book is used.
    return line.isSet(common.subsidy) ? LedgerBook::Subsidy : LedgerBook::Family;
}

// The family a command works on: a number given, of a family the folder holds.
qint64 familyOf(const CommandLine &line, const CommonOptions &common, const DataFolder &folder)
{
    const qint64 clientId = line.required(common.family);
    // The value of the optional is ignored; only whether it holds one matters.
    if (!familyTakesCashOnly(folder, clientId).has_value()) // no such family
        throw Refusal(QStringLiteral("There is no family %1.").arg(clientId));
    return clientId;
}

// An account of the chart of accounts, by its number; 0 for none.
ValueKind<qint64> accountKind()
{
    // The range starts at 0 so the no-account value passes the check.
    return kinds::wholeNumber(0, ChartOfAccounts::highestNumber);
}

// Reads ACCOUNT:DESC:AMOUNT by the first and last colons. For example, "4:Tuition: May:50.00"
// gives account 4, description "Tuition: May" and amount 50.00.
std::optional<SplitLine> readSplit(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    // No colon, or only one, where the first and last positions coincide, is a malformed split.
    if (first < 0 || first == last)
        return std::nullopt;
    SplitLine line;
    const QString account = text.left(first).trimmed();
    // An empty account part keeps the SplitLine's default acctCode; an account out of range
    // rejects the whole split.
    if (!account.isEmpty()) {
        const std::optional<qint64> number = accountKind().read(account);
        if (!number)
            return std::nullopt;
        line.acctCode = *number;
    }
    line.desc = text.mid(first + 1, last - first - 1).trimmed();
    const QString amount = text.mid(last + 1).trimmed();
    // An empty amount part keeps the SplitLine's default amount.
    if (!amount.isEmpty()) {
        const TypedMoney typed = parseTypedMoney(amount);
        // A money text that parseTypedMoney objects to raises a usage error quoting the split and
        // its problem, instead of the generic split message.
        if (!typed.problem.isEmpty())
            throw UsageError(QStringLiteral("--split \"%1\": %2").arg(text, typed.problem));
        line.amount = typed.amount;
        if (!line.amount)
            return std::nullopt;
    }
    return line;
}

// Builds a NewTransaction from the options and adds it to today's year of the chosen book, then
// prints the added rows and the family's balance.
int runAdd(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("ledger"), usage);
    const CommonOptions common(line);
    const QCommandLineOption type =
        line.textOption(QStringLiteral("type"), QStringLiteral("payment, credit or debit."), QStringLiteral("KIND"));
    const auto amount = line.option(QStringLiteral("amount"), QStringLiteral("The amount."), kinds::amount());
    const QCommandLineOption desc =
        line.textOption(QStringLiteral("desc"), QStringLiteral("The description."), QStringLiteral("TEXT"));
    const auto account = line.option(QStringLiteral("account"), QStringLiteral("The account number."), accountKind());
    const auto date = line.option(QStringLiteral("date"), QStringLiteral("The date."), kinds::date());
    const QCommandLineOption note = line.textOption(QStringLiteral("note"), QStringLiteral("A note on the receipt."),
                                                    QStringLiteral("TEXT"), LineBreaks::Kept);
    const QCommandLineOption split = line.textOption(QStringLiteral("split"), QStringLiteral("A line of a split payment."),
                                                     QStringLiteral("ACCOUNT:DESC:AMOUNT"));
    if (const auto exitCode = line.parse())
        return *exitCode;

    NewTransaction transaction;
    // Maps the typed kind to the stored transaction type; any other text, including none, is a
    // usage error.
    const QHash<QString, QString> types = {{QStringLiteral("payment"), transtype::payment},
                                           {QStringLiteral("credit"), transtype::credit},
                                           {QStringLiteral("debit"), transtype::debit}};
    if (!types.contains(line.text(type)))
        line.wrong(QStringLiteral("give --type payment, credit or debit."));
    transaction.transType = types.value(line.text(type));
    // Both amount and description are required; the account keeps NewTransaction's default when
    // --account is absent.
    if (!line.isSet(amount) || !line.isSet(desc))
        line.wrong(QStringLiteral("give --amount and --desc."));
    transaction.amount = line.required(amount);
    transaction.desc = line.text(desc).trimmed();
    transaction.acctCode = line.value(account).value_or(transaction.acctCode);
    const QDate today = Clock::fromEnvironment().today();
    // The date defaults to today; a date in another year is handed on to the ledger rather than
    // checked here.
    transaction.date = line.value(date).value_or(today);
    // Each --split is read in the order given and appended; one that readSplit cannot read makes
    // the whole command a usage error.
    for (const QString &text : line.texts(split)) {
        const std::optional<SplitLine> splitLine = readSplit(text);
        if (!splitLine)
            line.wrong(QStringLiteral("give --split as ACCOUNT:DESC:AMOUNT, not \"%1\".").arg(text));
        transaction.splits.append(*splitLine);
    }
    transaction.receiptNote = line.text(note);

    const DataFolder folder = line.dataFolder();
    // The family is looked up only after every option has been checked, so usage errors come
    // before any lookup in the data folder.
    transaction.clientId = familyOf(line, common, folder);
    // Only this year's ledgers change: a date of another year is refused by the ledger. The
    // year's first entry makes them; a refused one makes nothing.
    LedgerEntry ledger(folder, bookOf(line, common), today.year(), today);
    const QList<AddedRow> added = ledger.add(transaction);
    // The balance is read after add, so it includes the rows just added.
    const Money balance = ledger.balance(transaction.clientId);
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        writeAdded(json, added);
        json.key(QStringLiteral("balance")).value(balance);
        json.endObject();
    } else {
        printAdded(context, added);
        context.out << "The current balance is $ " << balance.toFixedText() << "\n";
    }
    return 0;
}

// Lists one family's rows of one year, narrowed to the from-to range, and prints the balance of
// the whole file.
int runShow(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("ledger"), usage);
    const CommonOptions common(line);
    const auto year = line.option(QStringLiteral("year"), QStringLiteral("The year of the ledger."), kinds::year());
    const auto from = line.option(QStringLiteral("from"), QStringLiteral("The first date listed."), kinds::date());
    const auto to = line.option(QStringLiteral("to"), QStringLiteral("The last date listed."), kinds::date());
    if (const auto exitCode = line.parse())
        return *exitCode;
    const QDate today = Clock::fromEnvironment().today();
    const int ledgerYear = line.value(year).value_or(today.year());
    // Missing ends of the range default to the ledger year's first and last day. For example,
    // giving only --from lists from that date to December 31 of the ledger year.
    const dates::Period range{line.value(from).value_or(QDate(ledgerYear, 1, 1)),
                              line.value(to).value_or(QDate(ledgerYear, 12, 31))};

    const DataFolder folder = line.dataFolder();
    const qint64 family = familyOf(line, common, folder);
    const LedgerBook book = bookOf(line, common);
    // Reading makes nothing: this year's ledgers are made by the year's first entry.
    if (!folder.exists(bookFileName(book, ledgerYear)))
        throw Refusal(QStringLiteral("There is no ledger of %1 in the data folder.").arg(ledgerYear));
    const LedgerEntry ledger(folder, book, ledgerYear, today);
    QList<LedgerRow> listed;
    // Rows are filtered here by date; the balance below still comes from ledger.balance for the
    // whole file.
    for (const LedgerRow &row : ledger.rows(family)) {
        if (range.contains(row.transDate))
            listed.append(row);
    }
    const Money balance = ledger.balance(family);
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("clientId")).value(family);
        json.key(QStringLiteral("ledger")).value(book == LedgerBook::Subsidy ? QStringLiteral("subsidy")
                                                                             : QStringLiteral("family"));
        json.key(QStringLiteral("year")).value(ledgerYear);
        json.key(QStringLiteral("rows")).beginArray();
        for (const LedgerRow &row : listed)
            writeRow(json, row, ledger.receiptOf(row.transCount));
        json.endArray();
        json.key(QStringLiteral("balance")).value(balance);
        json.endObject();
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
    CommandLine line(context, QStringLiteral("ledger"), usage);
    const CommonOptions common(line);
    const QCommandLineOption last = line.flag(QStringLiteral("last"), QStringLiteral("Delete the family's last row."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    // Only --last is supported; without it the command is a usage error.
    if (!line.isSet(last))
        line.wrong(QStringLiteral("give --last: only a family's last row can be deleted."));
    const DataFolder folder = line.dataFolder();
    const qint64 family = familyOf(line, common, folder);
    const QDate today = Clock::fromEnvironment().today();
    // This check comes before LedgerEntry is built, and without this year's file no last row is
    // asked for. The refusal below thus covers both a missing file and a family with no rows.
    const bool yearMade = folder.exists(bookFileName(bookOf(line, common), today.year()));
    LedgerEntry ledger(folder, bookOf(line, common), today.year(), today);
    const std::optional<LedgerRow> lastRow = yearMade ? ledger.lastRow(family) : std::nullopt;
    if (!lastRow)
        throw Refusal(QStringLiteral("Family %1 has no rows in this year's ledger.").arg(family));
    // JSON reports the row remove returns, while the text form prints lastRow as it was before
    // removal.
    const LedgerRow removed = ledger.remove(family, lastRow->transCount);
    // The balance is read after the removal, so it reflects the row now standing as Deleted.
    const Money balance = ledger.balance(family);
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        json.key(QStringLiteral("deleted"));
        writeRow(json, removed);
        json.key(QStringLiteral("balance")).value(balance);
        json.endObject();
    } else {
        context.out << "Deleted: " << ledgerLine(*lastRow).trimmed() << "\n";
        context.out << "The current balance is $ " << balance.toFixedText() << "\n";
    }
    return 0;
}

// Imports the whole CSV file in one call; any problem means nothing was added, and all the
// messages are joined into one refusal.
int runImport(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("ledger"), usage);
    const CommonOptions common(line);
    const QCommandLineOption allowDuplicates = line.flag(QStringLiteral("allow-duplicates"),
                                                         QStringLiteral("Add payments already in the ledger again."));
    line.positional(QStringLiteral("FILE"), QStringLiteral("The CSV file."));
    if (const auto exitCode = line.parse())
        return *exitCode;
    // import takes the families from the file and posts to the family ledger, so --family and
    // --subsidy, though declared by CommonOptions, are usage errors here.
    if (line.isSet(common.family) || line.isSet(common.subsidy))
        line.wrong(QStringLiteral("import takes the families from the file, into the family ledger."));
    if (line.positionalArguments().size() != 1)
        line.wrong(QStringLiteral("give exactly one CSV file."));
    QFile file(line.positionalArguments().constFirst());
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    // The file is read as raw bytes; decoding and line checks are left to importPayments.
    const QByteArray bytes = file.readAll();

    const DataFolder folder = line.dataFolder();
    const QDate today = Clock::fromEnvironment().today();
    // The import makes this year's ledgers only when it adds to them.
    const ImportResult result = importPayments(folder, bytes, today,
                                               line.isSet(allowDuplicates) ? LedgerEntry::Duplicates::Allowed
                                                                           : LedgerEntry::Duplicates::Refused);
    // Problems are joined line by line under a closing line; the --allow-duplicates hint is added
    // when at least one problem is a duplicate.
    if (!result.problems.isEmpty()) {
        bool duplicates = false;
        QStringList messages;
        for (const ImportProblem &problem : result.problems) {
            messages.append(problem.message);
            duplicates = duplicates || problem.duplicate;
        }
        QString nothingAdded = QStringLiteral("Nothing was added.");
        if (duplicates)
            nothingAdded += QStringLiteral(" Give --allow-duplicates to add payments already in the ledger again.");
        messages.append(nothingAdded);
        throw Refusal(messages.join(QLatin1Char('\n')));
    }
    // On success the added rows print as JSON or as text, and the text form ends with the count.
    if (line.json()) {
        JsonWriter json(context.out);
        json.beginObject();
        writeAdded(json, result.added);
        json.endObject();
    } else {
        printAdded(context, result.added);
        context.out << "Added " << result.added.size() << (result.added.size() == 1 ? " payment.\n" : " payments.\n");
    }
    return 0;
}

// Makes the year's missing family and subsidy files through startYearLedgersAnew, after noting
// which ones are missing.
int runStartYear(CommandContext &context)
{
    CommandLine line(context, QStringLiteral("ledger"), usage);
    line.takeDataFolder();
    const auto year = line.option(QStringLiteral("year"), QStringLiteral("The year of the ledgers."), kinds::year());
    if (const auto exitCode = line.parse())
        return *exitCode;
    // --year has no default here; a year must be named.
    if (!line.isSet(year))
        line.wrong(QStringLiteral("give --year YYYY."));
    const int ledgerYear = line.required(year);
    const DataFolder folder = line.dataFolder();
    const QDate today = Clock::fromEnvironment().today();
    QStringList made;
    // The names are collected before startYearLedgersAnew runs, since afterwards the files exist
    // and the missing ones could no longer be told apart.
    for (const LedgerBook book : {LedgerBook::Family, LedgerBook::Subsidy}) {
        if (!folder.exists(bookFileName(book, ledgerYear)))
            made.append(bookFileName(book, ledgerYear));
    }
    if (made.isEmpty())
        throw Refusal(QStringLiteral("The ledgers of %1 are both in the data folder; nothing was made.").arg(ledgerYear));
    // A false return from startYearLedgersAnew becomes the refusal that the year cannot be started
    // yet.
    if (!startYearLedgersAnew(folder, ledgerYear, today))
        throw Refusal(QStringLiteral("The ledgers of %1 cannot be started before %1.").arg(ledgerYear));
    // For the current year the message adds that last year's balances were carried.
    context.out << "Started " << made.join(QLatin1String(" and ")) << " anew, empty"
                << (ledgerYear == today.year() ? " but for the balances carried from last year" : "") << ".\n";
    return 0;
}

int runLedger(CommandContext &context)
{
    // --data may come before the subcommand, as in every command's usage line.
    QStringList leading;
    // A leading "--data DIR" is taken as two words and "--data=DIR" as one; a bare --data with
    // nothing after it stays where it is.
    if (context.arguments.value(0) == QLatin1String("--data") && context.arguments.size() > 1)
        leading = {context.arguments.takeFirst(), context.arguments.takeFirst()};
    else if (context.arguments.value(0).startsWith(QLatin1String("--data=")))
        leading = {context.arguments.takeFirst()};
    // Puts the taken words back right after the subcommand word. For example, "--data d show
    // --family 3" becomes "show --data d --family 3", so each subcommand's own parser sees them.
    context.arguments = context.arguments.mid(0, 1) + leading + context.arguments.mid(1);
    const QString subcommand = context.arguments.value(0);
    const QList<std::pair<QString, int (*)(CommandContext &)>> subcommands = {
        {QStringLiteral("add"), runAdd},
        {QStringLiteral("show"), runShow},
        {QStringLiteral("delete"), runDelete},
        {QStringLiteral("import"), runImport},
        {QStringLiteral("start-year"), runStartYear},
    };
    for (const auto &[name, run] : subcommands) {
        if (subcommand == name) {
            // The subcommand word is dropped before the chosen function builds its CommandLine
            // from the rest.
            context.arguments.removeFirst();
            return run(context);
        }
    }
    // Help is checked only after no subcommand matched, and it prints the whole ledger usage.
    if (subcommand == QLatin1String("--help") || subcommand == QLatin1String("-h")) {
        context.out << usage;
        return 0;
    }
    // Any other first word, including none, is a usage error.
    throw UsageError(QStringLiteral("say add, show, delete, import or start-year."));
}

// The registration makes ledger one command; its five subcommands are chosen only inside
// runLedger.
const CommandRegistration registration({QStringLiteral("ledger"),
                                        QStringLiteral("Add, list, delete and import a family's ledger rows."),
                                        runLedger});

} // namespace

} // namespace ketora::cli
