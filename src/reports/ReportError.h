#pragma once

#include <QString>

#include <stdexcept>

namespace ketora {

// A report cannot be shown: its layout is missing or unreadable, its selection cannot be read,
// or the data it names is not there. The message is the one the user sees.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A formula that cannot be read or used. `position` is the 0-based index of the character
// where the fault was found; the message names it counting from 1, as a person reads.
class FormulaError : public ReportError {
public:
    FormulaError(int position, const QString &fault)
        : ReportError(QStringLiteral("The formula cannot be read at character %1: %2")
                          .arg(position + 1)
                          .arg(fault))
        , m_position(position)
        , m_fault(fault)
    {
    }

    int position() const { return m_position; }
    const QString &fault() const { return m_fault; }

private:
    int m_position;
    QString m_fault;
};

} // namespace ketora
