/*
 * Turns a built report into files. writePdf paints each laid-out page of a ReportDocument through
 * paintPage onto a PDF writer. csvText takes the layout's CSV columns, or the cells of its first
 * detail row, as text templates, binds them to the report's content and prints one line per shown
 * row, with every field passed through csvField. Both writers go through a QSaveFile and commit,
 * so a file already at the path is replaced only once the new contents are complete.
 */
#include "reports/ReportWriters.h"

#include "reports/FieldBinding.h"
#include "reports/PagePainter.h"
#include "reports/ReportError.h"
#include "reports/TextTemplate.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ketora {

namespace {

// QSaveFile writes to a temporary file and renames it over the path only on commit. A failed
// commit leaves any earlier file as it was and becomes a ReportError naming the path.
void commit(QSaveFile &file, const QString &path)
{
    if (!file.commit())
        throw ReportError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
}

} // namespace

void writePdf(const ReportDocument &document, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    {
        // The writer and its painter live in this inner block, so they are finished with the file
        // before it is committed below.
        QPdfWriter writer(&file);
        writer.setTitle(document.title.isEmpty() ? document.caption : document.title);
        writer.setCreator(QStringLiteral("KETORA Zevuve"));
        // The paper is always Letter with no margins. The orientation follows the document's page
        // size: landscape when it is wider than tall.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                         document.pageSize.width() > document.pageSize.height() ? QPageLayout::Landscape
                                                                                                : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("%1 cannot be written as a PDF file.").arg(path));
        // This is the writer's whole area in its own device units, and paintPage fits each page
        // into it.
        const QRectF target(0, 0, writer.width(), writer.height());
        for (int page = 0; page < document.pages.size(); ++page) {
            // A new page is started only between pages, never before the first.
            if (page > 0)
                writer.newPage();
            paintPage(painter, document, page, target);
        }
        painter.end();
    }
    commit(file, path);
}

QString csvField(const QString &text, bool isNumber)
{
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Numbers are left alone, so negative figures stay numeric. A text such as "=SUM(A1)" becomes
    // "'=SUM(A1)". The apostrophe goes on before quoting, so it ends up inside any quote marks.
    if (!isNumber && !field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    // Example: the text a,"b" becomes "a,""b""".
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r')))
        field = QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

QByteArray csvText(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts)
{
    // With no [csv] columns, the cells of the first Row element of the detail band are used, each
    // titled by the matching column of its grid. A cell beyond the grid's columns gets an empty
    // title.
    QList<LayoutCsvColumn> columns = layout.csv;
    if (columns.isEmpty()) {
        for (const LayoutElement &element : layout.detail.elements) {
            if (element.kind != LayoutElement::Kind::Row)
                continue;
            const LayoutGrid *grid = layout.grid(element.grid);
            for (qsizetype i = 0; i < element.cells.size(); ++i)
                columns.append({grid->columns.value(i).title, element.cells[i]});
            break;
        }
    }
    if (columns.isEmpty())
        throw ReportError(QStringLiteral("The report %1 has no rows that can be saved as CSV.").arg(layout.fileName));
    QList<TextTemplate> cells;
    QStringList titles;
    // Parse and bind errors are thrown again, prefixed with the layout's file name and "CSV
    // columns".
    try {
        for (const LayoutCsvColumn &column : columns) {
            TextTemplate cell = TextTemplate::parse(column.cell);
            cell.bind(content);
            cells.append(cell);
            titles.append(csvField(column.title, false));
        }
    } catch (const ReportError &error) {
        throw ReportError(QStringLiteral("%1, CSV columns: %2").arg(layout.fileName, error.message()));
    }
    // The detail band's condition is checked for each row, and a row it rejects gets no line.
    const BoundFormula show(layout.detail.when, content);
    RenderContext context;
    context.content = &content;
    // The request's title and caption win over the layout's own when they are not empty.
    context.title = texts.title.isEmpty() ? layout.title : texts.title;
    context.caption = texts.caption.isEmpty() ? layout.caption : texts.caption;
    context.today = texts.today;
    // The title line is written even when no row is shown.
    QString text = titles.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (qsizetype row = 0; row < content.rows.size(); ++row) {
        context.row = row;
        // Each line's range covers just its own row, so an aggregate such as {sum:Amount} in a CSV
        // cell gives that row's value.
        context.from = row;
        context.to = row + 1;
        if (!show.holds(context, row))
            continue;
        QStringList fields;
        for (const TextTemplate &cell : cells) {
            const CsvValue value = cell.csv(context);
            fields.append(csvField(value.text, value.isNumber));
        }
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void writeCsv(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts, const QString &path)
{
    // The text is built before the file is opened. A layout that cannot be saved as CSV therefore
    // throws without touching the path.
    const QByteArray text = csvText(layout, content, texts);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    file.write(text);
    commit(file, path);
}

} // namespace ketora
