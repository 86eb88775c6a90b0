/*
 * Edits one family's addresses, phones and e-mail for either household in a grid of masked and
 * plain boxes, one box per AddressRecord field. load reads a household from the AddressBook in the
 * data folder and fills every box, and shown reads the boxes back into a record. The two radio
 * buttons go through switchTo, which saves the household on screen before loading the other one.
 * save stores only the household being shown, because the other one was already stored when the
 * user switched away from it.
 */
#include "records/windows/Addresses.h"

#include "base/TextRules.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// In the Qt mask each 9 requires a digit and the underscore is the blank character, so an
// untouched phone box displays emptyPhone.
const QString phoneMask = QStringLiteral("(999) 999-9999;_");
const QString emptyPhone = QStringLiteral("(___) ___-____");

// The places of the state boxes and of the boxes whose text takes proper case.
const QList<int> stateBoxes = {3, 9, 17};
const QList<int> properCaseBoxes = {0, 2, 6, 7, 8, 14, 15, 16};

} // namespace

Addresses::Addresses(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("Addresses"), session, prompter, windows, request, parent),
      m_clientId(request.clientId.value_or(session.currentClientId))
{
    // Every field gets a box: phone fields take the mask and a width fitted to a sample number,
    // and the other fields are limited to the stored field size.
    for (int index = 0; index < AddressRecord::fieldCount; ++index) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("MaskedEdit1_%1").arg(index));
        if (AddressBook::phoneFields().contains(index)) {
            box->setInputMask(phoneMask);
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-00000")) + 12);
        } else {
            box->setMaxLength(AddressBook::fieldSize(index));
        }
        if (properCaseBoxes.contains(index))
            recordboxes::keepProperCase(box);
        if (stateBoxes.contains(index)) {
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
            // State text is made upper case when the box is left; shown() upper-cases it again for
            // a box that still has focus.
            connect(box, &QLineEdit::editingFinished, box, [box] { box->setText(box->text().toUpper()); });
        }
        m_boxes[index] = box;
    }

    auto *home = new QGroupBox(QStringLiteral("HOME ADDRESS"), this);
    auto *homeGrid = new QGridLayout(home);
    // Each caption is placed left of its box and set as the box's buddy, so the caption's mnemonic
    // moves focus to the box.
    const auto place = [](QGridLayout *grid, const char *label, QLineEdit *box, int row, int column,
                          int span = 1) {
        auto *caption = new QLabel(QLatin1String(label), box->parentWidget());
        caption->setBuddy(box);
        grid->addWidget(caption, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    place(homeGrid, "Street:", m_boxes[0], 0, 0, 3);
    place(homeGrid, "Apt./Box:", m_boxes[1], 0, 4);
    place(homeGrid, "City:", m_boxes[2], 1, 0);
    place(homeGrid, "State:", m_boxes[3], 1, 2);
    place(homeGrid, "Zip:", m_boxes[4], 1, 4);
    place(homeGrid, "Home:", m_boxes[5], 2, 0);
    homeGrid->setColumnStretch(1, 1);

    // Lays out eight consecutive fields, from company name through pager, starting at first, plus
    // a separate e-mail field. For example, the parent's work uses boxes 6 to 13 with e-mail 22,
    // and the spouse's uses 14 to 21 with e-mail 23.
    const auto work = [&](const QString &title, int first, int email, int nameLabel) {
        auto *frame = new QGroupBox(title, this);
        auto *grid = new QGridLayout(frame);
        place(grid, "Company Name:", m_boxes[first], 0, 0, 5);
        // Keeps the caption at row 0, column 0, the one placed just above, so load can rename it
        // for the noncustodial household.
        m_nameLabels[nameLabel] = qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget());
        place(grid, "Address:", m_boxes[first + 1], 1, 0, 5);
        place(grid, "City:", m_boxes[first + 2], 2, 0);
        place(grid, "State:", m_boxes[first + 3], 2, 2);
        place(grid, "Zip:", m_boxes[first + 4], 2, 4);
        place(grid, "Work:", m_boxes[first + 5], 3, 0);
        place(grid, "Cell:", m_boxes[first + 6], 3, 2, 3);
        place(grid, "Pager:", m_boxes[first + 7], 4, 0);
        place(grid, "Email:", m_boxes[email], 5, 0, 5);
        grid->setColumnStretch(1, 1);
        return frame;
    };
    QWidget *parentWork = work(QStringLiteral("PARENT'S WORK ADDRESS"), 6, 22, 0);
    QWidget *spouseWork = work(QStringLiteral("SPOUSE'S WORK ADDRESS"), 14, 23, 1);

    auto *households = new QHBoxLayout;
    const char *const captions[] = {"Custodial", "Noncustodial"};
    for (int index = 0; index < 2; ++index) {
        m_households[index] = option(this, QStringLiteral("Option3D1_%1").arg(index),
                                     QLatin1String(captions[index]));
        households->addWidget(m_households[index]);
        const Household household = index == 0 ? Household::Custodial : Household::Noncustodial;
        connect(m_households[index], &QRadioButton::clicked, this, [this, household] { switchTo(household); });
    }
    households->addStretch();
    // The starting check matches the load of the custodial household at the end of the
    // constructor.
    m_households[0]->setChecked(true);

    auto *works = new QHBoxLayout;
    works->addWidget(parentWork);
    works->addWidget(spouseWork);
    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None);
    buttons->insertLayout(0, households);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(home);
    layout->addLayout(works);
    layout->addLayout(buttons);

    load(Household::Custodial);
}

void Addresses::load(Household household)
{
    m_household = household;
    const bool custodial = household == Household::Custodial;
    setWindowTitle(custodial ? QStringLiteral("Address") : QStringLiteral("Noncustodial Address"));
    m_nameLabels[0]->setText(custodial ? QStringLiteral("Company Name:") : QStringLiteral("Parent Name:"));
    m_nameLabels[1]->setText(custodial ? QStringLiteral("Company Name:") : QStringLiteral("Spouse Name:"));
    // When the read fails inside guarded or finds no record, every box is cleared, so stale text
    // from the previous household never remains.
    std::optional<AddressRecord> record;
    guarded([&] { record = AddressBook(session().dataFolder).read(m_clientId, household); });
    for (int index = 0; index < AddressRecord::fieldCount; ++index) {
        const QString stored = record ? record->fields[index] : QString();
        const bool phone = AddressBook::phoneFields().contains(index);
        // Empty phones stay empty so the mask shows its blanks instead of a formatted number with
        // no digits.
        m_boxes[index]->setText(phone && !stored.isEmpty() ? formatPhone(stored) : stored);
    }
}

AddressRecord Addresses::shown() const
{
    AddressRecord record;
    for (int index = 0; index < AddressRecord::fieldCount; ++index) {
        const QLineEdit *box = m_boxes[index];
        if (AddressBook::phoneFields().contains(index))
            record.fields[index] = maskedIsEmpty(box->displayText(), emptyPhone) ? QString()
                                                                                  : phoneDigits(box->displayText());
        else
            record.fields[index] = stateBoxes.contains(index) ? box->text().trimmed().toUpper()
                                                              : box->text().trimmed();
    }
    return record;
}

void Addresses::switchTo(Household household)
{
    if (household == m_household)
        return;
    // The household being left is stored first. When that fails, the radio button the click
    // already moved is set back, and the window stays on the old household.
    const bool stored = guarded([&] { AddressBook(session().dataFolder).save(m_clientId, m_household, shown()); });
    if (!stored) {
        m_households[m_household == Household::Custodial ? 0 : 1]->setChecked(true);
        return;
    }
    load(household);
}

bool Addresses::save()
{
    // Saves only the household on screen under m_household.
    AddressBook(session().dataFolder).save(m_clientId, m_household, shown());
    return true;
}

} // namespace ketora
