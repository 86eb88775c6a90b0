#pragma once

#include "Command.h"

#include "base/Dates.h"
#include "base/Money.h"
#include "base/MoneyLimits.h"
#include "base/Refusal.h"
#include "base/TextRules.h"
#include "store/DataFolder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QTime>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ketora::cli {

// A wrong command line. runCommand() prints its text after "ketora-cli NAME: " and exits 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// One kind of option value: what it must be, how the usage lines write it, and its reading.
// Every option of a kind is read the same way and refused with the same message:
//   missing:   give --month mm/yyyy.
//   unreadable: --month must be a month, not "13/2024". Give --month mm/yyyy.
template <typename T>
struct ValueKind {
    QString what;   // "a month"
    QString form;   // "mm/yyyy", also the option's value name in --help
    std::function<std::optional<T>(const QString &)> read;
    // Why a text cannot be read, for a kind whose reading tells more than `what` (a clock
    // time says whether the hours or the minutes are out of bounds); may be empty.
    std::function<std::optional<QString>(const QString &)> problem = nullptr;
};

// The kinds the commands share, read as DESIGN's command-line conventions write them.
namespace kinds {
// A record's number (ClientID, ChildID, ...): a whole number above 0, written ID.
ValueKind<qint64> recordNumber();
// A whole number from least to most, both included.
ValueKind<qint64> wholeNumber(qint64 least, qint64 most, const QString &form = QStringLiteral("N"));
// A year, four digits.
ValueKind<int> year();
// A date, mm/dd/yyyy, a real calendar date.
ValueKind<QDate> date();
// A month, mm/yyyy, read as its first day.
ValueKind<QDate> month();
// A time of day, HH:MM from 00:00 to 23:59, read as the time boxes read it.
ValueKind<QTime> clockTime();
// An amount as parseTypedMoney reads it ("12.50", "-5", "1,234.50"): dollars and cents, no
// fraction of a cent, within Money's typed bounds.
ValueKind<Money> amount();
// An amount of 0 or more.
ValueKind<Money> amountNotBelowZero();
// A billing period as the billing window's period list writes it, "mm-dd-yyyy to mm-dd-yyyy".
ValueKind<dates::Period> billingPeriod();
} // namespace kinds

// An option whose value is of one kind.
template <typename T>
struct TypedOption {
    QCommandLineOption option;
    ValueKind<T> kind;
};

// The frame of one command's command line: its options, --help, the options every command
// shares and the reading of their values. Declare the options, parse(), then read:
//
//   CommandLine line(context, QStringLiteral("schedule"), usage);
//   line.takeDataFolder();
//   line.takeJson();
//   const auto child = line.option(QStringLiteral("child"), QStringLiteral("The child."), kinds::recordNumber());
//   if (const auto exitCode = line.parse())
//       return *exitCode;
//   const qint64 childId = line.required(child);   // throws UsageError when missing or unreadable
//
// A refused value throws UsageError, which runCommand() prints; nothing else is told here.
class CommandLine {
public:
    // `name` is the command as runCommand() knows it; `usage` is printed first by --help.
    CommandLine(CommandContext &context, const QString &name, const QString &usage);

    // --data DIR|URL: the data folder or the center's server (else KETORA_DATA, else the
    // working folder).
    void takeDataFolder();
    // --json: the result as one JSON document on stdout.
    void takeJson();

    QCommandLineOption flag(const QString &name, const QString &description);
    // An option whose value is free text (a description, a file name). Every option's value is
    // one line, refused when it holds a control character (controlCharacterProblem); a text
    // option given LineBreaks::Kept (a note) may hold line breaks.
    QCommandLineOption textOption(const QString &name, const QString &description, const QString &valueName,
                                  LineBreaks lineBreaks = LineBreaks::Refused);
    template <typename T>
    TypedOption<T> option(const QString &name, const QString &description, ValueKind<T> kind,
                          const QString &defaultText = QString())
    {
        QCommandLineOption option(name, description, kind.form, defaultText);
        m_parser.addOption(option);
        return {option, std::move(kind)};
    }
    void positional(const QString &name, const QString &description);

    // Parses the arguments (adding --help). Returns the exit code when the command should not
    // run (0 after printing the help); throws UsageError for what the parser refuses.
    std::optional<int> parse();

    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    template <typename T>
    bool isSet(const TypedOption<T> &option) const { return m_parser.isSet(option.option); }
    QString text(const QCommandLineOption &option) const { return m_parser.value(option); }
    QStringList texts(const QCommandLineOption &option) const { return m_parser.values(option); }
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }
    // Refuses any positional argument, naming the first.
    void takeNoArguments() const;

    DataFolder dataFolder() const;
    bool json() const;

    // The option's value (its default when not given and it has one); nullopt when not given.
    template <typename T>
    std::optional<T> value(const TypedOption<T> &option) const
    {
        if (!m_parser.isSet(option.option) && option.option.defaultValues().isEmpty())
            return std::nullopt;
        return read(option, m_parser.value(option.option));
    }
    template <typename T>
    T required(const TypedOption<T> &option) const
    {
        if (const std::optional<T> given = value(option))
            return *given;
        throw UsageError(missingMessage(option.option, option.kind.form));
    }
    // Every value of an option given several times.
    template <typename T>
    QList<T> values(const TypedOption<T> &option) const
    {
        QList<T> result;
        for (const QString &text : m_parser.values(option.option))
            result.append(read(option, text));
        return result;
    }

    // A wrong command line, in the command's words ("give either --family ID or --child ID.").
    [[noreturn]] void wrong(const QString &message) const;
    // The command's own refusal of what the line names (no such record), told after
    // "ketora-cli NAME: ", for the command to throw.
    Refusal refusal(const QString &message) const;

    // The one message of each kind of fault.
    static QString missingMessage(const QCommandLineOption &option, const QString &form);
    static QString unreadableMessage(const QCommandLineOption &option, const QString &what, const QString &form,
                                     const QString &text, const std::optional<QString> &problem);

private:
    template <typename T>
    T read(const TypedOption<T> &option, const QString &text) const
    {
        if (const std::optional<T> value = option.kind.read(text))
            return *value;
        throw UsageError(unreadableMessage(option.option, option.kind.what, option.kind.form, text,
                                           option.kind.problem ? option.kind.problem(text) : std::nullopt));
    }

    CommandContext &m_context;
    QString m_name;
    QString m_usage;
    QCommandLineParser m_parser;
    std::optional<QCommandLineOption> m_data;
    std::optional<QCommandLineOption> m_json;
    QStringList m_multiLine; // the options whose values may hold line breaks
};

} // namespace ketora::cli
