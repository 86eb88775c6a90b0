#include "store/FileLayout.h"

namespace ketora {

namespace {

// The fields of a ledger after the owner: the row's number, given by the store and ordering
// the rows, and what the row records.
TableLayout &addLedgerFields(TableLayout &table)
{
    return table.at(1, required(counterField(QStringLiteral("TransCount"))))
        .at(2, dateField(QStringLiteral("TransDate")))
        .at(3, textField(QStringLiteral("TransType"), 1))
        .at(4, longField(QStringLiteral("AcctCode")))
        .at(5, textField(QStringLiteral("Desc"), 30))
        .at(6, currencyField(QStringLiteral("Amount")))
        .at(7, currencyField(QStringLiteral("Balance")));
}

// One money movement of a family. Both indexes require a value, so `ClientID` is required.
TableLayout ledgerTable()
{
    TableLayout table(QStringLiteral("LedgerTable"));
    table.at(0, required(longField(QStringLiteral("ClientID"))));
    addLedgerFields(table);
    table.index(QStringLiteral("ClientID")).index(QStringLiteral("TransCount"));
    return table;
}

TableLayout receipts()
{
    TableLayout table(QStringLiteral("Receipts"));
    table.at(0, required(counterField(QStringLiteral("ReceiptNumber"))))
        .at(1, required(longField(QStringLiteral("TransCount"))))
        .at(2, textField(QStringLiteral("Note"), 255));
    table.index(QStringLiteral("TransCount"));
    return table;
}

// The center's own expenses: the ledger's fields, with `ClientID` always 0. The store gives
// the 0, so a writer never has to.
TableLayout expenseTable()
{
    TableLayout table(QStringLiteral("ExpenseTable"));
    table.at(0, withDefault(longField(QStringLiteral("ClientID")), 0));
    addLedgerFields(table);
    table.index(QStringLiteral("TransCount"));
    return table;
}

// One row, written in the same transaction as the carried-forward starting balances of a
// new year: a ledger file without it has not had its balances carried forward yet.
TableLayout yearStart()
{
    TableLayout table(QStringLiteral("YearStart"));
    table.at(0, booleanField(QStringLiteral("CarriedForward")))
        .at(1, dateField(QStringLiteral("CarriedOn")));
    return table;
}

FileLayout yearLedgerFile()
{
    FileLayout file;
    file.name = QStringLiteral("Ledger");
    file.kind = FileKind::YearLedger;
    // The expense ledger is made the first time it is opened, not with the year's file.
    file.tables = {
        {ledgerTable()},
        {receipts()},
        {expenseTable(), false},
        {yearStart()},
    };
    file.queries = {
        {QStringLiteral("LedgerTable Query"),
         QStringLiteral("SELECT * From LedgerTable ORDER BY TransCount ASC")},
    };
    return file;
}

FileLayout yearSubsidyLedgerFile()
{
    FileLayout file;
    file.name = QStringLiteral("Sub");
    file.kind = FileKind::YearSubsidyLedger;
    file.tables = {{ledgerTable()}, {yearStart()}};
    return file;
}

// The chart of accounts. Position 0 is never read; a store-numbered field there gives each
// account a row number of its own.
FileLayout accountsFile()
{
    TableLayout table(QStringLiteral("AccountNo"));
    table.at(0, counterField(QStringLiteral("AcctID")))
        .at(1, longField(QStringLiteral("AcctNo")))
        .at(2, textField(QStringLiteral("AcctName")))
        .at(3, textField(QStringLiteral("AcctType"), 1))
        .at(4, textField(QStringLiteral("AcctStatus"), 1));
    FileLayout file;
    file.name = QStringLiteral("Acctno.mdb");
    file.tables = {{table}};
    return file;
}

} // namespace

QList<FileLayout> ledgerFileLayouts()
{
    return {yearLedgerFile(), yearSubsidyLedgerFile(), accountsFile()};
}

} // namespace ketora
