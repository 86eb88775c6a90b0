#include "reports/ReportPreparation.h"

#include "reports/Formula.h"
#include "reports/ReportError.h"
#include "base/Money.h"
#include "ledger/Ledger.h"
#include "ledger/LedgerEntry.h"
#include "records/ImmunizationNotices.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "store/TableLayout.h"

#include <QHash>

namespace ketora {

namespace {

const QString scratchName = QStringLiteral("Temp.MDB");

bool startsWith(const QString &name, const char *prefix)
{
    return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Status letters (ALdgprnt.rpt) stand before the name the rules speak of.
QString withoutStatusLetter(const QString &name)
{
    static const QStringList lettered = {QStringLiteral("Ldg"), QStringLiteral("Current.rpt"),
                                         QStringLiteral("Ledgtrns.rpt")};
    if (name.size() > 1 && QStringLiteral("ADB").contains(name.front().toUpper())) {
        const QString rest = name.mid(1);
        for (const QString &start : lettered) {
            if (rest.startsWith(start, Qt::CaseInsensitive))
                return rest;
        }
    }
    return name;
}

void copyLedger(const DataFolder &folder, LedgerKind kind, QDate inYear)
{
    const QString fileName = ledgerFileName(kind, inYear);
    if (!folder.exists(fileName))
        throw ReportError(QStringLiteral("Ledger file for year specified not found. Choose another date range."));
    try {
        // A consistent copy even while another desk writes: the copy is one read of the file.
        Database::copyToScratch(folder, fileName, scratchName);
    } catch (const StoreError &error) {
        if (error.kind() == StoreErrorKind::FileInUse)
            throw ReportError(QStringLiteral("Ledger file for %1 is in use by another computer or program. Please try "
                                             "again later.").arg(inYear.year()));
        throw;
    }
}

// The subsidy ledger's rows after the family rows of the copy. They get numbers of the copy,
// since their own would repeat numbers the family rows already have.
void appendSubsidyRows(const DataFolder &folder, QDate inYear)
{
    const QString fileName = ledgerFileName(LedgerKind::Subsidy, inYear);
    if (!folder.exists(fileName))
        return;
    Database database = Database::openTogether(folder, {{fileName, QStringLiteral("sub")}});
    database.attachScratch(scratchName, QStringLiteral("scratch"));
    database.execute(QStringLiteral(
        "INSERT INTO {scratch.LedgerTable} (ClientID, TransDate, TransType, AcctCode, \"Desc\", Amount, Balance) "
        "SELECT ClientID, TransDate, TransType, AcctCode, \"Desc\", Amount, Balance FROM {sub.LedgerTable} "
        "ORDER BY TransCount"));
}

// For every receipt of a payment dated in the range: the family's payments of the year up
// to and including it (a negative amount, as payments are stored), and the payment it is
// part of. The rows of one split payment, each with its receipt, are printed as one receipt:
// they are the family's rows entered one after the other on one day that keep the same
// payment's description (LedgerEntry::paymentOfSplitRow). `PaymentReceipt` is the first of
// their receipt numbers and `PaymentRows` how many rows the payment has.
void addReceiptTotals(const DataFolder &folder, const dates::Period &range)
{
    Database copy = Database::open(folder, scratchName);
    WriteTransaction transaction(copy);
    TableLayout totals(QStringLiteral("YTD Payments for Receipts"));
    totals.named(required(longField(QStringLiteral("ReceiptNumber")))).named(currencyField(QStringLiteral("YTDAmount")))
        .named(longField(QStringLiteral("PaymentReceipt"))).named(longField(QStringLiteral("PaymentRows")))
        .index(QStringLiteral("ReceiptNumber"));
    copy.createTable(totals);
    QHash<qint64, Money> paidSoFar;   // per family, in TransCount order
    QHash<qint64, Money> paidAtRow;   // per payment row
    for (const Row &row : copy.select(QStringLiteral("SELECT TransCount, ClientID, Amount FROM LedgerTable "
                                                     "WHERE TransType = 'P' ORDER BY TransCount"))) {
        Money &sum = paidSoFar[row.integer(1)];
        sum += row.money(2);
        paidAtRow.insert(row.integer(0), sum);
    }
    const QList<Row> receipts = copy.select(QStringLiteral(
        "SELECT Receipts.ReceiptNumber, LedgerTable.TransCount, LedgerTable.TransDate, LedgerTable.ClientID, "
        "LedgerTable.\"Desc\" FROM Receipts "
        "JOIN LedgerTable ON LedgerTable.TransCount = Receipts.TransCount "
        "WHERE Receipts.ReceiptNumber IS NOT NULL AND LedgerTable.TransType = 'P' ORDER BY LedgerTable.TransCount"));
    QList<qint64> paymentOf;   // per receipt, its payment's first receipt
    QHash<qint64, int> rowsOfPayment;
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        const Row &receipt = receipts[i];
        const QString payment = LedgerEntry::paymentOfSplitRow(receipt.text(4));
        const bool continues = i > 0 && !payment.isEmpty()
            && receipts[i - 1].integer(1) + 1 == receipt.integer(1)
            && receipts[i - 1].integer(3) == receipt.integer(3) && receipts[i - 1].date(2) == receipt.date(2)
            && LedgerEntry::paymentOfSplitRow(receipts[i - 1].text(4)) == payment;
        paymentOf.append(continues ? paymentOf.last() : receipt.integer(0));
        ++rowsOfPayment[paymentOf.last()];
    }
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        const Row &receipt = receipts[i];
        if (!range.contains(receipt.date(2)))
            continue;
        copy.insert(QStringLiteral("YTD Payments for Receipts"),
                    {{QStringLiteral("ReceiptNumber"), receipt.integer(0)},
                     {QStringLiteral("YTDAmount"), QVariant::fromValue(paidAtRow.value(receipt.integer(1)))},
                     {QStringLiteral("PaymentReceipt"), paymentOf[i]},
                     {QStringLiteral("PaymentRows"), rowsOfPayment.value(paymentOf[i])}});
    }
    transaction.commit();
}

const FormulaNode *findDateRange(const FormulaNode &node)
{
    if (node.kind == FormulaNode::Kind::InRange && node.children[1].kind == FormulaNode::Kind::Date
        && node.children[2].kind == FormulaNode::Kind::Date)
        return &node;
    for (const FormulaNode &child : node.children) {
        if (const FormulaNode *found = findDateRange(child))
            return found;
    }
    return nullptr;
}

} // namespace

ReportPreparation preparationFor(const QString &layoutName, const QString &caption)
{
    const QString name = withoutStatusLetter(layoutName.trimmed());
    ReportPreparation preparation;
    const bool subsidy = caption.startsWith(QLatin1String("Sub"), Qt::CaseInsensitive);
    if (startsWith(name, "Ldg") || startsWith(name, "Overdue.rpt") || startsWith(name, "Collection.rpt")
        || startsWith(name, "Deposit.rpt") || startsWith(name, "Ledgtrns.rpt") || startsWith(name, "Current.rpt")
        || startsWith(name, "Statement.rpt") || startsWith(name, "ExpenseStatement.rpt")) {
        preparation.ledger = subsidy ? ReportPreparation::Ledger::Subsidy : ReportPreparation::Ledger::Family;
    }
    if (startsWith(name, "Ledgtrns.rpt") || startsWith(name, "Deposit.rpt"))
        preparation.subsidyRows = true;
    if (startsWith(name, "DueNotice.rpt"))
        preparation.dosesDue = true;
    if (startsWith(name, "Receipt.rpt") || startsWith(name, "Recrpt.rpt")) {
        preparation.ledger = ReportPreparation::Ledger::Family;
        preparation.receiptTotals = true;
    }
    return preparation;
}

void prepareReport(const DataFolder &folder, const ReportPreparation &preparation, const dates::Period &range)
{
    if (!preparation.isNeeded())
        return;
    const LedgerKind kind = preparation.ledger == ReportPreparation::Ledger::Subsidy ? LedgerKind::Subsidy
                                                                                     : LedgerKind::Family;
    copyLedger(folder, kind, range.last);
    if (preparation.subsidyRows && kind == LedgerKind::Family)
        appendSubsidyRows(folder, range.last);
    if (preparation.receiptTotals)
        addReceiptTotals(folder, range);
}

void prepareDosesDue(const DataFolder &folder, QDate today)
{
    // A run of this desk left its doses in the scratch file.
    try {
        if (Database::open(folder, scratchName).hasTable(QStringLiteral("DosesNeeded")))
            return;
    } catch (const StoreError &error) {
        if (error.kind() != StoreErrorKind::FileNotFound)
            throw;
    }
    NoticeOptions options;
    options.letters = true;
    runImmunizationNotices(folder, options, today);
}

std::optional<dates::Period> selectionDateRange(const QString &selection)
{
    if (selection.trimmed().isEmpty())
        return std::nullopt;
    const FormulaNode root = parseFormula(selection);
    const FormulaNode *range = findDateRange(root);
    if (!range)
        return std::nullopt;
    return dates::Period{range->children[1].value.toDate(), range->children[2].value.toDate()};
}

} // namespace ketora
