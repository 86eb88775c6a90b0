/*
 * Turns formula text into a FormulaNode tree using a hand-written lexer and a recursive-descent
 * parser. The Lexer hands out one token at a time on demand. The Parser keeps the current token in
 * m_token and calls advance after using it. It descends by precedence: if/then/else, or, and, not,
 * comparisons and in...to ranges, + and -, unary minus, then numbers, texts, fields, parentheses
 * and the words true, false, IsNull and Date. A shared depth counter caps nesting, so deep input
 * fails with a FormulaError instead of exhausting the stack.
 */
#include "reports/Formula.h"

#include "reports/ReportError.h"
#include "base/Money.h"

#include <QDate>

namespace ketora {

namespace {

struct Token {
    enum class Type { End, Number, Text, Field, Word, Symbol };
    Type type = Type::End;
    QString text; // the word, symbol, field body, text contents or number as written
    // Index in the text of the token's first character, after any leading spaces are skipped.
    int position = 0;
};

// Holds a reference to the text rather than a copy, so the text must outlive the Lexer;
// parseFormula meets this by keeping its argument alive for the whole parse.
class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    Token next()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
        Token token;
        token.position = int(m_at);
        // At the end, the default End token is returned, positioned at the text's length, and
        // further calls keep returning it.
        if (m_at >= m_text.size())
            return token;
        const QChar c = m_text[m_at];
        if (c == QLatin1Char('{'))
            return field(token);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return quoted(token, c);
        // A leading dot counts as a number only before a digit: ".5" is a number, while a lone "."
        // falls through to symbol and is rejected there.
        if (c.isDigit() || (c == QLatin1Char('.') && peekDigit(m_at + 1)))
            return number(token);
        if (c.isLetter() || c == QLatin1Char('_'))
            return word(token);
        return symbol(token);
    }

private:
    bool peekDigit(qsizetype at) const { return at < m_text.size() && m_text[at].isDigit(); }

    Token field(Token token)
    {
        // The body runs to the first "}", so a field name cannot contain "}". The body is not
        // trimmed here; fieldNode trims it.
        const qsizetype close = m_text.indexOf(QLatin1Char('}'), m_at + 1);
        if (close < 0)
            throw FormulaError(token.position, QStringLiteral("the field has no closing \"}\"."));
        token.type = Token::Type::Field;
        token.text = m_text.mid(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return token;
    }

    // A quote mark inside a text is written twice ('O''Brien').
    Token quoted(Token token, QChar quote)
    {
        QString text;
        qsizetype at = m_at + 1;
        while (true) {
            if (at >= m_text.size())
                throw FormulaError(token.position, QStringLiteral("the text has no closing quote mark."));
            if (m_text[at] == quote) {
                // Example: 'O''Brien' gives O'Brien. Only the opening kind of mark ends the text,
                // so "it's" needs no doubling.
                if (at + 1 < m_text.size() && m_text[at + 1] == quote) {
                    text += quote;
                    at += 2;
                    continue;
                }
                break;
            }
            text += m_text[at++];
        }
        token.type = Token::Type::Text;
        token.text = text;
        m_at = at + 1;
        return token;
    }

    Token number(Token token)
    {
        qsizetype at = m_at;
        // Digits and dots are collected freely, so "1.2.3" or "5." becomes one Number token;
        // primary decides whether it is a valid number.
        while (at < m_text.size() && (m_text[at].isDigit() || m_text[at] == QLatin1Char('.')))
            ++at;
        token.type = Token::Type::Number;
        token.text = m_text.mid(m_at, at - m_at);
        m_at = at;
        return token;
    }

    Token word(Token token)
    {
        qsizetype at = m_at;
        while (at < m_text.size() && (m_text[at].isLetterOrNumber() || m_text[at] == QLatin1Char('_')))
            ++at;
        token.type = Token::Type::Word;
        // Lower-cased so keywords match in any case: "IF", "If" and "if" are the same word, and
        // IsNull is matched as "isnull".
        token.text = m_text.mid(m_at, at - m_at).toLower();
        m_at = at;
        return token;
    }

    Token symbol(Token token)
    {
        // Two-character operators are tried first so "<=" is not read as "<" followed by "=".
        static const char *const twoCharacters[] = {"<>", "<=", ">="};
        for (const char *pair : twoCharacters) {
            if (QStringView(m_text).mid(m_at, 2) == QLatin1String(pair)) {
                token.type = Token::Type::Symbol;
                token.text = QLatin1String(pair);
                m_at += 2;
                return token;
            }
        }
        const QChar c = m_text[m_at];
        // Any other character, such as "*" or "/", is an error, because the grammar has only these
        // single-character symbols.
        if (QStringLiteral("=<>()+-,").contains(c)) {
            token.type = Token::Type::Symbol;
            token.text = c;
            ++m_at;
            return token;
        }
        throw FormulaError(token.position, QStringLiteral("\"%1\" has no meaning here.").arg(c));
    }

    const QString &m_text;
    qsizetype m_at = 0;
};

class Parser {
public:
    // Reads the first token at once, so m_token is always the next token not yet consumed.
    explicit Parser(const QString &text) : m_lexer(text) { advance(); }

    FormulaNode parseWhole()
    {
        FormulaNode root = expression();
        // Only End may follow a whole expression: "1 2" fails here with "2" follows a complete
        // formula.
        if (m_token.type != Token::Type::End)
            throw FormulaError(m_token.position, QStringLiteral("%1 follows a complete formula.").arg(describe(m_token)));
        return root;
    }

private:
    // Depth of brackets, "not", signs and "if" being read, so that no input can exhaust the
    // stack however it is nested.
    struct DepthGuard {
        // Counts up on entry and down in the destructor, so the depth is restored when a nested
        // parse returns or throws.
        DepthGuard(int &depth, int position) : m_depth(depth)
        {
            if (++m_depth > maxFormulaDepth)
                throw FormulaError(position, QStringLiteral("the formula is nested too deeply."));
        }
        ~DepthGuard() { --m_depth; }
        int &m_depth;
    };

    void advance() { m_token = m_lexer.next(); }

    bool isWord(const char *word) const
    {
        return m_token.type == Token::Type::Word && m_token.text == QLatin1String(word);
    }
    bool isSymbol(const char *symbol) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text == QLatin1String(symbol);
    }

    static QString describe(const Token &token)
    {
        switch (token.type) {
        case Token::Type::End: return QStringLiteral("the end of the formula");
        case Token::Type::Text: return QStringLiteral("a text");
        case Token::Type::Field: return QStringLiteral("the field {%1}").arg(token.text);
        default: return QStringLiteral("\"%1\"").arg(token.text);
        }
    }

    void expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            throw FormulaError(m_token.position, QStringLiteral("\"%1\" is missing; found %2.")
                                                     .arg(QLatin1String(symbol), describe(m_token)));
        advance();
    }

    void expectWord(const char *word)
    {
        if (!isWord(word))
            throw FormulaError(m_token.position, QStringLiteral("\"%1\" is missing; found %2.")
                                                     .arg(QLatin1String(word), describe(m_token)));
        advance();
    }

    static FormulaNode node(FormulaNode::Kind kind, int position)
    {
        FormulaNode result;
        result.kind = kind;
        result.position = position;
        return result;
    }

    // Each part of an if is a full expression, so an if may nest in its condition, then or else
    // part; the guard counts each one.
    FormulaNode expression()
    {
        if (!isWord("if"))
            return orExpression();
        const DepthGuard guard(m_depth, m_token.position);
        FormulaNode result = node(FormulaNode::Kind::If, m_token.position);
        advance();
        result.children.push_back(expression());
        expectWord("then");
        result.children.push_back(expression());
        expectWord("else");
        result.children.push_back(expression());
        return result;
    }

    // "a or b or c" is one node with three operands, read in a loop, so a long list of
    // alternatives needs no depth.
    FormulaNode orExpression()
    {
        FormulaNode first = andExpression();
        if (!isWord("or"))
            return first;
        FormulaNode result = node(FormulaNode::Kind::Or, first.position);
        result.children.push_back(std::move(first));
        while (isWord("or")) {
            advance();
            result.children.push_back(andExpression());
        }
        return result;
    }

    FormulaNode andExpression()
    {
        // and binds tighter than or: "a or b and c" groups as a or (b and c).
        FormulaNode first = notExpression();
        if (!isWord("and"))
            return first;
        FormulaNode result = node(FormulaNode::Kind::And, first.position);
        result.children.push_back(std::move(first));
        while (isWord("and")) {
            advance();
            result.children.push_back(notExpression());
        }
        return result;
    }

    FormulaNode notExpression()
    {
        if (!isWord("not"))
            return comparison();
        const DepthGuard guard(m_depth, m_token.position);
        FormulaNode result = node(FormulaNode::Kind::Not, m_token.position);
        advance();
        // not recurses into itself, so "not not x" becomes two nested Not nodes, each counted by
        // its own guard.
        result.children.push_back(notExpression());
        return result;
    }

    FormulaNode comparison()
    {
        // Only one comparison is read per level. In "a < b < c" the second "<" is left unread, and
        // the caller reports it.
        FormulaNode left = additive();
        static const std::pair<const char *, FormulaNode::Op> operators[] = {
            {"=", FormulaNode::Op::Equal},        {"<>", FormulaNode::Op::NotEqual},
            {"<", FormulaNode::Op::Less},         {">", FormulaNode::Op::Greater},
            {"<=", FormulaNode::Op::LessOrEqual}, {">=", FormulaNode::Op::GreaterOrEqual},
        };
        // The lexer already returns "<=" as one token, so the order of this table does not decide
        // between "<" and "<=".
        for (const auto &[symbol, op] : operators) {
            if (!isSymbol(symbol))
                continue;
            FormulaNode result = node(FormulaNode::Kind::Compare, left.position);
            result.op = op;
            advance();
            result.children.push_back(std::move(left));
            result.children.push_back(additive());
            return result;
        }
        // Example: "{Age} in 3 to 5" gives an InRange node with children Age, 3 and 5.
        if (isWord("in")) {
            FormulaNode result = node(FormulaNode::Kind::InRange, left.position);
            advance();
            result.children.push_back(std::move(left));
            result.children.push_back(additive());
            expectWord("to");
            result.children.push_back(additive());
            return result;
        }
        return left;
    }

    FormulaNode additive()
    {
        // Builds a chain that leans left: "a - b + c" becomes Add(Subtract(a, b), c), which keeps
        // left-to-right order.
        FormulaNode left = unary();
        // Each further term nests the sum one level deeper, so it counts against the depth.
        int terms = 0;
        while (isSymbol("+") || isSymbol("-")) {
            if (++m_depth > maxFormulaDepth)
                throw FormulaError(m_token.position, QStringLiteral("the formula has too many terms in a row."));
            ++terms;
            FormulaNode result = node(isSymbol("+") ? FormulaNode::Kind::Add : FormulaNode::Kind::Subtract,
                                      left.position);
            advance();
            result.children.push_back(std::move(left));
            result.children.push_back(unary());
            left = std::move(result);
        }
        // Gives back the depth the terms took once the chain is complete; each operand was parsed
        // while that depth was still counted.
        m_depth -= terms;
        return left;
    }

    FormulaNode unary()
    {
        if (!isSymbol("-"))
            return primary();
        const DepthGuard guard(m_depth, m_token.position);
        const int position = m_token.position;
        advance();
        FormulaNode operand = unary();
        // A minus before a number is folded into it: "-5" becomes the Number -5, not a Negate
        // node, and its position moves to the minus sign.
        if (operand.kind == FormulaNode::Kind::Number) {
            operand.value = QVariant::fromValue(-operand.value.value<Money>());
            operand.position = position;
            return operand;
        }
        FormulaNode result = node(FormulaNode::Kind::Negate, position);
        result.children.push_back(std::move(operand));
        return result;
    }

    FormulaNode primary()
    {
        const Token token = m_token;
        switch (token.type) {
        case Token::Type::End:
            throw FormulaError(token.position, QStringLiteral("a value or a field is missing at the end."));
        case Token::Type::Number: {
            const std::optional<Money> amount = Money::parse(token.text);
            // Besides what Money::parse refuses, a text ending in a dot such as "5." is rejected.
            if (!amount || token.text.endsWith(QLatin1Char('.')))
                throw FormulaError(token.position, QStringLiteral("\"%1\" is not a number of at most four decimals.").arg(token.text));
            advance();
            FormulaNode result = node(FormulaNode::Kind::Number, token.position);
            result.value = QVariant::fromValue(*amount);
            return result;
        }
        case Token::Type::Text: {
            advance();
            FormulaNode result = node(FormulaNode::Kind::Text, token.position);
            result.value = token.text;
            return result;
        }
        case Token::Type::Field:
            advance();
            return fieldNode(token);
        case Token::Type::Word:
            // wordNode consumes the word itself, because true and false stand alone while IsNull
            // and Date read further tokens.
            return wordNode(token);
        case Token::Type::Symbol:
            // Parentheses add no node of their own: the inner expression is returned as it is,
            // after one level of depth is counted.
            if (token.text == QLatin1String("(")) {
                const DepthGuard guard(m_depth, token.position);
                advance();
                FormulaNode inner = expression();
                expectSymbol(")");
                return inner;
            }
            break;
        }
        // Reached for any symbol other than "(", such as a stray ")" or an operator where a value
        // belongs.
        throw FormulaError(token.position, QStringLiteral("%1 cannot stand here; a value or a field is expected.").arg(describe(token)));
    }

    // {@Name} names a formula field; {Table.Field} or {Field} names a data field. Example: "{
    // Children . Age }" gives table Children and field Age after trimming.
    static FormulaNode fieldNode(const Token &token)
    {
        const QString body = token.text.trimmed();
        if (body.startsWith(QLatin1Char('@'))) {
            FormulaNode result = node(FormulaNode::Kind::FormulaField, token.position);
            result.field = body.mid(1).trimmed();
            if (result.field.isEmpty())
                throw FormulaError(token.position, QStringLiteral("the formula field has no name."));
            return result;
        }
        FormulaNode result = node(FormulaNode::Kind::Field, token.position);
        // Only the first dot splits the body, so "{a.b.c}" gives table a and field b.c.
        const qsizetype dot = body.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            result.table = body.left(dot).trimmed();
            result.field = body.mid(dot + 1).trimmed();
        } else {
            result.field = body;
        }
        // "{.x}" has an empty table and "{x.}" an empty field, and both are rejected.
        if (result.field.isEmpty() || (dot >= 0 && result.table.isEmpty()))
            throw FormulaError(token.position, QStringLiteral("{%1} does not name a field.").arg(token.text));
        return result;
    }

    FormulaNode wordNode(const Token &token)
    {
        if (token.text == QLatin1String("true") || token.text == QLatin1String("false")) {
            advance();
            FormulaNode result = node(FormulaNode::Kind::Boolean, token.position);
            result.value = token.text == QLatin1String("true");
            return result;
        }
        if (token.text == QLatin1String("isnull")) {
            advance();
            expectSymbol("(");
            // IsNull accepts a single field token, not an expression, and that field node is its
            // only child.
            if (m_token.type != Token::Type::Field)
                throw FormulaError(m_token.position, QStringLiteral("IsNull takes a field: IsNull({Table.Field})."));
            FormulaNode result = node(FormulaNode::Kind::IsNull, token.position);
            result.children.push_back(fieldNode(m_token));
            advance();
            expectSymbol(")");
            return result;
        }
        if (token.text == QLatin1String("date")) {
            advance();
            expectSymbol("(");
            int parts[3] = {};
            for (int i = 0; i < 3; ++i) {
                if (i > 0)
                    expectSymbol(",");
                // Each part must be a Number token without a dot and with at most four characters.
                // A minus sign is a Symbol token, so negative parts fail here too.
                if (m_token.type != Token::Type::Number || m_token.text.contains(QLatin1Char('.'))
                    || m_token.text.size() > 4)
                    throw FormulaError(m_token.position, QStringLiteral("a date is written Date(year,month,day) with whole numbers."));
                parts[i] = m_token.text.toInt();
                advance();
            }
            expectSymbol(")");
            // QDate checks the month and day, so a February 30 is refused below.
            const QDate date(parts[0], parts[1], parts[2]);
            // Years under 100 are refused as well; a two-digit year such as 24 fails even though
            // QDate accepts it.
            if (!date.isValid() || parts[0] < 100)
                throw FormulaError(token.position, QStringLiteral("Date(%1,%2,%3) is not a date on the calendar.")
                                                       .arg(parts[0]).arg(parts[1]).arg(parts[2]));
            FormulaNode result = node(FormulaNode::Kind::Date, token.position);
            result.value = date;
            return result;
        }
        throw FormulaError(token.position, QStringLiteral("%1 cannot stand here; a value or a field is expected.").arg(describe(token)));
    }

    Lexer m_lexer;
    Token m_token;
    int m_depth = 0;
};

// Collects only plain Field nodes, not FormulaField ones, in pre-order.
void collectFields(const FormulaNode &node, std::vector<const FormulaNode *> &fields)
{
    if (node.kind == FormulaNode::Kind::Field)
        fields.push_back(&node);
    for (const FormulaNode &child : node.children)
        collectFields(child, fields);
}

} // namespace

// The temporary Parser, and its Lexer's reference to text, live only for this call.
FormulaNode parseFormula(const QString &text)
{
    return Parser(text).parseWhole();
}

// The pointers point into root's tree, so they are valid only while that tree lives unchanged.
std::vector<const FormulaNode *> formulaFields(const FormulaNode &root)
{
    std::vector<const FormulaNode *> fields;
    collectFields(root, fields);
    return fields;
}

} // namespace ketora
