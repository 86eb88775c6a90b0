/*
 * Turns a bank's CSV deposit list into family-ledger payments. A byte file is first checked for
 * UTF-8 line by line, then decoded. A small quoted-field parser splits the text into records,
 * advancing a shared position and line counter one record at a time. Each record after the header
 * is checked against the known families, the date and amount rules and the ledger's own checkNew,
 * and problems are collected by line. Only when none is found are all the payments passed to
 * LedgerEntry::addAll in one call, and any duplicates it reports come back as problems marked
 * duplicate.
 */
#include "ledger/LedgerImport.h"

#include "base/Dates.h"
#include "base/MoneyLimits.h"
#include "ledger/LedgerFamilies.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace ketora {

namespace {

// Reads one record starting at `position`; returns false with `problem` set when it is
// malformed, leaving `position` after the record's end either way.
bool readRecord(const QString &text, qsizetype &position, int &line, QStringList &fields, QString &problem)
{
    // The caller's list is reused, so it starts empty for each record.
    fields.clear();
    QString field;
    bool quoted = false;    // inside a quoted field
    bool wasQuoted = false; // the current field was quoted and its quote is closed
    const qsizetype size = text.size();
    while (position < size) {
        const QChar c = text[position];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote. A single quote closes the
            // field, after which only a comma or a line end may follow.
            if (c == QLatin1Char('"')) {
                if (position + 1 < size && text[position + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    position += 2;
                    continue;
                }
                quoted = false;
                wasQuoted = true;
            } else {
                // A line break inside quotes stays in the field but still counts. That keeps the
                // next record's start line right: a field spanning two lines makes the next record
                // begin two lines later.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            ++position;
            continue;
        }
        if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            wasQuoted = false;
            ++position;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CRLF pair is consumed as one break, and a lone CR or LF also ends the record. A
            // problem found earlier only takes effect here, so the rest of a bad line is still
            // skipped and the next call starts on the following line.
            position += (c == QLatin1Char('\r') && position + 1 < size && text[position + 1] == QLatin1Char('\n')) ? 2 : 1;
            ++line;
            fields.append(field);
            return problem.isEmpty();
        }
        if (c == QLatin1Char('"')) {
            // A quote may open a field only as its first character. A quote after other text, or
            // after a closed quoted field, marks the record malformed, while the scan goes on to
            // the line end.
            if (!field.isEmpty() || wasQuoted)
                problem = QStringLiteral("a double quote stands inside a field that does not start with one");
            else
                quoted = true;
        } else if (wasQuoted) {
            problem = QStringLiteral("text follows the closing double quote of a field");
        } else {
            field += c;
        }
        ++position;
    }
    // Text that ends inside quotes leaves the last record malformed. Reaching the end without a
    // line break is otherwise a normal last record.
    if (quoted)
        problem = QStringLiteral("a double quote is never closed");
    fields.append(field);
    return problem.isEmpty();
}

QString lineProblem(int line, const QString &message)
{
    return QStringLiteral("line %1: %2").arg(line).arg(message);
}

// Dollars and cents above 0 within the typed bounds: a bank's list never holds fractions of a
// cent. The message says what is wrong with the text.
std::optional<Money> paymentAmount(const QString &text, QString &problem)
{
    const TypedMoney typed = parseTypedMoney(text.trimmed());
    if (typed.amount && *typed.amount > Money())
        return typed.amount;
    // When the parser gave no reason, for example because the amount parsed but is 0 or below, the
    // generic message names the text as typed.
    problem = typed.problem.isEmpty()
            ? QStringLiteral("the amount \"%1\" is not dollars and cents above 0").arg(text)
            : QStringLiteral("the amount %1").arg(typed.problem);
    return std::nullopt;
}

// The lines (1 the first) of a file that are not UTF-8.
QList<int> linesNotUtf8(const QByteArray &file)
{
    QList<int> lines;
    // The whole file is decoded once first, so an all-UTF-8 file costs a single pass. Only on
    // error is each line decoded with its own decoder, so one bad line does not mark the lines
    // after it.
    QStringDecoder whole(QStringDecoder::Utf8);
    (void)QString(whole(file));
    if (!whole.hasError())
        return lines;
    int number = 1;
    for (qsizetype start = 0; start <= file.size(); ++number) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0)
            end = file.size();
        QStringDecoder line(QStringDecoder::Utf8);
        (void)QString(line(QByteArrayView(file).sliced(start, end - start)));
        if (line.hasError())
            lines.append(number);
        start = end + 1;
    }
    return lines;
}

} // namespace

QList<CsvRecord> readCsv(const QString &text, QList<ImportProblem> &problems)
{
    QList<CsvRecord> records;
    // A leading byte-order mark is skipped so that it does not become part of the first field and
    // break the header comparison.
    qsizetype position = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    int line = 1;
    while (position < text.size()) {
        const int startLine = line;
        QStringList fields;
        QString problem;
        const bool ok = readRecord(text, position, line, fields, problem);
        // A malformed record is reported with the line it started on and then dropped. readRecord
        // has already moved position past it, so reading continues.
        if (!ok) {
            problems.append({startLine, lineProblem(startLine, problem)});
            continue;
        }
        // A blank or whitespace-only line reads as one empty field and is not kept as a record.
        if (fields.size() == 1 && fields.first().trimmed().isEmpty())
            continue;
        records.append({startLine, fields});
    }
    return records;
}

ImportResult importPayments(const DataFolder &folder, const QByteArray &csvFile, QDate today,
                            LedgerEntry::Duplicates duplicates, const std::function<void()> &checked)
{
    const QList<int> notUtf8 = linesNotUtf8(csvFile);
    // Only a file that is valid throughout is decoded. Otherwise just the bad lines are returned,
    // and no header or field checks are made.
    if (notUtf8.isEmpty())
        return importPayments(folder, QString::fromUtf8(csvFile), today, duplicates, checked);
    ImportResult result;
    for (int line : notUtf8)
        result.problems.append({line, lineProblem(line, QStringLiteral("the line is not UTF-8 text"))});
    return result;
}

ImportResult importPayments(const DataFolder &folder, const QString &csvText, QDate today,
                            LedgerEntry::Duplicates duplicates, const std::function<void()> &checked)
{
    ImportResult result;
    const QList<CsvRecord> records = readCsv(csvText, result.problems);
    // The header is compared after rejoining its fields with commas, ignoring case and outer
    // spaces, so a header whose names are quoted still matches. Its problem is prepended so that
    // it leads any parse problems.
    if (records.isEmpty() || records.first().fields.join(QLatin1Char(',')).trimmed().compare(importHeader, Qt::CaseInsensitive) != 0) {
        result.problems.prepend({1, lineProblem(1, QStringLiteral("the first line must be the header %1").arg(importHeader))});
        return result;
    }

    // Active and deactivated families are both accepted, so a payment can be posted to a
    // deactivated family.
    QSet<qint64> families;
    for (FamilyStatus status : {FamilyStatus::Active, FamilyStatus::Deactivated}) {
        for (const ListEntry &family : ledgerFamilies(folder, status))
            families.insert(family.id);
    }
    LedgerEntry ledger(folder, LedgerBook::Family, today.year(), today);
    QList<NewTransaction> payments;
    QList<int> lines;
    // mid(1) skips the header. The checks run in order and stop at the first failure, so each line
    // reports at most one problem.
    for (const CsvRecord &record : records.mid(1)) {
        const auto problem = [&](const QString &message) {
            result.problems.append({record.lineNumber, lineProblem(record.lineNumber, message)});
        };
        if (record.fields.size() != 5) {
            problem(QStringLiteral("%1 fields where 5 are expected").arg(record.fields.size()));
            continue;
        }
        const QString familyText = record.fields[0].trimmed();
        bool numeric = false;
        const qint64 clientId = familyText.toLongLong(&numeric);
        if (!numeric || !families.contains(clientId)) {
            problem(QStringLiteral("there is no family \"%1\"").arg(familyText));
            continue;
        }
        const std::optional<QDate> date = dates::parse(record.fields[1].trimmed(), dates::DateText::MonthDayYear);
        if (!date) {
            problem(QStringLiteral("the date \"%1\" is not a date written mm/dd/yyyy").arg(record.fields[1]));
            continue;
        }
        QString amountProblem;
        const std::optional<Money> amount = paymentAmount(record.fields[2], amountProblem);
        if (!amount) {
            problem(amountProblem);
            continue;
        }
        QString desc = record.fields[3].trimmed();
        const QString check = record.fields[4].trimmed();
        // The check number supplies the description only when none is given. For example, an empty
        // description with check 1024 becomes "Check 1024".
        if (desc.isEmpty() && !check.isEmpty())
            desc = QStringLiteral("Check ") + check;
        const NewTransaction payment{clientId, *date, transtype::payment, 0, desc, amount, {}, {}};
        // checkNew is asked of the same LedgerEntry that later adds the payments, so a line it
        // would refuse is caught before anything is written.
        if (const auto refusal = ledger.checkNew(payment)) {
            problem(refusal->text());
            continue;
        }
        payments.append(payment);
        // lines runs parallel to payments, so an index that addAll reports as a duplicate maps
        // back to its CSV line.
        lines.append(record.lineNumber);
    }
    if (!result.problems.isEmpty()) {
        // Any problem stops the import before addAll. Parse problems came first, then record
        // problems, and the stable sort orders them by line while keeping each line's messages in
        // their order.
        std::stable_sort(result.problems.begin(), result.problems.end(),
                         [](const ImportProblem &a, const ImportProblem &b) { return a.lineNumber < b.lineNumber; });
        return result;
    }

    // checked runs only once every line has passed, just before the write.
    if (checked)
        checked();
    const LedgerEntry::Batch batch = ledger.addAll(payments, duplicates);
    // Each index in batch.duplicates is a position in payments and in lines.
    for (int index : batch.duplicates) {
        const NewTransaction &payment = payments[index];
        result.problems.append(
            {lines[index],
             lineProblem(lines[index], QStringLiteral("a payment of %1 on %2 described \"%3\" is already in the ledger of family %4")
                                           .arg(payment.amount->toFixedText(), dates::format(payment.date, dates::DateText::MonthDayYear),
                                                payment.desc)
                                           .arg(payment.clientId)),
             true});
    }
    result.added = batch.added;
    return result;
}

} // namespace ketora
