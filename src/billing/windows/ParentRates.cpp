/*
 * Builds the rates window: six lists in a grid, one per billing type, each filled from a RateSetup
 * for the side fixed when the window is created (parent or subsidy). Pressing a list or selecting
 * in it makes it current, and makeCurrent clears the selection in every other list, so at most one
 * rate is selected; its number travels in the item's user-role data. Add, Edit Rates, Edit Names
 * and Delete all start from that selection. Editing first closes every rate editor and naming
 * window, so at most one editor is open. Closing the window closes them too and resets the
 * session's subsidy flag.
 */
#include "billing/windows/ParentRates.h"

#include "billing/windows/RateEditorLayouts.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"
#include "store/StoreError.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ketora {

// The side is read once from session.subsidyRateMode here, so changing that flag later does not
// change an open window.
ParentRates::ParentRates(Session &session, Prompter &prompter, WindowManager &windows,
                         const WindowRequest &request, QWidget *parent)
    : WorkingWindow(QStringLiteral("ParentRates"), session, prompter, windows, request, parent),
      m_side(session.subsidyRateMode ? Side::Subsidy : Side::Parent)
{
    setWindowTitle(m_side == Side::Subsidy ? QStringLiteral("Setup Subsidy Rates")
                                           : QStringLiteral("Setup Parent Rates"));
    // Indexed by typeNumber below, so this order has to follow that numbering; the fourth heading
    // follows the centre's semimonthly setting.
    const QStringList headings = {
        QStringLiteral("Hourly Rates"),  QStringLiteral("Daily Rates"),
        QStringLiteral("Weekly Rates"),
        session.center.useSemiMonthly ? QStringLiteral("Semimonthly") : QStringLiteral("Biweekly Rates"),
        QStringLiteral("Monthly Rates"), QStringLiteral("Progressive Rates")};

    auto *grid = new QGridLayout;
    for (BillingType type : billingTypes) {
        const int number = typeNumber(type);
        auto *frame = new QGroupBox(headings[number], this);
        frame->setObjectName(QStringLiteral("Frame1_%1").arg(number));
        auto *list = new QTreeWidget(frame);
        list->setObjectName(QStringLiteral("List1_%1").arg(number));
        list->setColumnCount(2);
        list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("No.")});
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        // itemPressed also covers a click on a row that is already selected, which changes no
        // selection and so would not reach the handler below.
        connect(list, &QTreeWidget::itemPressed, this, [this, type] { makeCurrent(type); });
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, type, list] {
            // A list whose selection was just emptied must not become current; clearing by
            // makeCurrent is signal-blocked anyway, so this only filters other ways a selection
            // empties.
            if (!list->selectedItems().isEmpty())
                makeCurrent(type);
        });
        // Made current first so editSelectedRate reads this list and not the previously current
        // one.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, type] {
            makeCurrent(type);
            editSelectedRate();
        });
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(list);
        // Three frames per row, e.g. type number 4 goes to row 1, column 1.
        grid->addWidget(frame, number / 3, number % 3);
        m_frames.append(frame);
        m_lists.append(list);
    }

    QPushButton *addButton = button(QStringLiteral("&Add"), QStringLiteral("Command3D1"));
    QPushButton *editButton = button(QStringLiteral("&Edit Rates"), QStringLiteral("Command3D2"));
    QPushButton *namesButton = button(QStringLiteral("Edit &Names"), QStringLiteral("Command3D3"));
    QPushButton *deleteButton = button(QStringLiteral("&Delete"), QStringLiteral("Command3D4"));
    QPushButton *exitButton = button(QStringLiteral("E&xit"), QStringLiteral("Command3D5"));
    connect(addButton, &QPushButton::clicked, this, &ParentRates::openNaming);
    connect(editButton, &QPushButton::clicked, this, &ParentRates::editSelectedRate);
    connect(namesButton, &QPushButton::clicked, this, &ParentRates::openRenaming);
    connect(deleteButton, &QPushButton::clicked, this, &ParentRates::deleteSelectedRate);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {addButton, editButton, namesButton, deleteButton})
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(exitButton);
    buttons->addWidget(helpButton());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(760, 500);

    // Loaded only after all six lists exist, since loadList indexes m_lists.
    for (BillingType type : billingTypes)
        loadList(type);
}

RateSetup ParentRates::rateSetup()
{
    // A new RateSetup on each call, built from the session's data folder and this window's side.
    return RateSetup(session().dataFolder, m_side);
}

QString ParentRates::rateInUseMessage()
{
    return QStringLiteral("Your records indicate that someone is still signed up for this table.  "
                          "You must change them to a different table. No children can be signed "
                          "up for this table prior to deletion.");
}

void ParentRates::loadList(BillingType type)
{
    QTreeWidget *list = m_lists[typeNumber(type)];
    // Blocked so clearing and refilling does not fire itemSelectionChanged and run makeCurrent for
    // this list.
    const QSignalBlocker blocker(list);
    list->clear();
    QList<RateEntry> rates;
    try {
        rates = rateSetup().list(type);
    } catch (const StoreError &error) {
        // The list was already cleared, so a read error leaves it empty.
        prompter().error(error.text());
        return;
    }
    for (const RateEntry &rate : rates) {
        auto *item = new QTreeWidgetItem(list, {rate.name, QString::number(rate.number)});
        // The number kept here, not the shown text, is what selectRate matches and selectedRate
        // returns.
        item->setData(0, Qt::UserRole, rate.number);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ParentRates::makeCurrent(BillingType type)
{
    m_currentList = typeNumber(type);
    // One selection at a time across the six lists.
    for (int other = 0; other < m_lists.size(); ++other) {
        if (other != m_currentList && !m_lists[other]->selectedItems().isEmpty()) {
            // Blocked so the other list's itemSelectionChanged handler does not run makeCurrent
            // for that list in turn.
            const QSignalBlocker blocker(m_lists[other]);
            m_lists[other]->clearSelection();
        }
    }
}

void ParentRates::selectRate(BillingType type, qint64 number)
{
    QTreeWidget *list = m_lists[typeNumber(type)];
    // Every row whose stored number matches is selected; if none matches, nothing is selected but
    // the list still becomes current below.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->data(0, Qt::UserRole).toLongLong() == number) {
            list->setCurrentItem(item);
            item->setSelected(true);
            list->scrollToItem(item);
        }
    }
    makeCurrent(type);
}

std::optional<BillingType> ParentRates::currentType() const
{
    return billingTypeOf(m_currentList);
}

std::optional<RateEntry> ParentRates::selectedRate() const
{
    // Guards the index below: m_currentList is used only once it maps to a billing type, and it is
    // -1 before any list is current and after a delete.
    if (!currentType())
        return std::nullopt;
    const QList<QTreeWidgetItem *> selected = m_lists[m_currentList]->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // Only the first selected item is used; the name comes from column 0.
    return RateEntry{selected.first()->data(0, Qt::UserRole).toLongLong(), selected.first()->text(0)};
}

void ParentRates::closeEditors()
{
    const QStringList names = rateEditorNames()
        + QStringList{QStringLiteral("NameRateTable"), QStringLiteral("EditRateName")};
    for (const QString &name : names) {
        // Windows that are not open are simply skipped.
        if (WorkingWindow *editor = windows().find(name))
            editor->close();
    }
    m_editor = nullptr;
}

void ParentRates::editSelectedRate()
{
    const std::optional<RateEntry> rate = selectedRate();
    if (!rate)
        return;
    // Closed before opening, so an editor on another rate or type never stays open beside the new
    // one.
    closeEditors();
    const BillingType type = *currentType();
    // The first table of the type's family is the one the editor is given.
    const QString table = RateSetup::familyTables(m_side, type).first();
    RateEditTarget target{table, rate->number, rate->name, QString(), rateHelpTopic(type, m_side)};
    QString editorName;
    if (type == BillingType::Progressive) {
        // Progressive rates go to a chooser window, which gets the target without a caption and
        // picks the table itself.
        editorName = m_side == Side::Subsidy ? rateeditors::subsidyChooser : rateeditors::chooser;
    } else {
        editorName = rateEditorName(type);
        target.caption = rateEditorCaption(type, rate->name, session().center.useSemiMonthly);
    }
    WorkingWindow *window = windows().open(editorName);
    if (auto *editor = dynamic_cast<RateEditorApi *>(window))
        editor->showRate(target);
    // Kept even when the window is not a RateEditorApi, in which case it received no rate.
    m_editor = window;
}

void ParentRates::openNaming()
{
    // currentType may be empty when no list is current; it is passed on as it is.
    if (auto *naming = dynamic_cast<RateNameApi *>(windows().open(QStringLiteral("NameRateTable"))))
        naming->startNaming(currentType());
}

void ParentRates::openRenaming()
{
    const std::optional<RateEntry> rate = selectedRate();
    if (!rate)
        return;
    if (auto *renaming = dynamic_cast<RateNameApi *>(windows().open(QStringLiteral("EditRateName"))))
        renaming->startRenaming(*currentType(), *rate);
}

void ParentRates::showAddedRate(BillingType type, const RateEntry &rate)
{
    loadList(type);
    // Reloaded and selected before editing, because editSelectedRate works from the current
    // selection; the new rate then opens straight in its editor.
    selectRate(type, rate.number);
    editSelectedRate();
}

void ParentRates::showRenamedRate(BillingType type, const RateEntry &rate)
{
    // An editor open on the rate shows the old name in its caption.
    closeEditors();
    // The list is reloaded so the new name shows, then the renamed rate is selected again by its
    // number.
    loadList(type);
    selectRate(type, rate.number);
}

void ParentRates::deleteSelectedRate()
{
    const std::optional<RateEntry> rate = selectedRate();
    if (!rate)
        return;
    const BillingType type = *currentType();
    try {
        // Checked before asking, so the user is not asked to confirm a delete that cannot happen.
        if (rateSetup().isInUse(type, rate->number)) {
            prompter().error(rateInUseMessage());
            return;
        }
        const Prompter::Answer answer =
            prompter().show(Prompter::Icon::Question, QStringLiteral("Delete Record?"),
                            QStringLiteral("Are you sure you want to delete\n") + rate->name,
                            Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok)
            return;
        // Editors are closed before removal so none stays open on a deleted rate.
        closeEditors();
        // remove can still report the rate in use, so that outcome gets the same message and the
        // list is not reloaded.
        if (rateSetup().remove(type, rate->number) == RateSetup::DeleteOutcome::InUse) {
            prompter().error(rateInUseMessage());
            return;
        }
    } catch (const StoreError &error) {
        prompter().error(error.text());
        return;
    }
    loadList(type);
    // The reload emptied the selection, so no list is current until the user picks one again.
    m_currentList = -1;
}

void ParentRates::closeEvent(QCloseEvent *event)
{
    WorkingWindow::closeEvent(event);
    // The base class can refuse the close; cleanup runs only once it is accepted.
    if (!event->isAccepted())
        return;
    closeEditors();
    // Reset so the next opening shows parent rates unless the flag is set again.
    session().subsidyRateMode = false;
    // The rates are the wizard's last part: the program goes on to its Lists window.
    if (session().wizardActive) {
        session().wizardActive = false;
        windows().activate(QStringLiteral("CFiles"));
    }
}

} // namespace ketora
