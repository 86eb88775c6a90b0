#include "shell/framework/GridPrinting.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace ketora {

QString gridHtml(const PrintedGrid &grid)
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
                                  "<thead><tr>")
                       .arg(grid.header.toHtmlEscaped());
    for (const QString &column : grid.columns)
        html += QStringLiteral("<th>%1</th>").arg(column.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const QStringList &row : grid.rows) {
        html += QStringLiteral("<tr>");
        for (const QString &cell : row)
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>%1</p>").arg(grid.printedAt.toHtmlEscaped());
    return html;
}

void printGrid(QWidget *parent, const PrintedGrid &grid)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(grid.header);
    const QString html = gridHtml(grid);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&html](QPrinter *target) {
        QTextDocument document;
        document.setHtml(html);
        document.print(target);
    });
    preview.exec();
}

} // namespace ketora
