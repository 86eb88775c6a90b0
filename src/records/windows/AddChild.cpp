/*
 * The child window builds its boxes and lists, fills the classroom, program, gender and billing
 * lists, then either prepares a new child for the family or loads the stored child the request
 * names. Saving goes through storeChild. It starts from the stored record, so fields the window
 * does not show keep their values. It then writes through ChildRecords, reads the result back and
 * rebuilds the Lists window. The days picker and the tuition window both save first, so they
 * always receive a stored child id. Closing the window can also close the family window that was
 * opened only to reach this child.
 */
#include "records/windows/AddChild.h"

#include "base/Dates.h"
#include "rates/RateSetup.h"
#include "records/ClientRecord.h"
#include "records/ListsEngine.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ketora {

namespace {

// Limit on what can be typed into the last and first name boxes; the two date boxes do not use it.
constexpr int nameBoxLength = 20;

} // namespace

AddChild::AddChild(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddChild"), session, prompter, windows, request, parent),
      m_clientId(request.clientId.value_or(session.currentClientId)),
      m_waitingList(request.useOr(ListMode::Normal) == ListMode::WaitingList)
{
    // The lists are filled before a child is prepared or loaded, because both of those choose
    // entries by their carried value, and a list that is still empty has nothing to choose.
    buildControls();
    fillLists();
    if (request.adds()) {
        setWindowTitle(QStringLiteral("Child Information"));
        prepareNewChild();
    } else {
        setWindowTitle(QStringLiteral("Edit Child"));
        // loadChild also replaces m_clientId with the child's own family, whatever the request or
        // the session gave.
        loadChild(request.childId.value_or(session.currentChildId));
    }
    // A waiting child keeps its place on the waiting list until it is activated from there.
    m_childOrder->setEnabled(!m_waitingList);
    m_waiting->setEnabled(!m_waitingList);
}

void AddChild::buildControls()
{
    // The labels follow the Box enum order, so each label lands on its matching box in the form
    // rows below.
    const char *const boxLabels[BoxCount] = {"Last Name:", "First Name:", "Birthday:", "Start date:"};
    for (int box = 0; box < BoxCount; ++box) {
        const QString name = QStringLiteral("MaskedEdit1_%1").arg(box);
        // Only Birthday and StartDate are created as DateBox, and dateBox() relies on this when it
        // casts m_boxes[box].
        if (box == Birthday || box == StartDate) {
            m_boxes[box] = new DateBox(this, name);
        } else {
            m_boxes[box] = new QLineEdit(this);
            m_boxes[box]->setObjectName(name);
            m_boxes[box]->setMaxLength(nameBoxLength);
            recordboxes::keepProperCase(m_boxes[box]);
        }
    }
    // Typing a first name can fill a blank start date with today; see fillStartDate.
    connect(m_boxes[FirstName], &QLineEdit::textEdited, this, &AddChild::fillStartDate);
    holdsField(m_boxes[LastName], QStringLiteral("ChildLastName"));
    holdsField(m_boxes[FirstName], QStringLiteral("ChildFirstName"));
    holdsField(m_boxes[StartDate], QStringLiteral("ChildStartDate"));
    for (int list = 0; list < ListCount; ++list) {
        m_lists[list] = new QComboBox(this);
        m_lists[list]->setObjectName(QStringLiteral("Combo1_%1").arg(list));
        m_lists[list]->setMinimumWidth(170);
    }
    // A change of billing type refills the rate table list, which also drops any rate that was
    // chosen.
    connect(m_lists[BillingTypeList], &QComboBox::currentIndexChanged, this, &AddChild::fillRates);

    m_childOrder = new WholeNumberBox(this, QStringLiteral("MaskEdBox1"), 5, 60);
    holdsField(m_childOrder, QStringLiteral("ChildOrder"));
    m_daysRegistered = new WholeNumberBox(this, QStringLiteral("MaskedEdit2"), 3, 60);
    QPushButton *daysButton = button(QStringLiteral("Days reg:"), QStringLiteral("Command1"));
    connect(daysButton, &QPushButton::clicked, this, &AddChild::openDaysPicker);
    m_waiting = new QCheckBox(QStringLiteral("Waiting"), this);
    m_waiting->setObjectName(QStringLiteral("Check1"));
    m_withdrawDate = new DateBox(this, QStringLiteral("Text1"));
    m_identification = new QLineEdit(this);
    m_identification->setObjectName(QStringLiteral("Text2"));
    m_identification->setMaxLength(50);
    m_custodyPapers = new QCheckBox(QStringLiteral("Custody Papers"), this);
    m_custodyPapers->setObjectName(QStringLiteral("Check2"));

    auto *child = new QGroupBox(QStringLiteral("CHILD"), this);
    auto *childForm = new QFormLayout(child);
    for (int box = 0; box < BoxCount; ++box)
        childForm->addRow(QLatin1String(boxLabels[box]), m_boxes[box]);
    childForm->addRow(QStringLiteral("Gender:"), m_lists[GenderList]);
    childForm->addRow(QStringLiteral("Child #:"), m_childOrder);

    auto *care = new QGroupBox(QStringLiteral("CLASSROOM AND BILLING"), this);
    auto *careForm = new QFormLayout(care);
    careForm->addRow(QStringLiteral("Class:"), m_lists[ClassList]);
    careForm->addRow(QStringLiteral("Program:"), m_lists[ProgramList]);
    careForm->addRow(QStringLiteral("Parent billing type:"), m_lists[BillingTypeList]);
    careForm->addRow(QStringLiteral("Parent rate table:"), m_lists[RateList]);
    auto *days = new QHBoxLayout;
    days->addWidget(m_daysRegistered);
    days->addStretch();
    careForm->addRow(daysButton, days);

    auto *enrolment = new QGroupBox(QStringLiteral("ENROLLMENT"), this);
    auto *enrolmentGrid = new QGridLayout(enrolment);
    enrolmentGrid->addWidget(new QLabel(QStringLiteral("Date of Withdrawal"), enrolment), 0, 0);
    enrolmentGrid->addWidget(m_withdrawDate, 0, 1);
    enrolmentGrid->addWidget(m_waiting, 0, 2);
    enrolmentGrid->addWidget(new QLabel(QStringLiteral("Indentification Number"), enrolment), 1, 0);
    enrolmentGrid->addWidget(m_identification, 1, 1);
    enrolmentGrid->addWidget(m_custodyPapers, 1, 2);
    enrolmentGrid->setColumnStretch(1, 1);

    QPushButton *tuition = button(QStringLiteral("Tuition"), QStringLiteral("Command3D3"));
    connect(tuition, &QPushButton::clicked, this, &AddChild::openTuition);
    const DialogButtons buttons = dialogButtons(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"),
                                                Help::None);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tuition);
    bottom->addStretch();
    bottom->addWidget(buttons.ok);
    bottom->addWidget(buttons.cancel);
    bottom->addWidget(helpButton(QStringLiteral("SSCommand2")));

    auto *top = new QHBoxLayout;
    top->addWidget(child);
    top->addWidget(care);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(enrolment);
    layout->addLayout(bottom);
}

// If reading the groups fails inside guarded, the classroom and program lists stay empty. Each
// list is then left with no entry chosen.
void AddChild::fillLists()
{
    guarded([this] {
        const ListsEngine groups(session().dataFolder);
        for (const GroupEntry &room : groups.classrooms())
            m_lists[ClassList]->addItem(room.name, room.id);
        for (const GroupEntry &program : groups.programs())
            m_lists[ProgramList]->addItem(program.name, program.id);
    });
    m_lists[ClassList]->setCurrentIndex(-1);
    m_lists[ProgramList]->setCurrentIndex(-1);
    // The carried values 0 and 1 are what is stored in the child's gender field and what loadChild
    // selects by.
    m_lists[GenderList]->addItem(QStringLiteral("Female"), 0);
    m_lists[GenderList]->addItem(QStringLiteral("Male"), 1);
    m_lists[GenderList]->setCurrentIndex(-1);
    recordboxes::fillBillingTypes(m_lists[BillingTypeList], session().center.useSemiMonthly);
    m_lists[BillingTypeList]->setCurrentIndex(-1);
    // With no billing type chosen at this point, the rate table list is refilled against the
    // carried value 0.
    fillRates();
}

// Rebuilds the rate table list for the chosen billing type. The carried value is turned into a
// BillingType, and 0 is used when nothing is chosen. When that gives no type, the list stays
// empty.
void AddChild::fillRates()
{
    QComboBox *rates = m_lists[RateList];
    rates->clear();
    const std::optional<BillingType> type =
        billingTypeOf(recordboxes::carriedValue(m_lists[BillingTypeList]).value_or(0));
    guarded([&] {
        if (!type)
            return;
        for (const RateEntry &rate : RateSetup(session().dataFolder, Side::Parent).list(*type))
            rates->addItem(rate.name, rate.number);
    });
    // After every refill no rate is chosen, so a new billing type needs a new rate choice before
    // it is saved.
    rates->setCurrentIndex(-1);
}

// Moving the billing list from -1 to 0 emits currentIndexChanged, which runs fillRates. This is
// why the rate list can already hold entries when its count is checked just below.
void AddChild::prepareNewChild()
{
    for (QComboBox *list : {m_lists[ClassList], m_lists[ProgramList], m_lists[BillingTypeList]}) {
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    if (m_lists[RateList]->count() > 0)
        m_lists[RateList]->setCurrentIndex(0);
    guarded([this] {
        // The new child takes the family parent's last name. A read failure or a missing family
        // leaves the box empty.
        if (const auto family = ClientRecords(session().dataFolder).read(m_clientId))
            m_boxes[LastName]->setText(family->parent.lastName);
    });
}

void AddChild::loadChild(qint64 childId)
{
    std::optional<ChildDetails> child;
    // On a read failure guarded reports it and nothing is loaded. When the child is missing, an
    // error is shown and m_childId stays as it was.
    if (!guarded([&] { child = ChildRecords(session().dataFolder).read(childId); }))
        return;
    if (!child) {
        prompter().error(QStringLiteral("No current record: there is no child %1.").arg(childId));
        return;
    }
    m_childId = childId;
    m_clientId = child->clientId;
    // The whole stored record is kept, so storeChild can write back the fields this window never
    // shows.
    m_stored = *child;
    if (child->classroom)
        recordboxes::selectCarried(m_lists[ClassList], *child->classroom);
    if (child->program)
        recordboxes::selectCarried(m_lists[ProgramList], *child->program);
    // The billing type is selected before the rate because selecting it runs fillRates, which
    // clears the rate list. If the order were swapped, the stored rate would be lost.
    if (child->billTypeRate)
        recordboxes::selectCarried(m_lists[BillingTypeList], *child->billTypeRate);
    if (child->rate)
        recordboxes::selectCarried(m_lists[RateList], *child->rate);
    m_boxes[LastName]->setText(child->lastName);
    m_boxes[FirstName]->setText(child->firstName);
    dateBox(Birthday)->setDate(child->birthday);
    dateBox(StartDate)->setDate(child->startDate);
    if (child->daysRegistered)
        m_daysRegistered->setText(QString::number(*child->daysRegistered));
    if (child->childOrder)
        m_childOrder->setText(QString::number(*child->childOrder));
    if (child->gender)
        recordboxes::selectCarried(m_lists[GenderList], *child->gender);
    // The field is text: what does not read as a date is shown as nothing and kept (below).
    if (const std::optional<QDate> withdrawn = dates::parseTyped(child->withdrawDate))
        m_withdrawDate->setDate(*withdrawn);
    m_identification->setText(child->identificationNumber);
    m_custodyPapers->setChecked(child->custodyPapers);
}

// Fills the start date with today only while it is blank and the first name holds more than
// spaces. A start date that was entered or loaded is never overwritten.
void AddChild::fillStartDate()
{
    if (dateBox(StartDate)->isBlank() && !m_boxes[FirstName]->text().trimmed().isEmpty())
        dateBox(StartDate)->setDate(session().clock.today());
}

bool AddChild::save()
{
    return storeChild();
}

bool AddChild::storeChild()
{
    ChildDetails details = m_stored;
    details.childId = m_childId;
    details.clientId = m_clientId;
    details.lastName = m_boxes[LastName]->text().trimmed();
    details.firstName = m_boxes[FirstName]->text().trimmed();
    // A date box that refuses its text stops the save before anything is written.
    for (int box : {Birthday, StartDate}) {
        if (!accepts(dateBox(box)))
            return false;
        // An emptied date box leaves the stored date as it is.
        (box == Birthday ? details.birthday : details.startDate) = dateBox(box)->date().value_or(QDate());
    }
    std::optional<qint64> order;
    std::optional<qint64> days;
    // If either whole-number box refuses its text, nothing is stored. An empty box gives no value.
    if (!takeWholeNumber(m_childOrder, order) || !takeWholeNumber(m_daysRegistered, days))
        return false;
    // A disabled place (a waiting child's) is left as stored.
    details.childOrder = m_childOrder->isEnabled() && order ? std::optional<int>(int(*order)) : std::nullopt;
    details.daysRegistered = days ? std::optional<int>(int(*days)) : std::nullopt;
    const auto carried = [this](List list) { return recordboxes::carriedValue(m_lists[list]); };
    details.classroom = carried(ClassList);
    details.program = carried(ProgramList);
    details.rate = carried(RateList);
    details.billTypeRate = carried(BillingTypeList) ? std::optional<int>(int(*carried(BillingTypeList)))
                                                    : std::nullopt;
    details.gender = carried(GenderList) ? std::optional<int>(int(*carried(GenderList))) : std::nullopt;
    if (!accepts(m_withdrawDate))
        return false;
    // A readable withdrawal date is stored as month/day/year text. A blank box clears the field
    // only if the user edited it or the stored text was a date. Example: stored text "pending" is
    // shown blank, and if the box is left untouched, "pending" stays.
    if (const std::optional<QDate> withdrawn = m_withdrawDate->date())
        details.withdrawDate = dates::format(*withdrawn, dates::DateText::MonthDayYear);
    else if (m_withdrawDate->isModified() || dates::parseTyped(m_stored.withdrawDate))
        details.withdrawDate.clear();
    details.identificationNumber = m_identification->text().trimmed();
    details.custodyPapers = m_custodyPapers->isChecked();
    // The waiting box is disabled in waiting-list mode, so it can only send a child to the waiting
    // list from the normal mode.
    const bool toWaitingList = m_waiting->isEnabled() && m_waiting->isChecked();

    // save returns the child's id, which is new when the child was added. From here on the window
    // edits that child.
    const qint64 childId = ChildRecords(session().dataFolder).save(details, toWaitingList);
    m_childId = childId;
    session().currentChildId = childId;
    setWindowTitle(QStringLiteral("Edit Child"));
    // The record is read back so m_stored matches what was written, and the place in the family
    // shows the number the store kept. That number is not shown for a child just sent to the
    // waiting list.
    if (const auto stored = ChildRecords(session().dataFolder).read(childId)) {
        m_stored = *stored;
        if (stored->childOrder && !toWaitingList)
            m_childOrder->setText(QString::number(*stored->childOrder));
    }
    // The waiting box is cleared after every save, so a later save does not send the child again.
    m_waiting->setChecked(false);
    if (ListsWindowApi *lists = recordboxes::listsWindow(windows())) {
        lists->rebuildLists();
        lists->selectChild(childId);
    }
    return true;
}

// Saves first so the picker receives a stored child id. If the save is refused, the picker is not
// opened.
void AddChild::openDaysPicker()
{
    if (!saveAndStay())
        return;
    m_daysRegistered->setFocus(Qt::OtherFocusReason);
    WindowRequest request = WindowRequest::toEdit();
    request.childId = m_childId;
    WorkingWindow *picker = windows().openModal(window::SelectDays, request);
    // When the picker closes, the days marked true are counted. For example, Monday, Wednesday and
    // Friday give 3. A count of 0 leaves the box unchanged.
    connect(picker, &WorkingWindow::windowClosed, this, [this] {
        guarded([this] {
            const WeekDays days = ChildRecords(session().dataFolder).daysAttending(m_childId);
            const auto count = std::count(days.begin(), days.end(), true);
            if (count > 0)
                m_daysRegistered->setText(QString::number(count));
        });
    });
}

// Saves first so the tuition window receives stored ids for both the family and the child.
void AddChild::openTuition()
{
    if (!saveAndStay())
        return;
    WindowRequest request = WindowRequest::toEdit();
    request.clientId = m_clientId;
    request.childId = m_childId;
    windows().open(window::ChildTuition, request);
}

void AddChild::closeEvent(QCloseEvent *event)
{
    EditingWindow::closeEvent(event);
    // Nothing more happens when the base class refused the close or the program is ending.
    if (!event->isAccepted() || session().windowRequest == requesttext::programEnding)
        return;
    // A client window opened from the Lists window's children only to reach this child goes
    // with it.
    const ListsWindowApi *lists = recordboxes::listsWindow(windows());
    if (lists && lists->currentTab() == ListsWindowApi::ChildrenTab) {
        if (WorkingWindow *family = windows().find(window::AddNewClient))
            family->close();
    }
}

} // namespace ketora
