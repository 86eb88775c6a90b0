/*
 * Writes a JSON document piece by piece to the output stream, indenting four spaces per open
 * level. m_empty holds one flag per open object or array, true until its first member is written.
 * m_afterKey marks that a key was just written, so the next value follows it on the same line.
 * Callers must pair each begin with its end and write a key before each value inside an object.
 */
#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ketora::cli {

namespace {

// The text as a JSON string, quotes and escapes included.
QString quoted(const QString &text)
{
    // Escaping is left to QJsonDocument: the text goes into a one-element array, compact output
    // gives ["..."], and mid() strips the two brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

void JsonWriter::newLine()
{
    // The indent is the number of open levels times four.
    m_out << "\n" << QString(4 * m_empty.size(), QLatin1Char(' '));
}

void JsonWriter::beforeValue()
{
    // A value right after its key gets no comma and no new line.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // The top-level value has nothing before it.
    if (m_empty.isEmpty())
        return;
    // A comma goes before every member but the first of its container.
    if (!m_empty.last())
        m_out << ",";
    m_empty.last() = false;
    newLine();
}

void JsonWriter::open(QChar bracket)
{
    beforeValue();
    m_out << bracket;
    m_empty.append(true);
}

void JsonWriter::close(QChar bracket)
{
    // An empty container closes on the same line as "{}" or "[]"; otherwise the bracket goes on
    // its own line at the parent's indent, since takeLast has already reduced the depth.
    const bool empty = m_empty.takeLast();
    if (!empty)
        newLine();
    m_out << bracket;
    // Closing the outermost level ends the line, so the next output starts fresh.
    if (m_empty.isEmpty())
        m_out << "\n";   // the document is complete
}

JsonWriter &JsonWriter::beginObject()
{
    open(QLatin1Char('{'));
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    close(QLatin1Char('}'));
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    open(QLatin1Char('['));
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    close(QLatin1Char(']'));
    return *this;
}

JsonWriter &JsonWriter::key(const QString &name)
{
    beforeValue();
    m_out << quoted(name) << ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const QString &text)
{
    beforeValue();
    m_out << quoted(text);
    return *this;
}

JsonWriter &JsonWriter::value(qint64 number)
{
    beforeValue();
    m_out << number;
    return *this;
}

JsonWriter &JsonWriter::boolean(bool yes)
{
    beforeValue();
    m_out << (yes ? "true" : "false");
    return *this;
}

JsonWriter &JsonWriter::null()
{
    beforeValue();
    m_out << "null";
    return *this;
}

JsonWriter &JsonWriter::value(Money amount)
{
    beforeValue();
    // Money is written unquoted as its plain text.
    m_out << amount.toPlainText();
    return *this;
}

} // namespace ketora::cli
