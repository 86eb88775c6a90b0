#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Reading SQL text as both stores read it: texts, quoted names, comments, parentheses and the
// store's own mark for a table of a file, so that no part of the program guesses what a word
// of a statement is.
namespace ketora::sqltext {

enum class TokenKind {
    Space,        // blanks and line ends
    LineComment,  // -- to the end of the line
    BlockComment, // /* ... */
    Text,         // 'a text', '' standing for one quote mark
    QuotedName,   // "a name", "" standing for one double quote mark
    BracketName,  // [a name]
    Mark,         // the store's own mark: {alias.Table Name}, or {rowid}
    Word,         // a bare name or a key word
    Number,
    Parameter,    // ? or $1
    Open,         // (
    Close,        // )
    Semicolon,
    Sign,         // any other character: operators, commas, dots
};

struct Token {
    TokenKind kind;
    qsizetype start;
    qsizetype length;
};

// Splits a statement into its tokens. Throws StoreError (InvalidValue) naming the character
// where a text, a quoted name, a comment or a file's table that is never closed begins.
QList<Token> tokenize(QStringView sql);

// The name a quoted or bracketed token stands for, without its quotes.
QString unquoted(QStringView sql, const Token &token);

// The mark for the number of a row in the order rows were added (Database::rowKey()).
inline constexpr char rowKeyMark[] = "{rowid}";
bool isRowKeyMark(QStringView sql, const Token &token);

// A table named through the file it belongs to.
struct FileTable {
    QString alias; // the alias the connection opened the file under
    QString table;
};
FileTable fileTable(QStringView sql, const Token &token);

// The mark for table `table` of the file opened under `alias`: "{alias.Table}". Each store
// resolves it to where it keeps that file's table. Throws StoreError (ItemNotFound) for a name
// that a mark cannot hold (braces, or a dot in the alias).
QString fileTableMark(const QString &alias, const QString &table);

// A statement ready for one store: its text with every name as that store takes it.
struct Translation {
    QString text;
    // SELECT, INSERT, UPDATE, DELETE, WITH or VALUES: a statement the store can prepare and
    // run again with other values (not a transaction's control, nor DDL).
    bool preparable = false;
    // The store noted it among the statements the engines ran (see noteStatement).
    bool noted = false;
};

// Whether the statement's first word is SELECT, INSERT, UPDATE, DELETE, WITH or VALUES.
bool isPreparable(QStringView sql);

// How one store writes a name: a quoted or bracketed name, a file's table, the row key.
struct NameWriter {
    virtual ~NameWriter() = default;
    virtual QString name(const QString &name) const = 0;
    virtual QString fileTable(const FileTable &table) const = 0;
    virtual QString rowKey() const = 0;
};

// The statement with its quoted and bracketed names and its marks written for a store;
// everything else (texts, comments, words, signs) is left as it is.
Translation translate(QStringView sql, const NameWriter &writer);

// The tables a statement reads or writes, as written (for messages): the names after FROM,
// JOIN, INTO and UPDATE, and every file's table.
QStringList tablesNamed(QStringView sql);

// Where a part of a SELECT that a report layout supplies (its column list, its order, a join's
// condition) goes beyond being that part, and why; nullopt when it is sound.
struct FragmentFault {
    qsizetype position; // 0-based, in the fragment
    QString reason;     // "holds a comment", ...
};
std::optional<FragmentFault> checkFragment(QStringView fragment);

} // namespace ketora::sqltext
