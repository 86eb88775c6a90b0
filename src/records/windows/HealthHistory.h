#pragma once

#include "records/HealthRecords.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ketora {

// `HealthHistory`: the twenty health conditions of a child or an employee, named in Health
// History Setup, with the medical and dental exam dates and the medications. Opening makes the
// owner's row when there is none, so the window always edits the owner's own row; "&Ok" stores
// it and "&Cancel" leaves it as it was.
class HealthHistory : public EditingWindow {
    Q_OBJECT

public:
    HealthHistory(Session &session, Prompter &prompter, WindowManager &windows,
                  const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 400; }

protected:
    bool save() override;

private:
    PersonId m_owner;
    std::array<QCheckBox *, 20> m_conditions{};
    std::array<QLabel *, 20> m_names{};
    DateBox *m_examDate = nullptr;
    DateBox *m_dentalDate = nullptr;
    QLineEdit *m_medications = nullptr;
};

// `HealthSetup` ("Health History Setup"): the names of the twenty conditions, kept apart for
// children and for employees (the Lists window's employee tab).
class HealthNamesSetup : public EditingWindow {
    Q_OBJECT

public:
    HealthNamesSetup(Session &session, Prompter &prompter, WindowManager &windows,
                     const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;

private:
    Person m_person;
    std::array<QLineEdit *, 20> m_names{};
};

} // namespace ketora
