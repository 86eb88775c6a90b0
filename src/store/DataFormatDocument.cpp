/*
 * Writes the generated part of the data-format document. Each file layout gets a heading, then
 * each table gets a Markdown table of its fields by position with type and properties, followed by
 * its indexes, and the file ends with its saved queries. updateDataFormatDocument keeps the
 * hand-written text up to and including the marker and replaces everything after it with this
 * output.
 */
#include "store/DataFormatDocument.h"

#include "store/FileLayout.h"

#include <QFile>
#include <QTextStream>

namespace ketora {

static QString fileTitle(const FileLayout &layout)
{
    // Period files are named by a prefix plus year or month digits, so the heading shows the
    // pattern instead of a single name.
    switch (layout.kind) {
    case FileKind::Subject:
        return layout.name;
    case FileKind::YearLedger:
    case FileKind::YearSubsidyLedger:
        return layout.name + QLatin1String("*yy*.MDB (one per year)");
    case FileKind::MonthChildTimes:
    case FileKind::MonthEmployeeTimes:
        return layout.name + QLatin1String("*mmyy*.MDB (one per month)");
    case FileKind::Scratch:
        return layout.name + QLatin1String(" (scratch, one per workstation and process)");
    case FileKind::Optional:
        return layout.name + QLatin1String(" (made by the program that uses it)");
    }
    // Reached only for a kind value outside the cases listed above.
    return layout.name;
}

static QString typeText(const FieldDef &field)
{
    // A Counter field is shown as Counter whatever its stored type.
    if (field.counter)
        return QStringLiteral("Counter");
    if (field.type == FieldType::Text)
        return QStringLiteral("Text(%1)").arg(field.size);
    return fieldTypeName(field.type);
}

static QString propertiesText(const FieldDef &field)
{
    QStringList properties;
    // Counter fields never show "required", even when the flag is set.
    if (field.required && !field.counter)
        properties.append(QStringLiteral("required"));
    if (field.defaultValue.isValid())
        properties.append(QStringLiteral("default %1").arg(field.defaultValue.toString()));
    if (field.secret == Secret::Pin)
        properties.append(QStringLiteral("secret: a PIN"));
    if (field.secret == Secret::SocialSecurityNumber)
        properties.append(QStringLiteral("secret: a Social Security number"));
    if (field.spare)
        properties.append(QStringLiteral("spare: keeps later positions in place"));
    return properties.join(QLatin1String(", "));
}

QString dataFormatMarker()
{
    return QStringLiteral("<!-- Everything below is generated from the table layouts by "
                          "`ketora-cli data-format --update docs/data-format.md`. -->");
}

QString dataFormatTables()
{
    QString text;
    QTextStream out(&text);
    for (const FileLayout &file : fileLayouts()) {
        out << "\n## " << fileTitle(file) << "\n";
        for (const TablePlacement &placement : file.tables) {
            const TableLayout &table = placement.layout;
            out << "\n### `" << table.name() << "`";
            if (!placement.createdWithFile)
                out << " (created on first use)";
            out << "\n\n| Position | Field | Type | Properties |\n|---|---|---|---|\n";
            const QList<FieldDef> fields = table.fields();
            // Positions count from 0 in the layout's field order, so the first field is shown as
            // position 0.
            for (int position = 0; position < fields.size(); ++position) {
                const FieldDef &field = fields[position];
                out << "| " << position << " | `" << field.name << "` | " << typeText(field)
                    << " | " << propertiesText(field) << " |\n";
            }
            for (const IndexDef &index : table.indexes())
                out << "\nIndex `" << index.name << "` on `" << index.field << "`.\n";
        }
        for (const QueryLayout &query : file.queries)
            out << "\nSaved query (view) `" << query.name << "`: `" << query.select << "`\n";
    }
    return text;
}

bool updateDataFormatDocument(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // The document is read as UTF-8 and written back as UTF-8.
    const QString document = QString::fromUtf8(file.readAll());
    file.close();
    // Only the first occurrence of the marker counts; anything after it, including a later copy of
    // the marker, is dropped.
    const qsizetype markerAt = document.indexOf(dataFormatMarker());
    if (markerAt < 0) {
        *error = QStringLiteral("%1 has no line \"%2\".").arg(path, dataFormatMarker());
        return false;
    }
    // Keeps the text through the marker's end and adds a newline; because dataFormatTables starts
    // with "\n## ", a blank line follows the marker.
    const QString updated = document.left(markerAt + dataFormatMarker().size()) + QLatin1Char('\n')
        + dataFormatTables();
    // The file is reopened for writing only after the whole new text has been built.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)
        || file.write(updated.toUtf8()) < 0) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace ketora
