/*
 * Lays a report's rows out into pages of positioned items. The constructor binds every band's text
 * templates and show-when formulas to the rows once. build() then measures the page footer, opens
 * the first page, places the report header, then the rows with their group headers and footers (or
 * a "nothing to show" line), then the report footer, and finally adds each page's header and
 * footer once page counts are known. Each band is laid out into a Block starting at y = 0;
 * placeBlock decides where pages break, and put moves the block down by m_y onto the last page.
 * Every layout call overwrites the shared m_context, and the group state (m_openLevels,
 * m_groupStart, m_groupEnd, m_run) must be set before startPage, because startPage repeats open
 * group headers from it.
 */
#include "reports/ReportBuilder.h"

#include "store/StoreError.h"

#include "reports/FieldBinding.h"
#include "reports/ReportError.h"
#include "reports/ReportFonts.h"
#include "reports/TextTemplate.h"
#include "store/StoreError.h"

#include <QImage>

#include <memory>

namespace ketora {

namespace {

constexpr qreal letterWidth = 612;  // 8.5 inches in points
constexpr qreal letterHeight = 792; // 11 inches
constexpr qreal cellPadding = 2.5;  // points left and right of a grid cell's text

// A band's element with its templates and condition tied to the report's rows.
struct BoundElement {
    // Points into m_layout's band, so the layout must outlive the Builder; style indexes both
    // m_layout.styles and m_measures; cells holds one bound template per cell of the element, and
    // a Text element reads only the first.
    const LayoutElement *element = nullptr;
    int style = 0;
    QList<TextTemplate> cells;
    BoundFormula when;
};

// isEmpty counts elements only; a band with elements whose condition fails is not empty but lays
// out to height 0.
struct BoundBand {
    std::vector<BoundElement> elements;
    BoundFormula when;
    bool isEmpty() const { return elements.empty(); }
};

// Items of a band laid out from y = 0.
struct Block {
    // Items are placed relative to the block's top, and put shifts them by the page's current
    // height.
    QList<PageItem> items;
    qreal height = 0;
    QList<qreal> breaks;    // heights after each element, where an over-long band may be split
    QList<qreal> mayBreak;  // heights after its "may-break" spaces, where any band may be split
};

// The part of a block from height `from` to `to`, moved to the top.
Block slice(const Block &block, qreal from, qreal to)
{
    // An item is kept by its top alone, so one that starts before `to` stays whole even if it
    // reaches past it; the 0.01 tolerance absorbs rounding in summed heights.
    Block part;
    for (const PageItem &item : block.items) {
        if (item.rect.top() >= from - 0.01 && item.rect.top() < to - 0.01) {
            PageItem moved = item;
            moved.rect.translate(0, -from);
            part.items.append(moved);
        }
    }
    // Breaks may sit on `to` itself, but may-break points must lie strictly inside the slice, so
    // the cut point is not offered again: slicing a 300-high block with mayBreak {100, 200} from
    // 100 to 300 gives height 200 and mayBreak {100}.
    for (qreal end : block.breaks) {
        if (end > from + 0.01 && end <= to + 0.01)
            part.breaks.append(end - from);
    }
    for (qreal end : block.mayBreak) {
        if (end > from + 0.01 && end < to - 0.01)
            part.mayBreak.append(end - from);
    }
    part.height = to - from;
    return part;
}

// firstRow is the row the page starts at (-1 when there are no rows); finishPages lays the page
// header and footer out against it.
struct PageState {
    ReportPage page;
    qsizetype firstRow = -1;
    int run = 0; // pages of one run share their numbering
};

class Builder {
public:
    Builder(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts, const DataFolder &folder)
        : m_layout(layout)
        , m_content(content)
        , m_folder(folder)
    {
        // An empty request text falls back to the layout's.
        m_document.title = texts.title.isEmpty() ? layout.title : texts.title;
        m_document.caption = texts.caption.isEmpty() ? layout.caption : texts.caption;
        m_document.pageSize = layout.landscape ? QSizeF(letterHeight, letterWidth) : QSizeF(letterWidth, letterHeight);
        m_document.styles = layout.styles;
        // One measure per style, in the same order, so a style index also picks its measure.
        for (const LayoutStyle &style : layout.styles)
            m_measures.push_back(std::make_unique<TextMeasure>(style));
        m_context.content = &content;
        m_context.title = m_document.title;
        m_context.caption = m_document.caption;
        m_context.today = texts.today;
        // Margins are read as top, right, bottom, left: a landscape page of 792 with side margins
        // of 36 leaves a width of 720.
        m_left = layout.margins[3];
        m_width = m_document.pageSize.width() - layout.margins[1] - layout.margins[3];

        m_pageHeader = bind(layout.pageHeader);
        m_pageFooter = bind(layout.pageFooter);
        m_reportHeader = bind(layout.reportHeader);
        m_reportFooter = bind(layout.reportFooter);
        m_detail = bind(layout.detail);
        // Groups are bound in layout order, so m_groups, m_groupKeys and m_layout.groups share the
        // same level index.
        for (const LayoutGroup &group : layout.groups) {
            m_groups.push_back({bind(group.header), bind(group.footer), bind(group.continued)});
            QList<int> keys;
            for (const QString &key : group.keys) {
                const int index = content.rows.indexOf(key);
                if (index < 0)
                    throw ReportError(QStringLiteral("%1: the group %2 is keyed on %3, which the data does not have.")
                                          .arg(layout.fileName, group.name, key));
                keys.append(index);
            }
            m_groupKeys.append(keys);
            // If several groups match the numbering name, the last one sets the level.
            if (group.name.compare(layout.pageNumbersGroup, Qt::CaseInsensitive) == 0)
                m_numberingLevel = int(m_groupKeys.size() - 1);
        }
    }

    // Meant to be called once, since it moves the document out at the end.
    ReportDocument build()
    {
        const qsizetype rows = m_content.rows.size();
        m_context.from = 0;
        m_context.to = rows;
        m_context.row = rows > 0 ? 0 : -1;
        // The footer is measured before the first page is opened because bodyBottom needs its
        // height; it is measured for the first row and reused for every page.
        m_footerHeight = layoutBand(m_pageFooter, rows > 0 ? 0 : -1).height;
        startPage(rows > 0 ? 0 : -1, false);
        place(m_reportHeader, m_context.row, 0, rows);
        if (rows == 0)
            placeNothingToShow();
        else
            placeRows();
        // With no rows the report footer gets row -1, as the header did.
        place(m_reportFooter, rows - 1, 0, rows);
        finishPages();
        return std::move(m_document);
    }

private:
    struct GroupBands {
        BoundBand header;
        BoundBand footer;
        BoundBand continued;
    };

    // Errors from binding are rethrown with the layout's file name, and for an element its line,
    // so the message points at the layout text.
    BoundBand bind(const LayoutBand &band)
    {
        BoundBand bound;
        try {
            bound.when = BoundFormula(band.when, m_content);
        } catch (const ReportError &error) {
            throw ReportError(QStringLiteral("%1, show-when: %2").arg(m_layout.fileName, error.message()));
        }
        for (const LayoutElement &element : band.elements) {
            BoundElement one;
            one.element = &element;
            one.style = styleIndex(element.style);
            try {
                for (const QString &cell : element.cells) {
                    TextTemplate text = TextTemplate::parse(cell);
                    text.bind(m_content);
                    one.cells.append(text);
                }
                one.when = BoundFormula(element.when, m_content);
            } catch (const ReportError &error) {
                throw ReportError(QStringLiteral("%1, line %2: %3").arg(m_layout.fileName).arg(element.line).arg(error.message()));
            }
            bound.elements.push_back(std::move(one));
        }
        return bound;
    }

    // An empty name means "body"; a name no style has falls back to style 0; names match without
    // regard to case.
    int styleIndex(const QString &name) const
    {
        const QString wanted = name.isEmpty() ? QStringLiteral("body") : name;
        for (int i = 0; i < m_layout.styles.size(); ++i) {
            if (m_layout.styles[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        }
        return 0;
    }

    // --- laying out one band -------------------------------------------------------------

    Block layoutBand(const BoundBand &band, qsizetype row, qsizetype from = 0, qsizetype to = 0, bool continued = false)
    {
        // The context is set before the condition is tested, since both the condition and the
        // templates read the row, the range and the continued flag from it.
        Block block;
        m_context.row = row;
        m_context.from = from;
        m_context.to = to;
        m_context.continued = continued;
        if (!band.when.holds(m_context, row))
            return block;
        for (const BoundElement &element : band.elements) {
            if (!element.when.holds(m_context, row))
                continue;
            layoutElement(element, block);
            // A break is recorded after every element whose condition held, even one that added no
            // height, so placeSplit may put zero-high pieces.
            block.breaks.append(block.height);
            if (element.element->kind == LayoutElement::Kind::Space && element.element->mayBreak)
                block.mayBreak.append(block.height);
        }
        return block;
    }

    // Each case appends its items below block.height and then raises block.height by what it took.
    void layoutElement(const BoundElement &bound, Block &block)
    {
        const LayoutElement &element = *bound.element;
        const LayoutStyle &style = m_layout.styles[bound.style];
        switch (element.kind) {
        case LayoutElement::Kind::Text: {
            bool anyField = false;
            const QString text = bound.cells.first().render(m_context, &anyField);
            // A blank text takes no room; with skip-empty, so does a text with fields when render
            // reports none through anyField.
            if (text.trimmed().isEmpty() || (element.skipEmpty && bound.cells.first().hasFields() && !anyField))
                return;
            const Qt::Alignment align = element.align.value_or(style.align);
            const QStringList lines = m_measures[bound.style]->wrap(text, m_width);
            addTextBlock(block, bound.style, Line{{{m_left, m_width, align, lines}}, m_left, m_left + m_width});
            return;
        }
        case LayoutElement::Kind::Row:
        case LayoutElement::Kind::Headings: {
            const LayoutGrid &grid = *m_layout.grid(element.grid);
            QStringList texts;
            bool anyField = false;
            // Headings print the grid's column titles, so skip-empty applies only to Row elements.
            if (element.kind == LayoutElement::Kind::Headings) {
                for (const LayoutColumn &column : grid.columns)
                    texts.append(column.title);
            } else {
                for (const TextTemplate &cell : bound.cells) {
                    bool cellField = false;
                    texts.append(cell.render(m_context, &cellField));
                    anyField = anyField || cellField;
                }
                if (element.skipEmpty && !anyField)
                    return;
            }
            addTextBlock(block, bound.style, gridLine(grid, texts, bound.style));
            return;
        }
        case LayoutElement::Kind::Rule: {
            PageItem line;
            line.kind = PageItem::Kind::Line;
            // The rule sits 2 points below the current height plus half its width, and the band
            // grows by its width plus 4: a 1-point rule lies at +2.5 and adds 5.
            line.rect = QRectF(m_left, block.height + 2 + element.size / 2, m_width, 0);
            line.lineWidth = element.size;
            line.dashed = element.dashed;
            line.color = style.rule;
            block.items.append(line);
            block.height += element.size + 4;
            return;
        }
        case LayoutElement::Kind::Space:
            block.height += element.size;
            return;
        case LayoutElement::Kind::Image:
            addImage(block, element, element.align.value_or(style.align));
            return;
        }
    }

    // x and width already exclude the cell padding; lines are wrapped to that width.
    struct Cell {
        qreal x;
        qreal width;
        Qt::Alignment align;
        QStringList lines;
    };

    // left and right span the whole grid row, for the shading and border.
    struct Line {
        QList<Cell> cells;
        qreal left;
        qreal right;
    };

    // Column widths are shares of the grid width: shares 2, 1, 1 over 400 points give 200, 100 and
    // 100; a grid wider than the room beside its indent is narrowed to it.
    Line gridLine(const LayoutGrid &grid, const QStringList &texts, int style)
    {
        qreal shares = 0;
        for (const LayoutColumn &column : grid.columns)
            shares += column.width;
        const qreal gridWidth = grid.width > 0 ? std::min(grid.width, m_width - grid.indent) : m_width - grid.indent;
        QList<qreal> widths;
        for (const LayoutColumn &column : grid.columns)
            widths.append(gridWidth * column.width / shares);
        QList<Cell> cells;
        qreal x = m_left + grid.indent;
        for (qsizetype i = 0; i < grid.columns.size(); ++i) {
            const LayoutColumn &column = grid.columns[i];
            const QString text = texts.value(i);
            // A left-aligned text may run on over the empty cells to its right ("Total for
            // Isaac" over the date column).
            qreal width = widths[i];
            qsizetype spanned = i;
            if (column.align & Qt::AlignLeft) {
                // A missing text counts as empty, so a row with fewer cells than columns lets a
                // left-aligned text span the rest: "Total" in the first of those columns gets 200
                // + 100 + 100 less padding.
                while (spanned + 1 < widths.size() && texts.value(spanned + 1).isEmpty()) {
                    ++spanned;
                    width += widths[spanned];
                }
            }
            // An empty cell adds no Cell at all, but its width is still stepped over.
            if (!text.isEmpty())
                cells.append({x + cellPadding, width - 2 * cellPadding, column.align,
                              m_measures[style]->wrap(text, width - 2 * cellPadding)});
            for (qsizetype j = i; j <= spanned; ++j)
                x += widths[j];
            // The loop's own increment then moves past the spanned columns.
            i = spanned;
        }
        return {cells, m_left + grid.indent, m_left + grid.indent + gridWidth};
    }

    // Lines of text side by side, with the style's shading and border around them.
    void addTextBlock(Block &block, int styleIndex, const Line &line)
    {
        const QList<Cell> &cells = line.cells;
        const qreal left = line.left;
        const qreal right = line.right;
        const LayoutStyle &style = m_layout.styles[styleIndex];
        const qreal lineHeight = m_measures[styleIndex]->lineHeight();
        // The height follows the cell with most lines, and at least one line even with no cells: 3
        // lines of 12 points with padding 2 take 40.
        qsizetype lineCount = 1;
        for (const Cell &cell : cells)
            lineCount = std::max(lineCount, cell.lines.size());
        const qreal top = block.height;
        const qreal height = lineCount * lineHeight + 2 * style.padding;
        const QRectF area(left, top, right - left, height);
        // The fill is appended before the text, so it comes first in the page's item list.
        if (style.background.isValid())
            block.items.append(PageItem{PageItem::Kind::Fill, area, {}, styleIndex, {}, 0, false, style.background, -1});
        for (const Cell &cell : cells) {
            for (qsizetype i = 0; i < cell.lines.size(); ++i) {
                // A blank wrapped line draws nothing but still takes its line of height.
                if (cell.lines[i].isEmpty())
                    continue;
                const QRectF rect(cell.x, top + style.padding + i * lineHeight, cell.width, lineHeight);
                block.items.append(PageItem{PageItem::Kind::Text, rect, cell.lines[i], styleIndex,
                                            cell.align | Qt::AlignVCenter, 0, false, style.color, -1});
            }
        }
        switch (style.border) {
        case LayoutStyle::Border::None:
            break;
        case LayoutStyle::Border::Box:
            block.items.append(PageItem{PageItem::Kind::Box, area, {}, styleIndex, {}, 0.75, false, style.rule, -1});
            break;
        case LayoutStyle::Border::Above:
            block.items.append(PageItem{PageItem::Kind::Line, QRectF(left, top, right - left, 0), {}, styleIndex, {}, 0.75,
                                        false, style.rule, -1});
            break;
        case LayoutStyle::Border::Below:
            block.items.append(PageItem{PageItem::Kind::Line, QRectF(left, top + height, right - left, 0), {}, styleIndex,
                                        {}, 0.75, false, style.rule, -1});
            break;
        }
        block.height += height;
    }

    // A picture of the data folder (the center's logo); a missing picture takes no room, so
    // the shipped layouts can name one that a center may or may not have.
    void addImage(Block &block, const LayoutElement &element, Qt::Alignment align)
    {
        // -2 means the file was not looked up yet; -1 means it was looked up and is missing,
        // unreadable or not a picture. Both are cached under the lowercased name, so each file is
        // read at most once.
        int index = m_imageIndex.value(element.file.toLower(), -2);
        if (index == -2) {
            index = -1;
            std::optional<QByteArray> picture;
            try {
                picture = m_folder.readFile(element.file);
            } catch (const StoreError &) {
                // An unreadable picture takes no room, as a missing one.
            }
            if (picture) {
                QImage image;
                image.loadFromData(*picture);
                if (!image.isNull()) {
                    m_document.images.append(image);
                    index = int(m_document.images.size() - 1);
                }
            }
            m_imageIndex.insert(element.file.toLower(), index);
        }
        if (index < 0)
            return;
        const QImage &image = m_document.images[index];
        const qreal height = element.size;
        // The width keeps the picture's proportions at the element's height, capped at the body
        // width: 50 points high for a 400 by 200 picture gives 100 wide; max(1, …) keeps a
        // zero-high picture from dividing by zero.
        const qreal width = std::min(m_width, height * image.width() / std::max(1, image.height()));
        qreal x = m_left;
        if (align & Qt::AlignHCenter)
            x = m_left + (m_width - width) / 2;
        else if (align & Qt::AlignRight)
            x = m_left + m_width - width;
        PageItem item;
        item.kind = PageItem::Kind::Image;
        item.rect = QRectF(x, block.height, width, height);
        item.image = index;
        block.items.append(item);
        block.height += height;
    }

    // --- pages ---------------------------------------------------------------------------

    qreal bodyTop() const { return m_layout.margins[0] + m_headerHeight; }
    // The body lies between the page header and footer; room is what is left below m_y, and a page
    // counts as empty while nothing has been put below the header, with 0.01 allowed for rounding.
    qreal bodyBottom() const { return m_document.pageSize.height() - m_layout.margins[2] - m_footerHeight; }
    qreal room() const { return bodyBottom() - m_y; }
    bool pageIsEmpty() const { return m_y <= bodyTop() + 0.01; }

    void startPage(qsizetype firstRow, bool repeatOpenHeaders)
    {
        // The new page takes the current run, which openGroups may have raised.
        m_pages.append(PageState{ReportPage(), firstRow, m_run});
        // The page header is measured once, for the first page's row, and that height is kept for
        // every page.
        if (m_pages.size() == 1)
            m_headerHeight = layoutBand(m_pageHeader, firstRow, 0, m_content.rows.size()).height;
        m_y = bodyTop();
        if (!repeatOpenHeaders)
            return;
        // Only the m_openLevels outermost groups are repeated, so callers lower m_openLevels
        // before starting a page to leave out the group being opened or closed.
        for (int level = 0; level < m_openLevels; ++level) {
            if (!m_layout.groups[level].repeatHeader)
                continue;
            const GroupBands &bands = m_groups[level];
            const BoundBand &band = bands.continued.isEmpty() ? bands.header : bands.continued;
            // The repeated header is laid out with continued set and its group's whole range, from
            // its start to the end of the group that holds firstRow; it is put without a fit
            // check.
            put(layoutBand(band, firstRow, m_groupStart[level], m_groupEnd[level][firstRow], true));
        }
    }

    void put(const Block &block)
    {
        // Items are copied so the block stays positioned from 0 and can be sliced again.
        for (PageItem item : block.items) {
            item.rect.translate(0, m_y);
            m_pages.last().page.items.append(item);
        }
        m_y += block.height;
    }

    // Places a band on this page, or on the next when it does not fit here; a band longer
    // than a page is split between its elements. A band with "may-break" spaces puts on this
    // page as many of its parts as fit, and the rest on the next.
    void placeBlock(const Block &block, qsizetype row)
    {
        // Searching the may-break points from the end finds the largest part that fits: with 100
        // points of room, mayBreak {60, 140} and height 200, 0 to 60 goes here and 60 to 200 is
        // placed again on the next page with mayBreak {80}.
        if (block.height > room() && !pageIsEmpty()) {
            const auto fits = std::find_if(block.mayBreak.crbegin(), block.mayBreak.crend(),
                                           [this](qreal end) { return end <= room(); });
            if (fits != block.mayBreak.crend()) {
                put(slice(block, 0, *fits));
                startPage(row, true);
                placeBlock(slice(block, *fits, block.height), row);
                return;
            }
        }
        if (block.height <= room() || pageIsEmpty()) {
            // On an empty page room is the whole body, so a block that does not fit there is
            // longer than a page and is split between its elements.
            if (block.height > room() && block.height > bodyBottom() - bodyTop()) {
                placeSplit(block, row);
                return;
            }
            put(block);
            return;
        }
        startPage(row, true);
        // Repeated group headers can leave less than a whole body, so a block may still not fit on
        // the new page.
        if (block.height > room()) {
            placeSplit(block, row);
            return;
        }
        put(block);
    }

    // Each piece ends at an element break; a new page starts when the next piece does not fit, and
    // a single element taller than the body is still put whole on an empty page.
    void placeSplit(const Block &block, qsizetype row)
    {
        qreal done = 0;
        for (qreal end : block.breaks) {
            if (end - done > room() && !pageIsEmpty())
                startPage(row, true);
            put(slice(block, done, end));
            done = end;
        }
    }

    void place(const BoundBand &band, qsizetype row, qsizetype from, qsizetype to)
    {
        if (band.isEmpty())
            return;
        const Block block = layoutBand(band, row, from, to);
        // A band whose condition failed has height 0 and is not placed, so it cannot cause a page
        // break.
        if (block.height > 0)
            placeBlock(block, row);
    }

    void placeNothingToShow()
    {
        // Uses style 0 and is put directly on the page build() has just opened.
        Block block;
        addTextBlock(block, 0, Line{{{m_left, m_width, Qt::AlignHCenter, {QStringLiteral("Nothing to show for this selection.")}}},
                                    m_left, m_left + m_width});
        put(block);
    }

    // --- groups --------------------------------------------------------------------------

    bool keyChanged(int level, qsizetype row) const
    {
        // A level counts as changed when any key of it or of an outer level differs from the row
        // before; the first row opens every level.
        if (row == 0)
            return true;
        for (int l = 0; l <= level; ++l) {
            for (int field : m_groupKeys[l]) {
                if (m_content.rows.value(row, field) != m_content.rows.value(row - 1, field))
                    return true;
            }
        }
        return false;
    }

    // For each level and row, where the group that row belongs to ends.
    void findGroupEnds()
    {
        // Walks backwards so each row can take the end of the row after it: keys A, A, B give ends
        // 2, 2, 3, where 3 is the row count.
        const qsizetype rows = m_content.rows.size();
        m_groupEnd.assign(m_groupKeys.size(), std::vector<qsizetype>(rows, rows));
        for (int level = 0; level < m_groupKeys.size(); ++level) {
            for (qsizetype row = rows - 2; row >= 0; --row)
                m_groupEnd[level][row] = keyChanged(level, row + 1) ? row + 1 : m_groupEnd[level][row + 1];
        }
    }

    void placeRows()
    {
        const qsizetype rows = m_content.rows.size();
        const int levels = int(m_groupKeys.size());
        // The ends must be known before any group opens, since group headers and repeated headers
        // read their range from them.
        findGroupEnds();
        m_groupStart.assign(levels, 0);
        for (qsizetype row = 0; row < rows; ++row) {
            // changed becomes the outermost level whose key changed, or levels when none did, so
            // only the detail row is placed.
            int changed = levels;
            for (int level = 0; level < levels; ++level) {
                if (keyChanged(level, row)) {
                    changed = level;
                    break;
                }
            }
            if (row > 0)
                closeGroups(changed, row);
            openGroups(changed, row);
            place(m_detail, row, row, row + 1);
        }
        // After the last row every group closes, with rows as the end.
        closeGroups(0, rows);
    }

    void closeGroups(int downTo, qsizetype end)
    {
        // Footers close from the innermost level outward and are laid out with the group's last
        // row and its range.
        for (int level = int(m_groupKeys.size()) - 1; level >= downTo; --level) {
            // The level stays open while its own footer is placed, so a page break inside it
            // repeats this group's header; it is closed after.
            m_openLevels = level + 1;
            place(m_groups[level].footer, end - 1, m_groupStart[level], end);
            m_openLevels = level;
        }
    }

    void openGroups(int from, qsizetype row)
    {
        const int levels = int(m_groupKeys.size());
        for (int level = from; level < levels; ++level) {
            const LayoutGroup &group = m_layout.groups[level];
            m_groupStart[level] = row;
            // A group that numbers its pages starts a new run of numbers; the page it starts on
            // belongs to it.
            if (level == m_numberingLevel && row > 0)
                ++m_run;
            if (group.newPage && row > 0 && !pageIsEmpty()) {
                // Lowered first so the new page repeats only outer groups' headers, not this
                // one's.
                m_openLevels = level;
                startPage(row, true);
            } else if (level == m_numberingLevel && row > 0) {
                m_pages.last().run = m_run;
            }
            // The header and what follows it up to the first row stay together.
            qreal headers = 0;
            // Measures this header, every inner header and the first detail row together; if they
            // do not fit but would on an empty page, a new page starts before the header.
            // layoutBand only measures, nothing is placed.
            for (int inner = level; inner < levels; ++inner)
                headers += layoutBand(m_groups[inner].header, row, row, m_groupEnd[inner][row]).height;
            const qreal together = headers + layoutBand(m_detail, row, row, row + 1).height;
            if (together > room() && !pageIsEmpty() && together <= bodyBottom() - bodyTop()) {
                m_openLevels = level;
                startPage(row, true);
            }
            m_openLevels = level + 1;
            place(m_groups[level].header, row, row, m_groupEnd[level][row]);
        }
        m_openLevels = levels;
    }

    // --- page header and footer, with the numbers known ------------------------------------

    void finishPages()
    {
        // Pages are numbered within their run, starting at 1: runs 0, 0, 1, 1, 1 give 1 of 2, 2 of
        // 2, 1 of 3, 2 of 3, 3 of 3.
        QHash<int, int> pagesInRun;
        for (const PageState &state : m_pages)
            ++pagesInRun[state.run];
        QHash<int, int> seen;
        const qsizetype rows = m_content.rows.size();
        for (PageState &state : m_pages) {
            m_context.page = ++seen[state.run];
            m_context.pages = pagesInRun.value(state.run);
            // The header is set at the top margin; the footer is laid out again and its own height
            // sets its top against the bottom margin.
            const Block header = layoutBand(m_pageHeader, state.firstRow, 0, rows);
            for (PageItem item : header.items) {
                item.rect.translate(0, m_layout.margins[0]);
                state.page.items.append(item);
            }
            const Block footer = layoutBand(m_pageFooter, state.firstRow, 0, rows);
            const qreal footerTop = m_document.pageSize.height() - m_layout.margins[2] - footer.height;
            for (PageItem item : footer.items) {
                item.rect.translate(0, footerTop);
                state.page.items.append(item);
            }
            // Header and footer items come after the page's body items; each page is moved into
            // the document.
            m_document.pages.append(std::move(state.page));
        }
    }

    // References: the layout, content and folder must outlive the Builder.
    const ReportLayout &m_layout;
    const ReportContent &m_content;
    const DataFolder &m_folder;
    ReportDocument m_document;
    std::vector<std::unique_ptr<TextMeasure>> m_measures;
    RenderContext m_context;
    QHash<QString, int> m_imageIndex;

    BoundBand m_pageHeader;
    BoundBand m_pageFooter;
    BoundBand m_reportHeader;
    BoundBand m_reportFooter;
    BoundBand m_detail;
    std::vector<GroupBands> m_groups;
    QList<QList<int>> m_groupKeys;
    // m_groupEnd[level][row] is the row after the last of the group that holds row at that level.
    std::vector<std::vector<qsizetype>> m_groupEnd;
    std::vector<qsizetype> m_groupStart;
    // m_openLevels counts the outer group levels whose headers repeat on a new page;
    // m_numberingLevel is -1 when no group restarts the page numbers.
    int m_openLevels = 0;
    int m_numberingLevel = -1;
    int m_run = 0;

    QList<PageState> m_pages;
    qreal m_left = 0;
    qreal m_width = 0;
    qreal m_y = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
};

} // namespace

// Builds one Builder per report; it may throw ReportError while binding.
ReportDocument buildReport(const ReportLayout &layout, const ReportContent &content, const ReportTexts &texts,
                           const DataFolder &folder)
{
    return Builder(layout, content, texts, folder).build();
}

} // namespace ketora
