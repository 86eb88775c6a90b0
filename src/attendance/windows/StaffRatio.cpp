/*
 * Shows, for a chosen date and quarter hour, how many staff and children each classroom holds
 * against the ratio set for it, and prints that table. The constructor fills a date picker and a
 * 96-entry quarter-hour list, both set to now. It makes sure the employees' recent time files
 * exist, then calls count. count runs again whenever the date or time changes and rebuilds the
 * table from staffRatiosAt. print copies the table as it stands into a printed grid.
 */
#include "attendance/windows/StaffRatio.h"

#include "base/ClockTime.h"
#include "attendance/StaffRatios.h"
#include "attendance/TimesReview.h"
#include "base/Dates.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/GridPrinting.h"
#include "shell/framework/InputBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace ketora {

StaffRatio::StaffRatio(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("StaffRatio"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Review Staff Ratios"));

    const QDateTime now = session.clock.now();
    m_date = new DatePicker(this, QStringLiteral("SSDateCombo1"), now.date());
    m_date->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    m_time = new QComboBox(this);
    m_time->setObjectName(QStringLiteral("Combo2"));
    // The 96 quarters cover the whole day. For example, quarter 37 is QTime(9, 15), since 37 / 4 =
    // 9 and 37 % 4 * 15 = 15.
    for (int quarter = 0; quarter < 96; ++quarter)
        m_time->addItem(clockText(QTime(quarter / 4, quarter % 4 * 15)));
    // Picks the quarter the current time falls in, rounding down. At 14:52 the index is 4 * 14 +
    // 52 / 15 = 56 + 3 = 59, which is the 14:45 entry.
    m_time->setCurrentIndex(4 * now.time().hour() + now.time().minute() / 15);

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("SSDBGrid1"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Classroom"), QStringLiteral("Teachers"),
                                        QStringLiteral("Children"), QStringLiteral("Ratio"),
                                        QStringLiteral("Current")});
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    QPushButton *printButton = button(QStringLiteral("&Print"), QStringLiteral("SSCommand1"));
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D2"));

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Date"), this));
    choices->addWidget(m_date);
    choices->addSpacing(12);
    choices->addWidget(new QLabel(QStringLiteral("Time Period"), this));
    choices->addWidget(m_time);
    choices->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // Both lambdas drop the signal's argument and recount from the widgets' current values. These
    // connects come after the date and index were set above, so that setup triggers no count; the
    // explicit count at the end of the constructor does the first one.
    connect(m_date, &QDateEdit::dateChanged, this, [this] { count(); });
    connect(m_time, &QComboBox::currentIndexChanged, this, [this] { count(); });
    connect(printButton, &QPushButton::clicked, this, &StaffRatio::print);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    // Makes sure the employees' time files around today exist before the first count reads them.
    // What guarded returns is ignored, so the count below runs either way.
    guarded([&] { ensureRecentTimeFiles(session.dataFolder, Person::employee(), session.clock.today()); });
    count();
}

void StaffRatio::count()
{
    // Rows are cleared first, so a failed read or a moment without times leaves the table empty
    // rather than showing the previous choice's counts.
    m_table->setRowCount(0);
    StaffRatioTable ratios;
    // The time is parsed back from the combo entry's text, the same text clockText produced when
    // the list was filled.
    if (!guarded([&] { ratios = staffRatiosAt(session().dataFolder, m_date->date(), *readClockTime(m_time->currentText())); }))
        return;
    // Without times there are no rows at all, not even the TOTAL row.
    if (!ratios.hasTimes)
        return;
    // Builds one row: the classroom name is left-aligned and the numbers right-aligned. For an
    // exceeded room, the fifth cell, under "Current", turns red with white text and gets a
    // tooltip.
    const auto addRow = [this](const QStringList &cells, bool exceeded) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
        if (exceeded) {
            // Both callers pass five cells, so column 4 always holds an item here.
            QTableWidgetItem *current = m_table->item(row, 4);
            current->setBackground(QColor(0xd0, 0x20, 0x20));
            current->setForeground(Qt::white);
            current->setToolTip(QStringLiteral("More children per staff member than the classroom's ratio"));
        }
    };
    // One row for each classroom, in the order staffRatiosAt returned them.
    for (const ClassroomRatio &room : ratios.classrooms) {
        addRow({room.classroom, QString::number(room.staff), QString::number(room.children),
                ratioText(room.setRatio), room.currentText()},
               room.exceeded());
    }
    // The TOTAL row leaves the ratio columns blank and is never highlighted.
    addRow({QStringLiteral("TOTAL"), QString::number(ratios.staffTotal),
            QString::number(ratios.childTotal), QString(), QString()},
           false);
}

void StaffRatio::print()
{
    PrintedGrid grid;
    // The header takes the center's name, the picked date in month-day-year form and the
    // quarter-hour text exactly as shown in the combo.
    grid.header = QStringLiteral("%1 Staff Ratios on %2 at %3")
                      .arg(session().center.centerName,
                           dates::format(m_date->date(), dates::DateText::MonthDayYear),
                           m_time->currentText());
    for (int column = 0; column < m_table->columnCount(); ++column)
        grid.columns.append(m_table->horizontalHeaderItem(column)->text());
    // Reads the cells straight from the table, so the printout matches what the last count listed.
    // addRow fills all five cells of every row, so item() is never null here. An empty table
    // prints only the header and column titles.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_table->columnCount(); ++column)
            cells.append(m_table->item(row, column)->text());
        grid.rows.append(cells);
    }
    grid.printedAt = printedAt(session().clock.now());
    printGrid(this, grid);
}

} // namespace ketora
