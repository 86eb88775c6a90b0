/*
 * Two setup windows for the immunization lists. ImmunizationSetup shows the ten vaccine names of
 * children or employees, chosen by two options, beside a ten-by-five grid of due ages that can be
 * edited only while children are shown. Clicking a name opens ChangeBooster for that index, and
 * the names are read again once that window closes. ChangeBooster loads one name, indexed by the
 * request's recordId, and stores it back under the request's person kind. Both read and write
 * through HealthSetup on the session's data folder.
 */
#include "records/windows/ImmunizationSetup.h"

#include "records/HealthRecords.h"
#include "records/windows/HealthWindows.h"
#include "records/windows/RecordsWindowNames.h"
#include "shell/framework/Session.h"
#include "shell/framework/WindowManager.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ketora {

ImmunizationSetup::ImmunizationSetup(Session &session, Prompter &prompter, WindowManager &windows,
                                     const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ImmunizationSetup"), session, prompter, windows, request, parent)
{
    auto *owners = new QHBoxLayout;
    const char *const captions[] = {"Children", "Employee"};
    for (int index = 0; index < 2; ++index) {
        // Option 0 is children and option 1 employees; shownKind depends on that order.
        m_owners[index] = option(this, QStringLiteral("Option1_%1").arg(index), QLatin1String(captions[index]));
        connect(m_owners[index], &QRadioButton::clicked, this, &ImmunizationSetup::chooseOwners);
        owners->addWidget(m_owners[index]);
    }
    owners->addStretch();

    auto *grid = new QGridLayout;
    // The heads start at grid column 1, leaving column 0 for the vaccine names.
    const char *const heads[] = {"First", "Second", "Third", "Fourth", "Fifth"};
    for (int column = 0; column < 5; ++column) {
        auto *head = new QLabel(QLatin1String(heads[column]), this);
        head->setStyleSheet(QStringLiteral("font-weight: bold"));
        m_heads.append(head);
        grid->addWidget(head, 0, column + 1, Qt::AlignHCenter);
    }
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        // The name is clicked to change it.
        m_vaccines[vaccine] = button(QStringLiteral("DPT or TD"), QStringLiteral("Label8_%1").arg(vaccine));
        m_vaccines[vaccine]->setFlat(true);
        m_vaccines[vaccine]->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px"));
        m_vaccines[vaccine]->setToolTip(QStringLiteral("Click to change the name"));
        m_vaccines[vaccine]->setMinimumWidth(120);
        // The lambda captures the row index, so each name button renames its own vaccine.
        connect(m_vaccines[vaccine], &QPushButton::clicked, this, [this, vaccine] { rename(vaccine); });
        grid->addWidget(m_vaccines[vaccine], vaccine + 1, 0);
        for (int dose = 0; dose < 5; ++dose) {
            // Ages are kept row by row: vaccine 2, dose 3 (both counted from zero) is index 5*2+3
            // = 13, the same layout dueAges returns and saveDueAges takes.
            const int index = 5 * vaccine + dose;
            auto *box = new WholeNumberBox(this, QStringLiteral("MaskedEdit1_%1").arg(index), 3, 60);
            healthwindows::greyWhileFocused(box);
            m_ages[index] = box;
            grid->addWidget(box, vaccine + 1, dose + 1);
        }
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(owners);
    layout->addWidget(new QLabel(QStringLiteral("Input the age in months each booster is due."), this));
    layout->addLayout(grid);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::Shown,
                                      QStringLiteral("SSCommand1")));
    setWindowTitle(QStringLiteral("Immunization Setup"));

    std::array<int, 50> ages{};
    guarded([&] { ages = HealthSetup(session.dataFolder).dueAges(); });
    for (int index = 0; index < 50; ++index)
        m_ages[index]->setText(ages[index] > 0 ? QString::number(ages[index]) : QString());
    // setChecked does not emit clicked, so chooseOwners is called directly to set the grid's state
    // and load the children's names.
    m_owners[0]->setChecked(true);
    chooseOwners();
}

Person ImmunizationSetup::shownKind() const
{
    // Person::of takes true for employees, so the second option decides.
    return Person::of(m_owners[1]->isChecked());
}

void ImmunizationSetup::showNames()
{
    QStringList names;
    guarded([&] { names = HealthSetup(session().dataFolder).boosterNames(shownKind()); });
    for (int vaccine = 0; vaccine < 10; ++vaccine) {
        // value() gives an empty string past the end of a short list, so a missing or blank name
        // shows as ten spaces.
        const QString name = names.value(vaccine);
        m_vaccines[vaccine]->setText(name.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : name);
    }
}

// Due ages apply to children only: the employees' list names its vaccines and nothing more.
void ImmunizationSetup::chooseOwners()
{
    const bool children = shownKind().isChild();
    // For employees the boxes are only disabled: their ages stay in them, and save still writes
    // all fifty.
    for (QLineEdit *box : m_ages)
        box->setEnabled(children);
    for (QLabel *head : m_heads)
        head->setEnabled(children);
    showNames();
}

void ImmunizationSetup::rename(int vaccine)
{
    WindowRequest request = WindowRequest::toEdit();
    request.recordId = vaccine;
    request.person = shownKind();
    WorkingWindow *change = windows().openModal(window::ChangeBooster, request);
    // The names are read again from HealthSetup once the change window closes, so the buttons pick
    // up a new name.
    connect(change, &WorkingWindow::windowClosed, this, &ImmunizationSetup::showNames);
}

bool ImmunizationSetup::save()
{
    std::array<int, 50> ages{};
    for (int index = 0; index < 50; ++index) {
        std::optional<qint64> age;
        // The first box that fails stops the save before anything is written, so the ages are
        // never stored part way.
        if (!takeWholeNumber(m_ages[index], age))
            return false;
        // An empty box is stored as 0, which the constructor shows as empty again.
        ages[index] = static_cast<int>(age.value_or(0));
    }
    HealthSetup(session().dataFolder).saveDueAges(ages);
    return true;
}

ChangeBooster::ChangeBooster(Session &session, Prompter &prompter, WindowManager &windows,
                             const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("ChangeBooster"), session, prompter, windows, request, parent),
      m_vaccine(static_cast<int>(request.recordId.value_or(0)))
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("MaskedEdit1"));
    m_name->setMaxLength(10);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Booster Name"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command3D1"), QStringLiteral("Command3D2"), Help::None));
    setWindowTitle(QStringLiteral("Change Booster Name"));

    QStringList names;
    guarded([&] { names = HealthSetup(session.dataFolder).boosterNames(request.servedPerson()); });
    // The stored name is shown trimmed; an index past the end of the list gives an empty box.
    m_name->setText(names.value(m_vaccine).trimmed());
}

bool ChangeBooster::save()
{
    // The text is stored as typed, untrimmed, under the same person kind it was loaded for.
    HealthSetup(session().dataFolder).setBoosterName(request().servedPerson(), m_vaccine, m_name->text());
    return true;
}

} // namespace ketora
