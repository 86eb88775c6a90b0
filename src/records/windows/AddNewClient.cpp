/*
 * The family (client) window edits two adults' names, case numbers and PINs, the family start date
 * and flags, and the registration fee of a new family. It also lists the family's active or
 * waiting children, with buttons that open child windows for the chosen child. Saving goes through
 * storeFamily: it checks the names and PINs, builds the record from the stored one plus the shown
 * boxes, and sends a PIN clash back to the PIN box concerned. Actions that need a client id store
 * a new family first, and child windows reload the children list when they close. On close, a
 * family left without an active child is deactivated, and waiting-list mode reopens the Activate
 * window on the waiting list.
 */
#include "records/windows/AddNewClient.h"

#include "records/Activation.h"
#include "records/ChildRecord.h"
#include "records/ListsEngine.h"
#include "records/Pictures.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "scheduling/windows/SchedulingWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowRequestText.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// Item data roles in the children list: the child id, and the child's picture name, which is empty
// when the child has none.
constexpr int childRole = Qt::UserRole;
constexpr int photoRole = Qt::UserRole + 1;
constexpr int nameBoxLength = 20;
// Limit for the case number boxes; the name boxes use nameBoxLength.
constexpr int caseBoxLength = 11;

// Only indices 3 and 7 are built as PinBox. The PIN handlers treat the ParentPin and SpousePin
// boxes as PinBox, so those two must stay at these positions.
bool isPinBox(int box)
{
    return box == 3 || box == 7;
}

// Runs `work` when the watched box gains the focus.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject *parent, std::function<void()> work)
        : QObject(parent), m_work(std::move(work)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_work();
        // Returns the base result, which does not filter the event, so the box still receives its
        // focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

} // namespace

AddNewClient::AddNewClient(Session &session, Prompter &prompter, WindowManager &windows,
                           const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AddNewClient"), session, prompter, windows, request, parent),
      m_waitingList(request.useOr(ListMode::Normal) == ListMode::WaitingList)
{
    // choosePicture can be replaced, and setPicture checks that it is set. By default it opens a
    // file dialog in the data folder limited to .jpg files, and it returns an empty string when
    // the dialog is cancelled.
    choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Set Picture"),
                                            this->session().dataFolder.path(),
                                            QStringLiteral("Jpg Image files (*.jpg)"));
    };
    buildControls();

    // For a new family no record is loaded and m_clientId stays 0. The default registration
    // account is kept for the save, and the amount is shown only when it is above zero.
    if (request.adds()) {
        setWindowTitle(QStringLiteral("Client Information"));
        showNewFamilyControls(true);
        guarded([this] {
            const RegistrationFee fee = ClientRecords(this->session().dataFolder).defaultRegistration();
            m_registrationAccount = fee.account;
            if (fee.amount > Money())
                m_registration->setText(fee.amount.toFixedText());
        });
        return;
    }
    setWindowTitle(m_waitingList ? QStringLiteral("Edit Client File - Waiting Children")
                                 : QStringLiteral("Edit Client File"));
    showNewFamilyControls(false);
    // A child id from the request becomes the current child, so loadChildren chooses that child in
    // the list.
    if (request.childId)
        session.currentChildId = *request.childId;
    loadFamily(request.clientId.value_or(session.currentClientId));
}

void AddNewClient::buildControls()
{
    for (int box = 0; box < BoxCount; ++box) {
        QLineEdit *edit = isPinBox(box) ? new PinBox(this, QStringLiteral("MaskedEdit1_%1").arg(box), pinDigits)
                                        : new QLineEdit(this);
        edit->setObjectName(QStringLiteral("MaskedEdit1_%1").arg(box));
        m_boxes[box] = edit;
        if (isPinBox(box)) {
            // PIN boxes get their own checks while typing and when focus leaves. They skip the
            // length limit and proper case given to the other boxes.
            connect(edit, &QLineEdit::textEdited, this, [this, box] { pinEdited(box); });
            connect(edit, &QLineEdit::editingFinished, this, [this, box] { pinLeft(box); });
            continue;
        }
        const bool caseBox = box == ParentCase || box == SpouseCase;
        edit->setMaxLength(caseBox ? caseBoxLength : nameBoxLength);
        // Case numbers are kept as the agency writes them; names take proper case.
        if (!caseBox)
            recordboxes::keepProperCase(edit);
    }
    connect(m_boxes[ParentFirst], &QLineEdit::textEdited, this, &AddNewClient::fillStartDate);
    // Entering the first name box, for example by tabbing from the last name, also tries to fill
    // the start date. Typing alone would miss a first name that was already there.
    m_boxes[ParentFirst]->installEventFilter(new FocusWatch(this, [this] { fillStartDate(); }));

    m_parentPayor = new QCheckBox(QStringLiteral("Payor"), this);
    m_parentPayor->setObjectName(QStringLiteral("PrimaryPayorMom"));
    m_spousePayor = new QCheckBox(QStringLiteral("Payor"), this);
    m_spousePayor->setObjectName(QStringLiteral("PrimaryPayorDad"));
    // At most one adult pays: ticking or clearing one gives the other the opposite.
    connect(m_parentPayor, &QCheckBox::clicked, this, [this](bool on) { m_spousePayor->setChecked(!on); });
    connect(m_spousePayor, &QCheckBox::clicked, this, [this](bool on) { m_parentPayor->setChecked(!on); });

    auto *adults = new QHBoxLayout;
    adults->addWidget(adultFrame(QStringLiteral("PARENT'S INFORMATION"), ParentLast, m_parentPayor));
    adults->addWidget(adultFrame(QStringLiteral("SPOUSE'S INFORMATION"), SpouseLast, m_spousePayor));
    adults->itemAt(0)->widget()->setObjectName(QStringLiteral("Frame1"));
    adults->itemAt(1)->widget()->setObjectName(QStringLiteral("Frame2"));

    m_startDate = new DateBox(this, QStringLiteral("Text2"));
    m_cashOnly = new QCheckBox(QStringLiteral("Cash Only"), this);
    m_cashOnly->setObjectName(QStringLiteral("Check1"));
    m_lockout = new QCheckBox(QStringLiteral("Punchly Lockout"), this);
    m_lockout->setObjectName(QStringLiteral("Check2"));
    m_showPins = new QCheckBox(QStringLiteral("Show PINs"), this);
    m_showPins->setObjectName(QStringLiteral("ShowPins"));
    // Anyone may use the program in restricted mode, so PINs are never shown there.
    m_showPins->setVisible(session().may(Action::ShowPins));
    connect(m_showPins, &QCheckBox::toggled, this, [this](bool shown) {
        for (int box : {ParentPin, SpousePin})
            pinBox(box)->showPin(shown);
    });
    m_registrationLabel = new QLabel(QStringLiteral("Registration Amount:"), this);
    m_registration = new AmountBox(this, QStringLiteral("Text1"), Digits{-1, 2, false});

    auto *family = new QGroupBox(QStringLiteral("FAMILY"), this);
    auto *familyGrid = new QGridLayout(family);
    auto *startLabel = new QLabel(QStringLiteral("Start Date:"), family);
    startLabel->setBuddy(m_startDate);
    familyGrid->addWidget(startLabel, 0, 0);
    familyGrid->addWidget(m_startDate, 0, 1);
    familyGrid->addWidget(m_cashOnly, 0, 2);
    familyGrid->addWidget(m_lockout, 0, 3);
    familyGrid->addWidget(m_registrationLabel, 1, 0);
    familyGrid->addWidget(m_registration, 1, 1);
    familyGrid->addWidget(m_showPins, 1, 3);
    QPushButton *sponsors = button(QStringLiteral("Sponsors"), QStringLiteral("ClientSponsor"));
    QPushButton *addresses = button(QStringLiteral("Addresses"), QStringLiteral("ClientAddress"));
    connect(sponsors, &QPushButton::clicked, this, &AddNewClient::openSponsors);
    connect(addresses, &QPushButton::clicked, this, &AddNewClient::openAddresses);
    familyGrid->setColumnStretch(4, 1);
    familyGrid->addWidget(sponsors, 0, 5);
    familyGrid->addWidget(addresses, 1, 5);

    m_children = new QListWidget(this);
    m_children->setObjectName(QStringLiteral("List1"));
    m_children->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A fixed-width font lines up the columns in each child's entry text. The subsidy button
    // relies on the name sitting in the first 35 characters.
    m_children->setMinimumWidth(m_children->fontMetrics().horizontalAdvance(QString(46, QLatin1Char('M'))));
    m_children->setMinimumHeight(150);
    connect(m_children, &QListWidget::currentRowChanged, this, &AddNewClient::childChosen);
    connect(m_children, &QListWidget::itemDoubleClicked, this, &AddNewClient::editChild);
    auto *childrenFrame = new QGroupBox(QStringLiteral("CHILDREN"), this);
    auto *childrenLayout = new QHBoxLayout(childrenFrame);
    childrenLayout->addWidget(m_children, 1);
    childrenLayout->addWidget(childButtons());

    const DialogButtons buttons = dialogButtons(QStringLiteral("AddNewOK"), QStringLiteral("AddNewCancel"),
                                                Help::None);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(buttons.ok);
    bottom->addWidget(buttons.cancel);
    bottom->addWidget(helpButton(QStringLiteral("SSCommand3")));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(adults);
    layout->addWidget(family);
    layout->addWidget(childrenFrame, 1);
    layout->addLayout(bottom);
}

QWidget *AddNewClient::adultFrame(const QString &title, int firstBox, QCheckBox *payor)
{
    auto *frame = new QGroupBox(title, this);
    auto *grid = new QGridLayout(frame);
    const char *const labels[] = {"Last Name:", "First Name:", "Case #:", "PIN Number:"};
    for (int row = 0; row < 4; ++row) {
        auto *label = new QLabel(QLatin1String(labels[row]), frame);
        label->setBuddy(m_boxes[firstBox + row]);
        grid->addWidget(label, row, 0);
        // Each adult takes four rows of boxes, starting at firstBox: last name, first name, case
        // number, PIN. The PIN box spans one column, which leaves column 2 of that row for the
        // payor box.
        grid->addWidget(m_boxes[firstBox + row], row, 1, 1, row == 3 ? 1 : 2);
    }
    m_boxes[firstBox]->setMinimumWidth(m_boxes[firstBox]->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('n'))));
    grid->addWidget(payor, 3, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget *AddNewClient::childButtons()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    struct Shown {
        const char *name;
        const char *caption;
    };
    const Shown shown[] = {
        {"AddNewChild", "&Add"},        {"EditChild", "&Edit"},
        {"ChildSubsidy", "Subsidy"},    {"ChildSchedule", "Schedule"},
        {"ChildRoster", "Bus Roster"},  {"ChildImmun", "Immunization"},
        {"ChildMedical", "Medical"},    {"ChildEmergency", "Emergency"},
        {"SSCommand1", "View Picture"}, {"SSCommand2", "Set Picture"},
    };
    int place = 0;
    QHash<QString, QPushButton *> made;
    for (const Shown &each : shown) {
        QPushButton *pushButton = button(QLatin1String(each.caption), QLatin1String(each.name));
        made.insert(QLatin1String(each.name), pushButton);
        // A gap after the two buttons that add and edit, and before the picture buttons.
        const int row = place / 2 + (place >= 2 ? 1 : 0) + (place >= 8 ? 1 : 0);
        grid->addWidget(pushButton, row, place % 2);
        ++place;
    }
    grid->setRowMinimumHeight(1, 8);
    grid->setRowMinimumHeight(5, 8);
    grid->setRowStretch(7, 1);
    connect(made[QStringLiteral("AddNewChild")], &QPushButton::clicked, this, &AddNewClient::addChild);
    connect(made[QStringLiteral("EditChild")], &QPushButton::clicked, this, &AddNewClient::editChild);
    connect(made[QStringLiteral("ChildSubsidy")], &QPushButton::clicked, this, [this] {
        WindowRequest request = WindowRequest::toEdit();
        if (QListWidgetItem *item = m_children->currentItem()) {
            // The entry is expected to begin "Last, First" within 35 characters. "Last, First"
            // becomes the title "Subsidy Information for First Last".
            const QString name = item->text().left(35).trimmed();
            request.title = QStringLiteral("Subsidy Information for %1 %2")
                                .arg(name.section(QLatin1Char(','), 1).trimmed(),
                                     name.section(QLatin1Char(','), 0, 0).trimmed());
        }
        openForChild(window::SubInfo, request);
    });
    connect(made[QStringLiteral("ChildSchedule")], &QPushButton::clicked, this,
            [this] { openForChild(window::Scheduling, {}); });
    connect(made[QStringLiteral("ChildRoster")], &QPushButton::clicked, this, [this] {
        // The roster window serves here to choose the child's rosters.
        WindowRequest request;
        // This request is not made with toEdit; only its use marks a choice of the child's
        // rosters.
        request.use = RosterChoice::ChildRosters;
        openForChild(window::EditRosters, request);
    });
    // The immunization, medical and emergency buttons share one handler and differ only in the
    // window they open.
    for (const auto &button : {std::pair{"ChildImmun", window::Immunizations},
                               std::pair{"ChildMedical", window::Medical},
                               std::pair{"ChildEmergency", window::Emergency}}) {
        const WindowName target = button.second;
        connect(made[QLatin1String(button.first)], &QPushButton::clicked, this, [this, target] {
            // Closed, they hand the waiting list back to this window.
            WindowRequest request = WindowRequest::toEdit();
            if (m_waitingList)
                request.use = ListMode::WaitingList;
            openForChild(target, request);
        });
    }
    m_viewPicture = made[QStringLiteral("SSCommand1")];
    m_viewPicture->setEnabled(false);
    connect(m_viewPicture, &QPushButton::clicked, this, &AddNewClient::viewPicture);
    connect(made[QStringLiteral("SSCommand2")], &QPushButton::clicked, this, &AddNewClient::setPicture);
    return panel;
}

// The registration amount is shown only while a family is being added, and the lockout box only
// while one is being edited.
void AddNewClient::showNewFamilyControls(bool adding)
{
    m_registrationLabel->setVisible(adding);
    m_registration->setVisible(adding);
    m_lockout->setVisible(!adding);
}

void AddNewClient::loadFamily(qint64 clientId)
{
    std::optional<ClientRecord> record;
    // A read failure or a missing family leaves the boxes and m_clientId as they were.
    if (!guarded([&] { record = ClientRecords(session().dataFolder).read(clientId); }))
        return;
    if (!record) {
        prompter().error(QStringLiteral("No current record: there is no family %1.").arg(clientId));
        return;
    }
    m_clientId = clientId;
    m_stored = *record;
    const FamilyAdult *adults[2] = {&record->parent, &record->spouse};
    // Each adult's boxes are found by offset from its last name box: +1 first name, +2 case
    // number, +3 PIN.
    for (int adult = 0; adult < 2; ++adult) {
        const int first = adult == 0 ? ParentLast : SpouseLast;
        m_boxes[first]->setText(adults[adult]->lastName);
        m_boxes[first + 1]->setText(adults[adult]->firstName);
        m_boxes[first + 2]->setText(adults[adult]->caseNumber);
        pinBox(first + 3)->setPin(adults[adult]->pin);
    }
    m_parentPayor->setChecked(record->parent.payor);
    m_spousePayor->setChecked(record->spouse.payor);
    m_startDate->setDate(record->startDate);
    m_cashOnly->setChecked(record->cashOnly);
    m_lockout->setChecked(record->lockout);
    loadChildren();
}

// Lists the family's waiting or active children, depending on the mode. With no client id yet, the
// list is simply emptied.
void AddNewClient::loadChildren()
{
    QList<FamilyChildEntry> entries;
    if (m_clientId != 0) {
        guarded([&] {
            entries = ClientRecords(session().dataFolder)
                          .children(m_clientId, m_waitingList ? ClientRecords::Listing::Waiting
                                                              : ClientRecords::Listing::Active);
        });
    }
    m_children->clear();
    // The first child is chosen by default, and the session's current child is chosen if it is in
    // the list.
    int chosen = entries.isEmpty() ? -1 : 0;
    for (const FamilyChildEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text(), m_children);
        item->setData(childRole, entry.childId);
        item->setData(photoRole, entry.photo);
        // The child the program is working on stays chosen; a child just stored is it.
        if (entry.childId == session().currentChildId)
            chosen = m_children->count() - 1;
    }
    m_children->setCurrentRow(chosen);
    // Called directly because setCurrentRow emits nothing when the row does not change. For
    // example, an empty list goes from -1 to -1, and the picture button must still be updated.
    childChosen();
}

std::optional<qint64> AddNewClient::selectedChild() const
{
    if (const QListWidgetItem *item = m_children->currentItem())
        return item->data(childRole).toLongLong();
    return std::nullopt;
}

// The view button is enabled only for a chosen child that has a picture name. Choosing a child
// also makes it the session's current child.
void AddNewClient::childChosen()
{
    const QListWidgetItem *item = m_children->currentItem();
    m_viewPicture->setEnabled(item && !item->data(photoRole).toString().isEmpty());
    if (item)
        session().currentChildId = item->data(childRole).toLongLong();
}

// Anything beyond pinDigits is cut off, and the warning names the adult whose PIN box was too
// long.
void AddNewClient::pinEdited(int box)
{
    QLineEdit *pin = m_boxes[box];
    if (pin->text().size() <= pinDigits)
        return;
    pin->setText(pin->text().left(pinDigits));
    prompter().warning(box == ParentPin ? parentPinTooLongMessage() : spousePinTooLongMessage());
}

// Checks a PIN when focus leaves its box, in this order: too short, the same as the other adult's
// PIN, then a clash with another family held by this adult (holder 0 is the parent, 1 the spouse).
// No PIN is not checked.
void AddNewClient::pinLeft(int box)
{
    if (m_checkingPin)
        return;
    PinBox *pin = pinBox(box);
    if (pin->pin() == noPin)
        return;
    QString problem;
    if (pin->isShort()) {
        problem = pinTooShortMessage();
    } else if (pinBox(ParentPin)->pin() == pinBox(SpousePin)->pin()) {
        problem = sameParentPinMessage();
    } else {
        // Someone else's PIN is told at once; the save looks again and decides.
        std::optional<PinClash> clash;
        guarded([&] { clash = ClientRecords(session().dataFolder).pinClash(shownAdults()); });
        if (clash && clash->holder == (box == ParentPin ? 0 : 1))
            problem = clash->message;
    }
    if (problem.isEmpty())
        return;
    // The warning and the refocus can make a PIN box finish editing again. m_checkingPin stops
    // that call from checking and warning a second time.
    m_checkingPin = true;
    prompter().warning(problem);
    pin->setFocus(Qt::OtherFocusReason);
    m_checkingPin = false;
}

// Fills a blank start date with today only once both parent names hold more than spaces.
void AddNewClient::fillStartDate()
{
    if (!m_startDate->isBlank())
        return;
    if (!m_boxes[ParentLast]->text().trimmed().isEmpty() && !m_boxes[ParentFirst]->text().trimmed().isEmpty())
        m_startDate->setDate(session().clock.today());
}

ClientRecord AddNewClient::shownAdults() const
{
    // Starts from the stored record, so fields this window does not show are carried into every
    // save and clash check.
    ClientRecord record = m_stored;
    record.clientId = m_clientId;
    FamilyAdult *adults[2] = {&record.parent, &record.spouse};
    for (int adult = 0; adult < 2; ++adult) {
        const int first = adult == 0 ? ParentLast : SpouseLast;
        adults[adult]->lastName = m_boxes[first]->text().trimmed();
        adults[adult]->firstName = m_boxes[first + 1]->text().trimmed();
        adults[adult]->caseNumber = m_boxes[first + 2]->text().trimmed();
        // An emptied box removes the PIN: a parent who loses pickup rights loses it.
        adults[adult]->pin = pinBox(first + 3)->pin();
    }
    return record;
}

// If an AddChild window is adding a child to this family, Ok saves and closes that window. It then
// returns false, so this press does not store the family.
bool AddNewClient::save()
{
    // While a child is being added, Ok stores that child first.
    if (auto *child = qobject_cast<EditingWindow *>(windows().find(window::AddChild));
        child && child->request().adds() && child->request().clientId == m_clientId) {
        child->saveAndClose();
        return false;
    }
    return storeFamily();
}

bool AddNewClient::storeFamily()
{
    // Both parent names are required, and a short PIN in either box stops the save with focus on
    // that box.
    for (int box : {ParentLast, ParentFirst}) {
        if (m_boxes[box]->text().trimmed().isEmpty()) {
            prompter().warning(ClientRecords::missingParentNamesMessage());
            m_boxes[box]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (int box : {ParentPin, SpousePin}) {
        PinBox *pin = pinBox(box);
        if (pin->isShort()) {
            prompter().warning(pinTooShortMessage());
            pin->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!accepts(m_startDate))
        return false;
    const QDate start = m_startDate->date().value_or(QDate());
    RegistrationFee fee;
    fee.account = m_registrationAccount;
    // The registration amount is read only for a new family. For a stored family the fee keeps its
    // default amount and the account from the constructor.
    if (m_clientId == 0) {
        std::optional<Money> amount;
        if (!takeAmount(m_registration, amount))
            return false;
        fee.amount = amount.value_or(Money());
    }

    ClientRecord record = shownAdults();
    record.parent.payor = m_parentPayor->isChecked();
    record.spouse.payor = m_spousePayor->isChecked();
    record.startDate = start;
    record.cashOnly = m_cashOnly->isChecked();
    record.lockout = m_lockout->isChecked();

    const ClientRecords::SaveResult result =
        ClientRecords(session().dataFolder).save(record, fee, session().clock.today());
    // A PIN clash found by the store itself stores nothing. It puts focus on the holder's PIN with
    // the text selected, so it can be retyped.
    if (result.clash) {
        prompter().warning(result.clash->message);
        QLineEdit *pin = m_boxes[result.clash->holder == 0 ? ParentPin : SpousePin];
        pin->setFocus(Qt::OtherFocusReason);
        pin->selectAll();
        return false;
    }
    // m_clientId is still 0 here for a family that was never stored, so this records whether the
    // save just added it.
    const bool wasNew = m_clientId == 0;
    m_clientId = result.clientId;
    record.clientId = result.clientId;
    m_stored = record;
    familyStored(wasNew);
    return true;
}

// Makes the family current and switches a newly stored family to the edit title and controls. The
// Lists window is rebuilt with this family selected.
void AddNewClient::familyStored(bool wasNew)
{
    session().currentClientId = m_clientId;
    if (wasNew) {
        showNewFamilyControls(false);
        setWindowTitle(m_waitingList ? QStringLiteral("Edit Client File - Waiting Children")
                                     : QStringLiteral("Edit Client File"));
    }
    if (ListsWindowApi *lists = recordboxes::listsWindow(windows())) {
        lists->rebuildLists();
        lists->selectFamily(m_clientId);
    }
}

// Returns true at once for a stored family. Otherwise it stores the family and returns false if it
// was refused or the save failed.
bool AddNewClient::storeFamilyFirst()
{
    if (m_clientId != 0)
        return true;
    bool stored = false;
    guarded([&] { stored = storeFamily(); });
    return stored;
}

void AddNewClient::addChild()
{
    // The family must be stored first so the child window receives a client id. When that window
    // closes, the children list is reloaded.
    if (!storeFamilyFirst())
        return;
    WindowRequest request = WindowRequest::toAdd();
    request.clientId = m_clientId;
    request.title = QStringLiteral("Child Information");
    if (m_waitingList)
        request.use = ListMode::WaitingList;
    WorkingWindow *child = windows().open(window::AddChild, request);
    connect(child, &WorkingWindow::windowClosed, this, &AddNewClient::loadChildren);
}

void AddNewClient::editChild()
{
    // Does nothing when no child is chosen. The child window closing reloads the list, which picks
    // up name or status changes.
    const std::optional<qint64> child = selectedChild();
    if (!child)
        return;
    WindowRequest request = WindowRequest::toEdit();
    request.clientId = m_clientId;
    request.childId = child;
    request.title = QStringLiteral("Edit Child");
    if (m_waitingList)
        request.use = ListMode::WaitingList;
    WorkingWindow *window = windows().open(window::AddChild, request);
    connect(window, &WorkingWindow::windowClosed, this, &AddNewClient::loadChildren);
}

void AddNewClient::openForChild(WindowName name, const WindowRequest &base)
{
    // Does nothing without a chosen child. It fills the family and child ids into the caller's
    // request and makes the child current.
    const std::optional<qint64> child = selectedChild();
    if (!child)
        return;
    WindowRequest request = base;
    request.clientId = m_clientId;
    request.childId = child;
    session().currentChildId = *child;
    windows().open(name, request);
}

void AddNewClient::openSponsors()
{
    // The sponsors window edits the parents too: it starts from what this window shows, and
    // this window shows what it stored.
    bool stored = false;
    // Unlike storeFamilyFirst, this stores even a family that is already stored, so unsaved edits
    // reach the sponsors window. The family is reloaded when that window closes.
    guarded([&] { stored = storeFamily(); });
    if (!stored)
        return;
    WindowRequest request = WindowRequest::toEdit();
    request.clientId = m_clientId;
    WorkingWindow *window = windows().open(window::AlternateSponsors, request);
    connect(window, &WorkingWindow::windowClosed, this, [this] { loadFamily(m_clientId); });
}

void AddNewClient::openAddresses()
{
    if (!storeFamilyFirst())
        return;
    WindowRequest request = WindowRequest::toEdit();
    request.clientId = m_clientId;
    windows().open(window::Addresses, request);
}

void AddNewClient::viewPicture()
{
    const std::optional<qint64> child = selectedChild();
    if (!child)
        return;
    WindowRequest request;
    request.childId = child;
    request.title = QStringLiteral("Visual");
    windows().open(window::ChildVisual, request);
}

// A cancelled or empty choice changes nothing. pictures::take gives no name when the resulting
// name is too long, and then only a warning is shown.
void AddNewClient::setPicture()
{
    const std::optional<qint64> child = selectedChild();
    if (!child)
        return;
    const QString chosen = choosePicture ? choosePicture() : QString();
    if (chosen.isEmpty())
        return;
    guarded([&] {
        const std::optional<QString> name =
            pictures::take(session().dataFolder, chosen, pictures::childPictureName(*child));
        if (!name) {
            prompter().warning(pictures::nameTooLongMessage());
            return;
        }
        ChildRecords(session().dataFolder).savePhoto(*child, *name);
        // The chosen item keeps the new picture name, so the view button stays right without
        // reloading the list.
        m_children->currentItem()->setData(photoRole, *name);
        m_viewPicture->setEnabled(true);
    });
}

void AddNewClient::closeEvent(QCloseEvent *event)
{
    EditingWindow::closeEvent(event);
    // Nothing more happens when the base class refused the close.
    if (!event->isAccepted())
        return;
    const bool ending = session().windowRequest == requesttext::programEnding;
    // A family left without an active child is no longer a client.
    if (m_clientId != 0) {
        bool deactivated = false;
        guarded([&] { deactivated = ClientRecords(session().dataFolder).deactivateIfNoActiveChild(m_clientId); });
        if (deactivated) {
            if (ListsWindowApi *lists = recordboxes::listsWindow(windows()))
                lists->rebuildLists();
        }
    }
    // In waiting-list mode, closing returns to the Activate window on the waiting list, except
    // while the program is ending.
    if (m_waitingList && !ending) {
        WindowRequest request;
        request.title = QStringLiteral("Waiting list");
        request.use = ActivationMode::WaitingList;
        windows().open(window::Activate, request);
    }
}

} // namespace ketora
