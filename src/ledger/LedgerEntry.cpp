/*
 * Serves the ledger windows for one year's book: the family ledger, the subsidy ledger, or the
 * center's expenses kept in the family file. The check methods return a Refusal for a window to
 * show, and each writing method runs the same check and throws it before anything is stored.
 * Writes go through LedgerWriter inside a WriteTransaction on a connection that opens lazily,
 * because for the current year the file may not exist until the first add makes it. Family
 * payments also get numbered rows in Receipts. The free functions at the end judge card-approved
 * rows and lay rows out as text lines.
 */
#include "ledger/LedgerEntry.h"

#include "base/Dates.h"
#include "base/MoneyLimits.h"
#include "base/TextRules.h"
#include "ledger/ChartOfAccounts.h"
#include "store/FileLayout.h"
#include "store/StoreError.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace ketora {

namespace {

const QString receiptsTable = QStringLiteral("Receipts");

// Gives the year-ledger layout of a table, so that a missing Note field or ExpenseTable is made
// exactly as a new file would have it.
const TableLayout &yearLedgerTable(const QString &name)
{
    const TableLayout *table = fileLayoutOfKind(FileKind::YearLedger)->table(name);
    Q_ASSERT(table);
    return *table;
}

// The ledger's fields a refusal names.
const QString descField = QStringLiteral("Desc");
const QString amountField = QStringLiteral("Amount");
const QString accountField = QStringLiteral("AcctCode");

// Information refusals are for something not yet done or not allowed; error refusals are for input
// that is wrong.
Refusal information(const QString &message, const QString &field = QString())
{
    return Refusal(message, Refusal::Icon::Information, field);
}

Refusal error(const QString &message, const QString &field = QString())
{
    return Refusal(message, Refusal::Icon::Error, field);
}

// Billing is not a kind that can be typed, so entries never make billing rows.
bool isKnownKind(const QString &transType)
{
    return transType == transtype::payment || transType == transtype::credit
        || transType == transtype::debit;
}

// An amount counts as empty when it is missing or rounds to zero cents: 0.004 is empty.
bool isFilled(const std::optional<Money> &amount)
{
    return amount && !amount->roundedToCents().isZero();
}

// Amounts are typed in dollars and cents within the typed bounds, and an account is a
// number the chart of accounts can hold; one check for every way a row comes in.
std::optional<Refusal> checkTyped(const std::optional<Money> &amount, qint64 acctCode, const QString &amountName,
                                  const QString &accountName)
{
    // The amount is optional so that checkChange can check just the account. Account 0 means none
    // and passes; a negative account, or one above 999999, is refused.
    if (amount) {
        if (const std::optional<QString> problem = typedMoneyProblem(*amount))
            return error(*problem, amountName);
    }
    if (acctCode < 0 || acctCode > ChartOfAccounts::highestNumber)
        return error(ChartOfAccounts::numberOutOfRangeMessage(acctCode), accountName);
    return std::nullopt;
}

std::optional<Refusal> checkOneLine(const QString &text, const QString &field)
{
    if (const std::optional<QString> problem = controlCharacterProblem(text, field))
        return error(*problem, field);
    return std::nullopt;
}

QString noteTooLongMessage()
{
    return QStringLiteral("A receipt note holds at most %1 characters.").arg(LedgerEntry::noteLength);
}

QString descriptionTooLongMessage()
{
    return QStringLiteral("A description holds at most %1 characters.").arg(LedgerEntry::descriptionLength);
}

} // namespace

QString bookFileName(LedgerBook book, int year)
{
    // The expense book maps to the family kind, because ExpenseTable lives in the family ledger
    // file.
    return ledgerFileName(book == LedgerBook::Subsidy ? LedgerKind::Subsidy : LedgerKind::Family,
                          QDate(year, 1, 1));
}

QString LedgerEntry::splitField(const QString &field, int line)
{
    // Names a field of one split line, for example "Amount 2" for the second line's amount.
    return QStringLiteral("%1 %2").arg(field).arg(line);
}

LedgerEntry::LedgerEntry(const DataFolder &folder, LedgerBook book, int year, QDate today)
    : m_book(book), m_year(year), m_today(today), m_folder(folder)
{
    // The current year's missing file is left unopened, and database() opens it after addAll has
    // made it.
    if (year == today.year() && !folder.exists(bookFileName(book, year)))
        return; // the first add makes it
    m_database = Database::open(folder, bookFileName(book, year));
    // An archived file is opened as it is, with no field or table added.
    if (!isArchived())
        prepareFile();
}

Database &LedgerEntry::database() const
{
    // The file is opened on first use, which for a new year comes after addAll has made it.
    if (!m_database)
        m_database = Database::open(m_folder, bookFileName(m_book, m_year));
    return *m_database;
}

// Older family ledgers have receipts without notes, and the expense ledger is made the first
// time it is opened. Both are checked again under the write lock, so two desks opening at
// once do not both add them.
void LedgerEntry::prepareFile()
{
    // A Receipts table with fewer than three fields has no Note. The subsidy book has no receipts,
    // so it is never changed.
    const bool needsNote = m_book != LedgerBook::Subsidy && database().fieldCount(receiptsTable) < 3;
    const bool needsExpenses = m_book == LedgerBook::Expenses && !hasExpenseTable();
    if (!needsNote && !needsExpenses)
        return;
    // The exclusive lock is taken because the file's layout changes.
    WriteTransaction transaction(database(), WriteTransaction::Lock::Exclusive);
    if (needsNote && database().fieldCount(receiptsTable) < 3)
        database().appendField(receiptsTable, *yearLedgerTable(receiptsTable).field(QStringLiteral("Note")));
    if (needsExpenses && !hasExpenseTable())
        database().createTable(yearLedgerTable(expenseTableName));
    transaction.commit();
}

bool LedgerEntry::hasExpenseTable() const
{
    return database().hasTable(expenseTableName);
}

LedgerWriter LedgerEntry::writer() const
{
    // The expense book writes to ExpenseTable in the same file, where every row has ClientID 0.
    return LedgerWriter(database(), QString(),
                        m_book == LedgerBook::Expenses ? expenseTableName : ledgerTableName);
}

QList<LedgerRow> LedgerEntry::rows(qint64 clientId) const
{
    QList<LedgerRow> rows;
    // The expense book ignores the family asked for, and reads nothing until its table exists.
    if (m_book == LedgerBook::Expenses)
        rows = hasExpenseTable() ? writer().rows(0) : QList<LedgerRow>();
    else
        rows = writer().rows(clientId);
    // Read in entry order; a payment typed before the billing of an earlier week is listed
    // after it.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LedgerRow &a, const LedgerRow &b) { return a.transDate < b.transDate; });
    return rows;
}

Money LedgerEntry::balance(qint64 clientId) const
{
    // The expense book has a balance of zero until its table exists.
    if (m_book == LedgerBook::Expenses)
        return hasExpenseTable() ? writer().balance(0) : Money();
    return writer().balance(clientId);
}

std::optional<LedgerRow> LedgerEntry::lastRow(qint64 clientId) const
{
    if (m_book == LedgerBook::Expenses && !hasExpenseTable())
        return std::nullopt;
    // The expense book's rows are all under family 0.
    return writer().lastRow(m_book == LedgerBook::Expenses ? 0 : clientId);
}

std::optional<LedgerRow> LedgerEntry::row(qint64 transCount) const
{
    if (m_book == LedgerBook::Expenses && !hasExpenseTable())
        return std::nullopt;
    return writer().row(transCount);
}

QString LedgerEntry::descriptionMissingMessage()
{
    return QStringLiteral("You MUST enter a description before saving.");
}

QString LedgerEntry::splitDescription(const QString &lineDesc, const QString &paymentDesc)
{
    // Example: "Tuition" with payment text "Check 1042" gives "Tuition (Check 1042)", and with
    // empty payment text just "Tuition".
    const QString payment = paymentDesc.trimmed();
    return payment.isEmpty() ? lineDesc.trimmed() : QStringLiteral("%1 (%2)").arg(lineDesc.trimmed(), payment);
}

QString LedgerEntry::paymentOfSplitRow(const QString &desc)
{
    const QString text = desc.trimmed();
    // Undoes splitDescription. Example: in "Tuition (Check 1042)" (20 characters) the " (" is at
    // 7, so mid(9, 10) gives "Check 1042". Text without a closing bracket or " (" gives an empty
    // string.
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
    if (!text.endsWith(QLatin1Char(')')) || open < 0)
        return QString();
    return text.mid(open + 2, text.size() - open - 3);
}

QString LedgerEntry::splitDescriptionTooLongMessage(int line, const QString &paymentDesc)
{
    return QStringLiteral("The description of split #%1 and the payment's (\"%2\") together hold more than %3 "
                          "characters: shorten one of them.")
        .arg(line)
        .arg(paymentDesc)
        .arg(descriptionLength);
}

QString LedgerEntry::signedAmountMessage()
{
    return QStringLiteral("Type the amount without a minus: a payment or credit is stored negative, a debit positive.");
}

QString LedgerEntry::amountMissingMessage()
{
    return QStringLiteral("You MUST enter an amount greater that zero before saving.");
}

QString LedgerEntry::splitDescriptionMissingMessage(int line)
{
    // The third line's message has always read so.
    const QString word = line == 3 ? QStringLiteral("pplit") : QStringLiteral("split");
    return QStringLiteral("You MUST enter a %1 #%2 description before saving.").arg(word).arg(line);
}

QString LedgerEntry::splitTotalMessage()
{
    return QStringLiteral("The total amounts of your split transactions do not match the total transaction amount.");
}

QString LedgerEntry::billingRowMessage()
{
    return QStringLiteral("Billing transactions cannot be edited here. Please make any Time or Rate Table "
                          "corrections for this client and repost this date through the Bill Clients option "
                          "to make any changes.");
}

QString LedgerEntry::deletedRowMessage()
{
    return QStringLiteral("This transaction has been deleted and cannot be edited.");
}

QString LedgerEntry::notDeletableMessage()
{
    return QStringLiteral("This transaction is not available for deletion. Only the last Payment, Credit or "
                          "Debit in the file can be deleted.");
}

QString LedgerEntry::cardApprovedMessage()
{
    return QStringLiteral("This transaction was approved by X-Charge and is not available for deletion.");
}

QString LedgerEntry::archivedMessage() const
{
    return QStringLiteral("The ledger of %1 is archived and cannot be changed.").arg(m_year);
}

std::optional<Refusal> LedgerEntry::checkWritable() const
{
    // Only the current year's book can be written: earlier years are archived, and later years are
    // not open yet.
    if (m_year < m_today.year())
        return information(archivedMessage());
    if (m_year > m_today.year())
        return information(QStringLiteral("The ledger of %1 cannot be written before %1.").arg(m_year));
    return std::nullopt;
}

void LedgerEntry::requireNoRefusal(const std::optional<Refusal> &refusal) const
{
    // The Refusal itself is thrown, so the caller can catch it and show its message and field.
    if (refusal)
        throw *refusal;
}

std::optional<Refusal> LedgerEntry::checkNew(const NewTransaction &transaction) const
{
    if (auto refusal = checkWritable())
        return refusal;
    // Expense rows belong to no family, so they need no family chosen.
    if (m_book != LedgerBook::Expenses && transaction.clientId <= 0)
        return information(QStringLiteral("No family is chosen, so the transaction was not saved."));
    if (!isKnownKind(transaction.transType))
        return error(QStringLiteral("A transaction is a payment, a credit or a debit."));
    if (m_book == LedgerBook::Expenses && transaction.transType == transtype::payment)
        return information(QStringLiteral("Payments cannot be entered on the expense ledger."));
    if (!transaction.date.isValid() || transaction.date.year() != m_year)
        return error(QStringLiteral("Only dates in %1 can be entered in this ledger.").arg(m_year));
    if (!transaction.receiptNote.trimmed().isEmpty()) {
        // A note is checked only when it has text; a note of spaces is ignored.
        if (m_book != LedgerBook::Family || transaction.transType != transtype::payment)
            return information(QStringLiteral("Only payments on the family ledger get receipts, so there is no "
                                              "receipt for the note."));
        if (transaction.receiptNote.trimmed().size() > noteLength)
            return error(noteTooLongMessage());
        // A note may hold line breaks; descriptions may not.
        if (const auto problem = controlCharacterProblem(transaction.receiptNote, QStringLiteral("Note"), LineBreaks::Kept))
            return error(*problem);
    }
    // A split payment skips the whole-row description checks below, so its own description may be
    // empty; it only becomes part of each line's text.
    if (!transaction.splits.isEmpty())
        return checkSplits(transaction);
    if (transaction.desc.trimmed().isEmpty())
        return information(descriptionMissingMessage(), descField);
    if (transaction.desc.size() > descriptionLength)
        return error(descriptionTooLongMessage(), descField);
    if (auto refusal = checkOneLine(transaction.desc, descField))
        return refusal;
    if (!isFilled(transaction.amount))
        return information(amountMissingMessage(), amountField);
    // The signs are given by the kind, so a typed minus is refused instead of being flipped.
    if (*transaction.amount < Money())
        return error(signedAmountMessage(), amountField);
    return checkTyped(transaction.amount, transaction.acctCode, amountField, accountField);
}

// A line with an amount above 0 is a row of the payment; an empty line, or one of 0, is left
// out. The lines must make up the payment to the cent: the stored rows are in cents, so the
// comparison is of the cents that will be stored, never of rounded floating values.
std::optional<Refusal> LedgerEntry::checkSplits(const NewTransaction &transaction) const
{
    if (transaction.transType != transtype::payment)
        return information(QStringLiteral("Only payments can be split."));
    if (transaction.splits.size() > maxSplitLines)
        return information(QStringLiteral("A payment can be split over at most %1 lines.").arg(maxSplitLines));
    if (!isFilled(transaction.amount))
        return information(amountMissingMessage(), amountField);
    if (*transaction.amount < Money())
        return error(signedAmountMessage(), amountField);
    if (auto refusal = checkOneLine(transaction.desc, descField))
        return refusal;
    // Account 0 is passed because a split payment stores no row of its own; each line's account is
    // checked below.
    if (auto refusal = checkTyped(transaction.amount, 0, amountField, accountField))
        return refusal;
    Money total;
    for (int i = 0; i < transaction.splits.size(); ++i) {
        const SplitLine &line = transaction.splits[i];
        const int number = i + 1;
        // A line left empty or at zero is skipped even when it has a description.
        if (!isFilled(line.amount))
            continue;
        if (*line.amount < Money())
            return error(QStringLiteral("The amount of split #%1 MUST be greater than zero.").arg(number),
                         splitField(amountField, number));
        if (line.desc.trimmed().isEmpty())
            return information(splitDescriptionMissingMessage(number), splitField(descField, number));
        if (line.desc.size() > descriptionLength)
            return error(descriptionTooLongMessage(), splitField(descField, number));
        if (auto refusal = checkOneLine(line.desc, splitField(descField, number)))
            return refusal;
        if (auto refusal = checkTyped(line.amount, line.acctCode, splitField(amountField, number),
                                      splitField(accountField, number)))
            return refusal;
        // The check covers the text that will be stored: the line's description, " (", the payment
        // text and ")".
        if (splitDescription(line.desc, transaction.desc).size() > descriptionLength)
            return error(splitDescriptionTooLongMessage(number, transaction.desc.trimmed()),
                         splitField(descField, number));
        total += line.amount->roundedToCents();
    }
    // Example: a payment of 100.00 with lines of 60.00 and 39.999 passes, since 39.999 is stored
    // as 40.00. Lines that are all empty total zero and are refused. The refusal points at the
    // first line's amount.
    if (total.isZero() || total != transaction.amount->roundedToCents())
        return error(splitTotalMessage(), splitField(amountField, 1));
    return std::nullopt;
}

QList<QPair<NewLedgerRow, int>> LedgerEntry::rowsOf(const NewTransaction &transaction) const
{
    // The int paired with each row is its split line's number, or 0 for an unsplit row.
    const qint64 clientId = m_book == LedgerBook::Expenses ? 0 : transaction.clientId;
    QList<QPair<NewLedgerRow, int>> rows;
    if (transaction.splits.isEmpty()) {
        rows.append({{clientId, transaction.date, transaction.transType, qMax<qint64>(transaction.acctCode, 0),
                      transaction.desc, *transaction.amount},
                     0});
    }
    for (int i = 0; i < transaction.splits.size(); ++i) {
        const SplitLine &line = transaction.splits[i];
        // A split payment is stored as one payment row per filled line, with no row for its total.
        if (isFilled(line.amount))
            rows.append({{clientId, transaction.date, transtype::payment, qMax<qint64>(line.acctCode, 0),
                          splitDescription(line.desc, transaction.desc), *line.amount},
                         i + 1});
    }
    return rows;
}

// A payment as the duplicate rule compares it: family, date, description and stored amount.
static QString paymentKey(qint64 clientId, QDate date, const QString &desc, Money stored)
{
    // The date is compared by Julian day, and the amount as stored (negative for a payment). The
    // description is compared exactly as typed, untrimmed.
    return QStringLiteral("%1|%2|%3|%4").arg(clientId).arg(date.toJulianDay()).arg(stored.toPlainText(), desc);
}

QSet<QString> LedgerEntry::storedPayments() const
{
    QSet<QString> keys;
    // Deleted payments hold amount 0 and the text "Deleted", so they match no new payment.
    const QList<Row> rows = database().select(
        QStringLiteral("SELECT ClientID, TransDate, \"Desc\", Amount FROM %1 WHERE TransType = ?")
            .arg(m_book == LedgerBook::Expenses ? expenseTableName : ledgerTableName),
        {transtype::payment});
    for (const Row &row : rows)
        keys.insert(paymentKey(row.integer(0), row.date(1), row.text(2), row.money(3)));
    return keys;
}

QList<AddedRow> LedgerEntry::add(const NewTransaction &transaction)
{
    // Uses addAll's default duplicate rule and returns only the added rows.
    return addAll({transaction}).added;
}

// Everything is checked and laid out before the write lock is taken; under it the ledger's
// payments are read once for the duplicate rule, and the rows and receipts are written in a
// few statements of many rows each, so the lock is held briefly whatever the batch's size.
LedgerEntry::Batch LedgerEntry::addAll(const QList<NewTransaction> &transactions, Duplicates duplicates)
{
    // Every transaction is checked first, so one refusal throws before anything is written.
    for (const NewTransaction &transaction : transactions)
        requireNoRefusal(checkNew(transaction));
    QList<NewLedgerRow> newRows;
    QList<int> transactionOf;
    QList<int> splitLineOf;
    for (int i = 0; i < transactions.size(); ++i) {
        for (const auto &[newRow, splitLine] : rowsOf(transactions[i])) {
            newRows.append(newRow);
            transactionOf.append(i);
            splitLineOf.append(splitLine);
        }
    }

    // An empty batch never makes the year's files.
    if (!m_database && !transactions.isEmpty()) {
        // The year's first entry makes its ledgers, with the balances carried from last year.
        ensureYearLedgers(m_folder, m_today, m_today);
        prepareFile();
    }
    Batch batch;
    WriteTransaction writeTransaction(database());
    if (duplicates == Duplicates::Refused) {
        // Checked under the write lock, so two desks importing one file cannot both add it.
        QSet<QString> payments = storedPayments();
        // The keys of the batch's own payments are added as they are seen, so a second identical
        // payment in the batch is also a duplicate. A split transaction can be listed once for
        // each duplicate line.
        for (qsizetype r = 0; r < newRows.size(); ++r) {
            const NewLedgerRow &row = newRows[r];
            if (row.transType != transtype::payment)
                continue;
            const QString key = paymentKey(row.clientId, row.transDate, row.desc, ledgerAmount(row.transType, row.amount));
            if (payments.contains(key))
                batch.duplicates.append(transactionOf[r]);
            else
                payments.insert(key);
        }
        if (!batch.duplicates.isEmpty())
            return batch; // nothing was written; the guard ends the transaction
    }

    // writer().addAll returns the rows in the order of newRows, so r indexes transactionOf and
    // splitLineOf alike.
    const QList<LedgerRow> stored = writer().addAll(newRows);
    QList<qsizetype> receipted;
    for (qsizetype r = 0; r < stored.size(); ++r) {
        batch.added.append({stored[r], std::nullopt, splitLineOf[r]});
        // Each payment row of the family book gets its own receipt, split lines included.
        if (m_book == LedgerBook::Family && stored[r].transType == transtype::payment)
            receipted.append(r);
    }
    const QList<qint64> receipts = addReceipts(stored, receipted, transactions, transactionOf);
    for (qsizetype i = 0; i < receipted.size(); ++i)
        batch.added[receipted[i]].receiptNumber = receipts[i];
    writeTransaction.commit();
    return batch;
}

// One receipt for each payment row named by `receipted`, with its transaction's note, written
// many to a statement; returns their numbers in the same order.
QList<qint64> LedgerEntry::addReceipts(const QList<LedgerRow> &stored, const QList<qsizetype> &receipted,
                                       const QList<NewTransaction> &transactions, const QList<int> &transactionOf)
{
    if (receipted.isEmpty())
        return {};
    constexpr qsizetype receiptsPerInsert = 500;
    // The receipts added after this number are taken as the batch's own, as addAll does for
    // TransCount.
    const std::optional<Row> highest = database().selectFirst(QStringLiteral("SELECT MAX(ReceiptNumber) FROM Receipts"));
    const qint64 numberedAfter = highest ? highest->integer(0) : 0;
    for (qsizetype first = 0; first < receipted.size(); first += receiptsPerInsert) {
        // 500 receipts of two values each put 1000 values at most in one statement.
        const qsizetype count = std::min(receiptsPerInsert, receipted.size() - first);
        QStringList placeholders;
        QVariantList values;
        for (qsizetype i = first; i < first + count; ++i) {
            const qsizetype r = receipted[i];
            const QString note = transactions[transactionOf[r]].receiptNote.trimmed();
            placeholders.append(QStringLiteral("(?, ?)"));
            // An empty note is stored as NULL.
            values << stored[r].transCount << (note.isEmpty() ? QVariant() : QVariant(note));
        }
        database().execute(QStringLiteral("INSERT INTO Receipts (TransCount, Note) VALUES %1")
                               .arg(placeholders.join(QLatin1String(", "))),
                           values);
    }
    QList<qint64> numbers;
    for (const Row &row : database().select(
             QStringLiteral("SELECT ReceiptNumber FROM Receipts WHERE ReceiptNumber > ? ORDER BY ReceiptNumber"),
             {numberedAfter}))
        numbers.append(row.integer(0));
    if (numbers.size() != receipted.size())
        throw std::logic_error("receipts were added outside the ledger's write lock");
    // The receipt numbers are in the order they were listed, which is the order of `receipted`.
    return numbers;
}

std::optional<Refusal> LedgerEntry::checkEdit(const LedgerRow &row) const
{
    if (auto refusal = checkWritable())
        return refusal;
    // Billing rows change only when they are posted again, and a deleted row is closed for good.
    if (row.transType == transtype::billing)
        return information(billingRowMessage());
    if (row.desc == deletedText)
        return information(deletedRowMessage());
    return std::nullopt;
}

std::optional<Refusal> LedgerEntry::checkChange(const LedgerRow &row, const EntryChange &change) const
{
    if (auto refusal = checkEdit(row))
        return refusal;
    if (change.desc.trimmed().isEmpty())
        return information(descriptionMissingMessage(), descField);
    if (change.desc.size() > descriptionLength)
        return error(descriptionTooLongMessage(), descField);
    if (auto refusal = checkOneLine(change.desc, descField))
        return refusal;
    // An account that is not changed is not checked again.
    if (change.acctCode != row.acctCode) {
        if (auto refusal = checkTyped(std::nullopt, change.acctCode, amountField, accountField))
            return refusal;
    }
    // The amount stays, so its sign must stay right: a debit stays a debit, and a payment or
    // credit may only become the other.
    const bool kindKept = change.transType == row.transType;
    const bool negativeKinds = (row.transType == transtype::payment || row.transType == transtype::credit)
        && (change.transType == transtype::payment || change.transType == transtype::credit);
    if (!kindKept && !negativeKinds)
        return information(QStringLiteral("Only a payment can become a credit, or a credit a payment."));
    if (!kindKept && m_book == LedgerBook::Expenses && change.transType == transtype::payment)
        return information(QStringLiteral("Payments cannot be entered on the expense ledger."));
    // A card-approved row keeps its description, and it may not become a credit.
    if (isCardApproved(row) && (change.desc != row.desc || change.transType == transtype::credit))
        return information(QStringLiteral("This transaction was approved by X-Charge: its description and kind "
                                          "cannot be changed."));
    return std::nullopt;
}

LedgerRow LedgerEntry::edit(qint64 transCount, const EntryChange &change)
{
    // The row is read under the write lock, so the change is checked against the row as stored,
    // not as the window showed it.
    WriteTransaction transaction(database());
    LedgerWriter rowWriter = writer();
    const std::optional<LedgerRow> before = rowWriter.row(transCount);
    if (!before) {
        throw StoreError(StoreErrorKind::NoCurrentRecord,
                         QStringLiteral("No current record: the ledger has no row %1.").arg(transCount),
                         database().fileName());
    }
    requireNoRefusal(checkChange(*before, change));
    rowWriter.changeEntry(transCount, change.transType, qMax<qint64>(change.acctCode, 0), change.desc);
    // The amount is unchanged, so this only rewrites balances that were already off the running
    // sum.
    rowWriter.recomputeBalances(before->clientId);
    const LedgerRow after = *rowWriter.row(transCount);
    transaction.commit();
    return after;
}

std::optional<Refusal> LedgerEntry::checkRemovable(const std::optional<LedgerRow> &last, qint64 transCount) const
{
    if (auto refusal = checkWritable())
        return refusal;
    // Only the family's last row can be removed, and only when it is not a billing row and not
    // already deleted.
    if (!last || last->transCount != transCount || last->transType == transtype::billing
        || last->desc == deletedText)
        return information(notDeletableMessage());
    if (isCardApproved(*last))
        return information(cardApprovedMessage());
    return std::nullopt;
}

std::optional<Refusal> LedgerEntry::checkRemove(qint64 clientId, qint64 transCount) const
{
    return checkRemovable(lastRow(clientId), transCount);
}

// The last row is read again under the write lock: a row another desk added since the
// window was drawn makes the one shown last no longer the last.
LedgerRow LedgerEntry::remove(qint64 clientId, qint64 transCount)
{
    // An archived or future book is refused before the lock is taken.
    requireNoRefusal(checkWritable());
    WriteTransaction transaction(database());
    LedgerWriter rowWriter = writer();
    requireNoRefusal(checkRemovable(rowWriter.lastRow(m_book == LedgerBook::Expenses ? 0 : clientId), transCount));
    rowWriter.markDeleted(transCount);
    const LedgerRow removed = *rowWriter.row(transCount);
    transaction.commit();
    return removed;
}

void LedgerEntry::setReceiptNote(qint64 receiptNumber, const QString &note)
{
    requireNoRefusal(checkWritable());
    const QString text = note.trimmed();
    // An empty note changes nothing; an existing note is not cleared.
    if (text.isEmpty())
        return;
    if (text.size() > noteLength)
        throw error(noteTooLongMessage());
    if (const auto problem = controlCharacterProblem(text, QStringLiteral("Note"), LineBreaks::Kept))
        throw error(*problem);
    WriteTransaction transaction(database());
    database().update(receiptsTable, {{QStringLiteral("Note"), text}}, QStringLiteral("ReceiptNumber"),
                      receiptNumber);
    transaction.commit();
}

std::optional<qint64> LedgerEntry::receiptOf(qint64 transCount) const
{
    // Only the family book has receipts. With several receipts for one row, the lowest number is
    // returned.
    if (m_book != LedgerBook::Family)
        return std::nullopt;
    const std::optional<Row> found = database().selectFirst(
        QStringLiteral("SELECT ReceiptNumber FROM Receipts WHERE TransCount = ? ORDER BY ReceiptNumber"),
        {transCount});
    if (!found)
        return std::nullopt;
    return found->integer(0);
}

bool isCardApproved(const LedgerRow &row)
{
    // A row with amount 0, such as a deleted row, and every credit or billing row, is never
    // card-approved. The description test is a case-sensitive search for any of the three texts.
    if (row.amount.isZero() || (row.transType != transtype::debit && row.transType != transtype::payment))
        return false;
    return row.desc.contains(QLatin1String("CC")) || row.desc.contains(QLatin1String("App"))
        || row.desc.contains(QLatin1String("CA "));
}

namespace {

constexpr int accountWidth = 7;
constexpr int descWidth = 16;
constexpr int amountWidth = 12;

} // namespace

QString ledgerLine(const LedgerRow &row)
{
    // Account 0 shows as a blank column. The description is cut to 16 characters, and the amount
    // is right-aligned in 12.
    const QString account = row.acctCode == 0 ? QString() : QString::number(row.acctCode);
    return QStringLiteral("   %1   %2   %3%4%5")
        .arg(dates::format(row.transDate, dates::DateText::MonthDayYear),
             row.transType.left(1).leftJustified(1),
             account.leftJustified(accountWidth),
             row.desc.left(descWidth).leftJustified(descWidth),
             row.amount.toFixedText(true).rightJustified(amountWidth));
}

QString ledgerLineHeader()
{
    // Each heading starts over its column; the kind's letter stands under the heading's "y".
    return QStringLiteral("   Date").leftJustified(15) + QStringLiteral("Type").leftJustified(5)
        + QStringLiteral("Acct").leftJustified(accountWidth)
        + QStringLiteral("Description").leftJustified(descWidth)
        + QStringLiteral("Amount").rightJustified(amountWidth);
}

} // namespace ketora
