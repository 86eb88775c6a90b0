/*
 * Edits the people who may pick up a family's children: the parent and spouse rows, then the
 * sponsor rows. Each row has names, a birthday, a PIN, a gender, a relationship (sponsors only)
 * and picture buttons. load fills the boxes from the stored SponsorsRecord in m_record, and
 * shown() lays the boxes over a copy of it, so fields with no box, such as the photo, carry
 * through. save runs collect's checks, then Sponsors::save, which can still refuse a clashing PIN;
 * on success the lists window is rebuilt. m_checking stops a second warning from a box while a
 * first one is up.
 */
#include "records/windows/AlternateSponsors.h"

#include "base/Dates.h"
#include "records/ClientRecord.h"
#include "records/Pictures.h"
#include "records/windows/RecordBoxes.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Prompter.h"
#include "shell/framework/Session.h"
#include "shell/framework/ListsWindowApi.h"
#include "shell/framework/WindowManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

constexpr int nameLength = 20;

// Sponsors are numbered from 1 starting at FirstSponsor, so person FirstSponsor is captioned
// "Sponsor 1" and the next person "Sponsor 2".
QString rowCaption(int person)
{
    if (person == SponsorsRecord::Parent)
        return QStringLiteral("Parent");
    if (person == SponsorsRecord::Spouse)
        return QStringLiteral("Spouse");
    return QStringLiteral("Sponsor %1").arg(person - SponsorsRecord::FirstSponsor + 1);
}

} // namespace

AlternateSponsors::AlternateSponsors(Session &session, Prompter &prompter, WindowManager &windows,
                                     const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("AlternateSponsors"), session, prompter, windows, request, parent)
{
    setWindowTitle(QStringLiteral("Alternate Sponsors"));
    m_record.clientId = request.clientId.value_or(session.currentClientId);
    // The default chooser opens in the data folder and shows only .jpg files; tests may replace
    // it.
    choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Set Picture"),
                                            this->session().dataFolder.path(),
                                            QStringLiteral("Jpg Image files (*.jpg)"));
    };
    buildControls();
    load();
}

void AlternateSponsors::buildControls()
{
    auto *frame = new QGroupBox(QStringLiteral("PEOPLE WHO MAY PICK UP THE CHILDREN"), this);
    auto *grid = new QGridLayout(frame);
    const char *const headings[] = {"Last Name", "First Name", "Birthday", "PIN", "Relationship", "Gender"};
    for (int column = 0; column < 6; ++column) {
        auto *heading = new QLabel(QStringLiteral("<b>%1</b>").arg(QLatin1String(headings[column])), frame);
        grid->addWidget(heading, 0, column + 1);
    }
    const QStringList relationships = Sponsors::relationships();
    for (int person = 0; person < people; ++person) {
        // Row 0 holds the headings. Every person from FirstSponsor on is moved down one more row,
        // which leaves row FirstSponsor + 1 empty for the gap set after the loop.
        const int row = person + 1 + (person >= SponsorsRecord::FirstSponsor ? 1 : 0);
        grid->addWidget(new QLabel(rowCaption(person) + QLatin1Char(':'), frame), row, 0);
        for (int column = 0; column < ColumnCount; ++column) {
            // Box names and m_boxes share the index person * ColumnCount + column. Grid columns
            // are shifted by one because column 0 holds the row caption.
            const QString name = QStringLiteral("Text1_%1").arg(person * ColumnCount + column);
            QLineEdit *edit = column == Pin        ? new PinBox(frame, name, pinDigits)
                            : column == Birthday ? new DateBox(frame, name)
                                                 : new QLineEdit(frame);
            edit->setObjectName(name);
            m_boxes[person * ColumnCount + column] = edit;
            grid->addWidget(edit, row, column + 1);
            switch (column) {
            case LastName:
            case FirstName:
                edit->setMaxLength(nameLength);
                edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('n'))));
                recordboxes::keepProperCase(edit);
                connect(edit, &QLineEdit::textChanged, this, [this, person] { namesChanged(person); });
                break;
            case Birthday:
                connect(edit, &QLineEdit::editingFinished, this, [this, person] { birthdayLeft(person); });
                break;
            case Pin:
                edit->setMaxLength(pinDigits);
                connect(edit, &QLineEdit::editingFinished, this, [this, person] { pinLeft(person); });
                break;
            default:
                break;
            }
        }
        auto *relationship = new QComboBox(frame);
        relationship->setObjectName(QStringLiteral("Combo1_%1").arg(person));
        // The blank item carries -1 and each relationship carries its list index, so a stored
        // relationship r is shown at item r + 1.
        relationship->addItem(QString(), -1);
        for (int index = 0; index < relationships.size(); ++index)
            relationship->addItem(relationships[index], index);
        // The parents are the family; only sponsors have a relationship to it.
        relationship->setVisible(person >= SponsorsRecord::FirstSponsor);
        m_relationships[person] = relationship;
        grid->addWidget(relationship, row, 5);

        auto *gender = new QComboBox(frame);
        gender->setObjectName(QStringLiteral("Combo2_%1").arg(person));
        // The blank gender has no data, which shown() reads as an unknown gender; Female carries
        // true and Male carries false.
        gender->addItem(QString());
        gender->addItem(QStringLiteral("Female"), true);
        gender->addItem(QStringLiteral("Male"), false);
        m_genders[person] = gender;
        grid->addWidget(gender, row, 6);

        m_setPicture[person] = button(QStringLiteral("Set Picture"), QStringLiteral("Command1_%1").arg(person));
        m_viewPicture[person] = button(QStringLiteral("&View Picture"), QStringLiteral("Command2_%1").arg(person));
        connect(m_setPicture[person], &QPushButton::clicked, this, [this, person] { setPicture(person); });
        connect(m_viewPicture[person], &QPushButton::clicked, this, [this, person] { viewPicture(person); });
        grid->addWidget(m_setPicture[person], row, 7);
        grid->addWidget(m_viewPicture[person], row, 8);
    }
    // A line between the family and the sponsors.
    grid->setRowMinimumHeight(SponsorsRecord::FirstSponsor + 1, 10);

    m_showPins = new QCheckBox(QStringLiteral("Show PINs"), this);
    m_showPins->setObjectName(QStringLiteral("ShowPins"));
    // The check box is shown only when the session allows PINs to be shown.
    m_showPins->setVisible(session().may(Action::ShowPins));
    connect(m_showPins, &QCheckBox::toggled, this, [this](bool shown) {
        for (int person = 0; person < people; ++person)
            pinBox(person)->showPin(shown);
    });
    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None);
    buttons->insertWidget(0, m_showPins);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void AlternateSponsors::load()
{
    // When the read fails, the boxes stay empty and m_record keeps only the client id set in the
    // constructor.
    if (!guarded([this] { m_record = Sponsors(session().dataFolder).read(m_record.clientId); }))
        return;
    for (int person = 0; person < people; ++person) {
        const SponsorPerson &shown = m_record.people[person];
        box(person, LastName)->setText(shown.lastName);
        box(person, FirstName)->setText(shown.firstName);
        // Kept as text: a birthday that does not read as a date is shown as nothing and kept
        // (shown()).
        if (const std::optional<QDate> birthday = dates::parseTyped(shown.birthday))
            birthdayBox(person)->setDate(*birthday);
        pinBox(person)->setPin(shown.pin);
        // An unknown gender maps to the blank item 0, female to 1 and male to 2, matching the item
        // order built above.
        m_genders[person]->setCurrentIndex(!shown.female ? 0 : (*shown.female ? 1 : 2));
        m_relationships[person]->setCurrentIndex(shown.relationship >= 0 ? shown.relationship + 1 : 0);
        m_viewPicture[person]->setEnabled(!shown.photo.isEmpty());
        // Sets the Set Picture button from the names just loaded, because setText on the name
        // boxes happens before this row's state is final.
        namesChanged(person);
    }
}

void AlternateSponsors::namesChanged(int person)
{
    // A picture belongs to a named person.
    m_setPicture[person]->setEnabled(!box(person, LastName)->text().trimmed().isEmpty()
                                     && !box(person, FirstName)->text().trimmed().isEmpty());
}

void AlternateSponsors::birthdayLeft(int person)
{
    // Skips the check while a warning from an earlier check is still up.
    if (m_checking)
        return;
    DateBox *birthday = birthdayBox(person);
    const std::optional<QString> problem = birthday->problem();
    if (!problem)
        return;
    m_checking = true;
    refuse(birthday, *problem);
    m_checking = false;
}

void AlternateSponsors::pinLeft(int person)
{
    if (m_checking)
        return;
    PinBox *pin = pinBox(person);
    // An empty PIN has nothing to check here.
    if (pin->pin() == noPin)
        return;
    QString problem;
    if (pin->isShort()) {
        problem = pinTooShortMessage();
    } else {
        // Someone else's PIN is told at once; the save looks again and decides.
        std::optional<PinClash> clash;
        guarded([&] { clash = Sponsors(session().dataFolder).pinClash(shown()); });
        // Only a clash held by this row is told when leaving this box, so leaving one box never
        // reports a clash in another row.
        if (clash && clash->holder == person)
            problem = clash->message;
    }
    if (problem.isEmpty())
        return;
    m_checking = true;
    prompter().warning(problem);
    // Focus goes back to the PIN while m_checking is still set, so the focus change does not start
    // a second check.
    pin->setFocus(Qt::OtherFocusReason);
    m_checking = false;
}

SponsorsRecord AlternateSponsors::shown() const
{
    // Starts from the stored record so fields with no box, such as photos, are kept.
    SponsorsRecord record = m_record;
    for (int person = 0; person < people; ++person) {
        SponsorPerson &shownPerson = record.people[person];
        shownPerson.lastName = box(person, LastName)->text().trimmed();
        shownPerson.firstName = box(person, FirstName)->text().trimmed();
        const DateBox *birthday = birthdayBox(person);
        if (const std::optional<QDate> date = birthday->date())
            shownPerson.birthday = dates::format(*date, dates::DateText::MonthDayYear);
        else if (birthday->isModified() || dates::parseTyped(shownPerson.birthday))
            shownPerson.birthday.clear();
        shownPerson.pin = pinBox(person)->pin();
        const QVariant gender = m_genders[person]->currentData();
        shownPerson.female = gender.isValid() ? std::optional<bool>(gender.toBool()) : std::nullopt;
        // Parent and spouse always store -1, whatever their hidden combo box holds.
        shownPerson.relationship = person >= SponsorsRecord::FirstSponsor
            ? m_relationships[person]->currentData().toInt()
            : -1;
    }
    return record;
}

// Refuses with a warning and focus on the box at fault: an empty parent name, a birthday that
// accepts() turns down, or a PIN that is too short. Otherwise it fills record from the boxes.
bool AlternateSponsors::collect(SponsorsRecord &record)
{
    // The family is known by its parent: the parent's names stay filled.
    for (Column column : {LastName, FirstName}) {
        if (box(SponsorsRecord::Parent, column)->text().trimmed().isEmpty()) {
            prompter().warning(ClientRecords::missingParentNamesMessage());
            box(SponsorsRecord::Parent, column)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (int person = 0; person < people; ++person) {
        if (!accepts(birthdayBox(person)))
            return false;
        PinBox *pin = pinBox(person);
        if (pin->isShort()) {
            prompter().warning(pinTooShortMessage());
            pin->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    record = shown();
    return true;
}

bool AlternateSponsors::save()
{
    SponsorsRecord record;
    if (!collect(record))
        return false;
    // The store itself can still find a PIN clash. The clash holder's PIN gets focus, and
    // returning false keeps the window open.
    if (const std::optional<PinClash> clash = Sponsors(session().dataFolder).save(record)) {
        prompter().warning(clash->message);
        box(clash->holder, Pin)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The lists window is refreshed only when it is open, then the family is selected in it.
    if (ListsWindowApi *lists = recordboxes::listsWindow(windows())) {
        lists->rebuildLists();
        lists->selectFamily(record.clientId);
    }
    return true;
}

void AlternateSponsors::setPicture(int person)
{
    const QString chosen = choosePicture ? choosePicture() : QString();
    // A cancelled or absent chooser changes nothing.
    if (chosen.isEmpty())
        return;
    guarded([&] {
        // pictures::take returns the name the picture is stored under, or nothing when that name
        // is too long, which is then warned.
        const std::optional<QString> name = pictures::take(
            session().dataFolder, chosen, Sponsors::pictureName(person, m_record.clientId));
        if (!name) {
            prompter().warning(pictures::nameTooLongMessage());
            return;
        }
        // The photo is stored at once, not at save. m_record is updated too, so a later shown()
        // keeps the photo name.
        Sponsors(session().dataFolder).savePhoto(m_record.clientId, person, *name);
        m_record.people[person].photo = *name;
        m_viewPicture[person]->setEnabled(true);
    });
}

void AlternateSponsors::viewPicture(int person)
{
    WindowRequest request;
    request.clientId = m_record.clientId;
    // The picture window is told which person's sponsor picture to show; the button is enabled
    // only when that person has a photo.
    request.use = SponsorPicture{person};
    request.title = QStringLiteral("Visual");
    windows().open(window::ChildVisual, request);
}

} // namespace ketora
