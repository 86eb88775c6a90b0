/*
 * Parses a layout text into a flat list of parts: literal text, fields, and open and close marks
 * for square brackets. It then binds the field parts to report content and renders them for a row
 * or a range of rows. parse must come before bind, and bind before render or csv, because
 * fieldValue reads each field through its binding. render walks the parts with a stack of bracket
 * frames, and fieldValue computes plain or aggregate values over the context's rows. csv hands a
 * lone field straight to csvValue so that it can stay a number.
 */
#include "reports/TextTemplate.h"

#include "reports/ReportError.h"
#include "base/Money.h"
#include "store/StoredValue.h"

namespace ketora {

namespace {

bool isNumeric(const QVariant &stored)
{
    if (stored.metaType() == QMetaType::fromType<Money>())
        return true;
    const int type = stored.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
}

// Two numeric values compare as Money amounts. If either side is not numeric, both are compared as
// text.
bool lessThan(const QVariant &a, const QVariant &b)
{
    if (isNumeric(a) && isNumeric(b))
        return stored::toMoney(a) < stored::toMoney(b);
    return stored::toText(a) < stored::toText(b);
}

} // namespace

TextTemplate::Part TextTemplate::field(const QString &body)
{
    static const std::pair<const char *, Aggregate> aggregates[] = {
        {"sum", Aggregate::Sum},     {"count", Aggregate::Count}, {"first", Aggregate::First},
        {"last", Aggregate::Last},   {"min", Aggregate::Min},     {"max", Aggregate::Max},
    };
    // Each colon-separated piece is trimmed, so "{ sum : CoPay : money }" reads like
    // "{sum:CoPay:money}".
    QStringList pieces = body.split(QLatin1Char(':'));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    Part part;
    part.kind = Part::Kind::Field;
    // "{count}" alone counts rows; any other aggregate is followed by the field it reads.
    const bool mayBeAggregate = pieces.size() > 1 || pieces[0].compare(QLatin1String("count"), Qt::CaseInsensitive) == 0;
    // A lone "{sum}" or "{min}" is therefore a field of that name, not an aggregate. For
    // "{sum:CoPay:money}", the "sum" is removed here, leaving ["CoPay", "money"].
    for (const auto &[name, aggregate] : aggregates) {
        if (mayBeAggregate && pieces[0].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            part.aggregate = aggregate;
            pieces.removeFirst();
            break;
        }
    }
    // After the aggregate is removed, at most a name and a format remain, so "{Amount:money:x}" is
    // rejected.
    if (pieces.size() > 2)
        throw ReportError(QStringLiteral("{%1} has more parts than a field and a format.").arg(body));
    part.text = pieces.value(0);
    // Only a count may have no name. "{sum:}" becomes a Sum with an empty name and is rejected
    // here.
    if (part.text.isEmpty() && part.aggregate != Aggregate::Count)
        throw ReportError(QStringLiteral("{%1} names no field.").arg(body));
    if (pieces.size() == 2) {
        const std::optional<ValueFormat> format = valueFormatNamed(pieces[1]);
        if (!format)
            throw ReportError(QStringLiteral("{%1}: there is no format \"%2\".").arg(body, pieces[1]));
        part.format = *format;
    } else if (part.aggregate == Aggregate::Count) {
        part.format = ValueFormat::Integer;
    }
    return part;
}

TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate result;
    QString literal;
    int openBrackets = 0;
    // Pending literal text is stored as one part before any field or bracket part, which keeps the
    // parts in the text's order.
    const auto flush = [&]() {
        if (!literal.isEmpty())
            result.m_parts.append(Part{Part::Kind::Literal, literal, Aggregate::None, ValueFormat::Text, {}});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash as the last character has nothing to escape and is kept as plain text.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            literal += text[++i];
        } else if (c == QLatin1Char('{')) {
            // A field runs to the next closing brace, so braces do not nest. A "}" outside a field
            // is plain text.
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                throw ReportError(QStringLiteral("\"%1\" has a \"{\" without its \"}\".").arg(text));
            flush();
            result.m_parts.append(field(text.mid(i + 1, close - i - 1)));
            i = close;
        } else if (c == QLatin1Char('[')) {
            flush();
            ++openBrackets;
            result.m_parts.append(Part{Part::Kind::Open, QString(), Aggregate::None, ValueFormat::Text, {}});
        } else if (c == QLatin1Char(']')) {
            // Counting open brackets lets parse reject unbalanced brackets. render relies on this
            // when it pops one frame for each Close part.
            if (openBrackets == 0)
                throw ReportError(QStringLiteral("\"%1\" has a \"]\" without its \"[\".").arg(text));
            flush();
            --openBrackets;
            result.m_parts.append(Part{Part::Kind::Close, QString(), Aggregate::None, ValueFormat::Text, {}});
        } else {
            literal += c;
        }
    }
    if (openBrackets > 0)
        throw ReportError(QStringLiteral("\"%1\" has a \"[\" without its \"]\".").arg(text));
    flush();
    return result;
}

void TextTemplate::bind(const ReportContent &content)
{
    for (Part &part : m_parts) {
        // The bare "{count}" needs no binding because it only counts the rows of the range. Every
        // other field is tied to its name, with the last argument true only for a field without an
        // aggregate.
        if (part.kind == Part::Kind::Field && !(part.aggregate == Aggregate::Count && part.text.isEmpty()))
            part.bound = bindField(part.text, content, part.aggregate == Aggregate::None);
    }
}

bool TextTemplate::hasFields() const
{
    return std::any_of(m_parts.cbegin(), m_parts.cend(), [](const Part &p) { return p.kind == Part::Kind::Field; });
}

QVariant TextTemplate::fieldValue(const Part &part, const RenderContext &context) const
{
    // Aggregates cover rows from `from` up to but not including `to`. A plain field reads only
    // context.row.
    const qsizetype from = context.from;
    const qsizetype to = context.to;
    switch (part.aggregate) {
    case Aggregate::None:
        return part.bound.value(context, context.row);
    case Aggregate::Sum: {
        Money total;
        for (qsizetype row = from; row < to; ++row) {
            const QVariant value = part.bound.value(context, row);
            // Empty values are skipped, so the sum of no rows, or of only empty values, is a zero
            // amount rather than an empty value.
            if (!stored::isNull(value))
                total += stored::toMoney(value);
        }
        return QVariant::fromValue(total);
    }
    case Aggregate::Count: {
        // For a range from 4 to 7, the bare count is 3 whatever the fields hold. A named count
        // adds only the rows whose value is not empty.
        if (part.text.isEmpty())
            return qint64(to - from);
        qint64 count = 0;
        for (qsizetype row = from; row < to; ++row)
            count += stored::isNull(part.bound.value(context, row)) ? 0 : 1;
        return count;
    }
    case Aggregate::First:
        // An empty range gives an empty value, which every format shows as nothing.
        return from < to ? part.bound.value(context, from) : QVariant();
    case Aggregate::Last:
        return from < to ? part.bound.value(context, to - 1) : QVariant();
    case Aggregate::Min:
    case Aggregate::Max: {
        QVariant best;
        for (qsizetype row = from; row < to; ++row) {
            const QVariant value = part.bound.value(context, row);
            if (stored::isNull(value))
                continue;
            // The first non-empty value seeds `best`. If no row has one, the result stays empty.
            if (stored::isNull(best) || (part.aggregate == Aggregate::Min ? lessThan(value, best) : lessThan(best, value)))
                best = value;
        }
        return best;
    }
    }
    return QVariant();
}

QString TextTemplate::render(const RenderContext &context, bool *anyField) const
{
    // One frame per open bracket: its text so far and whether a field in it had a value.
    struct Frame {
        QString text;
        bool filled = false;
    };
    // The first frame holds the text outside any bracket. It is never popped, because parse keeps
    // brackets balanced.
    QList<Frame> frames(1);
    for (const Part &part : m_parts) {
        switch (part.kind) {
        case Part::Kind::Literal:
            frames.last().text += part.text;
            break;
        case Part::Kind::Field: {
            const QString shown = formatValue(fieldValue(part, context), part.format);
            frames.last().text += shown;
            // A field fills its frame only when its formatted text is not empty. A zero sum shown
            // as "$0.00" therefore still fills its bracket.
            if (!shown.isEmpty())
                frames.last().filled = true;
            break;
        }
        case Part::Kind::Open:
            frames.append(Frame());
            break;
        case Part::Kind::Close: {
            const Frame inner = frames.takeLast();
            // An inner part with no filled field is dropped together with all its literal text: in
            // "{City}[, {State}]", an empty State removes the ", " too. A filled part also marks
            // its outer frame as filled.
            if (inner.filled) {
                frames.last().text += inner.text;
                frames.last().filled = true;
            }
            break;
        }
        }
    }
    if (anyField)
        *anyField = frames.first().filled;
    return frames.first().text;
}

CsvValue TextTemplate::csv(const RenderContext &context) const
{
    // Only a template that is exactly one field can stay a number. "{Amount:money} due", or a lone
    // field inside brackets, goes out as its rendered text.
    if (m_parts.size() == 1 && m_parts.first().kind == Part::Kind::Field) {
        const Part &part = m_parts.first();
        return csvValue(fieldValue(part, context), part.format);
    }
    return CsvValue{render(context), false};
}

} // namespace ketora
