/*
 * Reads an INI-like layout text into a ReportLayout in two passes. readSections splits the text
 * into sections of key = value entries, where indented lines continue a value and "include" lines
 * before the first section pull in other layouts through the LayoutLibrary, recursively;
 * mergeSections lays each file's sections over those it includes. buildLayout then reads the
 * styles, grids and groups first, because bands look them up by name in the partly built
 * ReportLayout, and then the report, data, CSV and band sections. Every fault goes through fail,
 * which throws ReportError naming the file and line; formulas, templates and SQL are parsed here
 * only to check them and are kept as text.
 */
#include "reports/LayoutReader.h"

#include "reports/Formula.h"
#include "reports/ReportError.h"
#include "reports/TextTemplate.h"
#include "store/SecretFields.h"
#include "store/SqlText.h"

#include <QRegularExpression>
#include <QSet>

namespace ketora {

namespace {

// The layout itself is depth 0 and a file at depth 8 may include nothing, so at most eight levels
// of includes stand below a layout.
constexpr int maxIncludeDepth = 8;
// Caps both how far a from..to range may reach and how many entries a whole suffix list may have.
constexpr int maxSuffixes = 400;

// One key = value line; key is lower case with single blanks, and file and line say where it was
// written, for error messages.
struct Entry {
    QString key;
    QString value;
    QString file;
    int line = 0;
};

// file and line are those of the section's header, used for faults about the section as a whole.
struct Section {
    QString name; // lower case, single blanks
    QList<Entry> entries;
    QString file;
    int line = 0;
};

[[noreturn]] void fail(const QString &file, int line, const QString &message)
{
    throw ReportError(QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message));
}

[[noreturn]] void fail(const Entry &entry, const QString &message)
{
    fail(entry.file, entry.line, message);
}

// Collapses runs of whitespace and lowers the case, so "Page  Header" and "page header" name the
// same section.
QString simplified(const QString &text)
{
    return text.simplified().toLower();
}

bool isBandSection(const QString &name)
{
    // These sections replace whole in a merge (or extend); style, group, report and data sections
    // merge key by key. A group's "<name> header" band is caught by the suffix tests.
    return name == QLatin1String("detail") || name == QLatin1String("csv") || name.endsWith(QLatin1String(" header"))
        || name.endsWith(QLatin1String(" footer")) || name.endsWith(QLatin1String(" continued"))
        || name.startsWith(QLatin1String("grid "));
}

// The keys that are replaced together when a layout changes a section it includes: the tables
// of the data stand in one order, so they go as a whole.
QString keyFamily(const QString &section, const QString &key)
{
    // An including [data] that sets any of from, join or left join removes all three kinds from
    // the included [data], so the table order is never a mix of both files.
    if (section == QLatin1String("data")
        && (key == QLatin1String("from") || key == QLatin1String("join") || key == QLatin1String("left join")))
        return QStringLiteral("tables");
    return key;
}

// The data's files, lookups and computed fields add to those of an included file (a style
// file brings the center's lookup), where every other key replaces.
bool accumulates(const QString &section, const QString &key)
{
    // These keys are appended to the included file's entries and never remove them.
    return section == QLatin1String("data")
        && (key == QLatin1String("file") || key == QLatin1String("scratch") || key == QLatin1String("lookup")
            || key == QLatin1String("compute"));
}

// A band that begins "extends = included" adds its lines after those of the included band of
// the same name, so a layout can put its column headings under the shared page header.
bool extendsIncluded(const Section &section)
{
    return !section.entries.isEmpty() && section.entries.first().key == QLatin1String("extends");
}

// A section of the including file replaces the included one: bands, grids and the CSV
// columns whole (or a band extends it), the others key by key.
void mergeSections(QList<Section> &base, const QList<Section> &over)
{
    for (const Section &section : over) {
        // Section names are unique in base after every merge, so the first match found by name is
        // the only one.
        auto existing = std::find_if(base.begin(), base.end(), [&](const Section &s) { return s.name == section.name; });
        if (extendsIncluded(section)) {
            const Entry &extends = section.entries.first();
            if (!isBandSection(section.name) || extends.value.compare(QLatin1String("included"), Qt::CaseInsensitive) != 0)
                fail(extends, QStringLiteral("only a band extends, as \"extends = included\"."));
            if (existing == base.end())
                fail(extends, QStringLiteral("no included file has a [%1] to extend.").arg(section.name));
            // The extends line itself is dropped; the rest follow the included band's lines.
            existing->entries.append(section.entries.mid(1));
            continue;
        }
        if (existing == base.end()) {
            base.append(section);
            continue;
        }
        if (isBandSection(section.name)) {
            *existing = section;
            continue;
        }
        // Example: an included [data] with file, from and join lines, over which a layout writes
        // only from, keeps the file line, loses the from and the join, and gets the new from after
        // the file.
        QSet<QString> replaced;
        for (const Entry &entry : section.entries) {
            if (!accumulates(section.name, entry.key))
                replaced.insert(keyFamily(section.name, entry.key));
        }
        existing->entries.removeIf([&](const Entry &entry) { return replaced.contains(keyFamily(section.name, entry.key)); });
        // All of the including section's entries are appended, accumulating ones added to those
        // kept, so later readers see the included entries first.
        existing->entries.append(section.entries);
    }
}

QList<Section> readSections(const LayoutLibrary &library, const QString &fileName, const QString &text, int depth)
{
    // Includes merge in the order they are written, a later one over an earlier one, and the
    // file's own sections merge last so they win over every include.
    QList<Section> includedSections;
    QList<Section> own;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Line numbers count from 1, including blank and comment lines, so they match what an editor
    // shows.
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Blank and comment lines are skipped before the indentation test, so they do not end a
        // continued value.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // Any leading whitespace makes the line a continuation of the last entry's value, joined
        // with a newline; the trimmed test above ensures the line is not empty here.
        if (line.front().isSpace()) {
            if (own.isEmpty() || own.last().entries.isEmpty())
                fail(fileName, number, QStringLiteral("an indented line continues no value."));
            own.last().entries.last().value += QLatin1Char('\n') + trimmed;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')))
                fail(fileName, number, QStringLiteral("a section name ends with \"]\"."));
            // The text between the brackets is simplified, so [ Style  Heading ] is "style
            // heading".
            own.append(Section{simplified(trimmed.mid(1, trimmed.size() - 2)), {}, fileName, number});
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // A line with no "=", or one starting with it, has no key and is refused.
        if (equals <= 0)
            fail(fileName, number, QStringLiteral("a line is \"key = value\"."));
        const Entry entry{simplified(trimmed.left(equals)), trimmed.mid(equals + 1).trimmed(), fileName, number};
        // Entries before the first section can only be includes; the included file is read under
        // its own name so its errors name it.
        if (own.isEmpty()) {
            if (entry.key != QLatin1String("include"))
                fail(entry, QStringLiteral("only \"include\" may stand before the first section."));
            if (depth >= maxIncludeDepth)
                fail(entry, QStringLiteral("includes are nested too deeply."));
            const std::optional<LayoutLibrary::Source> source = library.find(entry.value);
            if (!source)
                fail(entry, QStringLiteral("the included file %1 is not there.").arg(entry.value));
            // The included file's own includes are resolved first, one level deeper.
            mergeSections(includedSections, readSections(library, entry.value, source->text, depth + 1));
            continue;
        }
        own.last().entries.append(entry);
    }
    mergeSections(includedSections, own);
    return includedSections;
}

// yes, true, no and false are accepted in any case; anything else is refused.
bool yesNo(const Entry &entry)
{
    const QString value = entry.value.toLower();
    if (value == QLatin1String("yes") || value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("no") || value == QLatin1String("false"))
        return false;
    fail(entry, QStringLiteral("%1 is yes or no.").arg(entry.key));
}

// Both bounds are included; the whole text must be a number, so "12pt" is refused.
qreal number(const Entry &entry, const QString &text, qreal low, qreal high)
{
    bool ok = false;
    const qreal value = text.trimmed().toDouble(&ok);
    if (!ok || value < low || value > high)
        fail(entry, QStringLiteral("\"%1\" is not a number from %2 to %3.").arg(text).arg(low).arg(high));
    return value;
}

// Matches lower-case words only; callers lower the case where they accept other spellings.
std::optional<Qt::Alignment> alignmentNamed(const QString &word)
{
    if (word == QLatin1String("left"))
        return Qt::AlignLeft;
    if (word == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (word == QLatin1String("right"))
        return Qt::AlignRight;
    return std::nullopt;
}

QColor color(const Entry &entry)
{
    // Accepts what QColor::fromString reads, such as #rrggbb or an SVG colour name.
    const QColor value = QColor::fromString(entry.value);
    if (!value.isValid())
        fail(entry, QStringLiteral("\"%1\" is not a colour (#rrggbb or a colour name).").arg(entry.value));
    return value;
}

void checkFormula(const Entry &entry, const QString &formula)
{
    // The parsed tree is thrown away; the formula is kept as text and the parser's message is
    // reported at the entry's file and line.
    try {
        parseFormula(formula);
    } catch (const FormulaError &error) {
        fail(entry, error.message());
    }
}

void checkTemplate(const Entry &entry, const QString &text)
{
    try {
        TextTemplate::parse(text);
    } catch (const ReportError &error) {
        fail(entry, error.message());
    }
}

// "1..7", "\"\", 1..9", "1, 3, 5"
QStringList suffixList(const Entry &entry, const QString &text)
{
    QStringList suffixes;
    for (QString item : text.split(QLatin1Char(','))) {
        item = item.trimmed();
        const qsizetype dots = item.indexOf(QLatin1String(".."));
        if (item == QLatin1String("\"\"")) {
            suffixes.append(QString());
        } else if (dots > 0) {
            const int from = int(number(entry, item.left(dots), 0, 9999));
            // The upper end must lie from the lower end to maxSuffixes beyond it, so 7..1 is
            // refused.
            const int to = int(number(entry, item.mid(dots + 2), from, from + maxSuffixes));
            for (int n = from; n <= to; ++n)
                suffixes.append(QString::number(n));
        } else if (!item.isEmpty() && !item.contains(QLatin1Char(' '))) {
            suffixes.append(item);
        } else {
            fail(entry, QStringLiteral("\"%1\" is not a list like 1..7 or \"\", 1..9.").arg(text));
        }
    }
    // The count includes every range and single item together, so two ranges of 300 are refused.
    if (suffixes.size() > maxSuffixes)
        fail(entry, QStringLiteral("a list has at most %1 entries.").arg(maxSuffixes));
    return suffixes;
}

// "#" inside the braces of a template is the suffix of a repeated row.
QString withSuffix(const QString &text, const QString &suffix)
{
    // Example: "{Desc#} #" with suffix 3 gives "{Desc3} #", since a "#" outside braces is kept; a
    // backslash and the character after it are copied unchanged, so "\#" stays. Braces do not
    // nest: the first "}" ends them.
    QString result;
    bool inBraces = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            result += c;
            result += text[++i];
            continue;
        }
        if (c == QLatin1Char('{'))
            inBraces = true;
        else if (c == QLatin1Char('}'))
            inBraces = false;
        if (inBraces && c == QLatin1Char('#'))
            result += suffix;
        else
            result += c;
    }
    return result;
}

// Splits at "|" not preceded by a backslash, which it removes.
QStringList cells(const QString &text)
{
    // Starts with one empty cell, so an empty text gives one empty cell; "a | b\|c" gives "a" and
    // "b|c". A backslash before anything but "|" is kept.
    QStringList result(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('|')) {
            result.last() += QLatin1Char('|');
            ++i;
        } else if (text[i] == QLatin1Char('|')) {
            result.append(QString());
        } else {
            result.last() += text[i];
        }
    }
    for (QString &cell : result)
        cell = cell.trimmed();
    return result;
}

// A layout's SQL is stored text that the program runs: a part that is more than the part of a
// SELECT it stands for is refused, with the place of the fault.
void checkSql(const Entry &entry, const QString &part, const QString &sql)
{
    // The fault's position counts from 0 and is reported counting from 1.
    if (const std::optional<sqltext::FragmentFault> fault = sqltext::checkFragment(sql))
        fail(entry, QStringLiteral("the %1 %2, at character %3.").arg(part, fault->reason).arg(fault->position + 1));
    // A secret field is neither read nor sorted by: an order by PIN, or a PIN under another
    // name, would show what the PIN is.
    for (const sqltext::Token &token : sqltext::tokenize(sql)) {
        // A quoted name is unquoted before the check, so a secret field written in quotes is
        // caught as well as a bare word.
        if (token.kind != sqltext::TokenKind::Word && token.kind != sqltext::TokenKind::QuotedName)
            continue;
        const QString name = token.kind == sqltext::TokenKind::Word ? sql.mid(token.start, token.length)
                                                                    : sqltext::unquoted(sql, token);
        if (isSecretFieldName(name)) {
            fail(entry, QStringLiteral("the %1 names the secret field %2, which no report may read, at character %3.")
                            .arg(part, name)
                            .arg(token.start + 1));
        }
    }
}

// "schema.Table Name as Alias" and, for joins, " on <condition>".
LayoutTable tableOf(const Entry &entry, const QString &join)
{
    // Example: "db.Client List as c on c.ID = p.ID" gives file db, table "Client List", alias c
    // and condition "c.ID = p.ID". The file part stops at the first dot and has no blank; the
    // alias is matched lazily so " on " starts the condition, and dots match newlines so a
    // continued condition is read whole.
    static const QRegularExpression shape(QStringLiteral("^([^.\\s]+)\\.(.+?)\\s+as\\s+(.+?)(?:\\s+on\\s+(.+))?$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(entry.value);
    if (!match.hasMatch())
        fail(entry, QStringLiteral("a table is written \"file.Table as Name\"%1.")
                        .arg(join.isEmpty() ? QString() : QStringLiteral(" on <condition>")));
    LayoutTable table{match.captured(1), match.captured(2).trimmed(), match.captured(3).trimmed(), join,
                      match.captured(4).trimmed()};
    // The first table must have no on part and every joined one must have one.
    if (!join.isEmpty() && table.on.isEmpty())
        fail(entry, QStringLiteral("a joined table needs \"on <condition>\"."));
    if (join.isEmpty() && !table.on.isEmpty())
        fail(entry, QStringLiteral("the first table is not joined to anything."));
    if (!join.isEmpty())
        checkSql(entry, QStringLiteral("join condition"), table.on);
    return table;
}

LayoutFile fileOf(const Entry &entry, bool scratch)
{
    // The file name has no blanks and the alias is a single word.
    static const QRegularExpression shape(QStringLiteral("^(\\S+)\\s+as\\s+(\\w+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(entry.value);
    if (!match.hasMatch())
        fail(entry, QStringLiteral("a file is written \"Name.MDB as alias\"."));
    // Only a bare name is accepted, so the data can name only files of the data folder itself.
    if (match.captured(1).contains(QLatin1Char('/')) || match.captured(1).contains(QLatin1Char('\\')))
        fail(entry, QStringLiteral("a file is named by its name alone, without a folder."));
    const QString alias = match.captured(2);
    if (alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 || alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        fail(entry, QStringLiteral("\"%1\" is a name the store keeps for itself; call the file something else.").arg(alias));
    return LayoutFile{match.captured(1), alias, scratch};
}

void readData(const Section &section, LayoutData &data)
{
    // Keys are read in the merged order: a later select, selection, keep, order or unfold replaces
    // an earlier one, while files, computed fields and lookups add up.
    for (const Entry &entry : section.entries) {
        const QString &key = entry.key;
        if (key == QLatin1String("file") || key == QLatin1String("scratch")) {
            data.files.append(fileOf(entry, key == QLatin1String("scratch")));
        } else if (key == QLatin1String("from")) {
            // A second from is refused, so the first table stands first and every join follows it.
            if (!data.tables.isEmpty())
                fail(entry, QStringLiteral("the data has one \"from\" table, before its joins."));
            data.tables.append(tableOf(entry, QString()));
        } else if (key == QLatin1String("join") || key == QLatin1String("left join")) {
            if (data.tables.isEmpty())
                fail(entry, QStringLiteral("a join follows the \"from\" table."));
            // The join keyword is stored upper case, "JOIN" or "LEFT JOIN".
            data.tables.append(tableOf(entry, key.toUpper()));
        } else if (key == QLatin1String("select")) {
            checkSql(entry, QStringLiteral("select"), entry.value);
            data.select = entry.value;
        } else if (key == QLatin1String("selection")) {
            checkFormula(entry, entry.value);
            data.selection = entry.value;
        } else if (key == QLatin1String("keep")) {
            checkFormula(entry, entry.value);
            data.keep = entry.value;
        } else if (key == QLatin1String("order")) {
            checkSql(entry, QStringLiteral("order"), entry.value);
            data.order = entry.value;
        } else if (key == QLatin1String("unfold")) {
            // "1..7 as DayNumber: Day# as Day, Minutes# as Minutes"
            const qsizetype colon = entry.value.indexOf(QLatin1Char(':'));
            if (colon < 0)
                fail(entry, QStringLiteral("unfold is \"<list> [as Counter]: Field# as Name, ...\"."));
            LayoutUnfold unfold;
            QString head = entry.value.left(colon);
            // Example: "1..7 as DayNumber" gives the counter DayNumber and leaves "1..7" as the
            // list.
            static const QRegularExpression counter(QStringLiteral("\\s+as\\s+(\\w+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch counterMatch = counter.match(head);
            if (counterMatch.hasMatch()) {
                unfold.counter = counterMatch.captured(1);
                head = head.left(counterMatch.capturedStart());
            }
            unfold.suffixes = suffixList(entry, head);
            for (const QString &item : entry.value.mid(colon + 1).split(QLatin1Char(','))) {
                static const QRegularExpression field(QStringLiteral("^\\s*(\\S*#\\S*)\\s+as\\s+(\\w+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch match = field.match(item);
                if (!match.hasMatch())
                    fail(entry, QStringLiteral("\"%1\" is not \"Field# as Name\".").arg(item.trimmed()));
                // Each field pattern is expanded with every suffix and checked, so Day# with 1..7
                // checks Day1 to Day7; every "#" in the pattern is replaced.
                for (const QString &suffix : std::as_const(unfold.suffixes)) {
                    const QString source = QString(match.captured(1)).replace(QLatin1Char('#'), suffix);
                    if (isSecretFieldName(source))
                        fail(entry, QStringLiteral("%1 is a secret field, which no report may show.").arg(source));
                }
                // The pattern is kept with its "#", to be expanded later.
                unfold.fields.append({match.captured(1), match.captured(2)});
            }
            data.unfold = unfold;
        } else if (key == QLatin1String("compute")) {
            const qsizetype equals = entry.value.indexOf(QLatin1Char('='));
            if (equals <= 0)
                fail(entry, QStringLiteral("compute is \"Name = formula\"."));
            // The name stops at the first "=", so in "A = B = C" the name is A and the formula is
            // "B = C".
            const QString formula = entry.value.mid(equals + 1).trimmed();
            checkFormula(entry, formula);
            data.computed.append({entry.value.left(equals).trimmed(), formula});
        } else if (key == QLatin1String("lookup")) {
            // The name is a word; the file part stops at the first dot and the rest, trimmed, is
            // the table.
            static const QRegularExpression shape(QStringLiteral("^(\\w+)\\s*=\\s*([^.\\s]+)\\.(.+)$"));
            const QRegularExpressionMatch match = shape.match(entry.value);
            if (!match.hasMatch())
                fail(entry, QStringLiteral("lookup is \"name = file.Table\"."));
            data.lookups.append({match.captured(1), match.captured(2), match.captured(3).trimmed()});
        } else {
            fail(entry, QStringLiteral("[data] has no key \"%1\".").arg(key));
        }
    }
    // Checked after all entries, at the section's header line.
    if (data.tables.isEmpty())
        fail(section.file, section.line, QStringLiteral("the data names no \"from\" table."));
    // The data-folder files are opened as one connection, which needs one of them to open.
    if (std::none_of(data.files.cbegin(), data.files.cend(), [](const LayoutFile &file) { return !file.scratch; }))
        fail(section.file, section.line, QStringLiteral("the data reads no file of the data folder (file = ...)."));
}

// Every key sets its field; a repeated key's last value stands.
void readReport(const Section &section, ReportLayout &layout)
{
    for (const Entry &entry : section.entries) {
        if (entry.key == QLatin1String("caption")) {
            layout.caption = entry.value;
        } else if (entry.key == QLatin1String("title")) {
            layout.title = entry.value;
        } else if (entry.key == QLatin1String("orientation")) {
            // Only lower-case portrait or landscape is accepted.
            if (entry.value != QLatin1String("portrait") && entry.value != QLatin1String("landscape"))
                fail(entry, QStringLiteral("orientation is portrait or landscape."));
            layout.landscape = entry.value == QLatin1String("landscape");
        } else if (entry.key == QLatin1String("margins")) {
            const QStringList parts = entry.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 1 && parts.size() != 4)
                fail(entry, QStringLiteral("margins are one number or four (top right bottom left), in points."));
            // One number fills all four margins; four fill top, right, bottom and left in that
            // order, each 0 to 144 points.
            for (int i = 0; i < 4; ++i)
                layout.margins[i] = number(entry, parts.value(parts.size() == 1 ? 0 : i), 0, 144);
        } else if (entry.key == QLatin1String("page-numbers")) {
            layout.pageNumbersGroup = entry.value;
        } else {
            fail(entry, QStringLiteral("[report] has no key \"%1\".").arg(entry.key));
        }
    }
}

void readStyle(const Section &section, LayoutStyle &style)
{
    // The style passed in is a copy of body, so a key left out keeps body's value; font replaces
    // the whole family list.
    for (const Entry &entry : section.entries) {
        const QString &key = entry.key;
        if (key == QLatin1String("font")) {
            style.fonts.clear();
            for (const QString &family : entry.value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                style.fonts.append(family.trimmed());
        } else if (key == QLatin1String("size")) {
            style.size = number(entry, entry.value, 4, 72);
        } else if (key == QLatin1String("bold")) {
            style.bold = yesNo(entry);
        } else if (key == QLatin1String("italic")) {
            style.italic = yesNo(entry);
        } else if (key == QLatin1String("color")) {
            style.color = color(entry);
        } else if (key == QLatin1String("background")) {
            // none gives an invalid QColor, which stands for no background.
            style.background = entry.value == QLatin1String("none") ? QColor() : color(entry);
        } else if (key == QLatin1String("rule")) {
            style.rule = color(entry);
        } else if (key == QLatin1String("align")) {
            const std::optional<Qt::Alignment> align = alignmentNamed(entry.value);
            if (!align)
                fail(entry, QStringLiteral("align is left, center or right."));
            style.align = *align;
        } else if (key == QLatin1String("border")) {
            // The border word must match in lower case.
            static const std::pair<const char *, LayoutStyle::Border> borders[] = {
                {"none", LayoutStyle::Border::None}, {"box", LayoutStyle::Border::Box},
                {"above", LayoutStyle::Border::Above}, {"below", LayoutStyle::Border::Below},
            };
            auto found = std::find_if(std::begin(borders), std::end(borders),
                                      [&](const auto &b) { return entry.value == QLatin1String(b.first); });
            if (found == std::end(borders))
                fail(entry, QStringLiteral("border is none, box, above or below."));
            style.border = found->second;
        } else if (key == QLatin1String("padding")) {
            style.padding = number(entry, entry.value, 0, 36);
        } else {
            fail(entry, QStringLiteral("a style has no key \"%1\".").arg(key));
        }
    }
}

// Columns stay in the order written; rows check their cell count against this list.
void readGrid(const Section &section, LayoutGrid &grid)
{
    for (const Entry &entry : section.entries) {
        if (entry.key == QLatin1String("indent")) {
            grid.indent = number(entry, entry.value, 0, 720);
        } else if (entry.key == QLatin1String("width")) {
            grid.width = number(entry, entry.value, 0, 1440);
        } else if (entry.key == QLatin1String("column")) {
            // "14 right Hours"
            QStringList words = entry.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                fail(entry, QStringLiteral("a column is \"<width> [left|center|right] [title]\"."));
            LayoutColumn column;
            // Example: "14 right Hours" gives width 14, right alignment and title "Hours"; the
            // alignment word is optional and the rest, joined with single blanks, is the title.
            column.width = number(entry, words.takeFirst(), 0.1, 1000);
            if (!words.isEmpty()) {
                if (const std::optional<Qt::Alignment> align = alignmentNamed(words.first().toLower())) {
                    column.align = *align;
                    words.removeFirst();
                }
            }
            column.title = words.join(QLatin1Char(' '));
            grid.columns.append(column);
        } else {
            fail(entry, QStringLiteral("a grid has no key \"%1\".").arg(entry.key));
        }
    }
    if (grid.columns.isEmpty())
        fail(section.file, section.line, QStringLiteral("the grid %1 has no column.").arg(grid.name));
}

void readGroup(const Section &section, LayoutGroup &group)
{
    // A repeated key line replaces the earlier list rather than adding to it.
    for (const Entry &entry : section.entries) {
        if (entry.key == QLatin1String("key")) {
            group.keys.clear();
            for (const QString &key : entry.value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                group.keys.append(key.trimmed());
        } else if (entry.key == QLatin1String("new-page")) {
            group.newPage = yesNo(entry);
        } else if (entry.key == QLatin1String("repeat-header")) {
            group.repeatHeader = yesNo(entry);
        } else {
            fail(entry, QStringLiteral("a group has no key \"%1\".").arg(entry.key));
        }
    }
    if (group.keys.isEmpty())
        fail(section.file, section.line, QStringLiteral("the group %1 has no key.").arg(group.name));
}

// "<heading right> text": the words in angle brackets are the element's options.
std::pair<QStringList, QString> options(const QString &value)
{
    // Example: "<heading right> Total" gives the options heading and right and the text "Total";
    // without a leading "<" or a closing ">" the whole value is text with no options.
    if (!value.startsWith(QLatin1Char('<')))
        return {{}, value};
    const qsizetype close = value.indexOf(QLatin1Char('>'));
    if (close < 0)
        return {{}, value};
    return {value.mid(1, close - 1).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts), value.mid(close + 1).trimmed()};
}

// Reads band sections against a layout whose styles and grids are already complete, since elements
// are checked against them by name.
class BandReader {
public:
    explicit BandReader(const ReportLayout &layout) : m_layout(layout) {}

    // show-when belongs to the band; when belongs to the elements of the next entry only and is
    // then cleared, so each of the rows a rows line expands into gets the same when.
    LayoutBand read(const Section &section)
    {
        LayoutBand band;
        QString when;
        for (const Entry &entry : section.entries) {
            if (entry.key == QLatin1String("show-when")) {
                checkFormula(entry, entry.value);
                band.when = entry.value;
                continue;
            }
            if (entry.key == QLatin1String("when")) {
                checkFormula(entry, entry.value);
                when = entry.value;
                continue;
            }
            const qsizetype before = band.elements.size();
            element(entry, band);
            for (qsizetype i = before; i < band.elements.size(); ++i)
                band.elements[i].when = when;
            when.clear();
        }
        return band;
    }

private:
    void element(const Entry &entry, LayoutBand &band)
    {
        const auto [words, rest] = options(entry.value);
        LayoutElement element;
        element.line = entry.line;
        const QString &key = entry.key;
        if (key == QLatin1String("text")) {
            element.kind = LayoutElement::Kind::Text;
            applyOptions(entry, words, element, false);
            checkTemplate(entry, rest);
            element.cells = {rest};
            band.elements.append(element);
        } else if (key == QLatin1String("row") || key == QLatin1String("headings")) {
            element.kind = key == QLatin1String("row") ? LayoutElement::Kind::Row : LayoutElement::Kind::Headings;
            applyOptions(entry, words, element, true);
            if (element.kind == LayoutElement::Kind::Row) {
                element.cells = cells(rest);
                for (const QString &cell : element.cells)
                    checkTemplate(entry, cell);
                // applyOptions has already refused a row without a grid that exists, so the lookup
                // finds one here.
                if (element.cells.size() > m_layout.grid(element.grid)->columns.size())
                    fail(entry, QStringLiteral("the row has more cells than the grid %1 has columns.").arg(element.grid));
            }
            band.elements.append(element);
        } else if (key == QLatin1String("rows")) {
            // "<grid> "", 1..9: {TransDate#:date} | {Desc#}": one row per suffix, left out
            // when all its fields are empty.
            element.kind = LayoutElement::Kind::Row;
            // The list of suffixes stands before the colon and the cells after it; each suffix
            // gives a copy of the element with "#" replaced inside braces, and every expanded cell
            // is checked as a template.
            applyOptions(entry, words, element, true);
            const qsizetype colon = rest.indexOf(QLatin1Char(':'));
            if (colon < 0)
                fail(entry, QStringLiteral("rows is \"<grid> <list>: cell | cell\"."));
            element.skipEmpty = true;
            const QStringList templateCells = cells(rest.mid(colon + 1));
            // The count is checked once on the template cells, since each suffix gives the same
            // number of cells.
            if (templateCells.size() > m_layout.grid(element.grid)->columns.size())
                fail(entry, QStringLiteral("the row has more cells than the grid %1 has columns.").arg(element.grid));
            for (const QString &suffix : suffixList(entry, rest.left(colon))) {
                LayoutElement one = element;
                for (const QString &cell : templateCells) {
                    one.cells.append(withSuffix(cell, suffix));
                    checkTemplate(entry, one.cells.last());
                }
                band.elements.append(one);
            }
        } else if (key == QLatin1String("rule")) {
            element.kind = LayoutElement::Kind::Rule;
            element.size = 0.5;
            // Words come from the options and from the text alike; thin and thick set the width,
            // the last one winning, and any other word must name a style.
            for (const QString &word : words + rest.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (word == QLatin1String("dashed"))
                    element.dashed = true;
                else if (word == QLatin1String("thick"))
                    element.size = 1.5;
                else if (word == QLatin1String("thin"))
                    element.size = 0.5;
                else if (m_layout.style(word))
                    element.style = word;
                else
                    fail(entry, QStringLiteral("a rule is thin, thick or dashed, with a style for its colour."));
            }
            band.elements.append(element);
        } else if (key == QLatin1String("space")) {
            element.kind = LayoutElement::Kind::Space;
            for (const QString &word : words) {
                if (word != QLatin1String("may-break"))
                    fail(entry, QStringLiteral("a space takes only the option may-break."));
                element.mayBreak = true;
            }
            // The text after the options is the height, 0 to 720 points.
            element.size = number(entry, rest, 0, 720);
            band.elements.append(element);
        } else if (key == QLatin1String("image")) {
            // "Logo.png 48": a picture of the data folder, the given height in points
            element.kind = LayoutElement::Kind::Image;
            applyOptions(entry, words, element, false);
            const QStringList parts = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 2)
                fail(entry, QStringLiteral("image is \"File.png <height in points>\"."));
            // The second word is the height, 4 to 720 points.
            element.file = parts[0];
            element.size = number(entry, parts[1], 4, 720);
            band.elements.append(element);
        } else {
            fail(entry, QStringLiteral("a band has no element \"%1\".").arg(key));
        }
    }

    void applyOptions(const Entry &entry, const QStringList &words, LayoutElement &element, bool needsGrid)
    {
        // Each word is tried as an alignment, then skip-empty, then a grid where a grid is needed,
        // then a style, so a word naming both a grid and a style is the grid in a row.
        for (const QString &word : words) {
            if (const std::optional<Qt::Alignment> align = alignmentNamed(word))
                element.align = *align;
            else if (word == QLatin1String("skip-empty"))
                element.skipEmpty = true;
            else if (needsGrid && m_layout.grid(word))
                element.grid = m_layout.grid(word)->name;
            else if (m_layout.style(word))
                element.style = m_layout.style(word)->name;
            else
                fail(entry, QStringLiteral("\"%1\" is no style, grid or option.").arg(word));
        }
        if (needsGrid && element.grid.isEmpty())
            fail(entry, QStringLiteral("a row names its grid in angle brackets: <grid>."));
    }

    const ReportLayout &m_layout;
};

ReportLayout buildLayout(const QString &fileName, const QList<Section> &sections)
{
    // The sections are already merged, so each name appears once.
    ReportLayout layout;
    layout.fileName = fileName;
    // Styles first, since the other sections name them; every style starts from "body".
    LayoutStyle body;
    body.name = QStringLiteral("body");
    // These fonts stand unless [style body] gives a font key.
    body.fonts = {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                  QStringLiteral("Arial")};
    for (const Section &section : sections) {
        if (section.name == QLatin1String("style body"))
            readStyle(section, body);
    }
    layout.styles.append(body);
    for (const Section &section : sections) {
        if (section.name.startsWith(QLatin1String("style ")) && section.name != QLatin1String("style body")) {
            // Each other style starts as a copy of body, so it takes body's settings for every key
            // it leaves out.
            LayoutStyle style = body;
            style.name = section.name.mid(6);
            readStyle(section, style);
            layout.styles.append(style);
        } else if (section.name.startsWith(QLatin1String("grid "))) {
            LayoutGrid grid;
            grid.name = section.name.mid(5);
            readGrid(section, grid);
            layout.grids.append(grid);
        } else if (section.name.startsWith(QLatin1String("group "))) {
            LayoutGroup group;
            group.name = section.name.mid(6);
            readGroup(section, group);
            layout.groups.append(group);
        }
    }
    bool hasData = false;
    // Created after every style, grid and group is in place, so band elements find them.
    BandReader bands(layout);
    for (const Section &section : sections) {
        const QString &name = section.name;
        if (name.startsWith(QLatin1String("style ")) || name.startsWith(QLatin1String("grid "))
            || name.startsWith(QLatin1String("group ")))
            continue;
        if (name == QLatin1String("report")) {
            readReport(section, layout);
        } else if (name == QLatin1String("data")) {
            readData(section, layout.data);
            hasData = true;
        } else if (name == QLatin1String("csv")) {
            for (const Entry &entry : section.entries) {
                if (entry.key != QLatin1String("column"))
                    fail(entry, QStringLiteral("[csv] has only \"column = Title | template\" lines."));
                const QStringList parts = cells(entry.value);
                if (parts.size() != 2)
                    fail(entry, QStringLiteral("a CSV column is \"Title | template\"."));
                checkTemplate(entry, parts[1]);
                layout.csv.append({parts[0], parts[1]});
            }
        } else if (name == QLatin1String("report header")) {
            layout.reportHeader = bands.read(section);
        } else if (name == QLatin1String("page header")) {
            layout.pageHeader = bands.read(section);
        } else if (name == QLatin1String("detail")) {
            layout.detail = bands.read(section);
        } else if (name == QLatin1String("report footer")) {
            layout.reportFooter = bands.read(section);
        } else if (name == QLatin1String("page footer")) {
            layout.pageFooter = bands.read(section);
        } else {
            // Any other name is read as a group's band: the text before its last blank must name a
            // group.
            const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
            const QString groupName = name.left(blank);
            const QString part = name.mid(blank + 1);
            auto group = std::find_if(layout.groups.begin(), layout.groups.end(),
                                      [&](const LayoutGroup &g) { return g.name == groupName; });
            if (blank < 0 || group == layout.groups.end())
                fail(section.file, section.line, QStringLiteral("there is no section [%1].").arg(name));
            if (part == QLatin1String("header"))
                group->header = bands.read(section);
            else if (part == QLatin1String("footer"))
                group->footer = bands.read(section);
            else
                group->continued = bands.read(section);
        }
    }
    // A layout with no [data] section is refused only after every other section has been read.
    if (!hasData)
        throw ReportError(QStringLiteral("%1: the layout has no [data] section.").arg(fileName));
    return layout;
}

} // namespace

const LayoutStyle *ReportLayout::style(const QString &name) const
{
    // An empty name stands for body; names match ignoring case. The pointer refers into styles and
    // is valid only while that list is not changed.
    const QString wanted = name.isEmpty() ? QStringLiteral("body") : name;
    for (const LayoutStyle &s : styles) {
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

const LayoutGrid *ReportLayout::grid(const QString &name) const
{
    for (const LayoutGrid &g : grids) {
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    }
    return nullptr;
}

ReportLayout readLayoutText(const LayoutLibrary &library, const QString &fileName, const QString &text)
{
    // Includes are resolved from depth 0, relative to the given library.
    return buildLayout(fileName, readSections(library, fileName, text, 0));
}

ReportLayout readLayout(const LayoutLibrary &library, const QString &fileName)
{
    // The name is checked and looked up exactly as an include is.
    const std::optional<LayoutLibrary::Source> source = library.find(fileName);
    if (!source)
        throw ReportError(QStringLiteral("The report layout %1 is not built yet: it is neither in the data folder "
                                         "nor among the layouts that come with the program.").arg(fileName));
    return readLayoutText(library, fileName, source->text);
}

} // namespace ketora
