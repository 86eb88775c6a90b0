/*
 * Lays out one grid row per group setting, with a Current and a New combo box and the matching
 * children listed between them. Choosing a current setting rebuilds the children from GroupChanges
 * and enables the matching New box; choosing a billing type refills that side's rate tables
 * through fillRates. Transfer sends the selected child ids with the enabled new values to
 * GroupChanges and then rereads the list. The two Clear buttons each reset one column; the current
 * one blocks signals so nothing reruns once per box.
 */
#include "records/windows/ChangeInfo.h"

#include "rates/RateSetup.h"
#include "records/ListsEngine.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ketora {

namespace {

constexpr std::array<GroupSetting, groupSettingCount> settings = {
    GroupSetting::Class, GroupSetting::Program, GroupSetting::ParentBillingType,
    GroupSetting::ParentRate, GroupSetting::SubsidyBillingType, GroupSetting::SubsidyRate};

// Row labels are indexed by row, and a row is the setting's integer value, the same index list()
// uses, so this order must follow GroupSetting's values.
const char *const settingLabels[groupSettingCount] = {
    "Class:", "Program:", "Parent billing type:", "Parent rate table:",
    "Subsidy billing type:", "Subsidy rate table:"};

// typeOf and rateOf pair a side with its billing-type and rate settings; fillRates and
// enableNewSettings rely on that pairing.
GroupSetting typeOf(Side side)
{
    return side == Side::Parent ? GroupSetting::ParentBillingType : GroupSetting::SubsidyBillingType;
}

GroupSetting rateOf(Side side)
{
    return side == Side::Parent ? GroupSetting::ParentRate : GroupSetting::SubsidyRate;
}

// Only a billing-type change alters which rates may be listed, so only these settings trigger
// fillRates.
bool isType(GroupSetting setting)
{
    return setting == GroupSetting::ParentBillingType || setting == GroupSetting::SubsidyBillingType;
}

} // namespace

ChangeInfo::ChangeInfo(Session &session, Prompter &prompter, WindowManager &windows,
                       const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ChangeInfo"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Change information for groups of children"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>Current Setting</b>"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Children with Current Setting</b>"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("<b>New Setting</b>"), this), 0, 3);
    // Current boxes go in grid column 1 and New boxes in column 3; column 2 is left for the
    // children list.
    for (int row = 0; row < groupSettingCount; ++row) {
        grid->addWidget(new QLabel(QLatin1String(settingLabels[row]), this), row + 1, 0);
        for (Column column : {Current, New}) {
            auto *box = new QComboBox(this);
            box->setObjectName(QStringLiteral("%1_%2").arg(column == Current ? "Combo1" : "Combo3").arg(row));
            box->setMinimumWidth(170);
            m_lists[column][row] = box;
            grid->addWidget(box, row + 1, column == Current ? 1 : 3);
            // Only the New boxes are tied to a record field; the Current boxes only filter the
            // children.
            if (column == New)
                holdsField(box, GroupChanges::fieldOf(static_cast<GroupSetting>(row)));
        }
    }
    m_children = new QListWidget(this);
    m_children->setObjectName(QStringLiteral("List1"));
    m_children->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_children->setMinimumWidth(280);
    // The list starts at row 1 and spans groupSettingCount + 1 rows: every setting row plus the
    // row of the Clear buttons.
    grid->addWidget(m_children, 1, 2, groupSettingCount + 1, 1);

    QPushButton *clearCurrentButton = button(QStringLiteral("Clear"), QStringLiteral("Command1"));
    QPushButton *clearNewButton = button(QStringLiteral("Clear"), QStringLiteral("Command2"));
    grid->addWidget(clearCurrentButton, groupSettingCount + 1, 1, Qt::AlignRight);
    grid->addWidget(clearNewButton, groupSettingCount + 1, 3, Qt::AlignRight);

    m_transfer = button(QStringLiteral("&Transfer"), QStringLiteral("Command3D1"));
    // Transfer stays off until a child is selected; the selection handler and rebuildChildren keep
    // it in step.
    m_transfer->setEnabled(false);
    QPushButton *exit = button(QStringLiteral("&Exit"), QStringLiteral("Command3D2"));
    QPushButton *help = helpButton(QStringLiteral("SSCommand6"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_transfer);
    buttons->addWidget(exit);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Classrooms and programs are read once, and each is added to both columns with its id as item
    // data.
    guarded([&] {
        const ListsEngine groups(session.dataFolder);
        for (Column column : {Current, New}) {
            for (const GroupEntry &room : groups.classrooms())
                list(column, GroupSetting::Class)->addItem(room.name, room.id);
            for (const GroupEntry &program : groups.programs())
                list(column, GroupSetting::Program)->addItem(program.name, program.id);
        }
    });
    for (Column column : {Current, New}) {
        recordboxes::fillBillingTypes(list(column, GroupSetting::ParentBillingType), session.center.useSemiMonthly);
        recordboxes::fillBillingTypes(list(column, GroupSetting::SubsidyBillingType), session.center.useSemiMonthly);
        // Every box starts with nothing chosen, which enableNewSettings reads as an unfiltered
        // setting and so disables the New boxes.
        for (QComboBox *box : m_lists[column])
            box->setCurrentIndex(-1);
    }

    // Signals are connected only after filling and clearing, so loading the boxes never runs
    // currentChanged or rebuilds the children list.
    for (GroupSetting setting : settings) {
        connect(list(Current, setting), &QComboBox::currentIndexChanged, this,
                [this, setting] { currentChanged(setting); });
        connect(list(New, setting), &QComboBox::currentIndexChanged, this, [this, setting] { newChanged(setting); });
    }
    connect(m_children, &QListWidget::itemSelectionChanged, this,
            [this] { m_transfer->setEnabled(!m_children->selectedItems().isEmpty()); });
    connect(m_transfer, &QPushButton::clicked, this, &ChangeInfo::transfer);
    connect(clearCurrentButton, &QPushButton::clicked, this, &ChangeInfo::clearCurrent);
    connect(clearNewButton, &QPushButton::clicked, this, &ChangeInfo::clearNew);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    enableNewSettings();
}

QComboBox *ChangeInfo::list(Column column, GroupSetting setting) const
{
    return m_lists[column][static_cast<int>(setting)];
}

// A disabled box leaves its setting unset, so a transfer changes only settings whose current value
// was chosen or, for a rate, whose side's current type was.
GroupSettings ChangeInfo::chosen(Column column) const
{
    GroupSettings values;
    for (GroupSetting setting : settings) {
        const QComboBox *box = list(column, setting);
        if (box->isEnabled())
            values[setting] = recordboxes::carriedValue(box);
    }
    return values;
}

void ChangeInfo::fillRates(Column column, Side side)
{
    // A rate list shows the rates of its column's billing type; the new rates, when no new
    // type is chosen, those of the current type the children keep.
    std::optional<qint64> type = recordboxes::carriedValue(list(column, typeOf(side)));
    if (column == New && !type)
        type = recordboxes::carriedValue(list(Current, typeOf(side)));
    QComboBox *rates = list(column, rateOf(side));
    // Without the blocker, clear() and each addItem could emit currentIndexChanged and run
    // currentChanged or newChanged in the middle of the fill.
    const QSignalBlocker quiet(rates);
    rates->clear();
    // With no known type, or one billingTypeOf does not resolve, the rate list stays empty.
    if (const std::optional<BillingType> billingType = type ? billingTypeOf(*type) : std::nullopt) {
        guarded([&] {
            for (const RateEntry &rate : RateSetup(session().dataFolder, side).list(*billingType))
                rates->addItem(rate.name, rate.number);
        });
    }
    // No rate is preselected, even when the list has entries.
    rates->setCurrentIndex(-1);
}

// A current type change refills both columns, because New rates fall back to the current type;
// e.g. choosing current parent type X with no new type lists X's rates under New parent rate.
void ChangeInfo::currentChanged(GroupSetting setting)
{
    if (isType(setting)) {
        const Side side = GroupChanges::sideOf(setting);
        fillRates(Current, side);
        fillRates(New, side);
    }
    enableNewSettings();
    rebuildChildren();
}

// The children list filters on current values only, so a new value never rebuilds it.
void ChangeInfo::newChanged(GroupSetting setting)
{
    if (isType(setting))
        fillRates(New, GroupChanges::sideOf(setting));
}

// A New box is enabled when its Current box has a choice; a rate box also opens when its side's
// current type is chosen. Disabled boxes are reset without blocking signals, so a reset New type
// refills its rates through newChanged.
void ChangeInfo::enableNewSettings()
{
    for (GroupSetting setting : settings) {
        bool enabled = list(Current, setting)->currentIndex() >= 0;
        // A new billing type needs a new rate of that type, so the rate list opens with it.
        if (GroupChanges::isRate(setting))
            enabled = enabled || list(Current, typeOf(GroupChanges::sideOf(setting)))->currentIndex() >= 0;
        QComboBox *box = list(New, setting);
        box->setEnabled(enabled);
        if (!enabled)
            box->setCurrentIndex(-1);
    }
}

// Reads the Current boxes directly rather than through chosen(), since every Current box stays
// enabled.
void ChangeInfo::rebuildChildren()
{
    m_children->clear();
    m_transfer->setEnabled(false);
    GroupSettings current;
    for (GroupSetting setting : settings)
        current[setting] = recordboxes::carriedValue(list(Current, setting));
    // With no current setting chosen the list stays empty rather than listing all children.
    if (!current.any())
        return;
    guarded([&] {
        for (const ListEntry &entry : GroupChanges(session().dataFolder).children(current)) {
            auto *item = new QListWidgetItem(entry.text, m_children);
            // The child id is kept in UserRole for transfer() to collect.
            item->setData(Qt::UserRole, entry.id);
        }
    });
}

void ChangeInfo::transfer()
{
    QList<qint64> ids;
    for (const QListWidgetItem *item : m_children->selectedItems())
        ids.append(item->data(Qt::UserRole).toLongLong());
    // The list is reread only when the transfer succeeded, so it shows the children that match the
    // current settings after the change.
    if (guarded([&] { GroupChanges(session().dataFolder).transfer(ids, chosen(New)); }))
        rebuildChildren();
}

// Signals are blocked per box so currentChanged does not rebuild the list once for each box
// cleared.
void ChangeInfo::clearCurrent()
{
    for (QComboBox *box : m_lists[Current]) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
    }
    for (Side side : {Side::Parent, Side::Subsidy}) {
        fillRates(Current, side);
        fillRates(New, side);
    }
    enableNewSettings();
    // Nothing current is chosen now, so the list is emptied directly instead of through
    // rebuildChildren.
    m_children->clear();
    m_transfer->setEnabled(false);
}

// Signals stay on here, so clearing a New type box refills that side's New rates from the current
// type through newChanged.
void ChangeInfo::clearNew()
{
    for (QComboBox *box : m_lists[New])
        box->setCurrentIndex(-1);
}

} // namespace ketora
