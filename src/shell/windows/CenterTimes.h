#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ketora {

struct CenterTimesEntry;

// "Center Times": the opening and closing time of each weekday, the default billing period
// and the semimonthly choice. What it saves is what the program uses from then on; closing
// it while no classroom and no program exist yet leads on to the wizard's part for them.
class CenterTimes : public EditingWindow {
    Q_OBJECT

public:
    CenterTimes(Session &session, Prompter &prompter, WindowManager &windows,
                const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 155; }

protected:
    bool save() override;
    void saved() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showEntry(const CenterTimesEntry &entry);
    CenterTimesEntry entryFromBoxes() const;
    void leadOnToClassrooms();

    // objectNames MaskedEdit1_0 .. _6 (opening) and MaskedEdit2_0 .. _6 (closing), Monday first.
    std::array<QLineEdit *, 7> m_opening{};
    std::array<QLineEdit *, 7> m_closing{};
    std::array<QRadioButton *, 3> m_period{};
    QCheckBox *m_semiMonthly = nullptr;
};

} // namespace ketora
