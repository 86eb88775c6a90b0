/*
 * Runs both the `Emergency` and the `Medical` window, chosen by the window name, as one
 * `QLineEdit` per field of the chosen `ContactTable`. Boxes are created first in field order.
 * `buildEmergency` or `buildMedical` then places them by field index into group-box grids through
 * `place`. Phone fields use an input mask and are kept as digits; state fields are kept upper
 * case. `load` fills the boxes from `HealthRecords` for the owner resolved from the request, and
 * `save` writes back what `shown` gathers in the same field order.
 */
#include "records/windows/ContactWindow.h"

#include "base/TextRules.h"
#include "records/windows/HealthWindows.h"
#include "shell/framework/Session.h"
#include "shell/framework/ProperCaseBox.h"
#include "shell/framework/WindowManager.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ketora {

namespace {

// In a Qt mask, `9` is an optional digit and `;_` shows blanks as underscores.
const QString phoneMask = QStringLiteral("(999) 999-9999;_");
// What an untouched masked phone box displays; `shown` compares against it to store an empty
// phone.
const QString emptyPhone = QStringLiteral("(___) ___-____");

// Boxes whose text turns upper case when left, and in `Medical` the first box whose text takes
// proper case (allergies, the hospital's insurer and policy number keep theirs).
const QList<int> emergencyStates = {3, 11, 19};
const QList<int> medicalStates = {7, 15, 21};
constexpr int firstMedicalProperCase = 4;

} // namespace

// Any name other than "Medical" opens the emergency table.
ContactWindow::ContactWindow(const QString &name, Session &session, Prompter &prompter, WindowManager &windows,
                             const WindowRequest &request, QWidget *parent)
    : EditingWindow(name, session, prompter, windows, request, parent),
      m_table(name == QLatin1String("Medical") ? ContactTable::Medical : ContactTable::Emergency),
      m_owner(healthwindows::ownerOf(request))
{
    const bool medical = m_table == ContactTable::Medical;
    // `m_boxes[i]` is field `i` of the table; `place`, `load` and `shown` all rely on that
    // indexing.
    for (int index = 0; index < HealthRecords::fieldCount(m_table); ++index) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("MaskedEdit1_%1").arg(index));
        if (HealthRecords::phoneFields(m_table).contains(index)) {
            box->setInputMask(phoneMask);
            // Wide enough for the mask's text plus one character and some margin.
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-00000")) + 12);
        } else {
            box->setMaxLength(HealthRecords::fieldSize(m_table, index));
            // Emergency boxes all take proper case. Medical boxes do so only from index 4 on.
            if (!medical || index >= firstMedicalProperCase)
                keepProperCase(box);
        }
        if (states().contains(index)) {
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
            // Using the box as context ties the connection's lifetime to the box.
            connect(box, &QLineEdit::editingFinished, box, [box] { box->setText(box->text().toUpper()); });
        }
        m_boxes.append(box);
    }
    if (medical)
        buildMedical();
    else
        buildEmergency();
    // Connected before the owner check, so it is in place if that check closes the window.
    connect(this, &WorkingWindow::windowClosed, this,
            [this] { healthwindows::returnToWaitingList(this->session(), this->request()); });

    // Without an owner, nothing is loaded.
    if (healthwindows::closeWithoutOwner(this, prompter, m_owner))
        return;
    load();
}

const QList<int> &ContactWindow::states() const
{
    return m_table == ContactTable::Medical ? medicalStates : emergencyStates;
}

// Puts `label` in `column` with its box at `column + 1`. For example, "State:" at column 0 leaves
// a one-wide box in column 1, and " Zip:" at column 2 puts its box in column 3.
void ContactWindow::place(QGridLayout *grid, const QString &label, int box, int row, int column, int span)
{
    auto *caption = new QLabel(label, grid->parentWidget());
    caption->setBuddy(m_boxes[box]);
    grid->addWidget(caption, row, column, Qt::AlignRight);
    grid->addWidget(m_boxes[box], row, column + 1, 1, span);
}

void ContactWindow::buildEmergency()
{
    auto *contacts = new QHBoxLayout;
    // Three contacts of eight fields each: contact 2 uses fields 8–15, so its state is field 11,
    // matching `emergencyStates`.
    for (int contact = 0; contact < 3; ++contact) {
        auto *frame = new QGroupBox(QStringLiteral("CONTACT #%1").arg(contact + 1), this);
        auto *grid = new QGridLayout(frame);
        const int first = 8 * contact;
        place(grid, QStringLiteral("Name:"), first, 0, 0, 3);
        place(grid, contact == 0 ? QStringLiteral("Street:") : QStringLiteral("Address:"), first + 1, 1, 0, 3);
        place(grid, QStringLiteral(" City:"), first + 2, 2, 0, 3);
        place(grid, QStringLiteral("State:"), first + 3, 3, 0);
        place(grid, QStringLiteral(" Zip:"), first + 4, 3, 2);
        place(grid, QStringLiteral("Home:"), first + 5, 4, 0, 3);
        place(grid, QStringLiteral("Work:"), first + 6, 5, 0, 3);
        place(grid, QStringLiteral("Cell:"), first + 7, 6, 0, 3);
        // Only the box columns stretch.
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        // The empty eighth row takes the spare height, keeping the fields at the top.
        grid->setRowStretch(7, 1);
        contacts->addWidget(frame);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(contacts);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::Shown,
                                      QStringLiteral("SSCommand9")));
    // A caption without names; `load` replaces it once the owner's names are read.
    setWindowTitle(healthwindows::caption(QStringLiteral("Emergency Information for"), std::nullopt, false));
}

void ContactWindow::buildMedical()
{
    const auto frame = [this](const QString &title) {
        auto *box = new QGroupBox(title, this);
        auto *grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        return std::pair{box, grid};
    };
    const auto [allergies, allergyGrid] = frame(QStringLiteral("ALLERGIES"));
    place(allergyGrid, QStringLiteral("Medical:"), 0, 0, 0, 3);
    place(allergyGrid, QStringLiteral("Food:"), 2, 1, 0, 3);

    const auto [doctor, doctorGrid] = frame(QStringLiteral("DOCTOR"));
    place(doctorGrid, QStringLiteral("Name:"), 4, 0, 0, 3);
    place(doctorGrid, QStringLiteral("Address:"), 5, 1, 0, 3);
    place(doctorGrid, QStringLiteral(" City:"), 6, 2, 0, 3);
    place(doctorGrid, QStringLiteral("State:"), 7, 3, 0);
    place(doctorGrid, QStringLiteral(" Zip:"), 8, 3, 2);
    place(doctorGrid, QStringLiteral("Phone:"), 9, 4, 0, 3);
    // Field 10 is not placed here; the dentist frame shows it as its phone.
    place(doctorGrid, QStringLiteral("Phone 3:"), 11, 5, 0, 3);

    // The hospital and the dentist each with the insurance that pays them.
    const auto careFrame = [&](const QString &title, const QList<int> &boxes) {
        const auto [box, grid] = frame(title);
        place(grid, QStringLiteral("Name:"), boxes[0], 0, 0, 3);
        place(grid, QStringLiteral("Address:"), boxes[1], 1, 0, 3);
        place(grid, QStringLiteral(" City:"), boxes[2], 2, 0, 3);
        place(grid, QStringLiteral("State:"), boxes[3], 3, 0);
        place(grid, QStringLiteral(" Zip:"), boxes[4], 3, 2);
        place(grid, QStringLiteral("Phone:"), boxes[5], 4, 0, 3);
        auto *insurance = new QLabel(QStringLiteral("INSURANCE"), box);
        insurance->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(insurance, 5, 0, 1, 4);
        place(grid, QStringLiteral("Name:"), boxes[6], 6, 0, 3);
        place(grid, QStringLiteral("Policy#:"), boxes[7], 7, 0, 3);
        grid->setRowStretch(8, 1);
        return box;
    };
    // Box order is name, address, city, state, zip, phone, insurer name and policy. The hospital's
    // insurer and policy are fields 1 and 3, and its state is field 15.
    QGroupBox *hospital = careFrame(QStringLiteral("HOSPITAL"), {12, 13, 14, 15, 16, 17, 1, 3});
    QGroupBox *dentist = careFrame(QStringLiteral("DENTIST"), {18, 19, 20, 21, 22, 10, 23, 24});

    auto *left = new QVBoxLayout;
    left->addWidget(allergies);
    left->addWidget(doctor);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(hospital);
    columns->addWidget(dentist);

    QHBoxLayout *buttons = dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::Shown,
                                           QStringLiteral("SSCommand2"));
    QPushButton *history = button(QStringLiteral("&History"), QStringLiteral("SSCommand1"));
    connect(history, &QPushButton::clicked, this, &ContactWindow::openHistory);
    // History goes leftmost in the button row and opens the health history of the same owner.
    buttons->insertWidget(0, history);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    setWindowTitle(QStringLiteral("Medical Information for"));
}

void ContactWindow::load()
{
    std::optional<QStringList> stored;
    std::optional<OwnerNames> names;
    // If reading fails, `stored` and `names` stay empty, so every box is blanked.
    guarded([&] {
        const HealthRecords records(session().dataFolder, m_owner);
        names = records.ownerNames();
        stored = records.contacts(m_table);
    });
    setWindowTitle(healthwindows::caption(m_table == ContactTable::Medical ? QStringLiteral("Medical Information for")
                                                                          : QStringLiteral("Emergency Information for"),
                                          names, false));
    for (int index = 0; index < m_boxes.size(); ++index) {
        // `value` yields an empty string for fields beyond the stored row's length.
        const QString text = stored ? stored->value(index) : QString();
        const bool phone = HealthRecords::phoneFields(m_table).contains(index);
        // Stored phones are digits and are formatted for display. An empty one is left empty so
        // the mask shows its blanks.
        m_boxes[index]->setText(phone && !text.isEmpty() ? formatPhone(text) : text);
    }
}

QStringList ContactWindow::shown() const
{
    QStringList fields;
    for (int index = 0; index < m_boxes.size(); ++index) {
        const QLineEdit *box = m_boxes[index];
        if (HealthRecords::phoneFields(m_table).contains(index))
            fields.append(maskedIsEmpty(box->displayText(), emptyPhone) ? QString() : phoneDigits(box->displayText()));
        else if (states().contains(index))
            fields.append(box->text().trimmed().toUpper());
        else
            fields.append(box->text().trimmed());
    }
    return fields;
}

bool ContactWindow::save()
{
    HealthRecords(session().dataFolder, m_owner).saveContacts(m_table, shown());
    return true;
}

void ContactWindow::openHistory()
{
    // The same request is passed on, so the history window resolves the same owner.
    windows().openModal(QStringLiteral("HealthHistory"), request());
}

} // namespace ketora
