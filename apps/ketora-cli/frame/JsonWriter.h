#pragma once

#include "base/Money.h"

#include <QList>
#include <QString>
#include <QTextStream>

namespace ketora::cli {

// Writes one JSON document for a command's --json: indented, keys in the order written (each
// command writes them in the order docs/command-line.md lists them), money as exact decimal
// numbers with at most four places (the amount's own digits, never a double's noise), and no
// other fractions: a figure that is not money is a whole number of its unit. Strings are
// escaped as JSON requires.
//
//   JsonWriter json(out);
//   json.beginObject();
//   json.key("care").value(Money::fromCents(1050));   // "care": 10.5
//   json.endObject();
class JsonWriter {
public:
    explicit JsonWriter(QTextStream &out) : m_out(out) {}

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    // The name of the object member whose value comes next.
    JsonWriter &key(const QString &name);

    JsonWriter &value(const QString &text);
    JsonWriter &value(qint64 number);
    JsonWriter &value(int number) { return value(static_cast<qint64>(number)); }
    JsonWriter &value(Money amount);
    // A double carries noise, and a string literal would reach value(bool): neither compiles.
    // Truth values go through boolean().
    JsonWriter &value(double) = delete;
    JsonWriter &value(bool) = delete;
    JsonWriter &boolean(bool yes);
    JsonWriter &null();

private:
    void beforeValue();
    void open(QChar bracket);
    void close(QChar bracket);
    void newLine();

    QTextStream &m_out;
    QList<bool> m_empty;        // per open object or array: nothing written in it yet
    bool m_afterKey = false;
};

} // namespace ketora::cli
