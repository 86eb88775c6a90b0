/*
 * Ties names used in report templates and formulas to BoundField entries, then reads their values
 * row by row while a page is drawn. bindField tries the page values first when they are allowed,
 * refuses secret fields, then matches "prefix.field" against the lookups, and last matches against
 * the row fields. BoundFormula parses a formula once and binds each field node to a BoundField
 * keyed by the node's address. Its evaluate and holds pass those bindings to the formula evaluator
 * for each row.
 */
#include "reports/FieldBinding.h"

#include "reports/FormulaEval.h"
#include "reports/ReportError.h"
#include "store/SecretFields.h"

namespace ketora {

QVariant BoundField::value(const RenderContext &context, qsizetype row) const
{
    switch (source) {
    case Source::Row:
        // A row outside the rows, including -1 for no row, gives a null QVariant instead of a read
        // past the end.
        return row >= 0 && row < context.content->rows.size() ? context.content->rows.value(row, index) : QVariant();
    // index is the position of a lookup that bindField matched in content.lookups.
    case Source::Lookup: return context.content->lookups[index].value(field);
    case Source::Page: return context.page;
    case Source::Pages: return context.pages;
    case Source::Title: return context.title;
    case Source::Caption: return context.caption;
    case Source::Today: return context.today;
    case Source::Continued: return context.continued ? QStringLiteral("(continued)") : QString();
    }
    return QVariant();
}

BoundField bindField(const QString &name, const ReportContent &content, bool pageValues)
{
    // Page names are tried before the row fields. A row field called "title" therefore cannot be
    // reached from a template, but it can be reached from a formula, which passes false.
    if (pageValues) {
        static const std::pair<const char *, BoundField::Source> pageNames[] = {
            {"page", BoundField::Source::Page},       {"pages", BoundField::Source::Pages},
            {"title", BoundField::Source::Title},     {"caption", BoundField::Source::Caption},
            {"today", BoundField::Source::Today},     {"continued", BoundField::Source::Continued},
        };
        for (const auto &[pageName, source] : pageNames) {
            if (name.compare(QLatin1String(pageName), Qt::CaseInsensitive) == 0)
                return BoundField{source, -1, QString()};
        }
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The check covers both the whole name and, for "x.y", the part after the dot, so a secret
    // field cannot get through behind a table prefix.
    if (isSecretFieldName(name) || (dot > 0 && isSecretFieldName(name.mid(dot + 1))))
        throw ReportError(QStringLiteral("%1 is a secret field, which no report may show or compute with.").arg(name.trimmed()));
    // dot > 0 rather than >= 0: a leading dot leaves no prefix, so the whole name goes to the row
    // search.
    if (dot > 0) {
        const QString prefix = name.left(dot).trimmed();
        const QString field = name.mid(dot + 1).trimmed();
        for (int i = 0; i < content.lookups.size(); ++i) {
            if (content.lookups[i].name.compare(prefix, Qt::CaseInsensitive) != 0)
                continue;
            // A matching lookup name with an unknown field is an error; it does not fall back to
            // the rows.
            if (!content.lookups[i].hasField(field))
                throw ReportError(QStringLiteral("%1 has no field %2.").arg(prefix, field));
            return BoundField{BoundField::Source::Lookup, i, field};
        }
    }
    int index = content.rows.indexOf(name.trimmed());
    // A prefix that names no lookup is dropped: "Children Information.ChildFirstName" falls back
    // to the row field ChildFirstName.
    if (index < 0 && dot > 0)
        index = content.rows.indexOf(name.mid(dot + 1).trimmed());
    if (index < 0)
        throw ReportError(QStringLiteral("the report's data has no field %1.").arg(name));
    return BoundField{BoundField::Source::Row, index, QString()};
}

BoundFormula::BoundFormula(const QString &text, const ReportContent &content)
{
    // Blank text leaves m_root null, which makes isEmpty true and holds true for every row.
    if (text.trimmed().isEmpty())
        return;
    m_root = std::make_unique<FormulaNode>(parseFormula(text));
    // Walks the whole tree depth-first and binds both plain fields and @ formula fields; a formula
    // field is bound by its bare name.
    const std::function<void(const FormulaNode &)> bind = [&](const FormulaNode &node) {
        if (node.kind == FormulaNode::Kind::Field || node.kind == FormulaNode::Kind::FormulaField) {
            const QString name = node.table.isEmpty() ? node.field : node.table + QLatin1Char('.') + node.field;
            try {
                m_fields.insert(&node, bindField(name, content, false));
            } catch (const ReportError &error) {
                // Rethrown as a FormulaError so the message carries the position of the failing
                // field in the formula text.
                throw FormulaError(node.position, error.message());
            }
        }
        for (const FormulaNode &child : node.children)
            bind(child);
    };
    bind(*m_root);
}

QVariant BoundFormula::evaluate(const RenderContext &context, qsizetype row) const
{
    if (!m_root)
        return QVariant();
    return evaluateFormula(*m_root, [&](const FormulaNode &node) {
        // The evaluator asks for a node's value, and the node's address finds the binding made in
        // the constructor.
        return m_fields.value(&node).value(context, row);
    });
}

bool BoundFormula::holds(const RenderContext &context, qsizetype row) const
{
    if (!m_root)
        return true;
    return formulaHolds(*m_root, [&](const FormulaNode &node) {
        return m_fields.value(&node).value(context, row);
    });
}

} // namespace ketora
