#pragma once

#include "center/CenterSetup.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace ketora {

// "Set Center Closed" (window name `Closed`): the days of the year on which the center is
// closed, and the special situations (school closings), one month at a time.
class ClosedDaysWindow : public EditingWindow {
    Q_OBJECT

public:
    ClosedDaysWindow(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 165; }

protected:
    bool save() override;

private:
    ClosedDays::Kind chosenKind() const;
    int chosenMonth() const;
    void showMonth();
    void markDay(int day, bool closed);

    ClosedDays m_days;
    QListWidget *m_months = nullptr;
    std::array<QRadioButton *, 2> m_kinds{};
    // Index 1..31 is the box of that day (objectName Check1_1 .. Check1_31); 0 is unused.
    std::array<QCheckBox *, 32> m_dayBoxes{};
};

} // namespace ketora
