#pragma once

#include "reports/FieldBinding.h"
#include "reports/ValueFormat.h"

#include <QList>
#include <QString>

namespace ketora {

// A text of a layout with fields in braces: "Balance due {NewBalance:money}". A field is
//   {Name} or {Name:format}                 a field of the row, a lookup ({center.Phone:phone})
//                                           or a page value ({page}, {pages}, {title}, ...)
//   {sum:Name}, {count}, {count:Name}, {first:Name}, {last:Name}, {min:Name}, {max:Name}
//                                           over the rows the band covers, with a format after
//                                           a second colon ({sum:CoPay:money})
// A part in square brackets is left out when every field inside it is empty
// ("{City}[, {State}]"). A backslash makes the next character plain (\{, \[, \\).
class TextTemplate {
public:
    // Throws ReportError for an unclosed brace or bracket, an unknown aggregate or format.
    static TextTemplate parse(const QString &text);

    // Ties the names to the content; throws ReportError for a name it does not have.
    void bind(const ReportContent &content);

    // The text for a row. `anyField` tells whether some field of it was not empty.
    QString render(const RenderContext &context, bool *anyField = nullptr) const;

    // The template as one CSV cell: a lone figure field gives a number, anything else text.
    CsvValue csv(const RenderContext &context) const;

    bool hasFields() const;

private:
    enum class Aggregate { None, Sum, Count, First, Last, Min, Max };
    struct Part {
        enum class Kind { Literal, Field, Open, Close };
        Kind kind = Kind::Literal;
        QString text;          // Literal: the text; Field: the name
        Aggregate aggregate = Aggregate::None;
        ValueFormat format = ValueFormat::Text;
        BoundField bound;
    };

    static Part field(const QString &body);
    QVariant fieldValue(const Part &part, const RenderContext &context) const;

    QList<Part> m_parts;
};

} // namespace ketora
