#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace ketora {

// The food-program window "Food Program Information": the food-program details of the child
// the request names (Title XX, infant, special dietary statement, renewal date, ethnicity and
// race). Opened modal from the subsidy window.
class FoodProgramInfo : public EditingWindow {
    Q_OBJECT

public:
    FoodProgramInfo(Session &session, Prompter &prompter, WindowManager &windows,
                    const WindowRequest &request = {}, QWidget *parent = nullptr);

    static QStringList ethnicities();
    static QStringList races();

protected:
    bool save() override;

private:
    std::array<QCheckBox *, 3> m_checks{};
    QLineEdit *m_renewal = nullptr;
    QComboBox *m_ethnicity = nullptr;
    QComboBox *m_race = nullptr;
    qint64 m_childId = 0;
};

} // namespace ketora
