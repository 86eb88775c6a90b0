#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ketora {

// A report layout as read from its file (docs/report-layouts.md describes the format). Plain
// values: the reader builds one, the data reader and the page builder only read it.

// A database file the data is read from, under the alias its tables are named by.
struct LayoutFile {
    QString fileName;
    QString alias;
    bool scratch = false; // a scratch database of this desk (Temp.MDB), not a data-folder file
};

// A table of the data and the name the formulas and the SQL of the layout call it by.
struct LayoutTable {
    QString schema; // the alias of its file
    QString table;
    QString alias;
    QString join;   // empty for the first table; "JOIN" or "LEFT JOIN" for the others
    QString on;     // the join condition, SQL written in the layout
};

// Turns one row into several: for each suffix, the fields named by the templates ("Day#",
// "Minutes#") with the suffix in place of "#" become the fields of one row under their
// plain names ("Day", "Minutes"). Rows whose first field is empty are left out.
struct LayoutUnfold {
    QStringList suffixes;                        // "1" .. "7", or "", "1" .. "9"
    QString counter;                             // a field holding the suffix's place, from 1
    QList<QPair<QString, QString>> fields;       // template, name
};

struct LayoutLookup {
    QString name;   // its fields are written {name.Field}
    QString schema;
    QString table;
};

struct LayoutData {
    QList<LayoutFile> files;
    QList<LayoutTable> tables;
    QString select = QStringLiteral("*");
    QString selection; // the layout's own selection formula
    QString order;
    std::optional<LayoutUnfold> unfold;
    QList<QPair<QString, QString>> computed; // name, formula: fields computed for each row
    QString keep;      // a formula: rows for which it does not hold are left out (after unfolding)
    QList<LayoutLookup> lookups;
};

struct LayoutStyle {
    QString name;
    QStringList fonts;
    qreal size = 9.5;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QColor background;          // invalid: none
    QColor rule = Qt::black;    // lines and borders
    Qt::Alignment align = Qt::AlignLeft;
    enum class Border { None, Box, Above, Below } border = Border::None;
    qreal padding = 1;          // points above and below the text
};

struct LayoutColumn {
    qreal width = 1;            // share of the grid's width
    Qt::Alignment align = Qt::AlignLeft;
    QString title;
};

struct LayoutGrid {
    QString name;
    qreal indent = 0;           // points from the left margin
    qreal width = 0;            // points; 0 for the rest of the line
    QList<LayoutColumn> columns;
};

struct LayoutElement {
    enum class Kind { Text, Row, Headings, Rule, Space, Image };
    Kind kind = Kind::Text;
    QString style;              // empty: "body"
    std::optional<Qt::Alignment> align;
    QString grid;               // Row and Headings
    QStringList cells;          // Text: one template; Row: one per column
    QStringList suffixes;       // a Row repeated once per suffix ("#" in its cells)
    bool skipEmpty = false;     // left out when every field it shows is empty
    qreal size = 0;             // Space and Image: height; Rule: thickness (points)
    bool mayBreak = false;      // Space: a band that does not fit may go on on the next page here
    bool dashed = false;        // Rule
    QString file;               // Image: a file of the data folder
    QString when;               // a condition formula; empty: always
    int line = 0;               // where it stands in its file, for messages
};

struct LayoutBand {
    QList<LayoutElement> elements;
    QString when;               // the whole band is left out unless this holds
    bool isEmpty() const { return elements.isEmpty(); }
};

struct LayoutGroup {
    QString name;
    QStringList keys;           // fields whose change starts a new group
    bool newPage = false;       // each group starts on a page of its own
    bool repeatHeader = false;  // after a page break, the header (or `continued`) again
    LayoutBand header;
    LayoutBand footer;
    LayoutBand continued;       // shown instead of the header after a page break, when given
};

struct LayoutCsvColumn {
    QString title;
    QString cell;
};

struct ReportLayout {
    QString fileName;
    QString caption;
    QString title;
    bool landscape = false;
    qreal margins[4] = {36, 36, 36, 36}; // top, right, bottom, left in points
    QString pageNumbersGroup;            // page numbers restart with each of its groups

    LayoutData data;
    QList<LayoutStyle> styles;
    QList<LayoutGrid> grids;
    QList<LayoutGroup> groups;
    LayoutBand reportHeader;
    LayoutBand pageHeader;
    LayoutBand detail;
    LayoutBand reportFooter;
    LayoutBand pageFooter;
    QList<LayoutCsvColumn> csv;

    const LayoutStyle *style(const QString &name) const;
    const LayoutGrid *grid(const QString &name) const;
};

} // namespace ketora
