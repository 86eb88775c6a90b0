#pragma once

#include "shell/framework/EditingWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ketora {

// `ImmunizationSetup`: the names of the ten vaccines, for children or for employees, and the
// age in months at which each dose of a child's vaccine falls due (`SetupAges`; an empty box
// means the dose is never due). Clicking a vaccine's name renames it in `ChangeBooster`.
class ImmunizationSetup : public EditingWindow {
    Q_OBJECT

public:
    ImmunizationSetup(Session &session, Prompter &prompter, WindowManager &windows,
                      const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 550; }

protected:
    bool save() override;

private:
    // Children or employees, as the option says.
    Person shownKind() const;
    void showNames();
    void chooseOwners();
    void rename(int vaccine);

    std::array<QRadioButton *, 2> m_owners{};
    std::array<QPushButton *, 10> m_vaccines{};
    std::array<WholeNumberBox *, 50> m_ages{};
    QList<QLabel *> m_heads;
};

// `ChangeBooster` ("Change Booster Name"): one vaccine's name, at most ten characters, in the
// children's or the employees' list as the request says (its recordId is the vaccine, 0..9).
class ChangeBooster : public EditingWindow {
    Q_OBJECT

public:
    ChangeBooster(Session &session, Prompter &prompter, WindowManager &windows,
                  const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    int m_vaccine = 0;
    QLineEdit *m_name = nullptr;
};

} // namespace ketora
