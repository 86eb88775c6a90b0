#pragma once

#include "reports/Formula.h"
#include "reports/ReportContent.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace ketora {

// What a page is being drawn for: the row a band shows, the rows its sums cover, and the
// values of the page itself.
struct RenderContext {
    const ReportContent *content = nullptr;
    qsizetype row = -1;    // the row a band's fields are read from; -1 for none
    qsizetype from = 0;    // the rows the sums, counts, firsts and lasts cover: [from, to)
    qsizetype to = 0;
    int page = 0;
    int pages = 0;
    QString title;
    QString caption;
    QDate today;
    bool continued = false; // a group header shown again after a page break
};

// A name of a template or a formula tied to where its value comes from: a field of the rows
// ("ChildFirstName", also written "Children Information.ChildFirstName"), a field of a
// lookup ("center.CenterName"), or a value of the page ("page", "pages", "title", "caption",
// "today", "continued"; templates only).
struct BoundField {
    enum class Source { Row, Lookup, Page, Pages, Title, Caption, Today, Continued };
    Source source = Source::Row;
    int index = -1;    // the row field, or the lookup
    QString field;     // the lookup's field

    // The value for one row; page values ignore the row.
    QVariant value(const RenderContext &context, qsizetype row) const;
};

// Throws ReportError when the content has no such name.
BoundField bindField(const QString &name, const ReportContent &content, bool pageValues);

// A condition formula of a layout ("when", "show-when", computed fields), its fields tied to
// the rows it is evaluated on.
class BoundFormula {
public:
    BoundFormula() = default;
    BoundFormula(const QString &text, const ReportContent &content);
    BoundFormula(const BoundFormula &) = delete;
    BoundFormula &operator=(const BoundFormula &) = delete;
    BoundFormula(BoundFormula &&) = default;
    BoundFormula &operator=(BoundFormula &&) = default;

    bool isEmpty() const { return !m_root; }
    // An empty formula holds for every row.
    bool holds(const RenderContext &context, qsizetype row) const;
    QVariant evaluate(const RenderContext &context, qsizetype row) const;

private:
    std::unique_ptr<FormulaNode> m_root; // on the heap, so the bound nodes keep their address
    QHash<const FormulaNode *, BoundField> m_fields;
};

} // namespace ketora
