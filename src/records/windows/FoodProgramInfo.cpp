/*
 * Edits the food-program details of the child whose id the request carries. The constructor builds
 * three status checks, a renewal date box and two combos, then fills them from `ChildRecords`.
 * `save` checks the date and writes everything back. The ethnicity and race combos store their
 * item index, so the order of `ethnicities()` and `races()` defines the stored codes.
 */
#include "records/windows/FoodProgramInfo.h"

#include "base/Dates.h"
#include "records/ChildRecord.h"
#include "records/windows/RecordBoxes.h"
#include "shell/framework/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ketora {

// The position of each entry is what gets stored; reordering would change the meaning of saved
// records.
QStringList FoodProgramInfo::ethnicities()
{
    return {QStringLiteral("Hispanic or Latino"), QStringLiteral("Non Hispanic or Latino")};
}

// Stored by index as well: "Asian" is 3.
QStringList FoodProgramInfo::races()
{
    return {QStringLiteral("White"),
            QStringLiteral("Hispanic"),
            QStringLiteral("Black or African American"),
            QStringLiteral("Asian"),
            QStringLiteral("Native Hawaiian or Pacific Islander"),
            QStringLiteral("American Indian or Alaskan Native"),
            QStringLiteral("Other Not Listed")};
}

FoodProgramInfo::FoodProgramInfo(Session &session, Prompter &prompter, WindowManager &windows,
                                 const WindowRequest &request, QWidget *parent)
    : EditingWindow(QStringLiteral("FoodProgramInfo"), session, prompter, windows, request, parent),
      m_childId(request.childId.value_or(0))
{
    setWindowTitle(QStringLiteral("Food Program Information"));
    auto *status = new QGroupBox(QStringLiteral("STATUS"), this);
    auto *statusLayout = new QVBoxLayout(status);
    const char *const captions[] = {"Title XX", "Infant", "Special Dietary Statement"};
    for (int check = 0; check < 3; ++check) {
        m_checks[check] = new QCheckBox(QLatin1String(captions[check]), status);
        m_checks[check]->setObjectName(QStringLiteral("Check1_%1").arg(check));
        statusLayout->addWidget(m_checks[check], 0, Qt::AlignLeft);
    }
    m_renewal = recordboxes::dateBox(this, QStringLiteral("MaskEdBox1"));
    m_ethnicity = new QComboBox(this);
    m_ethnicity->setObjectName(QStringLiteral("Combo1"));
    m_ethnicity->addItems(ethnicities());
    // No choice is shown until a stored value sets one.
    m_ethnicity->setCurrentIndex(-1);
    m_race = new QComboBox(this);
    m_race->setObjectName(QStringLiteral("Combo2"));
    m_race->addItems(races());
    m_race->setCurrentIndex(-1);
    auto *details = new QGroupBox(QStringLiteral("DETAILS"), this);
    auto *form = new QFormLayout(details);
    form->addRow(QStringLiteral("Renewal Date"), m_renewal);
    form->addRow(QStringLiteral("Ethnicity"), m_ethnicity);
    form->addRow(QStringLiteral("Race"), m_race);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(details);
    layout->addLayout(dialogButtonRow(QStringLiteral("Command1"), QStringLiteral("Command2"), Help::None));

    // No child means nothing is loaded.
    if (recordboxes::closeWithoutChild(this, prompter, m_childId))
        return;
    FoodProgram food;
    // A failed read leaves the default `FoodProgram`.
    guarded([&] { food = ChildRecords(session.dataFolder).foodProgram(m_childId); });
    m_checks[0]->setChecked(food.titleXX);
    m_checks[1]->setChecked(food.infant);
    m_checks[2]->setChecked(food.specialDietaryStatement);
    // A renewal date is shown only when its stored text parses as a date.
    if (const auto date = dates::parseTyped(food.renewalDate))
        recordboxes::showDate(m_renewal, *date);
    // An unset stored value leaves the combo with no choice.
    m_ethnicity->setCurrentIndex(food.ethnicity.value_or(-1));
    m_race->setCurrentIndex(food.race.value_or(-1));
}

bool FoodProgramInfo::save()
{
    // Nothing is written for child 0.
    if (m_childId == 0)
        return false;
    const std::optional<QDate> renewal = recordboxes::dateOf(m_renewal);
    // An empty optional means the typed text is not a date, and the window refuses to save. An
    // invalid `QDate` inside the optional is an empty box, which is stored as empty text below.
    if (!renewal) {
        refuse(m_renewal, recordboxes::invalidDateMessage());
        return false;
    }
    FoodProgram food;
    food.titleXX = m_checks[0]->isChecked();
    food.infant = m_checks[1]->isChecked();
    food.specialDietaryStatement = m_checks[2]->isChecked();
    food.renewalDate = renewal->isValid() ? dates::format(*renewal, dates::DateText::ShortYear) : QString();
    // With no choice made, the field stays unset rather than storing -1.
    if (m_ethnicity->currentIndex() >= 0)
        food.ethnicity = m_ethnicity->currentIndex();
    if (m_race->currentIndex() >= 0)
        food.race = m_race->currentIndex();
    ChildRecords(session().dataFolder).saveFoodProgram(m_childId, food);
    return true;
}

} // namespace ketora
