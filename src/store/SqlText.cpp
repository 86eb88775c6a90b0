/*
 * Splits SQL text into tokens by character, and every other function here works on that token list
 * rather than on the raw text. tokenize walks left to right and picks each token's kind from the
 * current character and the one after it. Texts, quoted or bracketed names, block comments and the
 * store's braced marks must close, or it throws StoreError. translate rewrites names and marks
 * through a NameWriter and copies everything else. tablesNamed collects the names after table
 * words, and checkFragment refuses layout fragments that go beyond one part of a SELECT. Tokens
 * hold only offsets, so they must be read against the same text they were cut from.
 */
#include "store/SqlText.h"

#include "store/StoreError.h"

#include <QSet>

namespace ketora::sqltext {

namespace {

bool startsName(QChar c)
{
    // Digits cannot start a name, so "1abc" begins a Number. '$' may continue a name but never
    // start one, because "$1" is a Parameter.
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuesName(QChar c)
{
    // For example, "a$b_2" is a single Word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

[[noreturn]] void unclosed(qsizetype at, const char *what)
{
    // at is 0-based and the message adds one, so a quote opening the text at index 0 is reported
    // as character 1.
    throw StoreError(StoreErrorKind::InvalidValue,
                     QStringLiteral("The SQL text leaves %1 open from character %2.").arg(QLatin1String(what)).arg(at + 1));
}

// Where a quoted part that began at `from` ends (one past its closing mark); `close` written
// twice stands for itself when `doubled`.
qsizetype endOfQuoted(QStringView sql, qsizetype from, QChar close, bool doubled, const char *what)
{
    // The scan starts after the opening mark. For 'it''s' (indexes 0 to 6), the pair at 3 and 4 is
    // skipped, the close is found at 6, and the result is 7.
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (sql[i] != close)
            continue;
        // Only texts and quoted names double their closing mark; brackets and marks end at the
        // first ']' or '}'.
        if (doubled && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    // Running off the end throws, naming where the quoted part opened rather than where the text
    // ran out.
    unclosed(from, what);
}

// These tokens carry no meaning for the statement-level checks. preparableFrom, tablesNamed and
// checkFragment's look-ahead step over them.
bool isSkipped(TokenKind kind)
{
    return kind == TokenKind::Space || kind == TokenKind::LineComment || kind == TokenKind::BlockComment;
}

QString upperWord(QStringView sql, const Token &token)
{
    // The word is upper-cased so keyword sets match in any case: "select" and "Select" both give
    // "SELECT".
    return sql.mid(token.start, token.length).toString().toUpper();
}

} // namespace

QList<Token> tokenize(QStringView sql)
{
    QList<Token> tokens;
    const qsizetype size = sql.size();
    qsizetype i = 0;
    // add records the token from i to end and moves i to end, so each branch only works out end.
    // Every branch gives an end past i, so the loop always advances.
    const auto add = [&](TokenKind kind, qsizetype end) {
        tokens.append(Token{kind, i, end - i});
        i = end;
    };
    while (i < size) {
        const QChar c = sql[i];
        // A null QChar stands for the end of the text, so a lone '-' or '/' as the last character
        // becomes a Sign.
        const QChar next = i + 1 < size ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype end = i + 1;
            while (end < size && sql[end].isSpace())
                ++end;
            add(TokenKind::Space, end);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The newline is not part of the comment; it starts the next Space token.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            add(TokenKind::LineComment, end < 0 ? size : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                unclosed(i, "a comment");
            add(TokenKind::BlockComment, end + 2);
        } else if (c == QLatin1Char('\'')) {
            add(TokenKind::Text, endOfQuoted(sql, i, c, true, "a text"));
        } else if (c == QLatin1Char('"')) {
            add(TokenKind::QuotedName, endOfQuoted(sql, i, c, true, "a quoted name"));
        } else if (c == QLatin1Char('[')) {
            add(TokenKind::BracketName, endOfQuoted(sql, i, QLatin1Char(']'), false, "a bracketed name"));
        } else if (c == QLatin1Char('{')) {
            add(TokenKind::Mark, endOfQuoted(sql, i, QLatin1Char('}'), false, "a mark of the store"));
        } else if (startsName(c)) {
            qsizetype end = i + 1;
            while (end < size && continuesName(sql[end]))
                ++end;
            add(TokenKind::Word, end);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            qsizetype end = i + 1;
            // Letters and dots continue a number, so "1e5", "0x1F" and "1.2.3" are each one
            // Number, while the '-' of "1e-5" splits it.
            while (end < size && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('.')))
                ++end;
            add(TokenKind::Number, end);
        } else if (c == QLatin1Char('?') || (c == QLatin1Char('$') && next.isDigit())) {
            qsizetype end = i + 1;
            while (end < size && sql[end].isDigit())
                ++end;
            add(TokenKind::Parameter, end);
        } else if (c == QLatin1Char('(')) {
            add(TokenKind::Open, i + 1);
        } else if (c == QLatin1Char(')')) {
            add(TokenKind::Close, i + 1);
        } else if (c == QLatin1Char(';')) {
            add(TokenKind::Semicolon, i + 1);
        } else {
            // Each remaining character is its own Sign, so "<>" gives two tokens.
            add(TokenKind::Sign, i + 1);
        }
    }
    return tokens;
}

QString unquoted(QStringView sql, const Token &token)
{
    // Drops the first and last characters, the marks. Only a quoted name undoes doubling: "a""b"
    // gives a"b, while a bracketed name comes back exactly as written.
    const QStringView inner = sql.mid(token.start + 1, token.length - 2);
    if (token.kind == TokenKind::QuotedName)
        return inner.toString().replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner.toString();
}

bool isRowKeyMark(QStringView sql, const Token &token)
{
    // Case and surrounding spaces are ignored, so "{ ROWID }" is the row key mark too.
    return token.kind == TokenKind::Mark
        && sql.mid(token.start + 1, token.length - 2).trimmed().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
}

FileTable fileTable(QStringView sql, const Token &token)
{
    const QString inner = unquoted(sql, token);
    // Splits at the first dot, so "{f.Data.Old}" gives alias f and table "Data.Old". With no dot,
    // dot is -1 and the check below throws.
    const qsizetype dot = inner.indexOf(QLatin1Char('.'));
    FileTable table{inner.left(dot).trimmed(), inner.mid(dot + 1).trimmed()};
    if (dot < 0 || table.alias.isEmpty() || table.table.isEmpty()) {
        throw StoreError(StoreErrorKind::ItemNotFound,
                         QStringLiteral("%1 at character %2 does not name a file's table as {alias.Table}.")
                             .arg(sql.mid(token.start, token.length).toString())
                             .arg(token.start + 1));
    }
    return table;
}

QString fileTableMark(const QString &alias, const QString &table)
{
    const auto holdsBrace = [](const QString &name) {
        return name.contains(QLatin1Char('{')) || name.contains(QLatin1Char('}'));
    };
    // Refuses what fileTable could not read back: a brace would end the mark early, and a dot in
    // the alias would move the split. A dot in the table is kept, since fileTable splits at the
    // first dot.
    if (holdsBrace(alias) || holdsBrace(table) || alias.contains(QLatin1Char('.')) || alias.trimmed().isEmpty()
        || table.trimmed().isEmpty()) {
        throw StoreError(StoreErrorKind::ItemNotFound,
                         QStringLiteral("The table %1 of the file %2 cannot be named in SQL.").arg(table, alias));
    }
    return QLatin1Char('{') + alias + QLatin1Char('.') + table + QLatin1Char('}');
}

static bool preparableFrom(QStringView sql, const QList<Token> &tokens)
{
    static const QSet<QString> preparable = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                             QStringLiteral("DELETE"), QStringLiteral("WITH"), QStringLiteral("VALUES")};
    for (const Token &token : tokens) {
        // Leading spaces, comments and opening brackets are passed over, so "(SELECT 1)" and "--
        // note" followed by "select" are preparable. The first other token decides alone.
        if (isSkipped(token.kind) || token.kind == TokenKind::Open)
            continue;
        return token.kind == TokenKind::Word && preparable.contains(upperWord(sql, token));
    }
    // Empty or comment-only text is not preparable.
    return false;
}

bool isPreparable(QStringView sql)
{
    return preparableFrom(sql, tokenize(sql));
}

Translation translate(QStringView sql, const NameWriter &writer)
{
    const QList<Token> tokens = tokenize(sql);
    Translation translation;
    // The one tokenize pass feeds both the flag and the rewritten text.
    translation.preparable = preparableFrom(sql, tokens);
    translation.text.reserve(sql.size() + 16);
    for (const Token &token : tokens) {
        switch (token.kind) {
        case TokenKind::QuotedName:
        case TokenKind::BracketName:
            // Both quoting styles reach the writer unquoted, so "Patient Name" in double quotes
            // and [Patient Name] come out alike for a store.
            translation.text += writer.name(unquoted(sql, token));
            break;
        case TokenKind::Mark:
            // Any mark other than the row key must read {alias.Table}; otherwise fileTable throws
            // and no translation is returned.
            translation.text += isRowKeyMark(sql, token) ? writer.rowKey() : writer.fileTable(fileTable(sql, token));
            break;
        default:
            // Texts, comments, words, numbers, parameters and signs are copied unchanged, so
            // spacing and parameter order stay as written.
            translation.text += sql.mid(token.start, token.length);
            break;
        }
    }
    return translation;
}

QStringList tablesNamed(QStringView sql)
{
    QStringList tables;
    const auto add = [&](const QString &name) {
        if (!name.isEmpty() && !tables.contains(name))
            tables.append(name);
    };
    QList<Token> tokens;
    try {
        // Only tokenize is inside the try. Unclosed text gives an empty list, but a malformed mark
        // still throws from fileTable below.
        tokens = tokenize(sql);
    } catch (const StoreError &) {
        return tables;
    }
    bool tableFollows = false;
    for (const Token &token : std::as_const(tokens)) {
        if (isSkipped(token.kind))
            continue;
        if (token.kind == TokenKind::Mark && !isRowKeyMark(sql, token)) {
            add(fileTable(sql, token).table);
        } else if (tableFollows && token.kind == TokenKind::Word) {
            // A bare word is kept in its own case, and add compares exactly, so "Data" and "DATA"
            // are both listed.
            add(sql.mid(token.start, token.length).toString());
        } else if (tableFollows && (token.kind == TokenKind::QuotedName || token.kind == TokenKind::BracketName)) {
            add(unquoted(sql, token));
        }
        static const QSet<QString> tableWords = {QStringLiteral("FROM"), QStringLiteral("JOIN"), QStringLiteral("INTO"),
                                                 QStringLiteral("UPDATE")};
        // The flag is recomputed at every meaningful token, so only the token right after the word
        // counts. "FROM a, b" lists only a, "FROM s.T" lists s, and "FROM (" lists nothing.
        tableFollows = token.kind == TokenKind::Word && tableWords.contains(upperWord(sql, token));
    }
    return tables;
}

std::optional<FragmentFault> checkFragment(QStringView fragment)
{
    QList<Token> tokens;
    try {
        tokens = tokenize(fragment);
    } catch (const StoreError &) {
        // Find where: the first quote, bracket or comment that is never closed.
        for (qsizetype i = 0; i < fragment.size(); ++i) {
            try {
                tokenize(fragment.left(i + 1));
            } catch (const StoreError &) {
                return FragmentFault{i, QStringLiteral("leaves a text, a name or a comment open")};
            }
        }
        return FragmentFault{0, QStringLiteral("leaves a text, a name or a comment open")};
    }
    // Words that begin a statement or a clause of one: a fragment that holds one is more than
    // a column list, an order or a condition.
    static const QSet<QString> refusedWords = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("WINDOW"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("FETCH"),
        QStringLiteral("INTO"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("UPSERT"), QStringLiteral("MERGE"), QStringLiteral("CREATE"), QStringLiteral("DROP"),
        QStringLiteral("ALTER"), QStringLiteral("TRUNCATE"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"), QStringLiteral("VACUUM"), QStringLiteral("REINDEX"), QStringLiteral("ANALYZE"),
        QStringLiteral("WITH"), QStringLiteral("RETURNING"), QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"), QStringLiteral("COPY"), QStringLiteral("SET"), QStringLiteral("EXECUTE"),
        QStringLiteral("CALL"), QStringLiteral("DO"), QStringLiteral("LOAD"), QStringLiteral("LISTEN"),
        QStringLiteral("NOTIFY"), QStringLiteral("LOCK"), QStringLiteral("PREPARE"), QStringLiteral("DEALLOCATE"),
        QStringLiteral("DECLARE"), QStringLiteral("ORDER"), QStringLiteral("JOIN"), QStringLiteral("ON"),
        QStringLiteral("USING"), QStringLiteral("TABLE"), QStringLiteral("VALUES"), QStringLiteral("REPLACE"),
    };
    // The functions both stores know alike, and the words that may stand before a bracket.
    static const QSet<QString> allowedBeforeBracket = {
        QStringLiteral("ABS"), QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("LOWER"),
        QStringLiteral("UPPER"), QStringLiteral("LENGTH"), QStringLiteral("SUBSTR"), QStringLiteral("TRIM"),
        QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("ROUND"), QStringLiteral("MIN"),
        QStringLiteral("MAX"), QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
        QStringLiteral("CAST"), QStringLiteral("IN"), QStringLiteral("AND"), QStringLiteral("OR"),
        QStringLiteral("NOT"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("CASE"), QStringLiteral("IS"), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),
    };
    static const QString signs = QStringLiteral(",.*+-/%<>=|!");
    // Start positions of the brackets not yet closed, as a stack. For "COUNT((a)", 6 is popped and
    // 5 is left and reported.
    QList<qsizetype> open;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const Token &token = tokens[t];
        switch (token.kind) {
        case TokenKind::LineComment:
        case TokenKind::BlockComment:
            // Refused wherever they stand, since a "--" would hide whatever follows it on that
            // line.
            return FragmentFault{token.start, QStringLiteral("holds a comment")};
        case TokenKind::Semicolon:
            return FragmentFault{token.start, QStringLiteral("holds a \";\", which would end the statement")};
        case TokenKind::Parameter:
            return FragmentFault{token.start, QStringLiteral("holds a parameter, which would take a value of the selection")};
        case TokenKind::Mark:
            return FragmentFault{token.start, QStringLiteral("holds a mark of the store; name the tables of the data instead")};
        case TokenKind::BracketName:
            return FragmentFault{token.start, QStringLiteral("holds a bracketed name; quote names with \" instead")};
        case TokenKind::Open:
            open.append(token.start);
            break;
        case TokenKind::Close:
            if (open.isEmpty())
                return FragmentFault{token.start, QStringLiteral("closes a bracket it did not open")};
            open.removeLast();
            break;
        case TokenKind::Sign:
            // Only the characters in signs pass: '@', '&', '^', '~' and ':', among others, are
            // refused.
            if (!signs.contains(fragment[token.start]))
                return FragmentFault{token.start, QStringLiteral("holds \"%1\", which a layout's SQL does not use")
                                                      .arg(fragment[token.start])};
            break;
        case TokenKind::Word: {
            const QString word = upperWord(fragment, token);
            if (refusedWords.contains(word))
                return FragmentFault{token.start, QStringLiteral("holds %1, which is more than one part of a SELECT").arg(word)};
            // The look-ahead skips spaces and comments, so "COUNT (x)" is still a call.
            qsizetype next = t + 1;
            while (next < tokens.size() && isSkipped(tokens[next].kind))
                ++next;
            const bool beforeBracket = next < tokens.size() && tokens[next].kind == TokenKind::Open;
            // Only the token right before the word is checked. "s.COUNT(x)" is refused even though
            // COUNT is listed.
            const bool qualified = t > 0 && tokens[t - 1].kind == TokenKind::Sign && fragment[tokens[t - 1].start] == QLatin1Char('.');
            // A word not followed by a bracket, such as a column, passes unless it is refused
            // above. "IN (1, 2)" passes because IN is listed.
            if (beforeBracket && (qualified || !allowedBeforeBracket.contains(word)))
                return FragmentFault{token.start, QStringLiteral("calls %1, which is not among the functions a layout may use")
                                                      .arg(fragment.mid(token.start, token.length).toString())};
            break;
        }
        default:
            break;
        }
    }
    if (!open.isEmpty())
        return FragmentFault{open.last(), QStringLiteral("leaves a bracket open")};
    return std::nullopt;
}

} // namespace ketora::sqltext
