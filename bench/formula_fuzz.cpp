// Random selection formulas for the formula parser, outside ctest.
//
//   formula_fuzz [--runs N] [--seed S]
//
// Feeds the parser N inputs (a million unless told): random characters, random sequences of
// the language's own pieces, and formulas of the program's requests with characters changed,
// cut or repeated. A formula that is read is also turned into SQL and evaluated on a row. The
// only failure allowed is FormulaError; anything else (another exception, a crash, a hang)
// stops the run and prints the input, so it can be added to the parser's tests.

#include "reports/Formula.h"
#include "reports/FormulaEval.h"
#include "reports/FormulaSql.h"
#include "reports/ReportError.h"
#include "base/Money.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <exception>

using namespace ketora;

namespace {

// Realistic formulas that mutated() starts from, covering doubled quotes inside text, IN ... TO
// date ranges, if/then/else, IsNull and a negative decimal.
const QStringList seeds = {
    QStringLiteral("{LedgerTable.ClientID}=0 or {LedgerTable.ClientID}=12"),
    QStringLiteral("({Weekly.PeriodCoPay} <> 0 or {Weekly.PeriodOvercharges} <> 0) and (({Weekly.ChildId}=0 or "
                   "{Weekly.ChildId}=5) and {Weekly.Day7} IN Date(2024,03,05) TO Date(2024,03,10))"),
    QStringLiteral("{LedgerTable.TransType}='P' and ({Parents Information.Delete}=false) and "
                   "{LedgerTable.TransDate} IN Date(2024,01,01) TO Date(2024,12,31)"),
    QStringLiteral("{Parents Information.Delete}=false and {Children Information.Delete}=False and {@Total Time}>0"),
    QStringLiteral("not ({A.B} = 'O''Brien' or {C} >= -12.5)"),
    QStringLiteral("if IsNull({A.B}) then {C} + 1 - 2 else 0"),
};

// Language tokens mixed with broken fragments (a lone brace or quote, an unclosed "Date("),
// extreme numbers, a non-ASCII letter and a NUL.
const QStringList pieces = {
    QStringLiteral("{A.B}"), QStringLiteral("{Parents_Information.ClientID}"), QStringLiteral("{@X}"),
    QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("''"),
    QStringLiteral("("), QStringLiteral(")"), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
    QStringLiteral(">="), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(","), QStringLiteral("."),
    QStringLiteral(" and "), QStringLiteral(" or "), QStringLiteral(" not "), QStringLiteral(" in "),
    QStringLiteral(" to "), QStringLiteral("Date("), QStringLiteral("2024"), QStringLiteral("02"),
    QStringLiteral("31"), QStringLiteral("0.00001"), QStringLiteral("99999999999999999999"), QStringLiteral("true"),
    QStringLiteral("false"), QStringLiteral("if "), QStringLiteral(" then "), QStringLiteral(" else "),
    QStringLiteral("IsNull("), QStringLiteral("'text'"), QStringLiteral(" "), QStringLiteral("\n"),
    QStringLiteral("\u00e9"), QStringLiteral("\u0000"),
};

QString randomCharacters(QRandomGenerator &random)
{
    QString text;
    // The length runs from 0 to 39, so an empty input is among the cases.
    const int length = random.bounded(40);
    for (int i = 0; i < length; ++i) {
        // Kinds 0 to 6 (70%) give printable ASCII 32 to 126, kinds 7 and 8 (20%) give any code
        // unit below 0x3000, and kind 9 (10%) gives a control character below 32.
        const int kind = random.bounded(10);
        if (kind < 7)
            text += QChar(char16_t(32 + random.bounded(95)));
        else if (kind < 9)
            text += QChar(char16_t(random.bounded(0x3000)));
        else
            text += QChar(char16_t(random.bounded(32)));
    }
    return text;
}

QString randomPieces(QRandomGenerator &random)
{
    QString text;
    // Gives 1 to 29 pieces, so the result is never empty.
    const int count = random.bounded(1, 30);
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(pieces.size())];
    return text;
}

QString mutated(QRandomGenerator &random)
{
    QString text = seeds[random.bounded(seeds.size())];
    // Makes 1 to 5 edits. The loop stops once a remove or truncate has emptied the text, because
    // the next position must lie inside the text.
    const int changes = random.bounded(1, 6);
    for (int i = 0; i < changes && !text.isEmpty(); ++i) {
        const int at = random.bounded(int(text.size()));
        switch (random.bounded(5)) {
        // Removes 1 to 7 characters; a count that runs past the end just removes up to the end.
        case 0: text.remove(at, random.bounded(1, 8)); break;
        case 1: text.insert(at, pieces[random.bounded(pieces.size())]); break;
        case 2: text[at] = QChar(char16_t(32 + random.bounded(95))); break;
        // Truncating at position 0 empties the text, which ends the loop.
        case 3: text.truncate(at); break;
        // Inserts 1 to 299 copies of the character at that position, building long runs such as
        // "((((" or many quotes.
        default: text.insert(at, QString(random.bounded(1, 300), text[at])); break;
        }
    }
    return text;
}

// Exercises everything that reads a parsed tree.
void useTree(const FormulaNode &root)
{
    try {
        // Names every field in SQL as "f" or "t"."f", depending only on whether it has a table, so
        // SQL is built without a real schema.
        formulaToSql(root, [](const FormulaNode &field) {
            return field.table.isEmpty() ? QStringLiteral("\"f\"") : QStringLiteral("\"t\".\"f\"");
        });
    } catch (const FormulaError &) {
    }
    try {
        // The value depends on the length of the field name mod 3: "Delete" (6, giving 0) is null,
        // "B" (1) is 12.5, and "ClientID" (8, giving 2) is the date text.
        evaluateFormula(root, [](const FormulaNode &field) -> QVariant {
            if (field.field.size() % 3 == 0)
                return QVariant();
            if (field.field.size() % 3 == 1)
                return 12.5;
            return QStringLiteral("2024-03-05 00:00:00");
        });
    } catch (const FormulaError &) {
    }
    // Not guarded, so any throw from here reaches main like one from the parser.
    formulaFields(root);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    qint64 runs = 1000000;
    quint32 seed = 1;
    const QStringList arguments = app.arguments();
    // A flag with no value after it is ignored, and text that is not a number reads as 0 (--runs 0
    // runs nothing).
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs"))
            runs = arguments[i + 1].toLongLong();
        else if (arguments[i] == QLatin1String("--seed"))
            seed = arguments[i + 1].toUInt();
    }
    // A given seed always produces the same inputs, so a failing input can be produced again.
    QRandomGenerator random(seed);
    qint64 read = 0;
    qint64 refused = 0;
    QElapsedTimer timer;
    timer.start();
    for (qint64 run = 0; run < runs; ++run) {
        QString input;
        // The three generators take turns, each supplying a third of the runs.
        switch (run % 3) {
        case 0: input = randomCharacters(random); break;
        case 1: input = randomPieces(random); break;
        default: input = mutated(random); break;
        }
        try {
            const FormulaNode root = parseFormula(input);
            useTree(root);
            ++read;
        } catch (const FormulaError &error) {
            // A reported position may equal input.size(), which points at the end of the input;
            // anything outside 0 to size is a failure.
            if (error.position() < 0 || error.position() > input.size()) {
                out << "A fault placed outside the formula (" << error.position() << ") for input:\n" << input << "\n";
                return 1;
            }
            ++refused;
        } catch (const std::exception &error) {
            out << "Unexpected " << error.what() << " for input:\n" << input << "\n";
            return 1;
        }
    }
    out << runs << " inputs in " << timer.elapsed() << " ms (seed " << seed << "): " << read << " read, " << refused
        << " refused with a position, no other outcome.\n";
    return 0;
}
