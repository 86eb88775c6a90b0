#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace ketora {

// A table as the grid windows print it: a header line, the column headings (repeated on
// every page), the rows, and "Printed <date> <time>" at the end.
struct PrintedGrid {
    QString header;
    QStringList columns;
    QList<QStringList> rows;
    QString printedAt;   // "Printed 03/20/2024 10:15"
};

QString gridHtml(const PrintedGrid &grid);

// Shows the print preview of the grid, from which the user prints it; half-inch margins at
// the sides, quarter-inch ones at top and bottom.
void printGrid(QWidget *parent, const PrintedGrid &grid);

} // namespace ketora
