#include "shell/framework/GridPrinting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace ketora;

namespace {

// The times window's grid of a month: the date, then eight In/Out pairs.
PrintedGrid timesGrid()
{
    PrintedGrid grid;
    grid.header = QStringLiteral("AVERY, CAL (March 2024)");
    grid.columns = {QStringLiteral("Date")};
    for (int pair = 1; pair <= 8; ++pair)
        grid.columns << QStringLiteral("In %1").arg(pair) << QStringLiteral("Out %1").arg(pair);
    for (int day = 1; day <= 20; ++day) {
        QStringList row{QStringLiteral("03/%1/2024").arg(day, 2, 10, QLatin1Char('0')),
                        QStringLiteral("07:45"), QStringLiteral("17:30")};
        while (row.size() < grid.columns.size())
            row.append(QString());
        grid.rows.append(row);
    }
    grid.printedAt = QStringLiteral("Printed 03/20/2024 10:15");
    return grid;
}

// The staff-ratio review: a few short columns.
PrintedGrid staffRatioGrid()
{
    PrintedGrid grid;
    grid.header = QStringLiteral("Little Acorns Staff Ratios on 03/20/2024 at 10:15");
    grid.columns = {QStringLiteral("Classroom"), QStringLiteral("Teachers"), QStringLiteral("Children"),
                    QStringLiteral("Ratio"), QStringLiteral("Current")};
    grid.rows = {{QStringLiteral("Toddlers"), QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("4.5")},
                 {QStringLiteral("Infants"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
                 {QStringLiteral("TOTAL"), QStringLiteral("3"), QStringLiteral("12"), QString(), QString()}};
    grid.printedAt = QStringLiteral("Printed 03/20/2024 10:15");
    return grid;
}

void setUpPage(QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
}

} // namespace

Q_DECLARE_METATYPE(PrintedGrid)

// Printed grids span the page's width, every column as wide as its text needs, whatever the
// printer's resolution.
class GridPrintingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gridFitsThePageWidthWithoutWrapping_data();
    void gridFitsThePageWidthWithoutWrapping();
};

void GridPrintingTest::gridFitsThePageWidthWithoutWrapping_data()
{
    QTest::addColumn<PrintedGrid>("grid");
    QTest::addColumn<int>("resolution");
    QTest::newRow("times grid, printer") << timesGrid() << 1200;
    QTest::newRow("times grid, screen") << timesGrid() << 96;
    QTest::newRow("staff ratios, printer") << staffRatioGrid() << 1200;
}

void GridPrintingTest::gridFitsThePageWidthWithoutWrapping()
{
    QFETCH(PrintedGrid, grid);
    QFETCH(int, resolution);
    QTemporaryDir directory;
    const QByteArray shots = qgetenv("KETORA_SHOT_DIR"); // where a person looks at the pages
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
    QPdfWriter writer(shots.isEmpty() ? directory.filePath(QStringLiteral("grid.pdf"))
                                      : QStringLiteral("%1/grid-%2.pdf").arg(QString::fromLocal8Bit(shots), tag));
    writer.setResolution(resolution);
    setUpPage(writer);
    const QRectF page = writer.pageLayout().paintRectPixels(resolution);

    const GridLayout layout = layOutGrid(grid, &writer, page.width());
    qreal total = 0;
    for (qreal width : layout.columnWidths)
        total += width;
    QVERIFY2(qAbs(total - page.width()) < 1, qPrintable(QStringLiteral("%1 of %2").arg(total).arg(page.width())));
    QVERIFY(layout.font.pointSizeF() >= 7);
    QFont bold = layout.font;
    bold.setBold(true);
    const QFontMetricsF cells(layout.font, &writer);
    const QFontMetricsF headings(bold, &writer);
    for (qsizetype column = 0; column < grid.columns.size(); ++column) {
        const qreal room = layout.columnWidths[column] - 2 * layout.padding;
        QVERIFY2(headings.horizontalAdvance(grid.columns[column]) <= room, qPrintable(grid.columns[column]));
        for (const QStringList &row : grid.rows)
            QVERIFY2(cells.horizontalAdvance(row[column]) <= room, qPrintable(row[column]));
    }

    // Painted, the grid reaches across the page rather than sitting in a corner of it.
    QImage image(page.size().toSize() * 96 / resolution, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintGrid(painter, image.size(), grid, [] {});
    }
    int rightmost = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() - 1; x > rightmost; --x) {
            if (qGray(image.pixel(x, y)) < 128) {
                rightmost = x;
                break;
            }
        }
    }
    QVERIFY2(rightmost > image.width() * 0.95, qPrintable(QString::number(rightmost)));
    if (!shots.isEmpty())
        image.save(QStringLiteral("%1/grid-%2.png").arg(QString::fromLocal8Bit(shots), tag));

    paintGrid(writer, grid);
}

QTEST_MAIN(GridPrintingTest)
#include "tst_gridprinting.moc"
