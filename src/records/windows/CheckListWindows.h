#pragma once

#include "records/CheckLists.h"
#include "shell/framework/EditingWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ketora {

// "Checklist for" an employee (the request's employeeId; a child's when not for employees):
// thirty items, each ticked and dated. Ticking an undated item dates it today; a date typed
// ticks it, a date cleared unticks it.
class CheckList : public EditingWindow {
    Q_OBJECT

public:
    CheckList(Session &session, Prompter &prompter, WindowManager &windows,
              const WindowRequest &request = {}, QWidget *parent = nullptr);

    int helpTopic() const override { return 916; }
    static QString invalidDateMessage() { return QStringLiteral("Not a valid date, please correct"); }

protected:
    bool save() override;

private:
    CheckLists engine() const;
    void ticked(int item);
    void dateChanged(int item);

    qint64 m_owner = 0;
    std::array<QLabel *, checkListSize> m_names{};
    std::array<QCheckBox *, checkListSize> m_ticks{};
    std::array<QLineEdit *, checkListSize> m_dates{};
};

// "Checklist Setup": the names of the thirty items.
class CheckListSetup : public EditingWindow {
    Q_OBJECT

public:
    CheckListSetup(Session &session, Prompter &prompter, WindowManager &windows,
                   const WindowRequest &request = {}, QWidget *parent = nullptr);

protected:
    bool save() override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::array<QLineEdit *, checkListSize> m_names{};
};

} // namespace ketora
