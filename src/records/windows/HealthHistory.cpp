/*
 * Holds two windows over the same twenty health-condition names. `HealthHistory` shows twenty
 * condition checks labelled with the names kept for the owner's kind, plus exam dates and
 * medications, all read from and written to `HealthRecords` for the owner the request resolves to.
 * `HealthNamesSetup` edits those twenty names for one kind of person through `HealthSetup`. Name
 * `i` labels condition `i`, so both windows rely on the names keeping their positions.
 */
#include "records/windows/HealthHistory.h"

#include "base/Dates.h"
#include "records/windows/HealthWindows.h"
#include "shell/framework/Session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

namespace {

// An unnamed condition shows ten blanks, so its box keeps its place.
QString conditionLabel(const QString &name)
{
    return name.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : name.trimmed();
}

// An exam date is kept as the box shows it ("mm/dd/yy"), and only when it is a date: a report
// of exam dates cannot read "13/45/24".
QString examDateText(const DateBox *box)
{
    // An empty optional stores empty text rather than what was typed.
    const std::optional<QDate> date = box->date();
    return date ? dates::format(*date, dates::DateText::ShortYear) : QString();
}

} // namespace

HealthHistory::HealthHistory(Session &session, Prompter &prompter, WindowManager &windows,
                             const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("HealthHistory"), session, prompter, windows, request, parent),
      m_owner(healthwindows::ownerOf(request))
{
    auto *conditions = new QGroupBox(this);
    auto *grid = new QGridLayout(conditions);
    // Twenty conditions in two columns of ten: condition 13 sits in row 3, with its check in
    // column 2 and its name in column 3.
    for (int index = 0; index < 20; ++index) {
        m_conditions[index] = new QCheckBox(conditions);
        m_conditions[index]->setObjectName(QStringLiteral("Check1_%1").arg(index));
        m_names[index] = new QLabel(conditions);
        m_names[index]->setObjectName(QStringLiteral("Label8_%1").arg(index));
        m_names[index]->setBuddy(m_conditions[index]);
        m_names[index]->setMinimumWidth(140);
        const int column = index < 10 ? 0 : 2;
        grid->addWidget(m_conditions[index], index % 10, column);
        grid->addWidget(m_names[index], index % 10, column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_examDate = new DateBox(this, QStringLiteral("MaskEdBox1"));
    m_dentalDate = new DateBox(this, QStringLiteral("MaskEdBox2"));
    m_medications = new QLineEdit(this);
    m_medications->setObjectName(QStringLiteral("Text1"));
    m_medications->setMaxLength(255);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Medical Exam"), m_examDate);
    form->addRow(QStringLiteral("Dental Exam"), m_dentalDate);
    form->addRow(QStringLiteral("Medications"), m_medications);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(conditions);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::Shown,
                                      QStringLiteral("SSCommand1")));
    setWindowTitle(QStringLiteral("Health History for"));
    // Fixed width for the two columns; the height follows the layout.
    resize(620, sizeHint().height());

    // Without an owner, nothing is loaded.
    if (healthwindows::closeWithoutOwner(this, prompter, m_owner))
        return;
    QStringList names;
    HealthHistoryRecord record;
    std::optional<OwnerNames> owner;
    // A failed read leaves no names and a default record, so the labels are blank and nothing is
    // checked.
    guarded([&] {
        names = HealthSetup(session.dataFolder).healthNames(m_owner.kind);
        HealthRecords records(session.dataFolder, m_owner);
        owner = records.ownerNames();
        record = records.healthHistory();
    });
    setWindowTitle(healthwindows::caption(QStringLiteral("Health History for"), owner, true));
    for (int index = 0; index < 20; ++index) {
        // `value` gives an empty name when fewer than twenty are kept, and `conditionLabel` then
        // pads it.
        m_names[index]->setText(conditionLabel(names.value(index)));
        m_conditions[index]->setChecked(record.conditions[index]);
    }
    // Dates are shown as their stored text.
    m_examDate->setText(record.examDate);
    m_dentalDate->setText(record.dentalDate);
    m_medications->setText(record.medications);
}

bool HealthHistory::save()
{
    // Both dates are checked before anything is built, so a rejected box stops the save with
    // nothing written.
    for (DateBox *box : {m_examDate, m_dentalDate}) {
        if (!accepts(box))
            return false;
    }
    HealthHistoryRecord record;
    for (int index = 0; index < 20; ++index)
        record.conditions[index] = m_conditions[index]->isChecked();
    record.examDate = examDateText(m_examDate);
    record.dentalDate = examDateText(m_dentalDate);
    record.medications = m_medications->text().trimmed();
    HealthRecords(session().dataFolder, m_owner).saveHealthHistory(record);
    return true;
}

HealthNamesSetup::HealthNamesSetup(Session &session, Prompter &prompter, WindowManager &windows,
                                   const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("HealthSetup"), session, prompter, windows, request, parent),
      m_person(request.person.value_or(session.listedPerson()))
{
    auto *grid = new QGridLayout;
    for (int index = 0; index < 20; ++index) {
        m_names[index] = new QLineEdit(this);
        m_names[index]->setObjectName(QStringLiteral("Text1_%1").arg(index));
        m_names[index]->setMaxLength(50);
        auto *number = new QLabel(QStringLiteral("%1.").arg(index + 1), this);
        number->setBuddy(m_names[index]);
        const int column = index < 10 ? 0 : 2;
        grid->addWidget(number, index % 10, column, Qt::AlignRight);
        grid->addWidget(m_names[index], index % 10, column + 1);
    }
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(
        QStringLiteral("The health conditions kept for %1.").arg(m_person.pluralNoun().toLower()), this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    setWindowTitle(QStringLiteral("Health History Setup"));
    resize(560, sizeHint().height());

    QStringList names;
    guarded([&] { names = HealthSetup(session.dataFolder).healthNames(m_person); });
    // Missing names come back empty; stored names are shown trimmed.
    for (int index = 0; index < 20; ++index)
        m_names[index]->setText(names.value(index).trimmed());
}

bool HealthNamesSetup::save()
{
    QStringList names;
    // All twenty boxes are saved, empty ones included, so each name stays at the index of the
    // condition it labels.
    for (QLineEdit *box : m_names)
        names.append(box->text().trimmed());
    HealthSetup(session().dataFolder).saveHealthNames(m_person, names);
    return true;
}

} // namespace ketora
